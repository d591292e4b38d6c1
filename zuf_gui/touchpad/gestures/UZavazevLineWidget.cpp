/*
 * Keeps drawn segments in three parallel vectors, where one index gives the start, end and colour
 * of one segment, and paints them oldest first. Adding and removing change all three together,
 * which keeps the indexes matched. Neither requests a repaint; that is left to the caller.
 */
#include "UZavazevLineWidget.h"

#include "UException.h"
#include "UPainter.h"
#include "URegion.h"
#include "UZavazevPainter.h"

#include <algorithm>

UZavazevLineWidget::UZavazevLineWidget(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height)
{
}

UZavazevLineWidget::~UZavazevLineWidget() = default;

void UZavazevLineWidget::AddLine(const UPoint& from, const UPoint& to, unsigned colour)
{
    m_LineStartPoint.push_back(from);
    m_LineEndPoint.push_back(to);
    m_LineColor.push_back(colour);
}

void UZavazevLineWidget::RemoveLastLines(int count)
{
    if (count <= 0)
        return;
    // The min keeps the unsigned subtraction from wrapping: with 3 segments, a count of 2 keeps 1,
    // and a count of 5 keeps 3 - 3 = 0.
    const size_t keep = m_LineStartPoint.size() - std::min(m_LineStartPoint.size(), static_cast<size_t>(count));
    m_LineStartPoint.resize(keep);
    m_LineEndPoint.resize(keep);
    m_LineColor.resize(keep);
}

void UZavazevLineWidget::Paint(UPainter* painter)
{
    ZUF_ASSERT((int)(m_LineStartPoint.size()) == (int)(m_LineEndPoint.size()));
    if (painter == nullptr || m_LineStartPoint.empty())
        return;
    UZavazevPainter* vector = painter->GetZavazevPainter();
    // The painter gets this region's address, so the region is a local of the whole method and
    // lives until the clip is reset.
    const URegion exposed = GetExposedRegion();
    if (vector != nullptr)
        vector->SetClipRects(&exposed);
    const UPoint* posi = GetPosi();
    const int ox = posi->GetX();
    const int oy = posi->GetY();
    const size_t count = std::min(m_LineStartPoint.size(), m_LineEndPoint.size());
    for (size_t i = 0; i < count; ++i)
    {
        painter->SetPenColor(m_LineColor[i]);
        // The widget's own position is subtracted from each point: x 120 on a layer at 100 is
        // drawn at 20. A path that cannot be started is skipped alone, and the later segments are
        // still drawn.
        if (!painter->StartWritePath(m_nLineWidth, m_LineStartPoint[i].GetX() - ox, m_LineStartPoint[i].GetY() - oy))
            continue;
        painter->WriteLineTo(m_LineEndPoint[i].GetX() - ox, m_LineEndPoint[i].GetY() - oy);
        painter->EndWritePath();
    }
    if (vector != nullptr)
        vector->ReSetClip();
}
