#include "UPolylineObserver.h"

#include "ULine.h"
#include "UOutliner.h"
#include "UPointExport.h"

void UPolylineObserver::Update(const UOutliner& drawer)
{
    if (m_pCanvas == nullptr)
        return;
    const std::vector<UPoint>& points = drawer.GetPoints();
    m_pCanvas->Start();
    for (size_t i = 1; i < points.size(); ++i)
    {
        ULine segment(points[i - 1], points[i]);
        if (drawer.HasLineType())
            segment.SetCoordinate(m_pCanvas, drawer.GetLineType());
        else
            segment.SetCoordinate(m_pCanvas, drawer.GetDotsLen(), drawer.GetSpaceLen(), drawer.GetWidth());
    }
    m_pCanvas->Finish();
}
