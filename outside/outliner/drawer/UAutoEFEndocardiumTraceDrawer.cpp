#include "UAutoEFEndocardiumTraceDrawer.h"

#include "UDrawerSegment.h"
#include "UPersistEndocardiumTrace.h"

#include <cstdlib>

UAutoEFEndocardiumTraceDrawer::UAutoEFEndocardiumTraceDrawer(IOutlinerEventHandler* p_handler)
    : UOutliner(p_handler, 1)
{
}

UAutoEFEndocardiumTraceDrawer::~UAutoEFEndocardiumTraceDrawer()
{
    delete m_pSegmentDrawer;
}

UDrawerSegment* UAutoEFEndocardiumTraceDrawer::CreateSegmentDrawer(IOutlinerEventHandler* p_handler,
                                                                   UDrawerObserver* p_observer)
{
    delete m_pSegmentDrawer;
    m_pSegmentDrawer = new UDrawerSegment(p_handler, s_nDiscs);
    m_pSegmentDrawer->Attach(p_observer);
    Recut();
    return m_pSegmentDrawer;
}

void UAutoEFEndocardiumTraceDrawer::SetContour(const std::vector<UPoint>& contour)
{
    m_vecContour = contour;
    m_bEdit = false;
    Recut();
}

int UAutoEFEndocardiumTraceDrawer::FindPointNear(int x, int y, int n_reach) const
{
    int n_best = -1;
    int n_best_distance = 0;
    for (size_t i = 0; i < m_vecContour.size(); ++i)
    {
        const int dx = std::abs(m_vecContour[i].GetX() - x);
        const int dy = std::abs(m_vecContour[i].GetY() - y);
        if (dx > n_reach || dy > n_reach)
            continue;
        if (n_best < 0 || dx + dy < n_best_distance)
        {
            n_best = static_cast<int>(i);
            n_best_distance = dx + dy;
        }
    }
    return n_best;
}

void UAutoEFEndocardiumTraceDrawer::MovePoint(int n_index, const UPoint& point)
{
    if (n_index < 0 || static_cast<size_t>(n_index) >= m_vecContour.size())
        return;
    m_vecContour[static_cast<size_t>(n_index)] = point;
    m_bEdit = true;
    Recut();
}

void UAutoEFEndocardiumTraceDrawer::Recut()
{
    if (m_pSegmentDrawer != nullptr)
        m_pSegmentDrawer->InitTrace(m_vecContour.empty() ? nullptr : m_vecContour.data(),
                                    static_cast<int>(m_vecContour.size()));
    NotifyObservers();
}

bool UAutoEFEndocardiumTraceDrawer::Save(UShapePersistObject*& p_shape) const
{
    return StoreShape(p_shape, [] { return new UPersistEndocardiumTrace(); }, {m_vecContour}, {m_bEdit ? 1.0 : 0.0});
}

bool UAutoEFEndocardiumTraceDrawer::Load(const UShapePersistObject* p_shape)
{
    StoredShape stored;
    if (!ReadStoredShape(p_shape, 1, stored) || stored.values.size() != 1 ||
        (stored.values[0] != 0.0 && stored.values[0] != 1.0))
        return false;
    RestoreStoredShape(stored);
    SetContour(stored.runs[0]);
    m_bEdit = stored.values[0] == 1.0;
    return true;
}
