/*
 * Turns two placed columns into a trace: each point set leads to ReadSpan, which asks the reader
 * for the envelopes and cycles and keeps them in member vectors. The three column vectors share
 * one length and index, and the two cycle vectors pair up in the same way. GetDrawerShapeInfo and
 * Save work from these stored results and do not ask the reader again. Load fills them from a
 * record's values, or goes through ReadSpan when the record has none.
 */
#include "UPWAutoTraceDrawer.h"

#include "PWMarkDrawerShapeInfo.h"
#include "UPWAutoDataInterface.h"
#include "UPersistAutoTraceInfo.h"
#include "UPersistShape.h"

#include <algorithm>

UPWAutoTraceDrawer::UPWAutoTraceDrawer(IOutlinerEventHandler* p_handler, int n_base_line_level,
                                       const URect& image_rect, UPWAutoDataInterface* p_reader)
    : UOutliner(p_handler, 2), m_nBaseLineLevel(n_base_line_level), m_rcImage(image_rect), m_pReader(p_reader)
{
}

void UPWAutoTraceDrawer::SetPWScope(int n_scope)
{
    if (m_pReader != nullptr)
        m_pReader->SetPWScope(n_scope);
}

int UPWAutoTraceDrawer::GetPWScope() const
{
    // Without a reader SetPWScope keeps nothing, and 2 is reported here whatever was set.
    return m_pReader != nullptr ? m_pReader->GetPWScope() : 2;
}

void UPWAutoTraceDrawer::OnPointSet(int n_state, const UPoint& point)
{
    if (n_state < GetLastState())
    {
        // The start point alone gives a span of one column, which ReadSpan treats as no trace; the
        // call serves to clear the results of an earlier span.
        ReadSpan(point.GetX(), point.GetX());
        return;
    }
    ReadSpan(GetPoints()[size_t(GetFirstState())].GetX(), point.GetX());
}

void UPWAutoTraceDrawer::OnStepBack(int)
{
    m_vecX.clear();
    m_vecMax.clear();
    m_vecMean.clear();
    m_vecCycleStart.clear();
    m_vecCycleEnd.clear();
}

void UPWAutoTraceDrawer::ReadSpan(int16_t n_first, int16_t n_last)
{
    // Clearing comes before the early return below, so a span that is too short or a missing
    // reader leaves no old trace behind.
    OnStepBack(0);
    // The end may lie left of the start: columns 120 and 100 become 100 to 120, which gives 21
    // columns.
    if (n_last < n_first)
        std::swap(n_first, n_last);
    const int n_count = int(n_last) - int(n_first) + 1;
    if (m_pReader == nullptr || n_count < 2)
        return;
    m_vecX.resize(size_t(n_count));
    for (int i = 0; i < n_count; ++i)
        m_vecX[size_t(i)] = static_cast<int16_t>(n_first + i);
    // Maximum levels start at -1, the mark for no value, so a column the reader leaves alone is
    // not taken for level 0. Mean levels start at 0 and stay there while the mean trace is off.
    m_vecMax.assign(size_t(n_count), -1);
    m_vecMean.assign(size_t(n_count), 0);
    m_pReader->GetMaxSpeedAddr(m_vecX.data(), m_vecMax.data(), n_count, m_rcImage);
    if (m_bDrawMeanTrace)
        m_pReader->GetMeanSpeedAddr(m_vecX.data(), m_vecMean.data(), n_count, m_rcImage);

    // Slots the reader does not fill keep -1 in both arrays and fall out below, since their end is
    // not greater than their start.
    std::vector<int> starts(size_t(s_nMaxCycles), -1);
    std::vector<int> ends(size_t(s_nMaxCycles), -1);
    m_pReader->GetValidPwCyclePosInfo(n_first, n_last, starts.data(), ends.data(), s_nMaxCycles);
    for (int k = 0; k < s_nMaxCycles; ++k)
    {
        const int s = starts[size_t(k)];
        const int e = ends[size_t(k)];
        // Only cycles inside the traced columns count.
        if (s < n_first || e > n_last || e <= s)
            continue;
        m_vecCycleStart.push_back(s);
        m_vecCycleEnd.push_back(e);
    }
}

DrawerShapeInfo* UPWAutoTraceDrawer::GetDrawerShapeInfo() const
{
    auto* p_info = new PWMarkDrawerShapeInfo();
    p_info->m_vecPoints = GetPoints();
    // With fewer than two columns the info carries the placed points alone.
    p_info->m_bTrace = m_vecX.size() >= 2;
    if (!p_info->m_bTrace)
        return p_info;
    p_info->m_vecX = m_vecX;
    p_info->m_vecMax = m_vecMax;
    p_info->m_vecMean = m_vecMean;
    p_info->m_vecCycleStart = m_vecCycleStart;
    p_info->m_vecCycleEnd = m_vecCycleEnd;
    return p_info;
}

// The values: the mean-trace switch, the column count n, then n columns,
// n maximum and n mean levels, the cycle count k, k starts and k ends.
bool UPWAutoTraceDrawer::Save(UShapePersistObject*& p_shape) const
{
    // Three columns with one cycle give 14 values: 2 in front, 9 levels and columns, the cycle
    // count, one start and one end.
    std::vector<double> values = {m_bDrawMeanTrace ? 1.0 : 0.0, double(m_vecX.size())};
    for (const std::vector<int16_t>* p_column : {&m_vecX, &m_vecMax, &m_vecMean})
        values.insert(values.end(), p_column->begin(), p_column->end());
    values.push_back(double(m_vecCycleStart.size()));
    values.insert(values.end(), m_vecCycleStart.begin(), m_vecCycleStart.end());
    values.insert(values.end(), m_vecCycleEnd.begin(), m_vecCycleEnd.end());
    return StoreShape(p_shape, [] { return new UPersistAutoTraceInfo(); }, {}, values);
}

bool UPWAutoTraceDrawer::Load(const UShapePersistObject* p_shape)
{
    // A line of an older frame (its two columns, no values): the envelopes
    // are read for its columns again.
    const auto* p_record = dynamic_cast<const UPersistShape*>(p_shape);
    // A null shape fails the cast and goes on to the reading below.
    if (p_record != nullptr && p_record->GetValues().empty())
    {
        if (!RestoreStoredPoints(p_shape, 2))
            return false;
        const std::vector<UPoint>& points = GetPoints();
        ReadSpan(points.front().GetX(), points.back().GetX());
        NotifyObservers();
        return true;
    }
    StoredShape stored;
    if (!ReadStoredShape(p_shape, 0, stored) || stored.values.size() < 2)
        return false;
    const std::vector<double>& values = stored.values;
    size_t n_columns = 0;
    size_t n_cycles = 0;
    size_t n_at = 2;
    std::vector<int16_t> xs;
    std::vector<int16_t> maxs;
    std::vector<int16_t> means;
    std::vector<int32_t> starts;
    std::vector<int32_t> ends;
    // The order of the tests matters: n_at moves through the values as they are taken, and it is
    // checked against the size before the cycle count is read. The last test refuses leftover
    // values. Members are changed after all tests have passed.
    if ((values[0] != 0.0 && values[0] != 1.0) || !StoredCount(values[1], values.size(), n_columns) ||
        !TakeStoredWholes(values, n_at, n_columns, xs) || !TakeStoredWholes(values, n_at, n_columns, maxs) ||
        !TakeStoredWholes(values, n_at, n_columns, means) || n_at >= values.size() ||
        !StoredCount(values[n_at++], values.size(), n_cycles) || !TakeStoredWholes(values, n_at, n_cycles, starts) ||
        !TakeStoredWholes(values, n_at, n_cycles, ends) || n_at != values.size())
        return false;
    m_bDrawMeanTrace = values[0] == 1.0;
    RestoreStoredShape(stored);
    m_vecX = std::move(xs);
    m_vecMax = std::move(maxs);
    m_vecMean = std::move(means);
    m_vecCycleStart = std::move(starts);
    m_vecCycleEnd = std::move(ends);
    NotifyObservers();
    return true;
}
