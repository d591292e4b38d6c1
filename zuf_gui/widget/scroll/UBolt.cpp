/*
 * Turns pointer input on a column divider into requests to its parent, which is left to do the
 * resizing. A mouse press captures the mouse and sets m_bResizing, moves are then sent as steps,
 * and the next press or a capture by another object ends the resize. Touch drags send the same
 * step and stop requests without a capture and show a line on the view. A dispatcher, when set,
 * decides which divider takes mouse moves, so the divider tells it when it moves or is destroyed.
 */
#include "UBolt.h"

#include "ResUserInfo.h"
#include "RudevUrudev.h"
#include "UColorGroup.h"
#include "UIconLib.h"
#include "UImage.h"
#include "UImageInfoFileParser.h"
#include "UPainter.h"
#include "UZufGuiConfigManager.h"
#include "UBoltMouseMoveDispatcher.h"
#include "UCursor.h"
#include "UException.h"
#include "UGestureInfo.h"
#include "ULayoutInfoFile.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "UMouseResApplicant.h"
#include "UThreeAreaMouseAcceleratorStrategy.h"

namespace
{
int BoltKey(const char* key)
{
    return ULayoutInfoFile::GetInstance()->GetKeyValue(key);
}
} // namespace

UBolt::UBolt(UObject* parent, int id, int x, int y, int width, int height)
    : UWidget(parent, id, static_cast<short>(x), static_cast<short>(y), static_cast<short>(width),
              static_cast<short>(height)),
      m_pMouseApplicant(nullptr)
{
    SetWidth(static_cast<short>(BoltKey("ListTitleBarDividerWidth")));
    SetHeight(static_cast<short>(BoltKey("ListTitleBarDividerHeight")));
    SetTransparentToParent(true);
    m_pMouseApplicant = new UMouseResApplicant(this, ID_MOUSE_RES_MANAGER);
}

UBolt::~UBolt()
{
    // The dispatcher keeps plain pointers to its dividers, so this one must leave its list before
    // it is gone.
    if (m_pDispatcher != nullptr)
        m_pDispatcher->RemoveBolt(this);
    if (m_pMouseApplicant->CapturingResStatus() != RES_NOT_CANDIDATE)
        m_pMouseApplicant->ReleaseRes();
    delete m_pMouseApplicant;
    m_pMouseApplicant = nullptr;
}

bool UBolt::CanReceiveMouseMove(short x, short y)
{
    if (m_pDispatcher == nullptr)
        return UWidget::CanReceiveMouseMove(x, y);
    if (!IsVisuallyVisible())
        return false;
    // The choice is worked out again only if it was invalidated or the pointer is at a new point;
    // the other dividers asked about the same point reuse it.
    if (!m_pDispatcher->IsAssigned() || !m_pDispatcher->IsLastPoint(x, y))
        m_pDispatcher->AssignHabitat(x, y);
    ZUF_ASSERT(m_pDispatcher->IsAssigned());
    return m_pDispatcher->GetChosen() == this;
}

void UBolt::MouseLBDown(UMessage*)
{
    // A press works as a toggle: the second one ends the resize that the first one began, and
    // releasing the button plays no part here.
    if (m_bResizing)
    {
        StopMouseResize();
        return;
    }
    auto* accelerator = new UThreeAreaMouseAcceleratorStrategy(1, 1, 1);
    accelerator->SetMouseAccelerateParam(BoltKey("MA_Adjust_Param1"), BoltKey("MA_Adjust_Param2"),
                                         BoltKey("MA_Adjust_Param3"));
    // The capture request owns the accelerator.
    m_pMouseApplicant->CaptureMouseRes(true, false, static_cast<ResApplicantPRI>(kResizeMousePriority), true, nullptr,
                                       true, accelerator, 0, nullptr);
    m_bResizing = true;
    // The start request carries the x of the divider's right edge: a divider at 340 with a width
    // of 4 sends 344.
    RequestToParent(REQ_MOUSE_RESIZE, 1, GetPosi()->GetX() + GetWidth());
}

void UBolt::StopMouseResize()
{
    // The capture may already be gone or may not have been granted, so it is released only while
    // the applicant still takes part.
    if (m_pMouseApplicant->CapturingResStatus() != RES_NOT_CANDIDATE)
        m_pMouseApplicant->ReleaseRes();
    m_bResizing = false;
    RequestToParent(REQ_MOUSE_RESIZE, 0, 0);
}

void UBolt::MouseLBDoubleClick(UMessage* msg)
{
    RequestToParent(REQ_AUTO_WIDTH, 0);
    UWidget::MouseLBDoubleClick(msg);
}

MOUSE_DEAL_RESULT UBolt::DispatchMouseMsg(UMessage* msg)
{
    UCursor* cursor = GetCursor();
    if (msg != nullptr && msg->Message == MSG_MOUSE_MOVE && cursor != nullptr &&
        m_pMouseApplicant->CapturingResStatus() == RES_USING)
    {
        const short px = MouseMsgX(msg->LParam), py = MouseMsgY(msg->LParam);
        // A move message for the point where the cursor already is gives no step.
        if (px != cursor->GetPosiX() || py != cursor->GetPosiY())
        {
            const int dx = px - GetPosi()->GetX();
            const int dy = py - GetPosi()->GetY();
            // Both distances travel in one value, dy above the low 16 bits and dx within them. For
            // dx = -3 and dy = 2 that is 0x2FFFD, so the receiver must read the low half as a
            // signed 16-bit number.
            if (dx != 0 && dy != 0)
                RequestToParent(REQ_RESIZE_STEP, (static_cast<long long>(dy) << 16) | (dx & 0xFFFF));
            m_pMouseApplicant->SetCursorPosi(px, py);
        }
    }
    return UWidget::DispatchMouseMsg(msg);
}

void UBolt::OnResCapturedBy(UObject* by, const UString& resource)
{
    // A capture by the divider itself must not end its own resize, hence the test of who took the
    // mouse.
    if (resource == "MOUSE" && m_bResizing && by != this)
    {
        if (m_pMouseApplicant->CapturingResStatus() != RES_NOT_CANDIDATE)
            m_pMouseApplicant->ReleaseRes();
        m_bResizing = false;
        return;
    }
    UWidget::OnResCapturedBy(by, resource);
}

UWidget* UBolt::View()
{
    // A missing or unsuitable ancestor at any step gives null, which the callers have to check.
    auto* button = dynamic_cast<UObject*>(Parent());
    auto* header = button != nullptr ? dynamic_cast<UObject*>(button->Parent()) : nullptr;
    return header != nullptr ? dynamic_cast<UWidget*>(header->Parent()) : nullptr;
}

void UBolt::PlaceMovingLine()
{
    UWidget* view = View();
    if (m_pMovingLineWidget == nullptr || view == nullptr)
        return;
    // The line is placed relative to the view: a divider at x 340 in a view at x 100 puts it at
    // 240.
    m_pMovingLineWidget->SetPosi(static_cast<short>(GetPosi()->GetX() - view->GetPosi()->GetX()),
                                 static_cast<short>(GetPosi()->GetY() - view->GetPosi()->GetY()));
}

void UBolt::TPGesture(UMessage* msg)
{
    if (!m_bTouchResize || msg == nullptr)
        return;
    const auto* info = reinterpret_cast<const UGestureInfo*>(static_cast<intptr_t>(msg->LParam));
    if (info == nullptr)
        return;
    if ((info->Flags & GESTURE_FLAG_BEGIN) != 0)
    {
        UWidget* view = View();
        // The line is created on the first drag that finds a view and is kept afterwards, so later
        // drags only show it again. It is as wide as the divider and as high as the view.
        if (m_pMovingLineWidget == nullptr && view != nullptr)
        {
            m_pMovingLineWidget = new UWidget(view, -1, static_cast<short>(GetPosi()->GetX() - view->GetPosi()->GetX()),
                                              static_cast<short>(GetPosi()->GetY() - view->GetPosi()->GetY()),
                                              GetWidth(), view->GetHeight());
            m_pMovingLineWidget->SetPasteImgName("ListTitleBarDivider_LongPress", STATE_MAX);
        }
        if (m_pMovingLineWidget != nullptr)
        {
            m_pMovingLineWidget->SetCanBeVisible(true);
            m_pMovingLineWidget->Show();
        }
        m_bResizing = true;
        return;
    }
    if ((info->Flags & GESTURE_FLAG_END) != 0)
    {
        ZUF_ASSERT(NULL != m_pMovingLineWidget);
        m_bResizing = false;
        RequestToParent(REQ_MOUSE_RESIZE, 0, 0);
        if (m_pMovingLineWidget != nullptr)
        {
            m_pMovingLineWidget->SetCanBeVisible(false);
            m_pMovingLineWidget->Hide();
        }
        return;
    }
    // Steps here are measured from the previous gesture point, while the mouse path measures them
    // from the divider's own position.
    const int dx = info->CurX - info->PrevX;
    const int dy = info->CurY - info->PrevY;
    if (dx != 0 && dy != 0)
        RequestToParent(REQ_RESIZE_STEP, (static_cast<long long>(dy) << 16) | (dx & 0xFFFF));
}

void UBolt::MoveBy(const UPoint& offset)
{
    // A zero move leaves early, which keeps the dispatcher's choice valid.
    if (offset.GetX() == 0 && offset.GetY() == 0)
        return;
    // The base call comes first because PlaceMovingLine reads the new position. The dispatcher
    // compares divider positions, so its choice is stale after a move.
    UWidget::MoveBy(offset);
    PlaceMovingLine();
    if (m_pDispatcher != nullptr)
        m_pDispatcher->Invalidate();
}

void UBolt::Paint(UPainter* painter)
{
    if (painter == nullptr)
        return;
    UImageInfoFileParser* images = UZufGuiConfigManager::GetImageInfoFile();
    const UString name = images != nullptr ? images->GetImageName("ListTitleBarDivider_Key") : UString();
    // A missing image file, an empty image name and an icon that does not load all end in the
    // plain colour fill below.
    const UImage* icon = name.IsEmpty() ? nullptr : UIconLib::Instance()->LoadIcon(name, true);
    if (icon != nullptr)
    {
        painter->CopyPicture((GetWidth() - icon->Width()) / 2, (GetHeight() - icon->Height()) / 2, icon, 0);
        return;
    }
    const UColorGroup* group = RudevUrudev::GetSysColorGroup();
    painter->SetBrushColor(group != nullptr ? group->GetSysColor("BOLT_NORMAL_BACKGROUND") : 0);
    painter->FillRectangle(0, 0, GetWidth() - 1, GetHeight() - 1);
}
