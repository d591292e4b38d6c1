/*
 * Routes a page's messages, starts the building of its controls and fits its area view above the
 * soft keyboard. Child messages and requests reach UWidget only when the page's own handlers do
 * not take them. The keyboard handlers share a kept rectangle and a shrunk flag: showing saves the
 * size before shrinking, and hiding restores it only if the flag is set. Questions about the tab
 * row are sent as requests to the parent.
 */
#include "UAbstractPage.h"

#include "UAutoSizeArea.h"
#include "UChildMessage.h"
#include "UException.h"
#include "UFocusExchangeStrategy.h"
#include "UMessage.h"
#include "UUIBuilder.h"
#include "UWidgetPrivate.h"

UAbstractPage::UAbstractPage(int id)
    : UWidget(nullptr, id, 0, 0, 0, 0), m_pCtrlFactory(nullptr), m_bConstructed(false), m_bActive(false),
      m_bPageHide(false), m_pPageName(nullptr), m_pPageUIBuilder(nullptr), m_pAreaView(nullptr),
      m_pLogicalParent(nullptr), m_bAreaShrunk(false)
{
    CreateChildMailQueue(32);
    InitFocusIndex(1);
    SetFocusEnable(true);
    SetCanBeFocusTerminal(false);
    SetFocusExchangeStrategy(UFocusExchangeByIndex::Instance());
    SetMouseTransparent(true);
    SubscribeMessage(MSG_SOFT_KEYBOARD_SHOWN);
    SubscribeMessage(MSG_SOFT_KEYBOARD_HIDDEN);
}

UAbstractPage::~UAbstractPage()
{
    // Pairs with the two subscriptions in the constructor, so a destroyed page does not stay
    // subscribed.
    UnSubscribeMessage(MSG_SOFT_KEYBOARD_SHOWN);
    UnSubscribeMessage(MSG_SOFT_KEYBOARD_HIDDEN);
    // The name is the page's own copy and the only member pointer released here.
    delete[] m_pPageName;
}

void UAbstractPage::HandleChildMessage(UChildMessage* mail)
{
    if (OnHandlerChildMsg(mail))
        return;
    UWidget::HandleChildMessage(mail);
}

void UAbstractPage::HandleChildRequest(UChildMessage* request)
{
    if (GetChildReqHandler(request))
        return;
    UWidget::HandleChildRequest(request);
}

void UAbstractPage::HandleSyncMessage(UMessage* msg)
{
    if (msg->Message == MSG_SOFT_KEYBOARD_SHOWN)
    {
        // A top of 0 or less is ignored, yet the message still counts as handled and does not
        // reach UWidget.
        if (msg->LParam > 0)
            OnSoftKeyboardShown(static_cast<int>(msg->LParam));
        return;
    }
    if (msg->Message == MSG_SOFT_KEYBOARD_HIDDEN)
    {
        OnSoftKeyboardHidden();
        return;
    }
    UWidget::HandleSyncMessage(msg);
}

void UAbstractPage::OnSoftKeyboardShown(int keyboardTop)
{
    UAutoSizeArea* area = m_pAreaView;
    if (area == nullptr)
        return;
    // A second report while shrunk keeps the size from before the first.
    if (!m_bAreaShrunk)
        m_KeptAreaRect = area->GetBoundRect();
    // Measured from the kept rectangle, not the current one, so a second report with a lower
    // keyboard top can enlarge the area again.
    const int top = m_KeptAreaRect.Top();
    if (keyboardTop < m_KeptAreaRect.Bottom())
    {
        // For an area from 100 to 600, a keyboard top of 400 gives height 300. A top of 80 lies
        // above the area, so the height becomes 0 instead of negative.
        area->SetHeight(static_cast<short>(keyboardTop > top ? keyboardTop - top : 0));
        m_bAreaShrunk = true;
    }
    // The scroll step runs even when the keyboard does not overlap the area.
    UGraphObject* focused = area->GetFocusChild(true);
    if (focused == nullptr || focused == area)
        return;
    const int viewBottom = area->GetBoundRect().Top() + area->ViewPort().Bottom();
    // With the view ending at 400 and the control at 450, the offset grows by 50. A control that
    // ends at or above the view's bottom moves nothing.
    const int below = focused->GetBoundRect().Bottom() - viewBottom;
    if (below > 0)
        area->SetOffsetY(area->GetOffsetY() + below);
}

void UAbstractPage::OnSoftKeyboardHidden()
{
    UAutoSizeArea* area = m_pAreaView;
    if (area == nullptr || !m_bAreaShrunk)
        return;
    area->SetOffsetY(0);
    area->SetWidth(static_cast<short>(m_KeptAreaRect.Width()));
    area->SetHeight(static_cast<short>(m_KeptAreaRect.Height()));
    m_bAreaShrunk = false;
}

void UAbstractPage::SetHeight(short height)
{
    UWidget::SetHeight(height);
    if (m_pAreaView != nullptr)
        m_pAreaView->SetHeight(height);
}

void UAbstractPage::ResetParent(UObjectData* parent)
{
    UWidget::ResetParent(parent);
    // Set after the base call, so index 1 is what holds once the parent has changed.
    InitFocusIndex(1);
}

UWidget::UWidgetState UAbstractPage::GetWidgetState()
{
    return IsDisabled() ? STATE_DISABLE : STATE_NORMAL;
}

void UAbstractPage::SetAreaView(UAutoSizeArea* area)
{
    m_pAreaView = area;
    // The kept rectangle belongs to the previous area; clearing the flag stops it from being
    // restored onto the new one.
    m_bAreaShrunk = false;
}

void UAbstractPage::Construct()
{
    // An unset name goes out as an empty string, so the builder does not receive a null pointer.
    if (m_pPageUIBuilder != nullptr)
        m_pPageUIBuilder->DispatchByName(m_pPageName != nullptr ? m_pPageName : "");
}

void UAbstractPage::SetPageName(const char* name)
{
    UWidgetPrivate::ReplaceString(m_pPageName, name);
}

void UAbstractPage::SetCtrlFactory(UCtrlAbstractFactory* p_factory)
{
    ZUF_ASSERT(p_factory);
    m_pCtrlFactory = p_factory;
}

UGraphObject* UAbstractPage::GetContentPanel()
{
    if (m_pAreaView != nullptr)
        return m_pAreaView->GetContainer();
    return this;
}

void UAbstractPage::GetShoulderGap(short& left, short& right)
{
    // The unsigned type keeps the shift free of sign extension. A reply of 0x000A0050 gives left
    // 10 and right 80.
    const auto span = static_cast<uint32_t>(RequestToParent(REQ_SHOULDER_GAP, 0));
    left = static_cast<short>(span >> 16);
    right = static_cast<short>(span & 0xFFFF);
}

bool UAbstractPage::BeyondMark()
{
    return RequestToParent(REQ_BEYOND_MARK, 0) != 0;
}
