// Default options of the address sanitizer for every program of a sanitizer build
// (TUNDRA_SANITIZE). ASAN_OPTIONS in the environment still overrides each of them.
//
// intercept_tls_get_addr=0: the leak check does not follow other libraries' dynamic thread-local
// blocks. GCC 12's runtime guesses where such a block starts by reading a header it expects in
// front of any block that lies 16 bytes into a page; a block of Mesa's that happens to lie there
// gives it a range like 0xedb-0x1800001fdd, and the leak check at exit dies scanning it ("Tracer
// caught signal 11"). Whether a run is hit depends on where the heap puts that block: on CI's
// machine it was four offscreen tests in fourteen, and every one of them with LP_NUM_THREADS at 15
// or more. Leaving those blocks out cannot hide a leak; a block that only they pointed to would be
// reported, not missed.

extern "C" const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}
