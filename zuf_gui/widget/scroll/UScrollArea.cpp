/*
 * Keeps scroll bars in step with content larger than the area. Content changes are announced
 * through SetContentResizing and SetContentScrolling, which raise a pending flag and leave the
 * work to a self-refresh interrupt; its pass calls OnContentResizing to lay out the bars and
 * OnContentScrolling to move them to the content's position. In the other direction, a bar's mail
 * or a touch gesture ends in OnScrollBarScrolling, which sets the offsets. A layout pass measures
 * the content, decides which bars are needed, and then lets ApplyBars create, move or delete them
 * and set their ranges.
 */
#include "UScrollArea.h"

#include "RudevUrudev.h"
#include "UAbstractBorderCreateStrategy.h"
#include "UAbstractScrollBarCreateFactory.h"
#include "UChildMessage.h"
#include "UColorInfoFile.h"
#include "UContentSelfFreshInt.h"
#include "UCtrlAbstractFactory.h"
#include "UException.h"
#include "UGestureInfo.h"
#include "ULayoutInfoFile.h"
#include "UMessage.h"
#include "UPainter.h"
#include "UScrollBar.h"

#include <algorithm>
#include <cstdlib>

namespace
{
constexpr int kAreaMailQueue = 32;

int AreaKey(const char* key)
{
    return ULayoutInfoFile::GetInstance()->GetKeyValue(key);
}

// The maximum is applied last, so it wins if the bounds cross: a value of 5 with minimum 0 and
// maximum -10 gives -10.
int Clamp(int value, int minimum, int maximum)
{
    return std::min(std::max(value, minimum), maximum);
}
} // namespace

UScrollArea::UScrollArea(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory)
    : UWidget(parent, id, x, y, width, height),
      m_pFactory(factory),
      m_nColumnContentMargin(AreaKey("ListColumnContentMargin"))
{
    // Without a mouse-driven slide block the touch-pad kind of bars is used.
    if (AreaKey("ScrollBar_Enable_Mouse_Slide_Block") == 0)
        m_pFactory = RudevUrudev::GetTouchpadCtrlFactory();
    // Reached with null when the caller passed no factory. The layout setting above replaces even
    // a factory that was passed, but SetFactory can still change it later.
    if (m_pFactory == nullptr)
        m_pFactory = RudevUrudev::GetDlgCtrlFactory();
    m_pSelfFresh = new UContentSelfFreshInt(this, 0);
    CreateChildMailQueue(kAreaMailQueue);
    SetTransparentToParent(true);
}

UScrollArea::~UScrollArea()
{
    // Deleting the interrupt unregisters it, so no pending pass can call back into a destroyed
    // area.
    delete m_pSelfFresh;
    m_pSelfFresh = nullptr;
    delete m_pBarFactory;
    m_pBarFactory = nullptr;
}

bool UScrollArea::TouchHidden() const
{
    // The kind of bars is told by comparing factory pointers, so another factory that makes
    // similar bars does not count.
    return m_pFactory != nullptr && m_pFactory == RudevUrudev::GetTouchpadCtrlFactory() && !m_bBarsAlwaysVisible;
}

// The rectangle left for content, relative to the area. An area of 300 by 200 with a top header of
// 20 and two bars of 16 that need space gives left 0, top 20, right 284, bottom 184. Bars that lie
// over the content take nothing away.
URect UScrollArea::ViewPort()
{
    int right = GetWidth(), bottom = GetHeight();
    if (m_bBarsNeedSpace)
    {
        if (m_pHScrollBar != nullptr)
            bottom -= m_pHScrollBar->GetHeight();
        if (m_pVScrollBar != nullptr)
            right -= m_pVScrollBar->GetWidth();
    }
    return URect(GetLeftHeaderWidth(), GetTopHeaderHeight(), right, bottom);
}

int UScrollArea::GetScrollbarSize()
{
    // A size set on the area itself wins over the layout file's.
    return m_nScrollBarSize > 0 ? m_nScrollBarSize : AreaKey("ScrollBarSize");
}

void UScrollArea::ResetScrollBars()
{
    if (m_bBarsNeedSpace)
        ResetScrollBarsNeedSpace();
    else
        ResetScrollBarsUnNeedSpace();
}

// Each bar takes room from the other direction, so one can make the other necessary. Take an area
// of 200 by 100 without headers, bars of 16, both styles automatic, and content of 190 by 120. The
// width fits at first, but the height does not, so the vertical bar leaves a width of 184. Now 190
// no longer fits, the horizontal bar is added too, and the viewport ends up as 184 by 84.
void UScrollArea::ResetScrollBarsNeedSpace()
{
    m_nContentWidth = GetContentSizeX();
    m_nContentHeight = GetContentSizeY();
    const int hx = GetHeaderSizeX(), hy = GetHeaderSizeY();
    const int w = GetWidth(), h = GetHeight(), s = GetScrollbarSize();
    int aw = w - hx, ah = h - hy;
    bool needH = false;
    if (m_eHStyle == ALWAYS_SCROLLBAR || (m_eHStyle == AUTO_SCROLLBAR && m_nContentWidth > aw))
    {
        needH = true;
        ah -= s;
    }
    const bool needV = m_eVStyle == ALWAYS_SCROLLBAR || (m_eVStyle == AUTO_SCROLLBAR && m_nContentHeight > ah);
    if (needV)
    {
        aw -= s;
        // The vertical bar's room may make the width overflow; the vertical
        // decision is not taken again.
        if ((m_eHStyle == ALWAYS_SCROLLBAR || m_eHStyle == AUTO_SCROLLBAR) && !needH && m_nContentWidth > aw)
        {
            needH = true;
            ah -= s;
        }
    }
    m_nViewPortWidth = aw;
    m_nViewPortHeight = ah;
    // The bars also run along the headers: the horizontal one starts at 0 under the left header,
    // the vertical one at 0 beside the top header.
    ApplyBars(needH, needV, URect(0, hy + ah, hx + aw, hy + ah + s), URect(hx + aw, 0, hx + aw + s, hy + ah));
}

// Here the bars lie over the content, so neither affects the need for the other. An area of 200 by
// 100 with content of 190 by 120 gets just a vertical bar, from x 184 to 200, and the viewport
// stays 200 wide.
void UScrollArea::ResetScrollBarsUnNeedSpace()
{
    m_nContentWidth = GetContentSizeX();
    m_nContentHeight = GetContentSizeY();
    const int hx = GetHeaderSizeX(), hy = GetHeaderSizeY();
    const int w = GetWidth(), h = GetHeight(), s = GetScrollbarSize();
    const int aw = w - hx, ah = h - hy;
    m_nViewPortWidth = aw;
    m_nViewPortHeight = ah;
    const bool needH = m_eHStyle == ALWAYS_SCROLLBAR || (m_eHStyle == AUTO_SCROLLBAR && m_nContentWidth > aw);
    const bool needV = m_eVStyle == ALWAYS_SCROLLBAR || (m_eVStyle == AUTO_SCROLLBAR && m_nContentHeight > ah);
    ApplyBars(needH, needV, URect(0, h - s, w, h), URect(hx + aw - s, 0, hx + aw, hy + ah));
}

void UScrollArea::PlaceBar(bool needed, bool horizontal, const URect& rect)
{
    // A reference to the member pointer, so a bar made by the create methods below shows up in it
    // at once.
    UScrollBar*& bar = horizontal ? m_pHScrollBar : m_pVScrollBar;
    const short x = static_cast<short>(rect.Left()), y = static_cast<short>(rect.Top());
    const short w = static_cast<short>(rect.Width()), h = static_cast<short>(rect.Height());
    if (needed && bar != nullptr)
    {
        // An existing bar is moved rather than created again, so changes made to the bar object
        // are not lost at each layout.
        bar->ReLayoutScrollBar(x, y, w, h);
    }
    else if (needed)
    {
        if (horizontal)
            CreateHScrollBar(x, y, w, h);
        else
            CreateVScrollBar(x, y, w, h);
        if (bar == nullptr)
            return;
        bar->SetBorderStyle(1, 1);
        // Touch bars start hidden and barred from becoming visible until OnTPGesture allows them.
        if (TouchHidden())
        {
            bar->Hide();
            bar->SetCanBeVisible(false);
        }
        else
        {
            bar->Show();
        }
    }
    else if (bar != nullptr)
    {
        if (horizontal)
        {
            // The hook runs once the bar is gone and learns whether the other bar exists. The
            // offset is reset as well, because no bar is left to scroll back with.
            DeleteHScrollBar();
            OnHScrollBarDeleted(m_pVScrollBar != nullptr);
            ResetOffsetX();
        }
        else
        {
            DeleteVScrollBar();
            OnVScrollBarDeleted(m_pHScrollBar != nullptr);
            ResetOffsetY();
        }
    }
}

void UScrollArea::ApplyBars(bool needH, bool needV, const URect& hRect, const URect& vRect)
{
    // The horizontal bar is handled first, so its deletion hook still sees the vertical bar of the
    // previous layout.
    PlaceBar(needH, true, hRect);
    PlaceBar(needV, false, vRect);
    if (m_pHScrollBar != nullptr && m_pVScrollBar != nullptr)
    {
        const UPoint* at = GetPosi();
        // Bar positions share the area's origin, while the block is placed relative to the area.
        // It fills the corner where the columns of the vertical bar meet the rows of the
        // horizontal one.
        CreateEndBlock(static_cast<short>(m_pVScrollBar->GetPosi()->GetX() - at->GetX()),
                       static_cast<short>(m_pHScrollBar->GetPosi()->GetY() - at->GetY()), m_pVScrollBar->GetWidth(),
                       m_pHScrollBar->GetHeight());
        // CreateEndBlock raises the block to the top, so the bars have to be raised again after
        // it.
        m_pHScrollBar->PopToTop();
        m_pVScrollBar->PopToTop();
        if (m_pEndBlock != nullptr)
            m_pEndBlock->Show();
    }
    else
    {
        DeleteEndBlock();
    }
    if (UScrollBar* bar = m_pHScrollBar)
    {
        bar->SetPageSize(m_nViewPortWidth);
        const int unit = GetUnitIncrementX();
        // A unit of 0 or less would leave the bar without a usable step, so 1 is the smallest.
        bar->SetShortStep(static_cast<short>(unit > 0 ? unit : 1));
        bar->SetLongStep(static_cast<short>(GetBlockIncrementX()));
        const int radius = HasCorner() ? GetCornerLongRadius() : 0;
        // The bound is the part of the content that does not fit: 500 wide content in a viewport
        // of 184 gives 316. A rounded corner adds its long radius, so with a radius of 8 it is
        // 324.
        bar->SetBound(radius + m_nContentWidth - m_nViewPortWidth, 0);
        // Setting the same value again passes it through SetValue under the new bound, and the
        // block is placed after that.
        bar->SetValue(bar->GetValue());
        bar->ResetSlideBlock();
        // A bar shown by ALWAYS_SCROLLBAR is disabled while the content fits.
        bar->SetEnable(m_nViewPortWidth < m_nContentWidth);
    }
    if (UScrollBar* bar = m_pVScrollBar)
    {
        bar->SetPageSize(m_nViewPortHeight);
        const int unit = GetUnitIncrementY();
        bar->SetShortStep(static_cast<short>(unit >= 1 ? unit : 1));
        bar->SetLongStep(static_cast<short>(GetBlockIncrementY()));
        bar->SetBound(m_nContentHeight - m_nViewPortHeight, 0);
        bar->SetValue(bar->GetValue());
        bar->ResetSlideBlock();
        bar->SetEnable(m_nViewPortHeight < m_nContentHeight);
    }
}

void UScrollArea::CreateHScrollBar(short x, short y, short width, short height)
{
    DeleteHScrollBar();
    // A bar factory given by SetScrollBarCreateFactory takes precedence over the control factory.
    // The latter's product must be a UScrollBar, or the cast gives null.
    if (m_pBarFactory != nullptr)
        m_pHScrollBar = m_pBarFactory->CreateHScrollBar(this, -2, x, y, width, height);
    else if (m_pFactory != nullptr)
        m_pHScrollBar = dynamic_cast<UScrollBar*>(m_pFactory->CreateHScrollBar(this, -2, x, y, width, height));
    if (m_pHScrollBar == nullptr)
        UException::Assert("mHBar", "", __FILE__, __LINE__);
    // If the assertion returns, the area carries on without this bar, so code that uses the
    // pointer has to expect null.
    if (m_pHScrollBar == nullptr)
        return;
    m_pHScrollBar->PopToTop();
    if (GetHasBorder())
    {
        m_pHScrollBar->SetCornerEnable(Corner_BottomLeft, true);
        m_pHScrollBar->SetCornerEnable(Corner_BottomRight, true);
    }
    // With both bars present the bottom right corner belongs to neither, so it is switched off on
    // both. CreateVScrollBar does the same, which makes the order of creation irrelevant.
    if (m_pVScrollBar != nullptr)
    {
        m_pHScrollBar->SetCornerEnable(Corner_BottomRight, false);
        m_pVScrollBar->SetCornerEnable(Corner_BottomRight, false);
    }
    OnHScrollBarCreated();
}

void UScrollArea::CreateVScrollBar(short x, short y, short width, short height)
{
    DeleteVScrollBar();
    if (m_pBarFactory != nullptr)
        m_pVScrollBar = m_pBarFactory->CreateVScrollBar(this, -2, x, y, width, height);
    else if (m_pFactory != nullptr)
        m_pVScrollBar = dynamic_cast<UScrollBar*>(m_pFactory->CreateVScrollBar(this, -2, x, y, width, height));
    if (m_pVScrollBar == nullptr)
        UException::Assert("mVBar", "", __FILE__, __LINE__);
    if (m_pVScrollBar == nullptr)
        return;
    m_pVScrollBar->PopToTop();
    m_pVScrollBar->SetCornerEnable(Corner_TopRight, true);
    m_pVScrollBar->SetCornerEnable(Corner_BottomRight, true);
    if (m_pHScrollBar != nullptr)
    {
        m_pHScrollBar->SetCornerEnable(Corner_BottomRight, false);
        m_pVScrollBar->SetCornerEnable(Corner_BottomRight, false);
    }
    OnVScrollBarCreated();
}

bool UScrollArea::DeleteHScrollBar()
{
    if (m_pHScrollBar == nullptr)
        return false;
    // The member is cleared before the delete, so code that looks at the area while the bar is
    // being destroyed finds no bar.
    UScrollBar* bar = m_pHScrollBar;
    m_pHScrollBar = nullptr;
    delete bar;
    return true;
}

bool UScrollArea::DeleteVScrollBar()
{
    if (m_pVScrollBar == nullptr)
        return false;
    UScrollBar* bar = m_pVScrollBar;
    m_pVScrollBar = nullptr;
    delete bar;
    return true;
}

void UScrollArea::CreateEndBlock(short x, short y, short width, short height)
{
    // The old block goes even if the layout file asks for none, so a block cannot outlast a change
    // of that setting.
    DeleteEndBlock();
    if (AreaKey("ScrollAreaHasEndBlock") != 1)
        return;
    m_pEndBlock = new UWidget(this, -2, x, y, width, height);
    m_pEndBlock->SetPasteImgName("Dialog_Background_ScrollBar_EndBlock", STATE_MAX);
    m_pEndBlock->PopToTop();
    if (m_pFactory != nullptr && m_pFactory == RudevUrudev::GetTouchpadCtrlFactory())
    {
        m_pEndBlock->Hide();
        m_pEndBlock->SetCanBeVisible(false);
    }
}

bool UScrollArea::DeleteEndBlock()
{
    if (m_pEndBlock == nullptr)
        return false;
    UWidget* block = m_pEndBlock;
    m_pEndBlock = nullptr;
    delete block;
    return true;
}

void UScrollArea::SetContentResizing()
{
    // Several changes before the next pass lead to one layout. Until that pass runs, the stored
    // content and viewport sizes are still the old ones.
    if (!m_bResizePending)
    {
        m_bResizePending = true;
        m_pSelfFresh->AnnounceResize();
    }
    // The content under the pointer changed.
    if (GetHasMouse())
    {
        HideTip();
        ReAllocateMouse();
    }
}

void UScrollArea::SetContentScrolling()
{
    if (!m_bScrollPending)
    {
        m_bScrollPending = true;
        m_pSelfFresh->AnnounceScroll();
    }
}

void UScrollArea::OnContentResizing()
{
    ResetScrollBars();
    // Lowered after the layout, so a resize announced by the hooks that run within it does not
    // schedule another pass.
    m_bResizePending = false;
    if (UAbstractBorderCreateStrategy* borders = GetBorderCreateStrategy())
        borders->RaiseBorders();
}

void UScrollArea::OnContentScrolling()
{
    if (UScrollBar* bar = m_pHScrollBar)
    {
        // The content's position can lie outside the bar's range, for instance after the content
        // shrank, so it is clamped for the bar.
        bar->SetValue(Clamp(GetScrollPosX(), bar->GetMinimum(), bar->GetMaximum()));
        bar->ResetSlideBlock();
    }
    if (UScrollBar* bar = m_pVScrollBar)
    {
        bar->SetValue(Clamp(GetScrollPosY(), bar->GetMinimum(), bar->GetMaximum()));
        bar->ResetSlideBlock();
    }
    m_bScrollPending = false;
}

void UScrollArea::OnScrollBarScrolling(int horizontal, int vertical)
{
    // Both offsets are set even if just one bar moved; overrides that scroll in their own way
    // replace this step.
    SetOffsetX(horizontal);
    SetOffsetY(vertical);
}

void UScrollArea::SetSlideBlockPasteImgName(const char* name, UWidgetState state)
{
    // Reaches the bars that exist now; a bar created later does not get the image from here.
    if (m_pVScrollBar != nullptr)
        m_pVScrollBar->SetSlideBlockPasteImgName(name, state);
    if (m_pHScrollBar != nullptr)
        m_pHScrollBar->SetSlideBlockPasteImgName(name, state);
}

void UScrollArea::SetMoving(bool on, UOrientation orientation)
{
    bool* flag = orientation == Vertical ? &m_bVMoving : orientation == Horizontal ? &m_bHMoving : nullptr;
    // An orientation other than the two has no flag and is ignored, and an unchanged state causes
    // no repaint.
    if (flag == nullptr || *flag == on)
        return;
    *flag = on;
    InvalidateRegion(nullptr);
}

void UScrollArea::SetHScrollBarStyle(UScrollType style)
{
    if (!(style >= NEVER_SCROLLBAR && style <= AUTO_SCROLLBAR))
        UException::Assert("style>=NEVER_SCROLLBAR && style<=AUTO_SCROLLBAR", "", __FILE__, __LINE__);
    // The style is just stored; bars appear or vanish at the next layout.
    m_eHStyle = style;
}

void UScrollArea::SetVScrollBarStyle(UScrollType style)
{
    if (!(style >= NEVER_SCROLLBAR && style <= AUTO_SCROLLBAR))
        UException::Assert("style>=NEVER_SCROLLBAR && style<=AUTO_SCROLLBAR", "", __FILE__, __LINE__);
    m_eVStyle = style;
}

void UScrollArea::SetFactory(UCtrlAbstractFactory* factory, bool barsAlwaysVisible)
{
    // Bars already created stay as they are; the factory is used when a bar is next created.
    m_pFactory = factory;
    m_bBarsAlwaysVisible = barsAlwaysVisible;
}

void UScrollArea::SetScrollBarCreateFactory(UAbstractScrollBarCreateFactory* factory)
{
    // Giving the same factory again must not delete it, since the area would be left with a dead
    // pointer. Any other factory replaces the old one, which the area owns and deletes.
    if (factory == m_pBarFactory)
        return;
    delete m_pBarFactory;
    m_pBarFactory = factory;
}

void UScrollArea::SetSelfFreshWaitTime(int waitTime)
{
    m_pSelfFresh->SetWaitTime(waitTime);
}

void UScrollArea::SetAutoHScroll(int delta)
{
    if (m_pHScrollBar != nullptr && delta != 0)
        m_pHScrollBar->DoScroll(delta);
}

void UScrollArea::SetAutoVScroll(int delta)
{
    if (m_pVScrollBar != nullptr && delta != 0)
        m_pVScrollBar->DoScroll(delta);
}

void UScrollArea::PaintMovingLine(UPainter* painter)
{
    if (painter == nullptr || !m_bVMoving || m_nVMovingLinePosi < 0 || IsEmpty())
        return;
    painter->SetPenColor(static_cast<unsigned>(UColorInfoFile::GetInstance()->GetColorValue("MOVING_LINE")));
    const URect port = ViewPort();
    // The line is as long as the content is high, not the viewport, starting below the top header.
    painter->WriteVLine(m_nVMovingLinePosi, port.Top(), port.Top() + m_nContentHeight);
}

void UScrollArea::ShowTouchBars(bool show)
{
    for (UScrollBar* bar : {m_pHScrollBar, m_pVScrollBar})
    {
        if (bar == nullptr)
            continue;
        if (show)
        {
            // A bar must be allowed to be visible before it is shown, and hidden before that is
            // taken back.
            bar->SetCanBeVisible(true);
            bar->Show();
        }
        else
        {
            bar->Hide();
            bar->SetCanBeVisible(false);
        }
    }
}

void UScrollArea::OnTPGesture(UGestureInfo* info)
{
    if (info == nullptr)
        return;
    // A flags value of exactly 4 shows the bars, and any other value with bit 2 set, such as 6,
    // hides them. m_bTouchBarsShown keeps repeated reports of 4 from showing them again.
    if (info->Flags == 4 && !m_bTouchBarsShown)
    {
        if (TouchHidden())
            ShowTouchBars(true);
        m_bTouchBarsShown = true;
    }
    if (info->Flags != 4 && (info->Flags & 2) != 0)
    {
        if (TouchHidden())
            ShowTouchBars(false);
        m_bTouchBarsShown = false;
    }
    // Previous minus current makes the content follow the finger: a move from y 300 up to 280
    // gives 20 and scrolls forward.
    const int dx = info->PrevX - info->CurX;
    const int dy = info->PrevY - info->CurY;
    // Each report scrolls along one axis, the one with the larger distance. A tie, such as 10 and
    // 10, goes to the vertical bar.
    if (std::abs(dx) > std::abs(dy))
    {
        if (m_pHScrollBar != nullptr && dx != 0)
            m_pHScrollBar->OnTPGesture(dx);
    }
    else if (m_pVScrollBar != nullptr && dy != 0)
    {
        m_pVScrollBar->OnTPGesture(dy);
    }
    // A parent that is itself a scroll area receives this in HandleChildRequest and runs
    // OnTPGesture too, so nested areas all see the gesture.
    RequestToParent(REQ_GESTURE, reinterpret_cast<long long>(info));
}

void UScrollArea::TPGesture(UMessage* msg)
{
    if (msg != nullptr)
        OnTPGesture(reinterpret_cast<UGestureInfo*>(static_cast<intptr_t>(msg->LParam)));
}

bool UScrollArea::CanReceiveMouseMove(short x, short y)
{
    if (!UWidget::CanReceiveMouseMove(x, y))
        return false;
    URect port = ViewPort();
    const UPoint* at = GetPosi();
    // The viewport is relative to the area while the pointer is not, so the rectangle is shifted
    // by the area's position before the test. Points over the headers, or over bars that take
    // space, are refused.
    port = URect(port.Left() + at->GetX(), port.Top() + at->GetY(), port.Right() + at->GetX(),
                 port.Bottom() + at->GetY());
    return port.PtInRect(x, y);
}

void UScrollArea::HandleChildMessage(UChildMessage* mail)
{
    if (mail != nullptr && mail->Message == UScrollBar::MAIL_VALUE_CHANGED)
    {
        // The mail of one bar leads to reading both, and a bar that does not exist counts as 0.
        OnScrollBarScrolling(m_pHScrollBar != nullptr ? m_pHScrollBar->GetValue() : 0,
                             m_pVScrollBar != nullptr ? m_pVScrollBar->GetValue() : 0);
        return;
    }
    UWidget::HandleChildMessage(mail);
}

void UScrollArea::HandleChildRequest(UChildMessage* request)
{
    if (request == nullptr)
        return;
    switch (request->Message)
    {
    case REQ_GESTURE:
        OnTPGesture(reinterpret_cast<UGestureInfo*>(static_cast<intptr_t>(request->LParam)));
        return;
    case REQ_MOVING_LINE:
        SetMoving(request->WParam != 0, Vertical);
        // The sender gives x in the same coordinates as the area's position: 350 with the area at
        // 100 becomes 350 - 100 - 1 = 249. Switching the line off keeps the last position.
        if (request->WParam != 0)
            m_nVMovingLinePosi = static_cast<int>(request->LParam) - GetPosi()->GetX() - 1;
        return;
    case REQ_MOVING_LINE_POSI:
        m_nVMovingLinePosi = static_cast<int>(request->LParam) - GetPosi()->GetX() - 1;
        return;
    case REQ_HEADER_CLICKED:
        // The answer goes back to the child through the request's Result field, as it does for the
        // two offset requests below.
        request->Result = OnHeaderClicked(request->WParam, request->ChildId, static_cast<int>(request->LParam));
        return;
    case REQ_OFFSET_X:
        request->Result = m_nOffsetX;
        return;
    case REQ_OFFSET_Y:
        request->Result = m_nOffsetY;
        return;
    case REQ_MODIFY_SIZE:
        ModifySize(request->ChildId, request->WParam, static_cast<short>(request->LParam));
        return;
    case REQ_HEADER_H_MOVED:
        ViewHeaderHMoved(static_cast<int>(request->LParam));
        return;
    case REQ_AUTO_RANGE_SIZE:
        OnReqAutoModifyRangeSize(request);
        return;
    default:
        UWidget::HandleChildRequest(request);
        return;
    }
}
