/*
 * Paints the panel itself, then the graph's cells on top in their order of creation, so a later
 * cell covers an earlier one where they overlap. Within a cell the fill comes first, then the
 * border, then the text, so the fill hides neither.
 */
#include "UMeasResultViewPaint.h"

#include "UException.h"
#include "UMeasResultViewGraph.h"
#include "UMeasResultViewGraphCell.h"
#include "UPainter.h"
#include "UWidget.h"

UMeasResultViewPaint::UMeasResultViewPaint(UMeasResultViewGraph* p_graph) : m_pGraph(p_graph) {}

UMeasResultViewPaint::~UMeasResultViewPaint()
{
    delete m_pInner;
}

void UMeasResultViewPaint::Paint(UPainter* p_painter, UGraphObject* p_target)
{
    auto* p_widget = dynamic_cast<UWidget*>(p_target);
    InitPainter(p_painter, p_widget);
    if (p_painter == nullptr || p_widget == nullptr)
    {
        m_pPainter = nullptr;
        return;
    }
    // An inner delegate replaces the default painting of the panel, not that of the cells.
    if (m_pInner != nullptr)
        m_pInner->Paint(p_painter, p_target);
    else
        PaintEvent(p_target);
    p_painter->SetPenColor(GetFontColor(p_widget));
    UMeasResultViewGraphCell* p_root = m_pGraph != nullptr ? m_pGraph->GetRoot() : nullptr;
    if (p_root == nullptr)
    {
        ZUF_ASSERT(p_root);
        return;
    }
    for (UMeasResultViewGraphCell* p_cell : m_pGraph->GetCells())
    {
        const int x = m_pGraph->m_nLeftMargin + p_cell->m_nX;
        const int y = m_pGraph->m_nTopMargin + p_cell->m_nY;
        // The corners are inclusive, hence the minus one: a cell at x 10 with width 5 spans 10 to
        // 14.
        const int x2 = x + p_cell->m_nWidth - 1;
        const int y2 = y + p_cell->m_nHeight - 1;
        const UMeasResultViewGraphCell::Style& style = p_cell->m_Style;
        if (style.bFill)
        {
            p_painter->SetBrushColor(style.nFillColour);
            p_painter->FillRectangle(x, y, x2, y2);
        }
        if (style.bBorder)
        {
            // The pen is restored so that the font colour set before the loop still holds for the
            // following text and cells.
            const unsigned n_pen = p_painter->GetPenColor();
            p_painter->SetPenColor(style.nBorderColour);
            p_painter->WriteRectangle(x, y, x2, y2);
            p_painter->SetPenColor(n_pen);
        }
        if (!p_cell->m_strText.empty())
            p_painter->WriteText(x, y, p_cell->m_nWidth, p_cell->m_nHeight, p_cell->m_strText.c_str(), 0,
                                 style.nHAlign, style.nVAlign);
    }
}
