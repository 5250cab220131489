/*
 * Recognises a CPU rasteriser from the current context's renderer string, and raises glibc's trim
 * threshold to 64 MiB; with other C libraries the second call does nothing.
 */
#include "runtime/render/gl/software_rasteriser.h"

#include <cstring>

#include "runtime/render/gl/gl.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace rt::gl {

bool is_software_rasteriser() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe"));
}

void keep_heap_top_for_rasteriser() {
#if defined(__GLIBC__)
  constexpr int kKeptHeapTopBytes = 64 << 20;  // more than one of llvmpipe's scenes (36 MiB each)
  mallopt(M_TRIM_THRESHOLD, kKeptHeapTopBytes);
#endif
}

}  // namespace rt::gl
