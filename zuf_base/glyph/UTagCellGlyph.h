#pragma once

#include "UCellGlyph.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <string>

// A cell that marks a loop or condition of a report template. Nothing
// inside it is visited: it lays out as an empty cell of its width. The tag
// number and condition stay for a template expander outside the visitors.
class ZUF_BASE_EXPORT UTagCellGlyph : public UCellGlyph
{
public:
    // Width 100 per cent, empty condition.
    UTagCellGlyph(UGlyphContainer* parent, int tag);
    void Accept(UGlyphVisitor& visitor) override;
    std::string CellType() const override = 0;

private:
    friend class UGlyphPrivateAccess;

    int32_t Tag() const { return m_nTag; }
    void SetTag(int32_t tag) { m_nTag = tag; }
    std::string& Condition() { return m_strCondition; }
    void SetCondition(const std::string& condition) { m_strCondition = condition; }

    int32_t m_nTag;
    std::string m_strCondition;
};
