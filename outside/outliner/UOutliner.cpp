/*
 * Runs a shape through its states, one point per state, and tells observers and handler of each
 * change. Mouse calls clamp the position, write it to the current state's point through Place,
 * then step on, finish or step back. Drawing goes the other way: an observer's Update may call
 * DrawShape, which sends lines, marks and label to a canvas in the chosen pen. The current state
 * indexes m_vecPoints, so that list is never left empty and is resized along with the state. The
 * last part turns a shape with extra point runs into a flat record and checks such a record before
 * reading it back.
 */
#include "UOutliner.h"

#include "DrawerShapeInfo.h"
#include "IOutlinerEventHandler.h"
#include "UDrawerObserver.h"
#include "UMeasCursorShapeMng.h"
#include "UOutlinerCursorStrategy.h"
#include "ULine.h"
#include "UPersistShape.h"
#include "RudevUrudev.h"
#include "UFontDescriptor.h"
#include "UPointExport.h"
#include "URulerMarkLib.h"
#include "UShapePersistObject.h"

#include <algorithm>
#include <cmath>
#include <memory>

// n_states of 3 gives a last state of 2; zero or less counts as one state.
UOutliner::UOutliner(IOutlinerEventHandler* p_handler, int n_states)
    : m_pHandler(p_handler), m_nLastState(std::max(n_states, 1) - 1)
{
    m_vecPoints.resize(1);
}

// The drawer owns its attached observers and its cursor shape manager, so nobody else may delete
// them.
UOutliner::~UOutliner()
{
    for (UDrawerObserver* observer : m_vecObservers)
        delete observer;
    delete m_pCursorShapeMng;
}

void UOutliner::Attach(UDrawerObserver* p_observer)
{
    // A second entry for the same observer would be deleted twice by the destructor.
    if (p_observer != nullptr && std::find(m_vecObservers.begin(), m_vecObservers.end(), p_observer) ==
                                     m_vecObservers.end())
        m_vecObservers.push_back(p_observer);
}

void UOutliner::SetCursorShapeMng(UMeasCursorShapeMng* p_mng)
{
    // Takes ownership of the new manager and deletes the old one, except when both are the same
    // object. Null leaves the drawer without one.
    if (p_mng != m_pCursorShapeMng)
        delete m_pCursorShapeMng;
    m_pCursorShapeMng = p_mng;
}

void UOutliner::SetPenStyle(int16_t n_dots, int16_t n_space, int16_t n_width)
{
    m_nDotsLen = n_dots;
    m_nSpaceLen = n_space;
    m_nPenWidth = n_width;
    // m_bLineType tells DrawPenShape which of the two pen forms was set last; the values of the
    // other form stay stored but unused.
    m_bLineType = false;
}

void UOutliner::SetPenStyle(LINE_TYPE e_type)
{
    m_eLineType = e_type;
    m_bLineType = true;
}

void UOutliner::SetCursorShape(int n_shape)
{
    if (m_pCursorShapeMng != nullptr)
        m_pCursorShapeMng->ResetShape(n_shape);
}

UCursorStrategy* UOutliner::CreateCursorStrategy(int n_type, bool b_in_colour) const
{
    if (n_type < 0)
        return nullptr;
    // Without a shape manager the cursor gets shape 0; without colour it is white. The strategy is
    // newly allocated for the caller.
    const int n_shape = m_pCursorShapeMng != nullptr ? m_pCursorShapeMng->GetShape() : 0;
    return new UOutlinerCursorStrategy(n_type, n_shape, b_in_colour ? m_nColor : 0xFFFFFFu);
}

void UOutliner::NotifyObservers() const
{
    // A change shows the shape again.
    const_cast<UOutliner*>(this)->m_bErased = false;
    for (UDrawerObserver* observer : m_vecObservers)
        observer->Update(*this);
}

// Replaces the points and derives the state from their number: two points in a three-state drawer
// give state 1. Points beyond the number of states are dropped, and an empty list leaves one
// default point in the first state. The shape always comes out unfinished, so callers set the
// finished flag afterwards.
void UOutliner::RestorePoints(const std::vector<UPoint>& points)
{
    const size_t n_kept = std::min(points.size(), size_t(m_nLastState + 1));
    if (n_kept == 0)
    {
        m_vecPoints.assign(1, UPoint());
        m_nCurState = m_nFirstState;
    }
    else
    {
        m_vecPoints.assign(points.begin(), points.begin() + std::ptrdiff_t(n_kept));
        m_nCurState = int(n_kept) - 1;
    }
    m_bHasPoint = n_kept > 0;
    m_bFinished = false;
    NotifyObservers();
}

void UOutliner::StorePoints(UShapePersistObject& shape, size_t n_max) const
{
    // Points beyond n_max are left out, and the record is sized to what is really written.
    const size_t n_points = std::min(m_vecPoints.size(), n_max);
    shape.AllocPoints(int(n_points));
    for (size_t i = 0; i < n_points; ++i)
        shape.m_pScreenPoints[i] = {m_vecPoints[i].GetX(), m_vecPoints[i].GetY()};
}

bool UOutliner::RestoreStoredPoints(const UShapePersistObject* p_shape, int n_max)
{
    if (p_shape == nullptr || p_shape->m_nPointNum < 1 || p_shape->m_nPointNum > n_max ||
        p_shape->m_pScreenPoints == nullptr)
        return false;
    std::vector<UPoint> points;
    for (int i = 0; i < p_shape->m_nPointNum; ++i)
        points.emplace_back(p_shape->m_pScreenPoints[i].x, p_shape->m_pScreenPoints[i].y);
    RestorePoints(points);
    // A record with all n_max points is a complete shape. With fewer, the drawer stays open at the
    // last stored point. This must follow RestorePoints, which clears the flag.
    if (p_shape->m_nPointNum == n_max)
        MarkFinished();
    return true;
}

void UOutliner::SetToFirstState()
{
    m_nCurState = m_nFirstState;
    m_bFinished = false;
    // The remaining entry keeps its old coordinates, but m_bHasPoint turns false, so DrawShape
    // draws no line or label from it.
    m_vecPoints.resize(1);
    m_bHasPoint = false;
    if (m_pHandler != nullptr)
        m_pHandler->OnNotifyOutlinerStatus(this, SHAPEDRAW_START);
    NotifyObservers();
}

void UOutliner::SetToLastState()
{
    m_nCurState = m_nLastState;
    m_bFinished = false;
    // Missing points become copies of the last known one: two points in a four-state drawer grow
    // to four, the last three equal.
    if (m_vecPoints.size() < size_t(m_nLastState + 1))
        m_vecPoints.resize(size_t(m_nLastState + 1), m_vecPoints.back());
    NotifyObservers();
}

bool UOutliner::BackToLastState()
{
    if (m_bFinished)
    {
        // A complete shape steps back into editing its last point.
        m_bFinished = false;
        return true;
    }
    // False means there is nothing to step back to; OnMouseRBDown turns that into a cancel.
    if (m_nCurState <= m_nFirstState)
        return false;
    --m_nCurState;
    // From state 2 the drawer goes to state 1 with two points kept. The list shrinks before
    // OnStepBack and the observers are called, so they see the shorter shape.
    m_vecPoints.resize(size_t(m_nCurState + 1));
    OnStepBack(m_nCurState);
    NotifyObservers();
    return true;
}

void UOutliner::Suspend()
{
    // A repeated call changes nothing and sends no second notice; Resume works the same way.
    if (m_bSuspended)
        return;
    m_bSuspended = true;
    if (m_pHandler != nullptr)
        m_pHandler->OnNotifyOutlinerStatus(this, SHAPEDRAW_SUSPENDED);
}

void UOutliner::Resume()
{
    if (!m_bSuspended)
        return;
    m_bSuspended = false;
    if (m_pHandler != nullptr)
        m_pHandler->OnNotifyOutlinerStatus(this, SHAPEDRAW_RESUMED);
}

// Opens the shape again in its last state and moves that state's point to the position, leaving
// the earlier points as they are.
void UOutliner::ReActive(int x, int y)
{
    SetToLastState();
    Place(x, y);
}

void UOutliner::CorrectCursorPos(int& x, int& y) const
{
    // An empty region sets no limit, and std::clamp would need its low bound not above its high
    // one.
    if (m_rcCanvas.IsEmpty())
        return;
    // Right and bottom lie just outside the region: with Left 0 and Right 640, an x of 700 becomes
    // 639.
    x = std::clamp(x, m_rcCanvas.Left(), m_rcCanvas.Right() - 1);
    y = std::clamp(y, m_rcCanvas.Top(), m_rcCanvas.Bottom() - 1);
}

void UOutliner::Place(int x, int y)
{
    // Clamping comes before the cast to 16 bits, so a far-off position is first brought into a set
    // canvas region.
    CorrectCursorPos(x, y);
    const UPoint point(static_cast<int16_t>(x), static_cast<int16_t>(y));
    m_vecPoints[size_t(m_nCurState)] = point;
    m_bHasPoint = true;
    OnPointSet(m_nCurState, point);
}

void UOutliner::Set(int x, int y)
{
    Place(x, y);
}

bool UOutliner::OnMouseMove(int x, int y)
{
    if (!TakesInput())
        return false;
    Place(x, y);
    NotifyObservers();
    if (m_pHandler != nullptr)
    {
        // While the first point moves the results are temporary.
        if (m_nCurState == m_nFirstState)
            m_pHandler->OnShapeUpdatedTempResult(this);
        else
            m_pHandler->OnShapeUpdated(this);
    }
    return true;
}

bool UOutliner::OnMouseLBDown(int x, int y)
{
    if (!TakesInput())
        return false;
    // Both values are taken before Place, which overwrites the point and sets m_bHasPoint.
    const UPoint before = m_vecPoints[size_t(m_nCurState)];
    const bool b_had_point = m_bHasPoint;
    Place(x, y);
    if (m_nCurState == m_nLastState)
    {
        // A last point fixed elsewhere than the moves left it (a click that
        // no move the ruler took led to, a point kept inside the canvas)
        // changes the shape: its results follow before it finishes, so that
        // what is listed is what is drawn.
        if (m_pHandler != nullptr && (!b_had_point || !(m_vecPoints[size_t(m_nCurState)] == before)))
        {
            NotifyObservers();
            m_pHandler->OnShapeUpdated(this);
        }
        // Set before the notices, so whoever asks during them finds a finished shape. The
        // handler's finish call comes last, and no member is used after it.
        m_bFinished = true;
        NotifyObservers();
        if (m_pHandler != nullptr)
        {
            m_pHandler->OnNotifyOutlinerStatus(this, SHAPEDRAW_FINISHED);
            m_pHandler->OnOutlinerFinished(this);
        }
        return true;
    }
    // The next state starts where this point was fixed.
    ++m_nCurState;
    // Keeps one point per state reached; the copy is the point that the next moves will drag.
    // Starting at state 0 with last state 2, two clicks step on and the third finishes.
    m_vecPoints.push_back(m_vecPoints.back());
    OnPointSet(m_nCurState, m_vecPoints.back());
    NotifyObservers();
    if (m_pHandler != nullptr)
    {
        m_pHandler->OnNotifyOutlinerStatus(this, SHAPEDRAW_STEP);
        m_pHandler->OnShapeUpdated(this);
    }
    return true;
}

bool UOutliner::OnMouseLBUp(int, int)
{
    return false;
}

bool UOutliner::OnMouseRBDown(int, int)
{
    if (!TakesInput())
        return false;
    // The click counts as taken either way: a step back is reported as an update, and a click in
    // the first state as a cancel.
    if (BackToLastState())
    {
        if (m_pHandler != nullptr)
            m_pHandler->OnShapeUpdated(this);
        return true;
    }
    if (m_pHandler != nullptr)
        m_pHandler->OnOutlinerCancelled(this, CANCEL_BACK_PAST_FIRST);
    return true;
}

// The click before a double click has already been taken; drawers that
// finish on a double click override this.
bool UOutliner::OnMouseLBDoubleDown(int, int)
{
    return false;
}

bool UOutliner::OnChangeAnchor()
{
    return false;
}

bool UOutliner::OnRotate(int)
{
    return false;
}

DrawerShapeInfo* UOutliner::GetDrawerShapeInfo() const
{
    DrawerShapeInfo* info = new DrawerShapeInfo();
    info->m_vecPoints = m_vecPoints;
    return info;
}

// The base class has no stored form: Save leaves the pointer untouched and Load reads nothing.
// Drawers with a record override both.
bool UOutliner::Save(UShapePersistObject*&) const
{
    return false;
}

bool UOutliner::Load(const UShapePersistObject*)
{
    return false;
}

void UOutliner::ChangeColor(uint32_t n_rgb, int)
{
    m_nColor = n_rgb;
    NotifyObservers();
}

bool UOutliner::IsInRect(const URect& rect) const
{
    const size_t n_placed = std::min(m_vecPoints.size(), size_t(m_nCurState + 1));
    // An unfinished shape still in its first state lies in no rectangle, as its point is only
    // following the cursor. Otherwise every placed point, the moving one included, must be inside.
    if (n_placed == 0 || (m_nCurState == m_nFirstState && !m_bFinished))
        return false;
    for (size_t i = 0; i < n_placed; ++i)
    {
        if (!rect.PtInRect(m_vecPoints[i].GetX(), m_vecPoints[i].GetY()))
            return false;
    }
    return true;
}

void UOutliner::Shadow(const UOutliner* p_source, const UPoint& offset)
{
    if (p_source == nullptr || p_source == this)
        return;
    std::vector<UPoint> points;
    // A source point (10, 20) with offset (5, -3) lands at (15, 17). RestorePoints then cuts the
    // list to this drawer's own number of states.
    for (const UPoint& p : p_source->m_vecPoints)
        points.emplace_back(static_cast<int16_t>(p.GetX() + offset.GetX()),
                            static_cast<int16_t>(p.GetY() + offset.GetY()));
    RestorePoints(points);
    // Copied after RestorePoints, which clears the flag; the second notice shows observers the
    // source's finished state.
    m_bFinished = p_source->m_bFinished;
    NotifyObservers();
}

void UOutliner::PrepareShadow()
{
    m_bSimulatedCursor = false;
    m_bErased = false;
}

// Unlike SetToFirstState this tells neither handler nor observers, and it also resets the
// coordinates of the first point.
void UOutliner::ClearShapeInfo()
{
    m_nCurState = m_nFirstState;
    m_bFinished = false;
    m_vecPoints.assign(1, UPoint());
    m_bHasPoint = false;
}

void UOutliner::EraseAll()
{
    m_bErased = true;
    // Calls Update directly, because NotifyObservers would clear m_bErased and the shape would be
    // drawn again. With the flag set, DrawShape draws nothing.
    for (UDrawerObserver* observer : m_vecObservers)
        observer->Update(*this);
}

void UOutliner::ShowSimulatedCursor(uint32_t n_rgb, int, const UPoint& point, bool b_show)
{
    // Only records the cursor; nothing is redrawn here.
    m_nSimulatedCursorColor = n_rgb;
    m_ptSimulatedCursor = point;
    m_bSimulatedCursor = b_show;
}

void UOutliner::ResetLabelName(const char* sz_name)
{
    // Null counts as an empty label. An unchanged label returns early and causes no redraw.
    const std::string label = sz_name != nullptr ? sz_name : "";
    if (label == m_strLabel)
        return;
    m_strLabel = label;
    // A shape on the screen shows its new label; one not placed yet waits.
    if (!m_bErased && (m_nCurState > m_nFirstState || m_bFinished))
        NotifyObservers();
}

void UOutliner::DrawShape(UPointExport* p_canvas) const
{
    if (p_canvas == nullptr || m_bErased)
        return;
    const std::vector<UPoint>& points = GetPoints();
    // Joins neighbouring points, so a single point gives no line. DrawMarks runs even when no
    // point has been set.
    if (m_bHasPoint)
        for (size_t i = 1; i < points.size(); ++i)
            DrawPenLine(p_canvas, points[i - 1], points[i]);
    DrawMarks(p_canvas);
    if (m_bHasPoint)
        DrawLabel(p_canvas, points.front());
}

namespace
{
// The label's distance from the point it belongs to.
constexpr int kLabelGap = 6;
} // namespace

void UOutliner::DrawAnchorMark(UPointExport* p_canvas, const UPoint& point) const
{
    if (p_canvas == nullptr)
        return;
    const int n_shape = m_pCursorShapeMng != nullptr ? m_pCursorShapeMng->GetShape() : 0;
    URulerMarkLib::ForEachCentredDot(n_shape, point.GetX(), point.GetY(), [p_canvas](int x, int y) {
        p_canvas->Accept(static_cast<int16_t>(x), static_cast<int16_t>(y), true);
    });
}

void UOutliner::DrawLabel(UPointExport* p_canvas, const UPoint& point) const
{
    if (p_canvas == nullptr || m_strLabel.empty())
        return;
    UFontDescriptor* p_font = RudevUrudev::GetSystemFont();
    if (p_font == nullptr)
        return;
    const int n_height = p_font->LineHeight();
    // For a point at (100, 50) and a line height of 16 the text goes to (106, 28), up and to the
    // right of the point.
    p_font->DrawString(p_canvas, point.GetX() + kLabelGap, point.GetY() - kLabelGap - n_height, m_strLabel.c_str());
}

void UOutliner::DrawPenLine(UPointExport* p_canvas, const UPoint& from, const UPoint& to) const
{
    if (p_canvas == nullptr)
        return;
    ULine line(from, to);
    DrawPenShape(p_canvas, line);
}

// Lets the shape send its own dots to the canvas, so lines and other shapes share one choice of
// pen.
void UOutliner::DrawPenShape(UPointExport* p_canvas, UShape& shape) const
{
    if (p_canvas == nullptr)
        return;
    if (m_bLineType)
        shape.SetCoordinate(p_canvas, m_eLineType);
    else
        shape.SetCoordinate(p_canvas, m_nDotsLen, m_nSpaceLen, m_nPenWidth);
}

// --- records of drawers that keep more than their placed points ---------------------

namespace
{
// The record's values: finished, placed count, run count, run lengths.
constexpr size_t kStoredHead = 3;
} // namespace

bool UOutliner::StoredCount(double value, size_t n_max, size_t& count)
{
    // The negated comparison also turns away NaN. Fractions and values above n_max fail too, so
    // the cast below is always in range.
    if (!(value >= 0.0) || value > double(n_max) || std::floor(value) != value)
        return false;
    count = size_t(value);
    return true;
}

// Writes one flat record. A finished shape with two placed points and runs of three and four
// stores 1, 2, 2, 3, 4 and then the caller's values, with nine points: the placed ones first, then
// the runs in order. Each refusal comes before the record is touched.
bool UOutliner::StoreShape(UShapePersistObject& shape, const PointRuns& runs, const std::vector<double>& values) const
{
    auto* p_record = dynamic_cast<UPersistShape*>(&shape);
    if (p_record == nullptr || m_vecPoints.empty())
        return false;
    const size_t n_placed = std::min(m_vecPoints.size(), size_t(m_nLastState + 1));
    std::vector<double> stored = {m_bFinished ? 1.0 : 0.0, double(n_placed), double(runs.size())};
    size_t n_points = n_placed;
    for (const std::vector<UPoint>& run : runs)
    {
        stored.push_back(double(run.size()));
        n_points += run.size();
    }
    // Its largest array (two doubles a point) must fit a 32-bit byte count.
    if (n_points > size_t(INT32_MAX) / 16)
        return false;
    stored.insert(stored.end(), values.begin(), values.end());
    shape.AllocPoints(int(n_points));
    size_t n_at = 0;
    const auto put = [&](const UPoint& p) { shape.m_pScreenPoints[n_at++] = {p.GetX(), p.GetY()}; };
    std::for_each(m_vecPoints.begin(), m_vecPoints.begin() + std::ptrdiff_t(n_placed), put);
    for (const std::vector<UPoint>& run : runs)
        std::for_each(run.begin(), run.end(), put);
    p_record->SetValues(std::move(stored));
    return true;
}

bool UOutliner::StoreShape(UShapePersistObject*& p_shape, const std::function<UShapePersistObject*()>& fn_new,
                           const PointRuns& runs, const std::vector<double>& values) const
{
    if (p_shape != nullptr)
        return StoreShape(*p_shape, runs, values);
    // Holds the new record until it is filled, so a failure frees it and leaves the caller's
    // pointer null.
    std::unique_ptr<UShapePersistObject> p_made(fn_new());
    if (p_made == nullptr || !StoreShape(*p_made, runs, values))
        return false;
    p_shape = p_made.release();
    return true;
}

// Checks the whole record before taking anything from it, and writes stored only at the end, so a
// refused record leaves the caller's data alone. A negative n_runs accepts any number of runs.
bool UOutliner::ReadStoredShape(const UShapePersistObject* p_shape, int n_runs, StoredShape& stored) const
{
    const auto* p_record = dynamic_cast<const UPersistShape*>(p_shape);
    if (p_record == nullptr || p_shape->m_nPointNum < 1 || p_shape->m_pScreenPoints == nullptr)
        return false;
    const std::vector<double>& values = p_record->GetValues();
    const size_t n_points = size_t(p_shape->m_nPointNum);
    size_t n_placed = 0;
    size_t n_run_count = 0;
    // The size test must come first, since the three head values are read after it. Limiting the
    // run count to the values left over keeps the reads of the lengths inside the list.
    if (values.size() < kStoredHead || (values[0] != 0.0 && values[0] != 1.0) ||
        !StoredCount(values[1], size_t(m_nLastState + 1), n_placed) || n_placed == 0 ||
        !StoredCount(values[2], values.size() - kStoredHead, n_run_count) ||
        (n_runs >= 0 && n_run_count != size_t(n_runs)))
        return false;
    std::vector<size_t> lengths(n_run_count);
    size_t n_total = n_placed;
    for (size_t i = 0; i < n_run_count; ++i)
    {
        if (!StoredCount(values[kStoredHead + i], n_points, lengths[i]))
            return false;
        n_total += lengths[i];
    }
    // Placed points and runs must use up the stored points exactly; the loops below rely on this,
    // as they advance p without a check of their own.
    if (n_total != n_points)
        return false;
    const UPersistScreenPoint* p = p_shape->m_pScreenPoints;
    StoredShape read;
    read.bFinished = values[0] == 1.0;
    for (size_t i = 0; i < n_placed; ++i, ++p)
        read.vecPlaced.emplace_back(p->x, p->y);
    for (size_t length : lengths)
    {
        std::vector<UPoint>& run = read.runs.emplace_back();
        for (size_t i = 0; i < length; ++i, ++p)
            run.emplace_back(p->x, p->y);
    }
    // Whatever follows the run lengths belongs to the caller and is handed back in the order
    // stored.
    read.values.assign(values.begin() + std::ptrdiff_t(kStoredHead + n_run_count), values.end());
    stored = std::move(read);
    return true;
}

void UOutliner::RestoreStoredShape(const StoredShape& stored)
{
    RestorePoints(stored.vecPlaced);
    // Set last, as RestorePoints leaves the shape unfinished.
    m_bFinished = stored.bFinished;
}
