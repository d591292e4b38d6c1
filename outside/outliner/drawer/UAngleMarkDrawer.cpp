/*
 * Works out where an angle mark stands, keeps marks by index and stores them with the arc's two
 * end points. Drawing or erasing a mark and a successful load notify the observers. Save writes
 * the ends as the first run and the marks as the second, with one index value per mark, and Load
 * accepts just that layout.
 */
#include "UAngleMarkDrawer.h"

#include "UPersistBLine.h"

#include <cmath>

UAngleMarkDrawer::UAngleMarkDrawer(IOutlinerEventHandler* p_handler, int n_start, int n_end, bool b_flag)
    : UOutliner(p_handler, 1), m_nStart(n_start), m_nEnd(n_end), m_bFlag(b_flag)
{
}

UPoint UAngleMarkDrawer::GetAngleMarkPosi(const ULine& first, const ULine& second, int angle)
{
    UPoint origin = first.GetStart();
    const double x1 = first.GetStart().GetX(), y1 = first.GetStart().GetY();
    const double dx1 = first.GetEnd().GetX() - x1, dy1 = first.GetEnd().GetY() - y1;
    const double x2 = second.GetStart().GetX(), y2 = second.GetStart().GetY();
    const double dx2 = second.GetEnd().GetX() - x2, dy2 = second.GetEnd().GetY() - y2;
    const double det = dx1 * dy2 - dy1 * dx2;
    // Near zero means parallel lines or one without length; the origin then stays at the first
    // line's start.
    if (std::fabs(det) > 1e-9)
    {
        // t is not limited to 0 to 1, so the crossing may lie beyond the drawn lines: (0, 0)-(10,
        // 0) and (20, -5)-(20, 5) give det 100, t = 200 / 100 = 2 and the crossing (20, 0).
        const double t = ((x2 - x1) * dy2 - (y2 - y1) * dx2) / det;
        origin = UPoint(static_cast<int16_t>(std::lround(x1 + t * dx1)), static_cast<int16_t>(std::lround(y1 + t * dy1)));
    }
    const double r = angle * 3.14159265358979 / 180.0;
    // Rows grow downward, so the sine is subtracted: 90 degrees from (100, 100) gives (100, 70).
    return UPoint(static_cast<int16_t>(std::lround(origin.GetX() + std::cos(r) * s_nMarkDistance)),
                  static_cast<int16_t>(std::lround(origin.GetY() - std::sin(r) * s_nMarkDistance)));
}

void UAngleMarkDrawer::DrawAngleMark(const UPoint& point, int n_index)
{
    m_mapMarks[n_index] = point;
    NotifyObservers();
}

void UAngleMarkDrawer::EraseAngleMark(int n_index)
{
    if (n_index == -1)
        m_mapMarks.clear();
    else
        m_mapMarks.erase(n_index);
    NotifyObservers();
}

bool UAngleMarkDrawer::Save(UShapePersistObject*& p_shape) const
{
    std::vector<UPoint> marks;
    std::vector<double> indices;
    for (const auto& [n_index, point] : m_mapMarks)
    {
        marks.push_back(point);
        indices.push_back(double(n_index));
    }
    return StoreShape(p_shape, [] { return new UPersistBLine(); }, {{m_ptStart, m_ptEnd}, marks}, indices);
}

bool UAngleMarkDrawer::Load(const UShapePersistObject* p_shape)
{
    StoredShape stored;
    size_t n_at = 0;
    std::vector<int> indices;
    if (!ReadStoredShape(p_shape, 2, stored) || stored.runs[0].size() != 2 ||
        stored.values.size() != stored.runs[1].size() ||
        !TakeStoredWholes(stored.values, n_at, stored.values.size(), indices))
        return false;
    std::map<int, UPoint> marks;
    for (size_t i = 0; i < indices.size(); ++i)
    {
        // A repeated index is not inserted and fails the load before the assignments below.
        if (!marks.emplace(indices[i], stored.runs[1][i]).second)
            return false;
    }
    m_ptStart = stored.runs[0][0];
    m_ptEnd = stored.runs[0][1];
    m_mapMarks = std::move(marks);
    RestoreStoredShape(stored);
    NotifyObservers();
    return true;
}
