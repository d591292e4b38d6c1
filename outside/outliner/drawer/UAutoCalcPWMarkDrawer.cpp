#include "UAutoCalcPWMarkDrawer.h"

#include "UPWAutoDataInterface.h"
#include "UPersistAutoTraceInfo.h"
#include "UShape.h"

#include <algorithm>
#include <array>
#include <cmath>

UAutoCalcPWMarkDrawer::UAutoCalcPWMarkDrawer(IOutlinerEventHandler* p_handler, int n_base_line_level,
                                             const URect& image_rect, UPWAutoDataInterface* p_reader)
    : UOutliner(p_handler, 1), m_nBaseLineLevel(n_base_line_level), m_rcImage(image_rect), m_pReader(p_reader)
{
}

int UAutoCalcPWMarkDrawer::BaseLineRow(bool b_vrev) const
{
    int base_line = b_vrev ? m_rcImage.Top() : m_rcImage.Bottom() - 1;
    if (m_pReader != nullptr)
    {
        float f_velocity = 0.0F;
        float f_time = 0.0F;
        m_pReader->GetDImgVelAndTimeInfo(base_line, f_velocity, f_time);
    }
    return base_line;
}

int UAutoCalcPWMarkDrawer::LevelToRow(int n_level, bool b_vrev) const
{
    if (n_level < 0 || m_rcImage.Bottom() - m_rcImage.Top() - 1 <= 0)
        return LevelToRow(n_level, b_vrev, 0);
    return LevelToRow(n_level, b_vrev, BaseLineRow(b_vrev));
}

int UAutoCalcPWMarkDrawer::LevelToRow(int n_level, bool b_vrev, int base_line) const
{
    if (n_level < 0)
        return n_level;
    const int top = m_rcImage.Top();
    const int bottom = m_rcImage.Bottom();
    const int rows = bottom - top - 1;
    if (rows <= 0)
        return top;
    if (n_level == m_nBaseLineLevel)
        return base_line;
    // The level scale has 256 steps over the rows; the base line's row
    // holds the base line's level alone, the rows beyond it move one on.
    const int m = static_cast<int>(std::trunc(double(rows) * 0.00390625 * double(n_level) + 0.5));
    if (b_vrev)
    {
        const int row = top + m;
        return row > base_line ? row + 1 : row;
    }
    const int row = bottom - m - 1;
    return row < base_line ? row - 1 : row;
}

void UAutoCalcPWMarkDrawer::DrawRealImgAutoTrace(int count, const int16_t* p_xs, const int16_t* p_levels, bool b_vrev)
{
    m_vecTrace.clear();
    m_bLine = false;
    if (p_xs == nullptr || p_levels == nullptr)
        count = 0;
    // The base line stays where it is while one trace is drawn: it is asked
    // of the data source once, not for every sample.
    const int base_line = count > 0 ? BaseLineRow(b_vrev) : 0;
    // A trace of a thousand columns holds a few hundred levels of the
    // 256-step scale at most: each one's row is worked out once.
    constexpr int kRememberedLevels = 256;
    std::array<int, kRememberedLevels> rows;
    std::array<bool, kRememberedLevels> known{};
    auto row_of = [&](int n_level) {
        if (n_level >= kRememberedLevels)
            return LevelToRow(n_level, b_vrev, base_line);
        if (!known[size_t(n_level)])
        {
            rows[size_t(n_level)] = LevelToRow(n_level, b_vrev, base_line);
            known[size_t(n_level)] = true;
        }
        return rows[size_t(n_level)];
    };
    // Each piece runs from a sample with a level to the next without one;
    // it is made at its length rather than grown point by point.
    int i = 0;
    while (i < count)
    {
        if (p_levels[i] < 0)
        {
            ++i;
            continue;
        }
        int n_end = i;
        while (n_end < count && p_levels[n_end] >= 0)
            ++n_end;
        std::vector<UPoint>& piece = m_vecTrace.emplace_back();
        piece.reserve(size_t(n_end - i));
        for (; i < n_end; ++i)
            piece.emplace_back(p_xs[i], static_cast<int16_t>(row_of(p_levels[i])));
    }
    NotifyObservers();
}

void UAutoCalcPWMarkDrawer::DrawKeenVTIRealImgAutoTrace(int count, const int16_t* p_xs, const int16_t* p_levels,
                                                        bool b_vrev, const std::vector<UPoint>* p_ranges)
{
    if (p_xs == nullptr || p_levels == nullptr || count < 0)
        count = 0;
    auto in_cycle = [p_ranges](int16_t x) {
        return p_ranges != nullptr && std::any_of(p_ranges->begin(), p_ranges->end(), [x](const UPoint& r) {
                   return r.GetX() <= x && x <= r.GetY();
               });
    };
    std::vector<int16_t> shown(p_levels, p_levels + count);
    for (int i = 0; i < count; ++i)
    {
        if (!in_cycle(p_xs[i]))
            shown[size_t(i)] = -1;
    }
    DrawRealImgAutoTrace(count, p_xs, shown.data(), b_vrev);
}

void UAutoCalcPWMarkDrawer::DrawLine(int n_style, const ULine& line, bool b_show)
{
    m_vecTrace.clear();
    m_bLine = b_show;
    m_nLineStyle = n_style;
    m_ptLineFrom = line.GetStart();
    m_ptLineTo = line.GetEnd();
    NotifyObservers();
}

void UAutoCalcPWMarkDrawer::EraseAll()
{
    m_vecTrace.clear();
    m_bLine = false;
    // The observers show the empty drawer: the canvas is cleared.
    NotifyObservers();
    UOutliner::EraseAll();
}

void UAutoCalcPWMarkDrawer::DrawMarks(UPointExport* p_canvas) const
{
    if (p_canvas == nullptr)
        return;
    for (const std::vector<UPoint>& piece : m_vecTrace)
    {
        if (piece.size() == 1)
            DrawPenLine(p_canvas, piece.front(), piece.front());
        for (size_t i = 1; i < piece.size(); ++i)
            DrawPenLine(p_canvas, piece[i - 1], piece[i]);
    }
    if (m_bLine)
    {
        // A style the library has no pattern for draws solid.
        const bool b_known = (m_nLineStyle >= LINE_SOLID && m_nLineStyle <= LINE_DASH_DOT);
        ULine line(m_ptLineFrom, m_ptLineTo);
        line.SetCoordinate(p_canvas, b_known ? static_cast<LINE_TYPE>(m_nLineStyle) : LINE_SOLID);
    }
}

bool UAutoCalcPWMarkDrawer::Save(UShapePersistObject*& p_shape) const
{
    PointRuns runs{{m_ptLineFrom, m_ptLineTo}, {m_ptCoord0}};
    runs.insert(runs.end(), m_vecTrace.begin(), m_vecTrace.end());
    return StoreShape(p_shape, [] { return new UPersistAutoTraceInfo(); }, runs,
                      {m_bLine ? 1.0 : 0.0, double(m_nLineStyle)});
}

bool UAutoCalcPWMarkDrawer::Load(const UShapePersistObject* p_shape)
{
    StoredShape stored;
    size_t n_at = 1;
    std::vector<int> style;
    if (!ReadStoredShape(p_shape, -1, stored) || stored.runs.size() < 2 || stored.runs[0].size() != 2 ||
        stored.runs[1].size() != 1 || stored.values.size() != 2 ||
        (stored.values[0] != 0.0 && stored.values[0] != 1.0) || !TakeStoredWholes(stored.values, n_at, 1, style))
        return false;
    // Every piece holds a point.
    for (auto it = stored.runs.begin() + 2; it != stored.runs.end(); ++it)
    {
        if (it->empty())
            return false;
    }
    m_ptLineFrom = stored.runs[0][0];
    m_ptLineTo = stored.runs[0][1];
    m_ptCoord0 = stored.runs[1][0];
    m_vecTrace.assign(stored.runs.begin() + 2, stored.runs.end());
    m_bLine = stored.values[0] == 1.0;
    m_nLineStyle = style[0];
    RestoreStoredShape(stored);
    NotifyObservers();
    return true;
}
