/*
 * Places a box around the current point, has the host detect the two wall edges inside it, and
 * turns those edges into thickness figures. OnPointSet runs PlaceROI, then Detect, and then may
 * ask the owner to move the cursor onto the wall; GetValues and DrawMarks work from the edges that
 * Detect left behind. The box must be placed before detection, because the host is handed the box
 * and the edges are filtered by it. m_bSettling keeps a point set during such a request, or by a
 * click, from asking for another move.
 */
#include "UIMTDrawer.h"

#include "IMTDrawerShapeInfo.h"
#include "IOutlinerEventHandler.h"
#include "UOutlinerInterface.h"
#include "UOutlinerInterfaceMng.h"
#include "UPersistIMT.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

UIMTDrawer::UIMTDrawer(IOutlinerEventHandler* p_handler, float f_roi_width_mm, float f_distance_scale,
                       const URect& canvas, bool b_near_wall, const UGUID& img)
    : UOutliner(p_handler, 1), m_fDistanceScale(f_distance_scale), m_fROIWidthMm(f_roi_width_mm), m_rcView(canvas),
      m_bNearWall(b_near_wall), m_img(img)
{
}

int UIMTDrawer::WidthPixels() const
{
    // A box of 10 mm at 0.5 mm per pixel is 20 pixels wide. The scale is read anew on each call,
    // so a changed m_fDistanceScale counts from the next call on.
    const float f_pixels = m_fDistanceScale > 0.0F ? m_fROIWidthMm / m_fDistanceScale : m_fROIWidthMm;
    // Written as a negated comparison so that NaN also ends here; a plain test for 0 or less would
    // let it through to the cast.
    if (!(f_pixels > 0.0F))
        return 1;
    // The cap is applied while the value is still a float, because casting one beyond the int
    // range is undefined.
    return static_cast<int>(std::min(std::trunc(f_pixels), 30000.0F));
}

void UIMTDrawer::PlaceROI(const UPoint& centre)
{
    const int n_width = std::max(WidthPixels(), 1);
    // The box is half as high as it is wide. A width of 20 around (100, 100) gives a height of 10,
    // with left 90, top 95, right 110 and bottom 105.
    const int n_height = std::max(n_width / 2, 2);
    int n_left = centre.GetX() - n_width / 2;
    int n_top = centre.GetY() - n_height / 2;
    // Kept inside the view where the view is large enough.
    if (!m_rcView.IsEmpty())
    {
        // std::clamp needs a lower bound that is not above the upper one, so a box too large for
        // the view skips the clamp in that direction and stays centred on the point.
        if (n_width <= m_rcView.Width())
            n_left = std::clamp(n_left, m_rcView.Left(), m_rcView.Right() - n_width);
        if (n_height <= m_rcView.Height())
            n_top = std::clamp(n_top, m_rcView.Top(), m_rcView.Bottom() - n_height);
    }
    m_rcROI = URect(n_left, n_top, n_left + n_width, n_top + n_height);
}

void UIMTDrawer::Detect()
{
    // The old edges go first, so that a missing host or a failed detection leaves none from an
    // earlier box and GetValues reports no wall.
    m_vecLumen.clear();
    m_vecAdventitia.clear();
    UOutlinerInterface* p_host = UOutlinerInterfaceMng::GetInstance()->GetInterface();
    if (p_host == nullptr)
        return;
    std::vector<UPoint> lumen;
    std::vector<UPoint> adventitia;
    if (!p_host->DetectIMTWall(m_img, m_rcROI, m_bNearWall, lumen, adventitia))
        return;
    // Only what lies in the box counts.
    const auto inside = [this](const UPoint& p) { return m_rcROI.PtInRect(p.GetX(), p.GetY()); };
    // Copying keeps the host's order of points, which DrawMarks relies on when it joins neighbours
    // with lines.
    std::copy_if(lumen.begin(), lumen.end(), std::back_inserter(m_vecLumen), inside);
    std::copy_if(adventitia.begin(), adventitia.end(), std::back_inserter(m_vecAdventitia), inside);
}

void UIMTDrawer::OnPointSet(int, const UPoint& point)
{
    PlaceROI(point);
    Detect();
    // If the owner answers OnGetValue by setting the point at once, this method runs again inside
    // that call. The flag lets the nested run renew the box and the edges but ends it here, so the
    // two cannot call each other without end.
    if (m_bSettling || m_vecLumen.empty() || m_vecAdventitia.empty() || GetEventHandler() == nullptr)
        return;
    int n_sum = 0;
    for (const UPoint& p : m_vecLumen)
        n_sum += p.GetY();
    for (const UPoint& p : m_vecAdventitia)
        n_sum += p.GetY();
    // The wall's middle is the mean height of all edge points, so an edge with more points weighs
    // more. Lumen points at 100 and 100 with adventitia points at 110 and 110 give 105; with the
    // box middle at 100, the target lies 5 pixels further down.
    const int n_wall = static_cast<int>(std::lround(double(n_sum) / double(m_vecLumen.size() + m_vecAdventitia.size())));
    const int n_middle = m_rcROI.Top() + m_rcROI.Height() / 2;
    // A difference of one pixel is left alone, so rounding does not keep pulling the cursor.
    if (std::abs(n_wall - n_middle) < 2)
        return;
    UPoint target(point.GetX(), static_cast<int16_t>(point.GetY() + (n_wall - n_middle)));
    m_bSettling = true;
    GetEventHandler()->OnGetValue(0, &target);
    m_bSettling = false;
}

void UIMTDrawer::GetValues(float (&values)[8]) const
{
    // Keyed by column: when several lumen points share an x, the last one counts.
    std::map<int, int> lumen;
    for (const UPoint& p : m_vecLumen)
        lumen[p.GetX()] = p.GetY();
    std::vector<float> thickness;
    std::map<int, bool> used;
    for (const UPoint& p : m_vecAdventitia)
    {
        const auto it = lumen.find(p.GetX());
        // A column needs both edges, and only its first adventitia point is measured. Lumen at y
        // 100 and adventitia at y 108 in the same column give a thickness of 8.
        if (it == lumen.end() || used[p.GetX()])
            continue;
        used[p.GetX()] = true;
        thickness.push_back(float(std::abs(p.GetY() - it->second)));
    }
    const int n_width = WidthPixels();
    values[6] = float(n_width);
    values[7] = m_fROIWidthMm;
    values[5] = float(thickness.size());
    if (thickness.empty())
    {
        // Only the first five values are overwritten; the count and both widths were set above and
        // hold without a wall too.
        std::fill(values, values + 5, s_fInvalid);
        return;
    }
    double d_sum = 0.0;
    for (float t : thickness)
        d_sum += t;
    const double d_mean = d_sum / double(thickness.size());
    double d_var = 0.0;
    for (float t : thickness)
        d_var += (t - d_mean) * (t - d_mean);
    std::vector<float> sorted = thickness;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    values[0] = float(d_mean);
    values[1] = sorted.back();
    values[2] = sorted.front();
    // Divided by the number of columns, not by one less: thicknesses of 4 and 6 have a mean of 5
    // and a deviation of 1.
    values[3] = float(std::sqrt(d_var / double(n)));
    // With an even count the two middle values are averaged: 3, 4, 6, 9 gives 5.
    values[4] = n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0F;
}

DrawerShapeInfo* UIMTDrawer::GetDrawerShapeInfo() const
{
    auto* p_info = new IMTDrawerShapeInfo();
    p_info->m_vecPoints = GetPoints();
    GetValues(p_info->m_afValues);
    return p_info;
}

bool UIMTDrawer::Save(UShapePersistObject*& p_shape) const
{
    if (p_shape == nullptr)
        p_shape = new UPersistIMT();
    p_shape->AllocPoints(1);
    p_shape->m_pScreenPoints[0].x = GetPoints().front().GetX();
    p_shape->m_pScreenPoints[0].y = GetPoints().front().GetY();
    return true;
}

bool UIMTDrawer::Load(const UShapePersistObject* p_shape)
{
    if (p_shape == nullptr || p_shape->m_nPointNum != 1 || p_shape->m_pScreenPoints == nullptr)
        return false;
    const UPoint centre(p_shape->m_pScreenPoints[0].x, p_shape->m_pScreenPoints[0].y);
    RestorePoints({centre});
    // The box size comes from this drawer's own width and scale, not from the record, so one
    // stored centre can give a different box under another scale.
    PlaceROI(centre);
    Detect();
    MarkFinished();
    return true;
}

void UIMTDrawer::ChangeSize(const URect& rect)
{
    UOutliner::ChangeSize(rect);
    m_rcView = rect;
}

void UIMTDrawer::DrawMarks(UPointExport* p_canvas) const
{
    // Right and bottom lie one past the box, so 1 is taken off to draw the frame on its last
    // column and row.
    const UPoint lt(static_cast<int16_t>(m_rcROI.Left()), static_cast<int16_t>(m_rcROI.Top()));
    const UPoint rt(static_cast<int16_t>(m_rcROI.Right() - 1), static_cast<int16_t>(m_rcROI.Top()));
    const UPoint lb(static_cast<int16_t>(m_rcROI.Left()), static_cast<int16_t>(m_rcROI.Bottom() - 1));
    const UPoint rb(static_cast<int16_t>(m_rcROI.Right() - 1), static_cast<int16_t>(m_rcROI.Bottom() - 1));
    DrawPenLine(p_canvas, lt, rt);
    DrawPenLine(p_canvas, rt, rb);
    DrawPenLine(p_canvas, rb, lb);
    DrawPenLine(p_canvas, lb, lt);
    for (const std::vector<UPoint>* p_edge : {&m_vecLumen, &m_vecAdventitia})
    {
        // Comparing i + 1 with the size avoids size() - 1, which would wrap to a huge number for
        // an empty edge.
        for (size_t i = 0; i + 1 < p_edge->size(); ++i)
            DrawPenLine(p_canvas, (*p_edge)[i], (*p_edge)[i + 1]);
    }
}

bool UIMTDrawer::OnMouseLBDown(int x, int y)
{
    if (IsSuspended() || IsFinished())
        return false;
    // The box stays where the click puts it.
    m_bSettling = true;
    // With the flag raised, OnPointSet still detects the wall at the clicked spot but sends no
    // request that could move the point away.
    Set(x, y);
    m_bSettling = false;
    if (GetEventHandler() != nullptr)
        GetEventHandler()->OnShapeUpdated(this);
    return UOutliner::OnMouseLBDown(x, y);
}
