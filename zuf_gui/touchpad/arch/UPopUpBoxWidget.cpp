/*
 * Runs a box that appears and disappears through animations. ShowWidget and HideWidget only ask
 * the animation item to start; the state flag, the real visibility and the notice to the parent
 * change in OnAnimShow and OnAnimHide. Those two either hand the movement to the animation system
 * or switch visibility at once, depending on m_bUseAnimationSystem.
 */
#include "UPopUpBoxWidget.h"

#include "UAbstractAnimationWidgetItem.h"
#include "UCalloutBox.h"
#include "ULeftMoveInOrOutAnimationSystem.h"

#include <cstdint>

namespace
{
constexpr const char* kPopUpBackground = "Operation_Panel_Inactive_Bg_4_4";

long long PopUpAddress(const void* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}
} // namespace

UPopUpBoxWidget::UPopUpBoxWidget(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height)
{
    CreateChildMailQueue(8);
    SetTransparentToParent(true);
    m_pAnimationSystem = new ULeftMoveInOrOutAnimationSystem(this);
    m_pAnimationItem = new UAbstractAnimationWidgetItem(this);
}

UPopUpBoxWidget::~UPopUpBoxWidget()
{
    // The animations hold the widget: they go while it still stands.
    delete m_pAnimationItem;
    m_pAnimationItem = nullptr;
    delete m_pAnimationSystem;
    m_pAnimationSystem = nullptr;
    // The frame is a child: the object tree frees it.
    m_pBkWidget = nullptr;
}

UObject* UPopUpBoxWidget::GetLogicalparent()
{
    if (m_pLogicalParent != nullptr)
        return m_pLogicalParent;
    // Many objects share id 0: it names no parent.
    return m_nParentId != 0 ? GetDestObj(m_nParentId) : nullptr;
}

void UPopUpBoxWidget::ShowWidget()
{
    // Does nothing when the box already counts as shown, so repeated calls start no second
    // animation once OnAnimShow has run.
    if (!m_bCanBeVisible)
        m_pAnimationItem->ShowAnimationWidget();
}

void UPopUpBoxWidget::HideWidget()
{
    if (m_bCanBeVisible)
        m_pAnimationItem->HideAnimationWidget();
}

void UPopUpBoxWidget::HideOrShowWidget()
{
    if (m_bCanBeVisible)
        HideWidget();
    else
        ShowWidget();
}

void UPopUpBoxWidget::OnAnimShow()
{
    // Set before the parent is told, so that a parent asking InquiryIsCanBeVisible on the notice
    // gets the new state.
    m_bCanBeVisible = true;
    if (m_bUseAnimationSystem)
    {
        m_pAnimationSystem->AnimShow();
    }
    else
    {
        SetCanBeVisible(true);
        Show();
    }
    NoticeParentStateChange();
}

void UPopUpBoxWidget::OnAnimHide()
{
    m_bCanBeVisible = false;
    if (m_bUseAnimationSystem)
    {
        m_pAnimationSystem->AnimHide();
    }
    else
    {
        Hide();
        SetCanBeVisible(false);
    }
    NoticeParentStateChange();
}

void UPopUpBoxWidget::NoticeParentStateChange()
{
    // The mail goes to one receiver: the tree parent hears of the change only if no logical parent
    // is found.
    if (GetLogicalparent() != nullptr)
        MailToLogicalPrent(MAIL_STATE_CHANGED, PopUpAddress(this));
    else
        MailToParent(MAIL_STATE_CHANGED, PopUpAddress(this));
}

void UPopUpBoxWidget::SetBkWidget(short x, short y, short width, short height, Callout_Orientation orientation,
                                  int arrowPosition)
{
    // The old frame is destroyed at once, so a pointer taken earlier from GetBkWidget is no longer
    // valid. Deleting null on the first call has no effect.
    delete m_pBkWidget;
    m_pBkWidget = new UCalloutBox(this, -1, x, y, width, height, orientation, arrowPosition);
    m_pBkWidget->SetCalloutBoxImageName(kPopUpBackground);
    // A frame made after the box's other children would otherwise stand above them.
    m_pBkWidget->PushToBottom();
}
