/*
 * Keeps a list of marks, each a point and a kind, and works out their line segments afresh at each
 * drawing, so the list holds no geometry. Drawing, erasing and loading change the list and then
 * notify the observers. Saving writes points and kinds as two parallel sequences, which loading
 * pairs again by index.
 */
#include "UPWAutoLabelDrawer.h"

#include "UPersistAutoTraceInfo.h"

UPWAutoLabelDrawer::UPWAutoLabelDrawer(IOutlinerEventHandler* p_handler) : UOutliner(p_handler, 1) {}

std::vector<std::pair<UPoint, UPoint>> UPWAutoLabelDrawer::ReticleSegments(const UPoint& point, int n_kind)
{
    const int x = point.GetX();
    const int y = point.GetY();
    auto p = [](int px, int py) { return UPoint(static_cast<int16_t>(px), static_cast<int16_t>(py)); };
    switch (n_kind)
    {
    case 0:
        return {{p(x - 5, y), p(x + 5, y)}, {p(x, y - 5), p(x, y + 5)}};
    case 2:
        // The corners are walked round so that each side starts where the last one ended: around
        // (10, 10) the path is (7, 7), (13, 7), (13, 13), (7, 13) and back.
        return {{p(x - 3, y - 3), p(x + 3, y - 3)},
                {p(x + 3, y - 3), p(x + 3, y + 3)},
                {p(x + 3, y + 3), p(x - 3, y + 3)},
                {p(x - 3, y + 3), p(x - 3, y - 3)}};
    case 4:
        return {{p(x - 5, y), p(x + 5, y)}, {p(x - 5, y - 3), p(x - 5, y + 3)}, {p(x + 5, y - 3), p(x + 5, y + 3)}};
    default:
        return {};
    }
}

void UPWAutoLabelDrawer::DrawReticle(const UPoint& point, int n_kind)
{
    m_vecReticles.emplace_back(point, n_kind);
    NotifyObservers();
}

void UPWAutoLabelDrawer::EraseAll()
{
    // Emptied before the notification, so an observer that redraws at once finds no reticles.
    m_vecReticles.clear();
    NotifyObservers();
    UOutliner::EraseAll();
}

void UPWAutoLabelDrawer::DrawMarks(UPointExport* p_canvas) const
{
    for (const auto& [point, n_kind] : m_vecReticles)
    {
        for (const auto& [from, to] : ReticleSegments(point, n_kind))
            DrawPenLine(p_canvas, from, to);
    }
}

bool UPWAutoLabelDrawer::Save(UShapePersistObject*& p_shape) const
{
    std::vector<UPoint> points;
    std::vector<double> kinds;
    for (const auto& [point, n_kind] : m_vecReticles)
    {
        points.push_back(point);
        kinds.push_back(double(n_kind));
    }
    return StoreShape(p_shape, [] { return new UPersistAutoTraceInfo(); }, {points}, kinds);
}

bool UPWAutoLabelDrawer::Load(const UShapePersistObject* p_shape)
{
    StoredShape stored;
    size_t n_at = 0;
    std::vector<int> kinds;
    // There must be one kind for each point. Everything is parsed into locals first, so a refused
    // record leaves the present reticles in place.
    if (!ReadStoredShape(p_shape, 1, stored) || stored.values.size() != stored.runs[0].size() ||
        !TakeStoredWholes(stored.values, n_at, stored.values.size(), kinds))
        return false;
    m_vecReticles.clear();
    for (size_t i = 0; i < kinds.size(); ++i)
        m_vecReticles.emplace_back(stored.runs[0][i], kinds[i]);
    RestoreStoredShape(stored);
    NotifyObservers();
    return true;
}
