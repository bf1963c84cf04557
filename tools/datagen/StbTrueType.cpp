// stb_truetype's implementation, compiled once for the font rasteriser.
#define STB_TRUETYPE_IMPLEMENTATION
#include "stb_truetype.h"
