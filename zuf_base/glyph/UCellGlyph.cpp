/*
 * Builds table cells, either with default attributes or from the attributes of another cell, and
 * sets their border widths.
 */
#include "UCellGlyph.h"

UCellGlyph::UCellGlyph(UGlyphContainer* parent, double widthPercent)
    : UGlyphContainer(parent), m_dWidthPercent(widthPercent)
{
}

// The list is kept by hand: a new member left out of it would silently take its default, as a row
// span of 3 would fall back to 1.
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
      m_BorderVisible(source.m_BorderVisible),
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
    // The argument order is left, right, top, bottom, not clockwise.
    SetCellBorderWidth(width, width, width, width);
}

void UCellGlyph::SetCellBorderWidth(double left, double right, double top, double bottom)
{
    m_dLeftBorderWidth = left;
    m_dRightBorderWidth = right;
    m_dTopBorderWidth = top;
    m_dBottomBorderWidth = bottom;
}
