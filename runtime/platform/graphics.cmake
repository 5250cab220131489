# The window (SDL2) and offscreen (EGL, inside rt_render) platforms. SDL stays private to
# rt_platform, so nothing that links it sees SDL headers.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
target_link_libraries(rt_platform PRIVATE PkgConfig::SDL2)
