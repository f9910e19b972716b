// The one translation unit that compiles the single-header image writer and font rasteriser.
// Built without warnings-as-errors: the code is third-party.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#include <stb/stb_truetype.h>
