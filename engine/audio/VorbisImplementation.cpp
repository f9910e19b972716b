// The one translation unit that compiles the single-header Ogg Vorbis decoder. Built without
// warnings-as-errors: the code is third-party.
#include <stb/stb_vorbis.h>
