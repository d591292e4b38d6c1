/*
 * Builds a menu panel as a vertical stack and keeps it consistent while its parts change size.
 * OnMenuReset does the building: it frees the old children, then adds title, line, body, bottom
 * elements and banner at a running y before the height limit is applied. Later size changes
 * restack what lies below the body through StackBottom. m_bTitleFocused records whether the title
 * row or the body holds the current element, and the encoder, the mouse and the reset message all
 * go by it. Title, line and body may each be absent, so code that uses them tests for null or goes
 * through HeightOf.
 */
#include "UScrollableSysMenu.h"

#include "MenuLParam.h"
#include "MenuResUserInfo.h"
#include "ResUserInfo.h"
#include "UCascadingMenuData.h"
#include "UChildMessage.h"
#include "UElemPackagetData.h"
#include "UException.h"
#include "ULabel.h"
#include "ULayoutInfoFile.h"
#include "UMenuItemFactory.h"
#include "UMenuMessages.h"
#include "UMessage.h"
#include "UMultiEncoderResApplicant.h"
#include "URegion.h"
#include "UScrollableMenuBody.h"
#include "USysMenuTitle.h"

#include <algorithm>

using namespace UMenuMessages;

namespace
{
constexpr int PUB_EXPAND = 0x100007F;
constexpr int PUB_MENU_INITIALISED = 0x10000C9;
constexpr int PUB_MENU_DESTROYED = 0x10000CA;
constexpr int MSG_IGNORED_B4 = 0x10010B4;
constexpr int MSG_IGNORED_41 = 0x1000041;
constexpr int MSG_PINNED = 0x100105A;
constexpr int REQ_IS_SYS_MENU = 0x1002084;

int LayoutKey(const char* key)
{
    return ULayoutInfoFile::GetInstance()->GetKeyValue(key);
}

// The label becomes a child of the parent, so FreeChildren disposes of it and the caller keeps
// only a plain pointer.
ULabel* MakeImageLabel(UObject* parent, short y, short width, short height, const char* image)
{
    auto* label = new ULabel(parent, -1, 0, y, width, height);
    label->SetPasteImgName(image, UWidget::STATE_MAX);
    label->SetMouseTransparent(false);
    return label;
}

// Counts an absent part as 0, so height sums need no test for a missing title, line or banner.
int HeightOf(const UGraphObject* object)
{
    return object != nullptr ? object->GetHeight() : 0;
}
} // namespace

UScrollableSysMenu::UScrollableSysMenu(UObject* parent, int id, short x, short y, short width, short height)
    : UScrollableSysMenu(parent, id, x, y, width, height, nullptr)
{
}

// The control factory is only borrowed: it is handed to each body and not deleted here. It may be
// null, as the shorter constructor shows.
UScrollableSysMenu::UScrollableSysMenu(UObject* parent, int id, short x, short y, short width, short height,
                                       UCtrlAbstractFactory* ctrlFactory)
    : UWidget(parent, id, x, y, width, height),
      m_pMultiEncApplicant(new UMultiEncoderResApplicant(this, ID_MULTIENC_RES_MANAGER)), m_pCtrlFactory(ctrlFactory)
{
    InitFocus();
    SetFocusEnable(true);
    SetCanBeFocusTerminal(false);
    SubscribeMessage(PUB_EXPAND);
}

// Undoes the constructor's subscription first, so no expand message can arrive while the parts are
// being taken down.
UScrollableSysMenu::~UScrollableSysMenu()
{
    UnSubscribeMessage(PUB_EXPAND);
    delete m_pMultiEncApplicant;
    m_pMultiEncApplicant = nullptr;
    // The elements go before the data they were made from.
    ClearChildPointers();
    FreeChildren();
    delete m_pMenuData;
    m_pMenuData = nullptr;
    // Sent last, when children and data are gone, so the address in it serves only to identify the
    // panel.
    PublishMessage(PUB_MENU_DESTROYED, 0, MenuLParam::AddressOf(this));
}

void UScrollableSysMenu::Init(UCascadingMenuData* data, MenuResUserInfo* userInfo)
{
    // The old copy lives until the elements made from it are gone.
    UCascadingMenuData* previous = m_pMenuData;
    // Cloning comes before the old copy is deleted, so passing the panel's own current data is
    // allowed. Null data leaves m_pMenuData null and the panel empty with height 0, yet the
    // initialised message is still published.
    m_pMenuData = data != nullptr ? data->Clone() : nullptr;
    OnMenuReset(m_pMenuData, userInfo);
    delete previous;
    PublishMessage(PUB_MENU_INITIALISED, 0, MenuLParam::AddressOf(this));
}

void UScrollableSysMenu::Update()
{
    Repaint();
}

// Called on every rebuild with non-null data. An override may return null, in which case the panel
// is built without a body. The result has to be a child of this panel, because only FreeChildren
// releases it.
UScrollableMenuBody* UScrollableSysMenu::CreateBody(short x, short y, short width, short height,
                                                    UCascadingMenuData* data, MenuResUserInfo* userInfo)
{
    return new UScrollableMenuBody(this, x, y, width, height, data, userInfo, m_pCtrlFactory, nullptr);
}

// Forgets the children without deleting them. It must run before FreeChildren, so that nothing
// reached during the freeing finds a pointer to a dead child.
void UScrollableSysMenu::ClearChildPointers()
{
    m_pTitle = nullptr;
    m_pTitleLine = nullptr;
    m_pBody = nullptr;
    m_BottomItems.clear();
    m_pBottomBanner = nullptr;
}

// --- building -----------------------------------------------------------------------

void UScrollableSysMenu::OnMenuReset(UCascadingMenuData* data, MenuResUserInfo* userInfo)
{
    m_bBodyCollapsed = false;
    // Asked before anything is torn down, because the panel is hidden during the rebuild and shown
    // again at the end only if it was showing now.
    const bool shown = SendSyncMessage(ID_MENU_RES_MANAGER, MSG_IS_SYSMENU_SHOWN, 0, 0) != 0;
    m_bTitleFocused = false;
    ClearChildPointers();
    FreeChildren();
    SetHeight(0);
    if (data == nullptr)
        return;

    Hide();
    const int widest = data->GetMenuAreaWidth() > 0 ? data->GetMenuAreaWidth() : LayoutKey("ZUF_Max_Menu_Width");
    const int narrowest = LayoutKey("ZUF_Min_Menu_Width");
    // The minimum is applied last and so wins if the two bounds conflict: with widest 300 and
    // narrowest 350, every width becomes 350.
    const auto limitWidth = [&](int w) { return std::max(std::min(w, widest), narrowest); };
    int y = 0;

    if (data->HasHeader())
    {
        m_pTitle = new USysMenuTitle(this, data, userInfo);
        m_pTitle->SetFocusEnable(false);
        y = m_pTitle->GetHeight();
        m_pTitleLine = MakeImageLabel(this, static_cast<short>(y), GetWidth(),
                                      static_cast<short>(LayoutKey("SysMenuHorizontalLineHeight")), "horizontal line");
        y += m_pTitleLine->GetHeight();
    }

    // The body starts with height 0. Its real height comes from Refresh below, which has to run
    // before y moves on to the bottom elements.
    m_pBody = CreateBody(0, static_cast<short>(y), GetWidth(), 0, data, userInfo);
    if (m_pBody != nullptr)
    {
        // A new body starts with its own default, so the setting kept in the panel has to be
        // handed over after each rebuild.
        m_pBody->SetCanBeSupportDirectionKey(m_bSupportDirectionKey);
        m_pBody->SetHasBorder(true);
        m_pBody->Refresh();
        y += m_pBody->GetHeight();
    }

    UElemPackagetData* bottom = data->GetFooterSpec();
    if (bottom != nullptr && bottom->GetChildCount() > 0)
    {
        for (int i = 0; i < bottom->GetChildCount(); ++i)
        {
            UMenuElement* element = UMenuItemFactory::Instance()->CreateItem(this, bottom->GetChildAt(i));
            if (element == nullptr)
            {
                UException::Assert("p_child", "", __FILE__, __LINE__);
                continue;
            }
            // The factory can return an element that has another parent. Moving it here ties its
            // lifetime to the panel's other children.
            if (element->Parent() != static_cast<UObjectData*>(this))
                element->ResetParent(this);
            element->SetNeedtoRemainSpace(bottom->NeedtoRemainSpace());
            short left = 0;
            short right = 0;
            element->GetItemMargin(left, right);
            element->SetWidth(static_cast<short>(GetWidth() - left - right));
            // The element puts its single items into m_BottomItems. Layout, stacking and the
            // height limit work on that list, not on the created elements.
            element->GetSingleMenuItem(m_BottomItems);
        }
        // Bottom items are laid out at the panel's width plus both indents, within the bounds.
        // With a panel of 200, indents of 10 each and bounds 150 to 300, w is 220. Their heights
        // come from this layout, while their widths are replaced by the final panel width further
        // down.
        const int w = limitWidth(GetWidth() + LayoutKey("ZUF_MENU_LEFT_INDENT") + LayoutKey("ZUF_MENU_RIGHT_INDENT"));
        for (UMenuElement* element : m_BottomItems)
        {
            element->LayoutMenuItem(0, static_cast<short>(y), static_cast<short>(w), -1);
            y += element->GetHeight();
        }
    }

    const int bodyWidth = m_pBody != nullptr ? m_pBody->GetWidth() : 0;
    // The panel widens to fit its body but does not shrink to it: panel 200 and body 260 give 260,
    // panel 260 and body 200 also give 260, both subject to the bounds. A negative panel width
    // counts as 0.
    const short width = static_cast<short>(limitWidth(std::max(std::max<int>(GetWidth(), 0), bodyWidth)));
    SetWidth(width);
    if (m_pTitle != nullptr)
        m_pTitle->SetWidth(width);
    if (m_pTitleLine != nullptr)
        m_pTitleLine->SetWidth(width);
    for (UMenuElement* element : m_BottomItems)
        element->SetWidth(width);

    m_pBottomBanner = MakeImageLabel(this, static_cast<short>(y), width,
                                     static_cast<short>(LayoutKey("SysMenuBottomBannerHeight")), "bottom banner");
    SetHeight(static_cast<short>(y + m_pBottomBanner->GetHeight()));

    // Has to wait until the banner exists and the full height is set, since the limit subtracts
    // the one and compares the other.
    if (m_pBody != nullptr)
        ApplyHeightLimit();
    Update();
    if (shown)
        Show();
}

void UScrollableSysMenu::ApplyHeightLimit()
{
    const int most = LayoutKey("ShadowPanelMaxHeight");
    int limit = most - HeightOf(m_pTitleLine) - HeightOf(m_pTitle) - HeightOf(m_pBottomBanner);
    for (UMenuElement* element : m_BottomItems)
        limit -= element->GetHeight();
    if (limit <= 0)
    {
        // The rest of the panel already fills the height: the body gets
        // none (a negative maximum would give it a negative height).
        UException::Assert("0<scrollable_h_limited", "", __FILE__, __LINE__);
        limit = 0;
    }
    // The limit must not be negative here, because -1 tells the body that it has no limit.
    m_pBody->ResetMaxHeight(static_cast<short>(limit));
    // The body may have shrunk, so the parts below it move up to its new bottom edge. In the
    // example above the body ends at 42 + 500 = 542, the items at 590 and the banner at 600,
    // exactly the maximum.
    if (GetHeight() > most)
    {
        UPoint at;
        m_pBody->GetRelativePosi(at);
        StackBottom(at.GetY() + m_pBody->GetHeight());
        SetHeight(static_cast<short>(most));
    }
}

void UScrollableSysMenu::AdjustScrollAreaHeight()
{
    if (m_pBody != nullptr)
        ApplyHeightLimit();
}

// Moves the parts without changing their sizes or the panel's. Callers set the panel height
// themselves, from the returned bottom edge or from a value they already know.
int UScrollableSysMenu::StackBottom(int y)
{
    for (UMenuElement* element : m_BottomItems)
    {
        element->SetPosiY(static_cast<short>(y));
        y += element->GetHeight();
    }
    if (m_pBottomBanner == nullptr)
        return y;
    m_pBottomBanner->SetPosiY(static_cast<short>(y));
    return y + m_pBottomBanner->GetHeight();
}

// --- changes of the body ------------------------------------------------------------

void UScrollableSysMenu::OnBodyRebuilt(UChildMessage* request)
{
    if (m_pBody == nullptr)
        return;
    // Title and line start at the panel's top, so their heights plus the body's new height give
    // the y where the bottom part begins.
    const int y = HeightOf(m_pTitle) + HeightOf(m_pTitleLine) + m_pBody->GetHeight();
    const int height = StackBottom(y);
    SetHeight(static_cast<short>(height));
    // The new height is passed up so that the parent can adapt too, and its answer becomes the
    // answer to the body's request.
    request->Result = RequestToParent(REQ_REBUILD, static_cast<short>(height), MenuLParam::AddressOf(this));
}

void UScrollableSysMenu::OnExpandCollapse()
{
    if (m_pBody == nullptr)
        return;
    // Collapsing hides the body but leaves its height alone, so the same h can be taken off and
    // added back. With the line ending at 42, a body of 200 and a panel of 300, collapsing gives
    // height 100 and stacks the rest from 42; expanding gives 300 and stacks from 242.
    const int h = m_pBody->GetHeight();
    int y = 0;
    if (m_pTitleLine != nullptr)
    {
        UPoint at;
        m_pTitleLine->GetRelativePosi(at);
        y = at.GetY() + m_pTitleLine->GetHeight();
    }
    if (m_bBodyCollapsed)
    {
        // Visibility has to be permitted before Show; collapsing goes the other way, hiding first
        // and then withdrawing the permission.
        m_pBody->SetCanBeVisible(true);
        m_pBody->Show();
        SetHeight(static_cast<short>(GetHeight() + h));
        y += h;
    }
    else
    {
        m_pBody->Hide();
        m_pBody->SetCanBeVisible(false);
        SetHeight(static_cast<short>(GetHeight() - h));
    }
    StackBottom(y);
    m_bBodyCollapsed = !m_bBodyCollapsed;
}

void UScrollableSysMenu::HandleSubscribedMessage(UMessage* msg)
{
    if (msg != nullptr && msg->Message == PUB_EXPAND)
    {
        OnExpandCollapse();
        return;
    }
    // PUB_EXPAND is the only message this class subscribes to, so anything else is reported before
    // the base class gets it.
    UException::Assert("false", "", __FILE__, __LINE__);
    UObject::HandleSubscribedMessage(msg);
}

// --- the encoder ring ---------------------------------------------------------------

void UScrollableSysMenu::OnEncoderSteps(int steps)
{
    if (m_pBody == nullptr)
        return;
    if (m_bTitleFocused)
    {
        int left = steps;
        if (m_pTitle != nullptr)
            left = m_pTitle->ScrollCurTitleItem(steps);
        else
            UException::Assert("mTitle", "", __FILE__, __LINE__);
        // Steps the title row could not take go on into the body, with wrapping on. For 3 steps of
        // which the title takes 1, the body gets 2 and becomes the focused part again.
        if (left != 0)
        {
            m_pBody->OnScrollCurrent(left, true);
            m_bTitleFocused = false;
        }
        return;
    }
    // Wrapping is off, so the body stops at its end and returns the rest. For 5 steps with 3
    // taken, 2 go to the title. If the title takes both, it gets the focus; if it takes one, the
    // last step wraps round in the body. Without a title the remaining steps are dropped and the
    // ring stops at the body's ends.
    const int left = m_pBody->OnScrollCurrent(steps, false);
    if (left == 0 || m_pTitle == nullptr)
        return;
    const int past = m_pTitle->ScrollCurTitleItem(left);
    if (past != 0)
    {
        m_bTitleFocused = false;
        m_pBody->OnScrollCurrent(past, true);
        return;
    }
    m_bTitleFocused = true;
    // Clearing the body's current element keeps body and title from both showing one.
    m_pBody->SetCurMenuItem(nullptr);
}

void UScrollableSysMenu::HandleMessage(UMessage* msg)
{
    if (msg != nullptr && msg->Message == MSG_ENCODER_ROTATION)
    {
        const int steps = static_cast<int>(msg->LParam);
        // Only the low byte of wParam decides the direction: with lParam 2, a wParam of 0x103
        // gives -2 and 0x101 gives 2.
        OnEncoderSteps((msg->WParam & 0xFF) == 3 ? -steps : steps);
        return;
    }
    UWidget::HandleMessage(msg);
}

void UScrollableSysMenu::CaptureMultiEnc()
{
    m_pMultiEncApplicant->CaptureRes(PRIORITY_NORMAL, nullptr, nullptr);
}

// --- requests and messages ----------------------------------------------------------

void UScrollableSysMenu::OnMouseBetweenTitleAndBody(UChildMessage* request)
{
    auto* element = MenuLParam::FromLParam<UMenuElement>(request->LParam);
    if (request->WParam != 1 || element == nullptr || m_pBody == nullptr)
        return;
    // The part is found by where the element is exposed on screen, not by its parent. The body is
    // tested first, so an element that overlaps both regions counts as the body's.
    const URegion exposed = element->GetExposedRegion();
    if (!(exposed & m_pBody->GetClipRegion()).IsEmpty())
    {
        // Acts only when the focus really changes sides, so mouse moves within the body leave the
        // title alone.
        if (m_bTitleFocused)
        {
            m_bTitleFocused = false;
            if (m_pTitle != nullptr)
                m_pTitle->ClearCurTitleItem();
        }
        return;
    }
    if (m_pTitle != nullptr && !(exposed & m_pTitle->GetClipRegion()).IsEmpty() && !m_bTitleFocused)
    {
        m_bTitleFocused = true;
        m_pBody->SetCurMenuItem(nullptr);
    }
}

void UScrollableSysMenu::HandleChildRequest(UChildMessage* request)
{
    if (request == nullptr)
        return;
    switch (request->Message)
    {
    case REQ_BECOME_CURRENT:
        OnMouseBetweenTitleAndBody(request);
        return;
    case REQ_MULTIENC_HELD:
        request->Result = m_pMultiEncApplicant->CapturingResStatus();
        return;
    case REQ_IS_SYS_MENU:
        request->Result = 1;
        return;
    case REQ_REBUILD:
        OnBodyRebuilt(request);
        return;
    default:
        UWidget::HandleChildRequest(request);
        return;
    }
}

// Adds to the caller's region and keeps what it already holds. The extern regions of the title
// element and the body are included along with the panel's own clip region.
void UScrollableSysMenu::AddRegions(UMessage* msg)
{
    auto* region = MenuLParam::FromLParam<URegion>(msg->LParam);
    if (region == nullptr)
        return;
    if (m_pTitle != nullptr)
    {
        *region |= m_pTitle->GetClipRegion();
        if (UMenuElement* title = m_pTitle->GetTitleElem())
            *region |= title->GetExternRegion();
    }
    if (m_pBody != nullptr)
        *region |= m_pBody->GetExternRegion();
    *region |= GetClipRegion();
}

void UScrollableSysMenu::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    switch (msg->Message)
    {
    case MSG_NEW_MENU_DATA:
        // Unlike Init, this builds straight from the sender's data without copying it, so that
        // data must live as long as the elements made from it. The user info is fetched from the
        // resource manager.
        OnMenuReset(MenuLParam::FromLParam<UCascadingMenuData>(msg->LParam),
                    MenuLParam::FromLParam<MenuResUserInfo>(
                        SendSyncMessage(ID_MENU_RES_MANAGER, MSG_RES_USER_INFO, 0, 0)));
        return;
    // These messages end here: Result stays as the sender set it and the base class does not see
    // them.
    case MSG_IGNORED_B4:
    case MSG_IGNORED_41:
    case MSG_PINNED:
        return;
    case MSG_LAST_OPERATED:
        msg->Result = m_pBody != nullptr ? MenuLParam::AddressOf(m_pBody->GetSelectedElem()) : 0;
        return;
    case MSG_RESET_CURRENT:
        // While the title row has the focus the reset is ignored, since it would give the body a
        // current element as well.
        if (!m_bTitleFocused && m_pBody != nullptr)
            m_pBody->OnResetCurMenuItem(msg);
        return;
    case MSG_ASK_REGION:
        AddRegions(msg);
        return;
    case MSG_REFRESH_CURRENT:
        if (m_pBody != nullptr)
            m_pBody->RefreshCurMenuItem();
        return;
    case MSG_CURRENT_TO_DELETED:
        // Answered with 1 at once, without asking the body or the title.
        msg->Result = 1;
        return;
    case MSG_SCROLL_TO_APPOINTED:
        if (m_pBody != nullptr)
            m_pBody->OnScrollToMenu(msg);
        return;
    default:
        UWidget::HandleSyncMessage(msg);
        return;
    }
}

// --- passed to the body -------------------------------------------------------------

UMenuElement* UScrollableSysMenu::FindAppointedMenuItem(long long id)
{
    return m_pBody != nullptr ? m_pBody->FindAppointedMenuItem(id) : nullptr;
}

void UScrollableSysMenu::OnScrollToAppointedMenu(UMessage* msg)
{
    if (m_pBody != nullptr)
        m_pBody->OnScrollToMenu(msg);
}

UMenuElement* UScrollableSysMenu::GetSysMenuTitle()
{
    return m_pTitle != nullptr ? m_pTitle->GetTitleElem() : nullptr;
}

void UScrollableSysMenu::UpdateSubMenu(bool update)
{
    if (m_pBody != nullptr)
        m_pBody->UpdateSubMenu(update);
}

void UScrollableSysMenu::SetCanBeSupportDirectionKey(bool support)
{
    // An unchanged value returns early. A changed one is also stored, so that it reaches bodies
    // built later, and it switches the panel's own focus ability along with the body's.
    if (support == m_bSupportDirectionKey)
        return;
    m_bSupportDirectionKey = support;
    SetFocusEnable(support);
    if (m_pBody != nullptr)
        m_pBody->SetCanBeSupportDirectionKey(support);
}
