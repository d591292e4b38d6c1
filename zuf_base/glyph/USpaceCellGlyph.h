#pragma once

#include "UCellGlyph.h"
#include "ZufBaseExport.h"

#include <string>

// A cell whose value "to_bottom" makes its row a spacer that the print
// visitors stretch so that the next row ends at the bottom of the page.
// Other values make an ordinary cell.
class ZUF_BASE_EXPORT USpaceCellGlyph : public UCellGlyph
{
public:
    // Width 100 per cent.
    USpaceCellGlyph(UGlyphContainer* parent, const std::string& spaceValue);
    USpaceCellGlyph(UGlyphContainer* parent, const USpaceCellGlyph& source);
    std::string CellType() const override;

    std::string SpaceValue() const { return m_strSpaceValue; }

private:
    std::string m_strSpaceValue;
};
