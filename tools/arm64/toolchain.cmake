# 64-bit ARM Linux (phones' processors): Debian's cross compiler with the arm64 libraries that
# tools/arm64/setup.sh installs beside the host's (multiarch, under /usr/lib/aarch64-linux-gnu).
# Test programs and the game run under qemu's user-mode emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# pkg-config's arm64 personality reads only the arm64 .pc files.
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "")

# The host's folders hold both architectures: find programs (tools) for the host, and libraries
# and headers only under the arm64 multiarch paths the compiler names, never the host's.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_IGNORE_PREFIX_PATH /usr/lib/x86_64-linux-gnu)

# The arm64 loader and libraries are installed natively (multiarch), so qemu needs no sysroot.
find_program(TUNDRA_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${TUNDRA_QEMU_AARCH64}" CACHE STRING "" FORCE)
