// stb_image's implementation for the window tests (third-party code, compiled without warnings).
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
