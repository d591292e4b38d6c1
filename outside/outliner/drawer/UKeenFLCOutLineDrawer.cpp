/*
 * Keeps a list of follicles copied from the data interface, draws it, and turns mouse input in
 * edit mode into calls on that interface. Edits are not made on the list itself: a click changes
 * the interface's data and DrawOutLineData then builds the list anew. Dragging and a half-drawn
 * line are separate states, and starting a drag drops the line. Pattern ids come from the owner's
 * maker, with 0 standing for no pattern, and the sweeper is told the ids in use after each rebuild
 * or load.
 */
#include "UKeenFLCOutLineDrawer.h"

#include "IOutlinerEventHandler.h"
#include "KeenFLCDrawerShapeInfo.h"
#include "UPersistFLC.h"

#include <algorithm>

UKeenFLCOutLineDrawer::UKeenFLCOutLineDrawer(IOutlinerEventHandler* p_handler, UKeenFLCDataInterface* p_data)
    : UOutliner(p_handler, 1), m_pData(p_data)
{
}

// Works in two passes over the data interface: the first creates the follicles with their outlines
// and patterns, the second fills in the axes and the colour by follicle number. Without a data
// interface the list ends up empty.
void UKeenFLCOutLineDrawer::DrawOutLineData(int n_number, int n_pattern)
{
    m_vecFollicles.clear();
    if (m_pData != nullptr)
    {
        m_pData->CreateFolliclePatterns([this](int n_position, int32_t n_num, int32_t n_count, const int32_t* p_x,
                                               const int32_t* p_y, const UPoint& centre) {
            Follicle f;
            f.nNumber = n_num;
            f.centre = centre;
            if (p_x != nullptr && p_y != nullptr)
            {
                for (int32_t i = 0; i < n_count; ++i)
                    f.vecOutline.emplace_back(int16_t(p_x[i]), int16_t(p_y[i]));
            }
            // The maker gets the finished outline, so this has to come after the points are
            // copied. The id is also returned, which is how the data interface learns which
            // pattern belongs to the follicle.
            f.nPattern = m_patternMaker ? m_patternMaker(n_position, n_num, f.vecOutline) : 0;
            m_vecFollicles.push_back(std::move(f));
            return m_vecFollicles.back().nPattern;
        });
        m_pData->ReportFollicleAxes([this](const UPoint& ls, const UPoint& le, const UPoint& ss, const UPoint& se,
                                           uint32_t n_colour, int32_t n_num) {
            auto it = std::find_if(m_vecFollicles.begin(), m_vecFollicles.end(),
                                   [n_num](const Follicle& f) { return f.nNumber == n_num; });
            if (it == m_vecFollicles.end())
            {
                // Without patterns (result window off) the axes are still shown.
                Follicle f;
                f.nNumber = n_num;
                it = m_vecFollicles.insert(m_vecFollicles.end(), std::move(f));
            }
            it->longAxis = ULine(ls, le);
            it->shortAxis = ULine(ss, se);
            it->nColor = n_colour;
        });
    }
    // Sweeping waits until the list is complete, since a pattern missing from it is reported as no
    // longer in use.
    SweepPatterns();
    // A drag survives a redraw only for a pattern that is still there.
    if (m_bDrag)
    {
        // A negative pattern means the one being dragged now, and a negative number matches any
        // follicle. With (-1, -1) and pattern 7 in the drag, the drag goes on if some follicle
        // still has pattern 7.
        const int n_keep = n_pattern >= 0 ? n_pattern : m_nDragPattern;
        const bool b_found = std::any_of(m_vecFollicles.begin(), m_vecFollicles.end(), [&](const Follicle& f) {
            return f.nPattern == n_keep && (n_number < 0 || f.nNumber == n_number);
        });
        if (!b_found)
            ResetCurEditStatus();
    }
    NotifyObservers();
}

// Switching either way drops a half-done line or drag, so nothing begun in one mode is finished in
// the other.
void UKeenFLCOutLineDrawer::ChangeEditStatus(bool b_edit)
{
    m_bEdit = b_edit;
    ResetCurEditStatus();
    if (!b_edit)
        m_bEditFlag = false;
    NotifyObservers();
}

void UKeenFLCOutLineDrawer::EnterDragEditStatus(int n_pattern, const UPoint& point)
{
    m_bDrag = true;
    m_bLineStarted = false;
    m_nDragPattern = n_pattern;
    m_ptDragStart = point;
    m_ptCursor = point;
}

void UKeenFLCOutLineDrawer::ResetCurEditStatus()
{
    m_bDrag = false;
    m_nDragPattern = -1;
    m_bLineStarted = false;
    m_strAction.clear();
}

bool UKeenFLCOutLineDrawer::OnMouseMove(int x, int y)
{
    if (!m_bEdit)
        return UOutliner::OnMouseMove(x, y);
    m_ptCursor = UPoint(int16_t(x), int16_t(y));
    m_bEditFlag = true;
    // The text tells what a click here would do, for the line so far or for the point. During a
    // drag it is not asked for, and the move only updates the preview line.
    if (m_pData != nullptr && !m_bDrag)
    {
        if (m_bLineStarted)
            m_pData->GetLineActionText(ULine(m_ptLineStart, m_ptCursor), m_strAction);
        else
            m_pData->GetPointActionText(x, y, m_strAction);
    }
    NotifyObservers();
    return true;
}

// In edit mode the base class does not see the click, so editing leaves the drawer's placed point
// and state alone. A drag takes precedence over the operation mode.
bool UKeenFLCOutLineDrawer::OnMouseLBDown(int x, int y)
{
    if (!m_bEdit)
    {
        // Placing the drawer shows what the detection found.
        const bool b_used = UOutliner::OnMouseLBDown(x, y);
        if (b_used)
            DrawOutLineData(-1, -1);
        return b_used;
    }
    if (m_pData == nullptr)
        return false;
    const UPoint point{int16_t(x), int16_t(y)};
    if (m_bDrag)
    {
        // The segment runs from the grabbed point to this click. The pattern id is passed before
        // the reset, which sets it to -1.
        m_pData->EditFollicleOutline(m_nDragPattern, m_ptDragStart, point, true);
        ResetCurEditStatus();
    }
    else if (m_pData->GetOperationMode() == 1)
    {
        // Merge or split: the line from the first click to the second.
        if (!m_bLineStarted)
        {
            m_bLineStarted = true;
            m_ptLineStart = point;
            NotifyObservers();
            // The first click changes no data, so it leaves before the rebuild and the update
            // below.
            return true;
        }
        m_pData->ApplyLineAction(ULine(m_ptLineStart, point));
        ResetCurEditStatus();
    }
    else
    {
        m_pData->ApplyPointAction(x, y, nullptr);
    }
    // Fetches the follicles again after the edit, before the handler is told, so that it reads the
    // new list.
    DrawOutLineData(-1, -1);
    if (GetEventHandler() != nullptr)
        GetEventHandler()->OnShapeUpdated(this);
    return true;
}

DrawerShapeInfo* UKeenFLCOutLineDrawer::GetDrawerShapeInfo() const
{
    auto* p_info = new KeenFLCDrawerShapeInfo;
    for (const Follicle& f : m_vecFollicles)
    {
        KeenFLCDrawerShapeInfo::Follicle entry;
        entry.firstLine = f.longAxis;
        entry.secondLine = f.shortAxis;
        entry.nColor = f.nColor;
        entry.nNumber = f.nNumber;
        p_info->m_vecFollicles.push_back(entry);
    }
    return p_info;
}

void UKeenFLCOutLineDrawer::DrawMarks(UPointExport* p_canvas) const
{
    if (p_canvas == nullptr)
        return;
    for (const Follicle& f : m_vecFollicles)
    {
        for (size_t i = 0; i + 1 < f.vecOutline.size(); ++i)
            DrawPenLine(p_canvas, f.vecOutline[i], f.vecOutline[i + 1]);
        // Closes the outline. With two points the single segment is already drawn, so closing
        // starts at three.
        if (f.vecOutline.size() > 2)
            DrawPenLine(p_canvas, f.vecOutline.back(), f.vecOutline.front());
        DrawPenLine(p_canvas, f.longAxis.GetStart(), f.longAxis.GetEnd());
        DrawPenLine(p_canvas, f.shortAxis.GetStart(), f.shortAxis.GetEnd());
    }
    if (m_bLineStarted)
        DrawPenLine(p_canvas, m_ptLineStart, m_ptCursor);
    if (m_bDrag)
        DrawPenLine(p_canvas, m_ptDragStart, m_ptCursor);
}

void UKeenFLCOutLineDrawer::SweepPatterns() const
{
    if (!m_patternSweeper)
        return;
    std::vector<int> live;
    for (const Follicle& f : m_vecFollicles)
        if (f.nPattern != 0)
            live.push_back(f.nPattern);
    m_patternSweeper(live);
}

namespace
{
// The runs of one follicle: centre, long axis, short axis, outline.
constexpr size_t kFollicleRuns = 4;
} // namespace

// Each follicle adds four runs and two values, after one leading value with the count. Two
// follicles make 8 runs and 5 values. An empty outline still takes its run, which keeps the groups
// of four aligned.
bool UKeenFLCOutLineDrawer::Save(UShapePersistObject*& p_shape) const
{
    PointRuns runs;
    std::vector<double> values = {double(m_vecFollicles.size())};
    for (const Follicle& f : m_vecFollicles)
    {
        runs.push_back({f.centre});
        runs.push_back({f.longAxis.GetStart(), f.longAxis.GetEnd()});
        runs.push_back({f.shortAxis.GetStart(), f.shortAxis.GetEnd()});
        runs.push_back(f.vecOutline);
        values.push_back(double(f.nNumber));
        values.push_back(double(f.nColor));
    }
    return StoreShape(p_shape, [] { return new UPersistFLC(); }, runs, values);
}

bool UKeenFLCOutLineDrawer::Load(const UShapePersistObject* p_shape)
{
    StoredShape stored;
    size_t n_follicles = 0;
    // The count has to account for the whole record: for 2 follicles, exactly 8 runs and 5 values.
    if (!ReadStoredShape(p_shape, -1, stored) || stored.values.empty() ||
        !StoredCount(stored.values[0], stored.runs.size() / kFollicleRuns, n_follicles) ||
        stored.runs.size() != n_follicles * kFollicleRuns || stored.values.size() != 1 + 2 * n_follicles)
        return false;
    // Starts past the count. The follicles are read into a local list, so a bad entry halfway
    // leaves the shown ones untouched.
    size_t n_at = 1;
    std::vector<int32_t> number;
    std::vector<uint32_t> colour;
    std::vector<Follicle> follicles(n_follicles);
    for (size_t i = 0; i < n_follicles; ++i)
    {
        // The first run of this follicle: follicle 0 starts at run 0, follicle 1 at run 4.
        const PointRuns::const_iterator runs = stored.runs.begin() + std::ptrdiff_t(i * kFollicleRuns);
        if (runs[0].size() != 1 || runs[1].size() != 2 || runs[2].size() != 2 ||
            !TakeStoredWholes(stored.values, n_at, 1, number) ||
            !TakeStoredWholes(stored.values, n_at, 1, colour))
            return false;
        Follicle& f = follicles[i];
        f.nNumber = number[0];
        f.nColor = colour[0];
        f.centre = runs[0][0];
        f.longAxis = ULine(runs[1][0], runs[1][1]);
        f.shortAxis = ULine(runs[2][0], runs[2][1]);
        f.vecOutline = runs[3];
    }
    ResetCurEditStatus();
    m_bEditFlag = false;
    m_vecFollicles = std::move(follicles);
    for (size_t i = 0; i < m_vecFollicles.size(); ++i)
    {
        Follicle& f = m_vecFollicles[i];
        // Patterns are not stored, so they are asked for here, once the record has been accepted.
        // Positions count from 1.
        f.nPattern = m_patternMaker ? m_patternMaker(int(i) + 1, f.nNumber, f.vecOutline) : 0;
    }
    SweepPatterns();
    RestoreStoredShape(stored);
    NotifyObservers();
    return true;
}
