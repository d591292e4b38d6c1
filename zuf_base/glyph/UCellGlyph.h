#pragma once

#include "UBorderFlags.h"
#include "UGlyphContainer.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <string>

// A table cell: a container of paragraphs with its width in per cent of the
// usable page width, its place in the grid, borders (points) and vertical
// alignment (0 top, 1 middle, 2 bottom). Cells stored in a table have no
// parent container: the table owns them.
class ZUF_BASE_EXPORT UCellGlyph : public UGlyphContainer
{
public:
    UCellGlyph(UGlyphContainer* parent, double widthPercent);
    // Copies every cell attribute, no children.
    UCellGlyph(UGlyphContainer* parent, const UCellGlyph& source);
    // Visitors tell cells apart by this text.
    virtual std::string CellType() const;

    double WidthPercent() const { return m_dWidthPercent; }
    int32_t RowSpan() const { return m_nRowSpan; }
    void SetRowSpan(int32_t span) { m_nRowSpan = span; }
    int32_t BeginRowIndex() const { return m_nBeginRowIndex; }
    void SetBeginRowIndex(int32_t index) { m_nBeginRowIndex = index; }
    int32_t ColSpan() const { return m_nColSpan; }
    void SetColSpan(int32_t span) { m_nColSpan = span; }
    int32_t BeginColIndex() const { return m_nBeginColIndex; }
    void SetBeginColIndex(int32_t index) { m_nBeginColIndex = index; }

    double LeftBorderWidth() const { return m_dLeftBorderWidth; }
    double RightBorderWidth() const { return m_dRightBorderWidth; }
    double TopBorderWidth() const { return m_dTopBorderWidth; }
    double BottomBorderWidth() const { return m_dBottomBorderWidth; }
    void SetCellBorderWidth(double width);

    bool LeftBorderVisible() const { return m_BorderVisible.left; }
    bool RightBorderVisible() const { return m_BorderVisible.right; }
    bool TopBorderVisible() const { return m_BorderVisible.top; }
    bool BottomBorderVisible() const { return m_BorderVisible.bottom; }
    void SetCellBorderVisible(bool visible) { m_BorderVisible.Set(visible, visible, visible, visible); }
    void SetCellBorderVisible(bool left, bool right, bool top, bool bottom)
    {
        m_BorderVisible.Set(left, right, top, bottom);
    }

    double CellMinHeight() const { return m_dMinHeight; }
    int32_t VerticalAlignment() const { return m_nVerticalAlignment; }

private:
    friend class UGlyphPrivateAccess;

    void SetWidthPercent(double percent) { m_dWidthPercent = percent; }
    void SetCellMinHeight(double height) { m_dMinHeight = height; }
    void SetVerticalAlignment(int32_t alignment) { m_nVerticalAlignment = alignment; }
    void SetCellBorderWidth(double left, double right, double top, double bottom);
    bool CellBorderVisible() const { return m_BorderVisible.All(); }

    double m_dWidthPercent;
    int32_t m_nRowSpan = 1;
    int32_t m_nBeginRowIndex = 0;
    int32_t m_nColSpan = 1;
    int32_t m_nBeginColIndex = 0;
    double m_dLeftBorderWidth = 1.0;
    double m_dRightBorderWidth = 1.0;
    double m_dTopBorderWidth = 1.0;
    double m_dBottomBorderWidth = 1.0;
    UBorderFlags m_BorderVisible{false, false, false, false};
    double m_dMinHeight = 0;
    int32_t m_nVerticalAlignment = 0;
};
