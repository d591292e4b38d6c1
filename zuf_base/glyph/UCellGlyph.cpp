#include "UCellGlyph.h"

UCellGlyph::UCellGlyph(UGlyphContainer* parent, double widthPercent)
    : UGlyphContainer(parent), m_dWidthPercent(widthPercent)
{
}

UCellGlyph::UCellGlyph(UGlyphContainer* parent, const UCellGlyph& source)
    : UGlyphContainer(parent),
      m_dWidthPercent(source.m_dWidthPercent),
      m_nRowSpan(source.m_nRowSpan),
      m_nBeginRowIndex(source.m_nBeginRowIndex),
      m_nColSpan(source.m_nColSpan),
      m_nBeginColIndex(source.m_nBeginColIndex),
      m_dLeftBorderWidth(source.m_dLeftBorderWidth),
      m_dRightBorderWidth(source.m_dRightBorderWidth),
      m_dTopBorderWidth(source.m_dTopBorderWidth),
      m_dBottomBorderWidth(source.m_dBottomBorderWidth),
      m_bLeftBorderVisible(source.m_bLeftBorderVisible),
      m_bRightBorderVisible(source.m_bRightBorderVisible),
      m_bTopBorderVisible(source.m_bTopBorderVisible),
      m_bBottomBorderVisible(source.m_bBottomBorderVisible),
      m_dMinHeight(source.m_dMinHeight),
      m_nVerticalAlignment(source.m_nVerticalAlignment)
{
}

std::string UCellGlyph::CellType() const
{
    return "NormalCell";
}

void UCellGlyph::SetCellBorderWidth(double width)
{
    SetCellBorderWidth(width, width, width, width);
}

void UCellGlyph::SetCellBorderWidth(double left, double right, double top, double bottom)
{
    m_dLeftBorderWidth = left;
    m_dRightBorderWidth = right;
    m_dTopBorderWidth = top;
    m_dBottomBorderWidth = bottom;
}

void UCellGlyph::SetCellBorderVisible(bool visible)
{
    SetCellBorderVisible(visible, visible, visible, visible);
}

void UCellGlyph::SetCellBorderVisible(bool left, bool right, bool top, bool bottom)
{
    m_bLeftBorderVisible = left;
    m_bRightBorderVisible = right;
    m_bTopBorderVisible = top;
    m_bBottomBorderVisible = bottom;
}

bool UCellGlyph::CellBorderVisible() const
{
    return m_bLeftBorderVisible && m_bRightBorderVisible && m_bTopBorderVisible && m_bBottomBorderVisible;
}
