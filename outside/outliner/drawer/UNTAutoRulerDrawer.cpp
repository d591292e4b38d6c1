/*
 * Keeps a box and the line found in it in step: whenever OnPointSet moves or resizes the box,
 * Detect runs again on the new area. The found flag guards the line and the thickness, and readers
 * go through it. Only the box is saved, so Load has to repeat the detection to get the line back.
 */
#include "UNTAutoRulerDrawer.h"

#include "IOutlinerEventHandler.h"
#include "NTDrawerShapeInfo.h"
#include "UOutlinerInterface.h"
#include "UOutlinerInterfaceMng.h"
#include "UPersistBLine.h"

#include <algorithm>

// Sizes below the minimum are raised to it, so a width of 2 becomes 4.
UNTAutoRulerDrawer::UNTAutoRulerDrawer(IOutlinerEventHandler* p_handler, int16_t n_width, int16_t n_height,
                                       const UGUID& img)
    : UOutliner(p_handler, 1), m_nWidth(std::max<int16_t>(n_width, s_nMinSide)),
      m_nHeight(std::max<int16_t>(n_height, s_nMinSide)), m_img(img)
{
}

bool UNTAutoRulerDrawer::GetNTLine(ULine& line) const
{
    if (!m_bFound)
        return false;
    line = m_ntLine;
    return true;
}

void UNTAutoRulerDrawer::OnPointSet(int, const UPoint& point)
{
    // The cursor is the box's last pixel and the right and bottom edges are exclusive, hence the +
    // 1. With the left edge at 100, a cursor at 150 gives a right edge of 151; one at 90 is held
    // at 104.
    if (m_bResizing)
    {
        // The left-top corner stays; the box keeps its smallest size.
        const int n_right = std::max<int>(point.GetX() + 1, m_rcROI.Left() + s_nMinSide);
        const int n_bottom = std::max<int>(point.GetY() + 1, m_rcROI.Top() + s_nMinSide);
        m_rcROI = URect(m_rcROI.Left(), m_rcROI.Top(), n_right, n_bottom);
        // The new size is kept in the members, because moving the box rebuilds it from them.
        m_nWidth = static_cast<int16_t>(std::min(m_rcROI.Width(), 32767));
        m_nHeight = static_cast<int16_t>(std::min(m_rcROI.Height(), 32767));
    }
    else
    {
        // Centres the box on the cursor: at x = 100 a width of 51 spans 75 to 126.
        const int n_left = point.GetX() - m_nWidth / 2;
        const int n_top = point.GetY() - m_nHeight / 2;
        m_rcROI = URect(n_left, n_top, n_left + m_nWidth, n_top + m_nHeight);
    }
    Detect();
}

void UNTAutoRulerDrawer::Detect()
{
    // Cleared first, so that a failed search does not leave the line of an earlier box position on
    // show.
    m_bFound = false;
    m_fThickness = 0.0F;
    UOutlinerInterface* p_host = UOutlinerInterfaceMng::GetInstance()->GetInterface();
    if (p_host == nullptr)
        return;
    ULine widest;
    float f_thickness = 0.0F;
    if (!p_host->DetectNTBorder(m_img, m_rcROI, widest, f_thickness))
        return;
    // A line outside the box or a thickness that is no number is not a find.
    const UPoint a = widest.GetStart();
    const UPoint b = widest.GetEnd();
    // Written as a negated comparison so that NaN is refused too; the upper limit catches
    // infinity.
    if (!m_rcROI.PtInRect(a.GetX(), a.GetY()) || !m_rcROI.PtInRect(b.GetX(), b.GetY()) || !(f_thickness >= 0.0F) ||
        f_thickness > 1e15F)
        return;
    m_bFound = true;
    m_ntLine = widest;
    m_fThickness = f_thickness;
}

// Only flips the mode. The box itself stays as it is until the next point is set.
bool UNTAutoRulerDrawer::OnChangeAnchor()
{
    if (IsSuspended() || IsFinished())
        return false;
    m_bResizing = !m_bResizing;
    return true;
}

DrawerShapeInfo* UNTAutoRulerDrawer::GetDrawerShapeInfo() const
{
    auto* p_info = m_bFound ? new NTDrawerShapeInfo(m_ntLine) : new NTDrawerShapeInfo();
    p_info->m_fThickness = GetThickness();
    return p_info;
}

// Stores the exclusive right and bottom edges, so Load gets the size by plain subtraction: 10 and
// 60 give a width of 50.
bool UNTAutoRulerDrawer::Save(UShapePersistObject*& p_shape) const
{
    if (p_shape == nullptr)
        p_shape = new UPersistBLine();
    p_shape->AllocPoints(2);
    p_shape->m_pScreenPoints[0].x = static_cast<int16_t>(m_rcROI.Left());
    p_shape->m_pScreenPoints[0].y = static_cast<int16_t>(m_rcROI.Top());
    p_shape->m_pScreenPoints[1].x = static_cast<int16_t>(m_rcROI.Right());
    p_shape->m_pScreenPoints[1].y = static_cast<int16_t>(m_rcROI.Bottom());
    return true;
}

bool UNTAutoRulerDrawer::Load(const UShapePersistObject* p_shape)
{
    // This check and the size check come before any member is written, so a refused record leaves
    // the drawer unchanged.
    if (p_shape == nullptr || p_shape->m_nPointNum != 2 || p_shape->m_pScreenPoints == nullptr)
        return false;
    const int n_left = p_shape->m_pScreenPoints[0].x;
    const int n_top = p_shape->m_pScreenPoints[0].y;
    const int n_width = p_shape->m_pScreenPoints[1].x - n_left;
    const int n_height = p_shape->m_pScreenPoints[1].y - n_top;
    if (n_width < s_nMinSide || n_height < s_nMinSide)
        return false;
    m_nWidth = static_cast<int16_t>(n_width);
    m_nHeight = static_cast<int16_t>(n_height);
    m_bResizing = false;
    // The drawer's single point is the box's centre, by the same halving as in OnPointSet: left 10
    // and width 51 give 35, and 35 - 25 is 10 again.
    RestorePoints({UPoint(static_cast<int16_t>(n_left + n_width / 2), static_cast<int16_t>(n_top + n_height / 2))});
    m_rcROI = URect(n_left, n_top, n_left + n_width, n_top + n_height);
    // Load succeeds even when this finds nothing; the box is then shown without a line.
    Detect();
    MarkFinished();
    return true;
}

void UNTAutoRulerDrawer::DrawMarks(UPointExport* p_canvas) const
{
    // The corners are the outermost pixels inside the box, one short of its exclusive right and
    // bottom edges.
    const UPoint lt(static_cast<int16_t>(m_rcROI.Left()), static_cast<int16_t>(m_rcROI.Top()));
    const UPoint rt(static_cast<int16_t>(m_rcROI.Right() - 1), static_cast<int16_t>(m_rcROI.Top()));
    const UPoint lb(static_cast<int16_t>(m_rcROI.Left()), static_cast<int16_t>(m_rcROI.Bottom() - 1));
    const UPoint rb(static_cast<int16_t>(m_rcROI.Right() - 1), static_cast<int16_t>(m_rcROI.Bottom() - 1));
    DrawPenLine(p_canvas, lt, rt);
    DrawPenLine(p_canvas, rt, rb);
    DrawPenLine(p_canvas, rb, lb);
    DrawPenLine(p_canvas, lb, lt);
    if (m_bFound)
        DrawPenLine(p_canvas, m_ntLine.GetStart(), m_ntLine.GetEnd());
}

bool UNTAutoRulerDrawer::OnMouseLBDown(int x, int y)
{
    if (IsSuspended() || IsFinished())
        return false;
    // The click's position is taken before the owner is told, so that the owner does not read the
    // shape of the previous cursor position.
    Set(x, y);
    if (GetEventHandler() != nullptr)
        GetEventHandler()->OnShapeUpdated(this);
    return UOutliner::OnMouseLBDown(x, y);
}
