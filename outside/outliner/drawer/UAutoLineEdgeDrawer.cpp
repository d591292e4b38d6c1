#include "UAutoLineEdgeDrawer.h"

UAutoLineEdgeDrawer::UAutoLineEdgeDrawer(IOutlinerEventHandler* p_handler) : UBLineDrawer(p_handler) {}

void UAutoLineEdgeDrawer::DrawEdge(const std::vector<UPoint>& outline)
{
    if (!m_bAutoMode)
        return;
    m_vecOutline = outline;
    NotifyObservers();
}

void UAutoLineEdgeDrawer::DrawMarks(UPointExport* p_canvas) const
{
    for (size_t i = 0; i + 1 < m_vecOutline.size(); ++i)
        DrawPenLine(p_canvas, m_vecOutline[i], m_vecOutline[i + 1]);
}

void UAutoLineEdgeDrawer::ClearShapeInfo()
{
    m_vecOutline.clear();
    UBLineDrawer::ClearShapeInfo();
}
