/*
 * Looks a font family up in a fixed table of UTF-8 names and returns the face listed beside it,
 * after converting the name from the process code page.
 */
#include "UIfFontAlias.h"

#include "UGlobalCharsetCodec.h"

#include <cstring>

namespace
{
// UTF-8 family names; outside/fopserver/fop.xconf maps the same names to
// the same font files.
struct FontAlias
{
    const char* family;
    const char* face;
};
constexpr FontAlias kAliases[] = {
    {"\xE5\xBE\xAE\xE8\xBD\xAF\xE9\x9B\x85\xE9\xBB\x91", "WenQuanYi Zen Hei"}, // the reports' Chinese face
    {"Myriad Pro", "DejaVu Sans"},
    {"sans-serif", "DejaVu Sans"},
    {"Helvetica", "DejaVu Sans"},
    {"Arial", "DejaVu Sans"},
    {"Times", "DejaVu Serif"},
    {"Times Roman", "DejaVu Serif"},
    {"Times-Roman", "DejaVu Serif"},
    {"Times New Roman", "DejaVu Serif"},
    {"serif", "DejaVu Serif"},
    {"Courier", "DejaVu Sans Mono"},
    {"monospace", "DejaVu Sans Mono"},
};
} // namespace

std::string UIfFontAlias::FaceOf(const std::string& family)
{
    std::string utf8;
    // A name that cannot be converted is given back unchanged, since it could not be compared with
    // the table.
    if (!UGlobalCharsetCodec::Instance()->ConvertCurrentTo("UTF-8", utf8, family))
        return family;
    // The match is exact, case included: "Arial" gives "DejaVu Sans", while "arial" matches no
    // row.
    for (const FontAlias& alias : kAliases)
        if (utf8 == alias.family)
            return alias.face;
    return family;
}
