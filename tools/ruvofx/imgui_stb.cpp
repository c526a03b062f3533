// Dear ImGui packs and draws its font with stb_rect_pack and stb_truetype. Debian's libimgui
// leaves their code to the shared libstb, which a user's machine may not have, so it is compiled
// into ruvofx here from the same headers.
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
