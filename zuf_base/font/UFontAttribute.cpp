/*
 * Holds the constructors and the comparison of a font request. The shorter constructors delegate
 * to the longest one, which alone initialises the fields, so gray, extraspan and yoffset fall back
 * to 0 and the strategy starts as OUTLINE_FIRST whichever constructor is used.
 */
#include "UFontAttribute.h"

UFontAttribute::UFontAttribute() : UFontAttribute(std::string(), 10, false, false, false, false, false) {}

UFontAttribute::UFontAttribute(const std::string& name, int32_t size, bool bold, bool italic, bool underline,
                               bool strikeout, bool outline)
    : UFontAttribute(name, size, bold, italic, underline, strikeout, outline, 0, 0, 0)
{
}

UFontAttribute::UFontAttribute(const std::string& name, int32_t size, bool bold, bool italic, bool underline,
                               bool strikeout, bool outline, int32_t gray)
    : UFontAttribute(name, size, bold, italic, underline, strikeout, outline, gray, 0, 0)
{
}

UFontAttribute::UFontAttribute(const std::string& name, int32_t size, bool bold, bool italic, bool underline,
                               bool strikeout, bool outline, int32_t gray, int32_t extraspan, int32_t yoffset)
    : fontname(name),
      size(size),
      bold(bold),
      italic(italic),
      underline(underline),
      strikeout(strikeout),
      outline(outline),
      gray(gray),
      extraspan(extraspan),
      yoffset(yoffset),
      strategy(OUTLINE_FIRST)
{
}

bool UFontAttribute::operator==(const UFontAttribute& other) const
{
    // Every field takes part, auxname and strategy included. A field added to the class must be
    // added here too, or requests that differ only in it would count as the same font.
    return fontname == other.fontname && auxname == other.auxname && size == other.size && bold == other.bold &&
           italic == other.italic && underline == other.underline && strikeout == other.strikeout &&
           outline == other.outline && gray == other.gray && extraspan == other.extraspan &&
           yoffset == other.yoffset && strategy == other.strategy;
}
