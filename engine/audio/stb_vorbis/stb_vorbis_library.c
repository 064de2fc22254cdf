/* stb_vorbis's implementation, compiled once as C (Debian ships it as a header). */
#include <stb_vorbis.h>
