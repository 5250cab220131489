# The web build: Debian's emscripten with the wasm libraries that tools/web/deps.sh builds into
# TUNDRA_WEB_PREFIX (default build/web-deps/prefix). Test programs run under node.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

get_filename_component(_tundra_root "${CMAKE_CURRENT_LIST_DIR}/../.." ABSOLUTE)
set(TUNDRA_WEB_PREFIX "${_tundra_root}/build/web-deps/prefix" CACHE PATH "wasm libraries")
list(APPEND CMAKE_FIND_ROOT_PATH "${TUNDRA_WEB_PREFIX}")
set(ENV{PKG_CONFIG_PATH} "${TUNDRA_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_LIBDIR} "${TUNDRA_WEB_PREFIX}/lib/pkgconfig")
# Debian's node has fetch, which this emscripten's loader mistakes for a browser's; without it
# the loader reads the .wasm from the file system.
set(CMAKE_CROSSCOMPILING_EMULATOR "/usr/bin/node;--no-experimental-fetch" CACHE STRING "" FORCE)
