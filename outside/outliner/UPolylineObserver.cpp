#include "UPolylineObserver.h"

#include "ULine.h"
#include "UOutliner.h"
#include "UPointExport.h"

void UPolylineObserver::Update(const UOutliner& drawer)
{
    if (m_pCanvas == nullptr)
        return;
    const std::vector<UPoint>& points = drawer.GetPoints();
    // Each drawing shows the shape as it is now: what an earlier one showed
    // (a mark line since taken away) goes first.
    m_pCanvas->Clear();
    m_pCanvas->Start();
    for (size_t i = 1; i < points.size(); ++i)
        drawer.DrawPenLine(m_pCanvas, points[i - 1], points[i]);
    drawer.DrawMarks(m_pCanvas);
    m_pCanvas->Finish();
}
