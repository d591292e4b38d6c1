/*
 * Builds a frame around a factory-made menu, places it beside its anchor and asks for its closing.
 * The constructor makes the menu first, because the menu's height sizes the group, and both RePosi
 * and the edge lines read that size. Mouse buttons on the frame, operated mail from the menu and
 * the second-screen notice all end in AskToClose. That only posts a message to the id given
 * through SetParentID, so the frame stays alive until its owner acts.
 */
#include "UPopupCascadingMenu.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UChildMessage.h"
#include "UDelegateOnceValues.h"
#include "UException.h"
#include "UMenuMessages.h"
#include "UMessage.h"
#include "UMultiEncStepOnDispatchStrategy.h"
#include "UMultiEncoderResApplicant.h"
#include "URect.h"
#include "USplitHLine.h"
#include "USplitVLine.h"
#include "USysMenuFactory.h"
#include "UZufGuiDataExchangeCenter.h"
#include "ZufLayoutInfo.h"

using namespace UMenuMessages;

namespace
{
constexpr int MSG_CLOSE_POPUP = 0x1002060;
constexpr int PUB_SECOND_SCREEN_CLOSE = 0x10000A5;

int PopupLayoutOnce(const char* key)
{
    return UDelegateOnceValues::Instance()->LayoutInt(key);
}
} // namespace

UPopupCascadingMenu::UPopupCascadingMenu(UObject* parent, UCascadingMenuData* data, const URect& anchor, int kind)
    : UGraphGroup(parent, -1, 0, 0, PopupLayoutOnce("MenuItemWidth"), 0)
{
    m_pMenu = USysMenuFactory::Instance()->Create(this, data, nullptr, 0, 0, true, kind);
    if (m_pMenu != nullptr)
        SetHeight(m_pMenu->GetHeight());
    m_bEnableMultiEncoderRes = PopupLayoutOnce("MenuEnableMultiEncoderRes") != 0;
    auto* graphParent = dynamic_cast<UGraphObject*>(parent);
    if (parent == nullptr)
        UException::Assert("parent", "", __FILE__, __LINE__);
    // Taking off the parent's position turns the screen anchor into a relative one: a top of 300
    // under a parent at 100 becomes 200.
    URect relative = anchor;
    if (graphParent != nullptr)
        relative.Offset(static_cast<short>(-graphParent->GetPosi()->GetX()),
                        static_cast<short>(-graphParent->GetPosi()->GetY()));
    RePosi(relative);
    const short w = GetWidth();
    const short h = GetHeight();
    m_pLeftLine = new USplitVLine(this, -1, 0, 0, 1, h);
    m_pRightLine = new USplitVLine(this, -1, static_cast<short>(w - 1), 0, 1, h);
    m_pTopLine = new USplitHLine(this, -1, 0, 0, w, 1);
    m_pBottomLine = new USplitHLine(this, -1, 0, static_cast<short>(h - 1), w, 1);
    // The menu was created earlier and fills the same area, so the lines are raised to keep it
    // from covering them.
    for (UGraphObject* line : {static_cast<UGraphObject*>(m_pLeftLine), static_cast<UGraphObject*>(m_pRightLine),
                               static_cast<UGraphObject*>(m_pTopLine), static_cast<UGraphObject*>(m_pBottomLine)})
        line->PopToTop();
    Show();
    if (m_bEnableMultiEncoderRes)
        CaptureMultiEncRes();
    SubscribeMessage(PUB_SECOND_SCREEN_CLOSE);
}

UPopupCascadingMenu::~UPopupCascadingMenu()
{
    UnSubscribeMessage(PUB_SECOND_SCREEN_CLOSE);
    delete m_pMultiEncApplicant;
    delete m_pLeftLine;
    delete m_pRightLine;
    delete m_pTopLine;
    delete m_pBottomLine;
}

void UPopupCascadingMenu::RePosi(const URect& r)
{
    const int bottomLimit = PopupLayoutOnce("PopupMenuBottomLimited");
    const int itemHeight = PopupLayoutOnce("MenuItemHeight");
    if (itemHeight == 0)
        UException::Assert("menu_item_height", "", __FILE__, __LINE__);
    const int h = GetHeight();
    const int w = GetWidth();
    int y = r.Top();
    // The pop-up hangs down from the anchor's top if it fits, otherwise the two bottoms are
    // aligned. With a limit of 700, a height of 200 and an anchor from 600 to 630, 800 passes the
    // limit and y becomes 430.
    if (r.Top() + h > bottomLimit)
    {
        y = r.Bottom() - h;
        // A pop-up taller than the anchor's bottom starts at 0; the check at the end reports it if
        // it still passes the limit.
        if (y < 0)
            y = 0;
    }
    int x = r.Right();
    if (r.Right() + w > UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo()->GetScreenWidth())
        x = r.Left() - w;
    // Positions are relative to the parent.
    SetPosi(static_cast<short>(x), static_cast<short>(y));
    auto* parent = dynamic_cast<UGraphObject*>(Parent());
    const int py = parent != nullptr ? parent->GetPosi()->GetY() : 0;
    if (GetBoundRect().Bottom() - py > bottomLimit)
        UException::Assert("GetBoundRect().bottom <= bottom_limited", "", __FILE__, __LINE__);
}

void UPopupCascadingMenu::CaptureMultiEncRes()
{
    if (!m_bEnableMultiEncoderRes)
        return;
    // The applicant is made on first need, reused by later calls and freed in the destructor.
    if (m_pMultiEncApplicant == nullptr)
        m_pMultiEncApplicant = new UMultiEncoderResApplicant(this, ID_MULTIENC_RES_MANAGER);
    if (m_pMultiEncApplicant->CapturingResStatus() != RES_USING)
        m_pMultiEncApplicant->CaptureRes(PRIORITY_NORMAL, nullptr, new UMultiEncStepOnDispatchStrategy(true));
}

bool UPopupCascadingMenu::CapturingMultiEncRes() const
{
    return m_bEnableMultiEncoderRes && m_pMultiEncApplicant != nullptr &&
           m_pMultiEncApplicant->CapturingResStatus() == RES_USING;
}

void UPopupCascadingMenu::AskToClose()
{
    PostMessage(m_nParentId, MSG_CLOSE_POPUP, 0, 0);
}

bool UPopupCascadingMenu::CanReceiveMouseButton(UMessage*)
{
    return IsVisible();
}

MOUSE_DEAL_RESULT UPopupCascadingMenu::MsgMouseButton(UMessage*)
{
    AskToClose();
    // The button counts as not taken even though the close request is already posted.
    return MOUSE_NOT_TAKEN;
}

void UPopupCascadingMenu::HandleChildMessage(UChildMessage* mail)
{
    if (mail->Message == MAIL_OPERATED)
    {
        AskToClose();
        return;
    }
    UObject::HandleChildMessage(mail);
}

void UPopupCascadingMenu::HandleSyncMessage(UMessage* msg)
{
    if (msg->Message == PUB_SECOND_SCREEN_CLOSE)
    {
        UGraphObject* second = static_cast<UGraphObject*>(RudevUrudev::GetSecondScreen());
        // A pop-up on another screen ignores the notice, as does one when there is no second
        // screen.
        if (second != nullptr && GetScreen() == second)
            AskToClose();
        return;
    }
    UObject::HandleSyncMessage(msg);
}
