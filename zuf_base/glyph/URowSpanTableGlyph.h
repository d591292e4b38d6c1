#pragma once

#include "UTableGlyph.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <vector>

// A table whose cells span rows and columns: a column count, column widths
// and a page-break strategy (1: a row that does not fit in what is left of
// the page moves whole to the next page).
class ZUF_BASE_EXPORT URowSpanTableGlyph : public UTableGlyph
{
public:
    URowSpanTableGlyph(UGlyphContainer* parent, int rows, int columns, int alignment);
    // Also copies column count and strategy; column widths start empty.
    URowSpanTableGlyph(UGlyphContainer* parent, const URowSpanTableGlyph& source);
    void Accept(UGlyphVisitor& visitor) override;

    int32_t GetColumnCount() const { return m_nColumnCount; }
    void SetColumnCount(int32_t count) { m_nColumnCount = count; }
    std::vector<double>& GetColumnWidths() { return m_ColumnWidths; }
    void SetColumnWidths(const std::vector<double>& widths) { m_ColumnWidths = widths; }
    int32_t GetNewPageStrategy() const { return m_nNewPageStrategy; }
    void SetNewPageStrategy(int32_t strategy) { m_nNewPageStrategy = strategy; }

private:
    int32_t m_nColumnCount;
    std::vector<double> m_ColumnWidths;
    int32_t m_nNewPageStrategy = 0;
};
