/* The stb_image and stb_image_write implementations the game links, compiled for wasm from
   Debian's stb headers (on the desktop Debian's libstb provides them). */
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
