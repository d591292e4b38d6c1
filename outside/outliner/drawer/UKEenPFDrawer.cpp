/*
 * Collects a set of landmarks chosen by a bit mask, one point per state, and turns them into a
 * record of named positions and reference lines. OrderFor fixes both the number of states and
 * which landmark each point index stands for, and m_vecOrder keeps that link. GetLandmark uses it
 * to translate points into landmarks for the shape record, for saving and for drawing. A position
 * of (0, 0) counts as not placed.
 */
#include "UKEenPFDrawer.h"

#include "IOutlinerEventHandler.h"
#include "KeenPFDrawerShapeInfo.h"
#include "UPersistKeenPF.h"

#include <algorithm>
#include <cmath>

namespace
{
// The show-mask bit of each landmark.
constexpr uint32_t kLandmarkBits[UKEenPFDrawer::kLandmarkCount] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x1000, 0x2000};
// These bits share the mask with the landmarks but do not overlap theirs. They choose which lines
// DrawMarks adds and have no effect on the placing order.
constexpr uint32_t kBSDGraphic = 0x40;
constexpr uint32_t kPVDGraphic = 0x80;
constexpr uint32_t kPUAGraphic = 0x100;
constexpr uint32_t kPVAGraphic = 0x200;
constexpr uint32_t kRAGraphic = 0x400;
constexpr uint32_t kUTAGraphic = 0x800;
constexpr uint32_t kCSDGraphic = 0x4000;
constexpr uint32_t kRSDGraphic = 0x8000;

// The order follows the landmark numbers, with unset ones left out. Mask 0x5 gives landmarks 0 and
// 2, so the point at index 1 then belongs to landmark 2.
std::vector<UKEenPFDrawer::Landmark> OrderFor(uint32_t n_mask, int n_variant)
{
    std::vector<UKEenPFDrawer::Landmark> order;
    // Variants other than 0 stop before kCervix, in step with FillRecord, which fills the cervix
    // and rectum for variant 0 alone.
    const int n_last = n_variant == 0 ? UKEenPFDrawer::kLandmarkCount : UKEenPFDrawer::kCervix;
    for (int i = 0; i < n_last; ++i)
    {
        if ((n_mask & kLandmarkBits[i]) != 0)
            order.push_back(static_cast<UKEenPFDrawer::Landmark>(i));
    }
    // A drawer shows at least the symphysis.
    if (order.empty())
        order.push_back(UKEenPFDrawer::kS);
    return order;
}

bool IsPlaced(const UPoint& p)
{
    return p.GetX() != 0 || p.GetY() != 0;
}

int16_t Clamp16(double v)
{
    return static_cast<int16_t>(std::lround(std::clamp(v, -32768.0, 32767.0)));
}

// The foot of the point on the (unbounded) line.
UPoint Foot(const ULine& line, const UPoint& p)
{
    const double ax = line.GetStart().GetX();
    const double ay = line.GetStart().GetY();
    const double dx = line.GetEnd().GetX() - ax;
    const double dy = line.GetEnd().GetY() - ay;
    const double len2 = dx * dx + dy * dy;
    // A line of no length has no direction and would cause a division by zero, so its start serves
    // as the foot.
    if (len2 <= 0.0)
        return line.GetStart();
    // The share of the line's length at which the foot lies; it is not limited to 0 to 1, so the
    // foot may fall beyond either end. For a line from (0, 0) to (10, 0) and the point (4, 3) it
    // is 0.4, and the foot is (4, 0).
    const double t = ((p.GetX() - ax) * dx + (p.GetY() - ay) * dy) / len2;
    return UPoint(Clamp16(ax + t * dx), Clamp16(ay + t * dy));
}
} // namespace

int UKEenPFDrawer::StatesFor(uint32_t n_mask, int n_variant)
{
    return int(OrderFor(n_mask, n_variant).size());
}

// The base class is built before the members, so the state count cannot be read from m_vecOrder.
// Both come from OrderFor with the same arguments and therefore agree.
UKEenPFDrawer::UKEenPFDrawer(IOutlinerEventHandler* p_handler, uint32_t n_show_mask, int n_variant)
    : UOutliner(p_handler, StatesFor(n_show_mask, n_variant)), m_nShowMask(n_show_mask), m_nVariant(n_variant),
      m_vecOrder(OrderFor(n_show_mask, n_variant))
{
}

void UKEenPFDrawer::ReDraw(uint32_t n_mask)
{
    // Only the drawing follows the new mask; m_vecOrder stays as constructed, so the landmarks to
    // be placed do not change.
    m_nShowMask = n_mask;
    NotifyObservers();
}

bool UKEenPFDrawer::OnMouseLBDoubleClick(int x, int y)
{
    // A double click ends the placing early, leaving the remaining landmarks out, but is refused
    // in the first state.
    if (IsFinished() || IsSuspended() || GetCurState() == GetFirstState())
        return false;
    Set(x, y);
    // Marked before the handler is called: GetLandmark leaves out a current point equal to the one
    // before it only while the drawer is unfinished, so the handler already sees the final
    // landmarks.
    MarkFinished();
    NotifyObservers();
    if (GetEventHandler() != nullptr)
    {
        GetEventHandler()->OnShapeUpdated(this);
        GetEventHandler()->OnNotifyOutlinerStatus(this, SHAPEDRAW_FINISHED);
        GetEventHandler()->OnOutlinerFinished(this);
    }
    return true;
}

UPoint UKEenPFDrawer::GetLandmark(Landmark e_landmark) const
{
    const std::vector<UPoint>& points = GetPoints();
    // Both limits are needed, since there are fewer points than landmarks during placing and after
    // an early finish.
    for (size_t i = 0; i < m_vecOrder.size() && i < points.size(); ++i)
    {
        if (m_vecOrder[i] != e_landmark)
            continue;
        // The landmark being placed starts on the one fixed before it; it
        // counts once the cursor has moved it.
        if (!IsFinished() && int(i) == GetCurState() && i > 0 && points[i] == points[i - 1])
            return UPoint();
        return points[i];
    }
    return UPoint();
}

void UKEenPFDrawer::FillRecord(KeenPFDrawerShapeInfo& record) const
{
    record.m_ptS = GetLandmark(kS);
    record.m_ptA = GetLandmark(kA);
    record.m_ptB = GetLandmark(kB);
    record.m_ptU = GetLandmark(kU);
    record.m_ptR = GetLandmark(kR);
    record.m_ptP = GetLandmark(kP);
    record.m_bUpward = m_bUpward;
    if (m_nVariant == 0)
    {
        record.m_ptCervix = GetLandmark(kCervix);
        record.m_ptRectum = GetLandmark(kRectum);
    }
    const UPoint s = record.m_ptS;
    // Both reference lines start at S, so without it neither is set.
    if (!IsPlaced(s))
        return;
    // Both lines start at S (the calculators measure from there) and run
    // towards the screen's right.
    record.m_refLine = ULine(s, UPoint(Clamp16(s.GetX() + 2 * s_nHalfLength), s.GetY()));
    const UPoint a = record.m_ptA;
    // The test that A differs from S also keeps the length above zero for the divisions below.
    if (m_nVariant == 2 && IsPlaced(a) && a != s)
    {
        const double dx = a.GetX() - s.GetX();
        const double dy = a.GetY() - s.GetY();
        const double len = std::hypot(dx, dy);
        // A unit vector at right angles to the line from S to A.
        double px = -dy / len;
        double py = dx / len;
        // Of the two perpendicular directions the one pointing right is taken, or the one pointing
        // down when they are vertical, so the result does not depend on which side of S the
        // landmark A lies. With S at (100, 100) and A at (100, 200) the vector is (-1, 0) and is
        // flipped to point right.
        if (px < 0.0 || (px == 0.0 && py < 0.0))
        {
            px = -px;
            py = -py;
        }
        record.m_secondRefLine =
            ULine(s, UPoint(Clamp16(s.GetX() + 2 * s_nHalfLength * px), Clamp16(s.GetY() + 2 * s_nHalfLength * py)));
    }
}

DrawerShapeInfo* UKEenPFDrawer::GetDrawerShapeInfo() const
{
    auto* p_info = new KeenPFDrawerShapeInfo();
    p_info->m_vecPoints = GetPoints();
    FillRecord(*p_info);
    return p_info;
}

bool UKEenPFDrawer::Save(UShapePersistObject*& p_shape) const
{
    if (GetPoints().empty() || !IsPlaced(GetPoints().front()))
        return false;
    if (p_shape == nullptr)
        p_shape = new UPersistKeenPF();
    // Each landmark gets the slot of its own number whatever the mask, so a drawer with another
    // order can still find the ones it needs.
    p_shape->AllocPoints(kLandmarkCount);
    for (int i = 0; i < kLandmarkCount; ++i)
    {
        const UPoint p = GetLandmark(static_cast<Landmark>(i));
        p_shape->m_pScreenPoints[i] = {p.GetX(), p.GetY()};
    }
    return true;
}

bool UKEenPFDrawer::Load(const UShapePersistObject* p_shape)
{
    if (p_shape == nullptr || p_shape->m_pScreenPoints == nullptr || p_shape->m_nPointNum != kLandmarkCount)
        return false;
    // The landmarks of this drawer's order up to the last placed one.
    std::vector<UPoint> points;
    // Counts up to the last placed landmark. Gaps before it stay as (0, 0) so that the indices
    // still match m_vecOrder: with the first and third of four placed, three points are kept.
    size_t n_placed = 0;
    for (Landmark e : m_vecOrder)
    {
        const UPersistScreenPoint& p = p_shape->m_pScreenPoints[e];
        points.emplace_back(p.x, p.y);
        if (IsPlaced(points.back()))
            n_placed = points.size();
    }
    if (n_placed == 0)
        return false;
    points.resize(n_placed);
    RestorePoints(points);
    MarkFinished();
    return true;
}

void UKEenPFDrawer::DrawMarks(UPointExport* p_canvas) const
{
    if (p_canvas == nullptr)
        return;
    // The lines are drawn from a freshly filled record, so they match what GetDrawerShapeInfo
    // hands out.
    KeenPFDrawerShapeInfo record;
    FillRecord(record);
    if (!IsPlaced(record.m_ptS))
        return;
    DrawPenLine(p_canvas, record.m_refLine.GetStart(), record.m_refLine.GetEnd());
    if (m_nVariant == 2 && !record.m_secondRefLine.IsEmpty())
        DrawPenLine(p_canvas, record.m_secondRefLine.GetStart(), record.m_secondRefLine.GetEnd());
    auto shown = [&](uint32_t bit) { return (m_nShowMask & bit) != 0; };
    auto to_ref = [&](uint32_t bit, const UPoint& p) {
        // The foot is taken on the unbounded line, so a landmark to the left of S still gets a
        // perpendicular, although the drawn reference line starts at S.
        if (shown(bit) && IsPlaced(p))
            DrawPenLine(p_canvas, p, Foot(record.m_refLine, p));
    };
    auto line = [&](uint32_t bit, const UPoint& a, const UPoint& b) {
        if (shown(bit) && IsPlaced(a) && IsPlaced(b))
            DrawPenLine(p_canvas, a, b);
    };
    to_ref(kBSDGraphic, record.m_ptB);
    to_ref(kPVDGraphic, record.m_ptP);
    // An angle is shown by its two arms. The arm from S to A belongs to this graphic and to the
    // next one, so either bit brings it up.
    line(kPUAGraphic, record.m_ptS, record.m_ptA);
    line(kPUAGraphic, record.m_ptS, record.m_ptB);
    line(kPVAGraphic, record.m_ptS, record.m_ptA);
    line(kPVAGraphic, record.m_ptS, record.m_ptP);
    // Here the arms meet at B, running to R and to U.
    line(kRAGraphic, record.m_ptB, record.m_ptR);
    line(kRAGraphic, record.m_ptU, record.m_ptB);
    line(kUTAGraphic, record.m_ptB, record.m_ptU);
    to_ref(kCSDGraphic, record.m_ptCervix);
    to_ref(kRSDGraphic, record.m_ptRectum);
}
