#include "UMenuItemElem.h"

#include "MenuCtrlGlyphs.h"
#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UCascadingMenuData.h"
#include "UColorGroup.h"
#include "UCursor.h"
#include "UCursorMoveStrategy4.h"
#include "UDelegateOnceValues.h"
#include "UElemPackagetData.h"
#include "UException.h"
#include "UFuncLibrary.h"
#include "UGuiLogger.h"
#include "UMenuItemDefaultFuncDel.h"
#include "UMenuItemFuncDel.h"
#include "UMenuMessages.h"
#include "UMessage.h"
#include "UMouseMessages.h"
#include "USinglePtn.h"

#include <algorithm>
#include <cstdint>

using namespace UMenuMessages;

UCursorMoveStrategy* UMenuItemElem::sp_CursorMoveStrategy = nullptr;

UMenuItemElem::UMenuItemElem(UObject* parent, int id, UMenuItemFuncDel* funcDel)
    : UMenuElement(parent, id, 0, 0, 0, 0)
{
    SetWidth(static_cast<short>(UDelegateOnceValues::Instance()->LayoutInt("MenuItemWidth")));
    SetHeight(static_cast<short>(UDelegateOnceValues::Instance()->LayoutInt("MenuItemHeight")));
    Init(funcDel);
}

UMenuItemElem::UMenuItemElem(UObject* parent, int id, short x, short y, short width, short height,
                             UMenuItemFuncDel* funcDel)
    : UMenuElement(parent, id, x, y, width, height)
{
    Init(funcDel);
}

void UMenuItemElem::Init(UMenuItemFuncDel* funcDel)
{
    m_pFuncDel = funcDel != nullptr ? funcDel : UMenuItemDefaultFuncDel::GetInstance();
    SetCursorType(IDU_HAND);
    SetBorderStyle(1, 1);
    SetTransparentToParent(true);
    EnableToDisplayCaptionComplete(true);
}

UMenuItemElem::~UMenuItemElem()
{
    delete m_pSubMenuData;
}

// --- identity and states ---------------------------------------------------------------

UMenuElement* UMenuItemElem::IsMe(int64_t id)
{
    if (m_pFuncDel == nullptr)
        return nullptr;
    return m_pFuncDel->IsMe(mItemId, id) ? this : nullptr;
}

UMenuItemFuncDel* UMenuItemElem::CheckedFuncDel() const
{
    ZUF_ASSERT(m_pFuncDel);
    return m_pFuncDel;
}

bool UMenuItemElem::HasValidId()
{
    if (m_pFuncDel != nullptr)
        return m_pFuncDel->IsValidId(mItemId);
    return mItemId != -1;
}

bool UMenuItemElem::IsStateOff()
{
    ZUF_ASSERT(m_pFuncDel);
    return m_pFuncDel != nullptr && m_pFuncDel->IsOff(mItemId);
}

bool UMenuItemElem::IsStateDisabled()
{
    ZUF_ASSERT(m_pFuncDel);
    return m_pFuncDel != nullptr && m_pFuncDel->IsDisabled(mItemId);
}

bool UMenuItemElem::IsStateChecked()
{
    ZUF_ASSERT(m_pFuncDel);
    return m_pFuncDel != nullptr && m_pFuncDel->IsChecked(mItemId);
}

bool UMenuItemElem::CapturingMultiEncRes()
{
    return IsMultiEncoderResEnabled() && RequestToParent(REQ_MULTIENC_HELD, 0, 0) != 0;
}

bool UMenuItemElem::BeHeightLight()
{
    return mCurrent && (!IsMultiEncoderResEnabled() || CapturingMultiEncRes());
}

UWidget::UWidgetState UMenuItemElem::GetWidgetState()
{
    if (IsDisabled())
        return STATE_DISABLE;
    if (IsSink())
        return STATE_SINK;
    if (IsMultiEncoderResEnabled())
    {
        if (!mCurrent)
            return STATE_NORMAL;
        return CapturingMultiEncRes() ? STATE_FLOAT : STATE_NORMAL;
    }
    return GetHasMouse() ? STATE_FLOAT : STATE_NORMAL;
}

bool UMenuItemElem::SetCurrent(bool current)
{
    if (current == mCurrent)
        return false;
    mCurrent = current;
    OnCurrentStateChanged();
    Repaint();
    return true;
}

void UMenuItemElem::SetEnable(bool enable)
{
    const bool wasEnabled = IsUsable();
    UMenuElement::SetEnable(enable);
    if (wasEnabled && !IsUsable())
        RequestToParent(REQ_ITEM_DISABLED, 0, reinterpret_cast<intptr_t>(this));
}

bool UMenuItemElem::CanBeDefaultCurrentItem()
{
    return RequestToParent(REQ_IS_TITLE, 0, 0) == 0 && HasValidId();
}

// --- single entries ----------------------------------------------------------------------

void UMenuItemElem::InsertSingleMenuItem(int64_t, UMenuElement* element, ElementList& list, UInsertPosi posi)
{
    if (element == nullptr)
        return;
    ElementList entries;
    element->GetSingleMenuItem(entries);
    auto at = std::find(list.begin(), list.end(), this);
    if (at != list.end() && posi != InsertPosi_Before)
        ++at;
    list.insert(at, entries.begin(), entries.end());
}

UMenuElement* UMenuItemElem::RemoveSingleMenuItem(int64_t, ElementList& list)
{
    const auto at = std::find(list.begin(), list.end(), this);
    if (at == list.end())
        return nullptr;
    const auto next = list.erase(at);
    return next != list.end() ? *next : nullptr;
}

// --- requests and commands ---------------------------------------------------------------

void UMenuItemElem::RequestToBeCurrent(bool current)
{
    if (CanUsable())
        RequestToParent(REQ_BECOME_CURRENT, static_cast<short>(current ? 1 : 0), reinterpret_cast<intptr_t>(this));
}

void UMenuItemElem::ScrollMenu(int kind, int count)
{
    if (!mCurrent || count <= 0)
        return;
    if (kind == 2)
        RequestToParent(REQ_SCROLL_FORTH, 1, count);
    else if (kind == 3)
        RequestToParent(REQ_SCROLL_BACK, 1, count);
}

void UMenuItemElem::OnCommand(UMenuCommandType type, int)
{
    MailToParent(MAIL_OPERATED, static_cast<short>(type), reinterpret_cast<intptr_t>(this));
}

void UMenuItemElem::OnSwitch(UMessage*)
{
    if (SendSyncMessage(ID_MENU_RES_MANAGER, MSG_IS_SYSMENU_SHOWN, 0, 0) == 0)
        return;
    if (!IsMultiEncoderResEnabled() || CapturingMultiEncRes())
        OnCommand(MenuCommand_Encoder, 0);
}

void UMenuItemElem::HandleMessage(UMessage* msg)
{
    if (msg != nullptr)
    {
        if (msg->Message == MSG_ENCODER_ROTATION)
            OnParamRotation(msg);
        else if (msg->Message == MSG_ENCODER_SWITCH && mCurrent)
            OnSwitch(msg);
    }
    UMenuElement::HandleMessage(msg);
}

void UMenuItemElem::OperationLogWriter()
{
    UGuiLogger::LogUI("Menu Select", GetCaption());
}

void UMenuItemElem::OnMenuMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    switch (msg->Message)
    {
    case PUB_ENABLE_STATES:
    {
        ZUF_ASSERT(m_pFuncDel);
        const auto* states = reinterpret_cast<const UFuncEnState*>(static_cast<intptr_t>(msg->LParam));
        if (m_pFuncDel == nullptr || states == nullptr)
            return;
        for (int i = 0; i < msg->WParam; ++i)
        {
            if (m_pFuncDel->IsMe(mItemId, static_cast<int32_t>(states[i].funcId)))
            {
                SetEnable(states[i].enabled);
                return;
            }
        }
        return;
    }
    case PUB_SYSMENU_ONOFF:
        OnSysMenuOnOff(msg->LParam != 0);
        return;
    case PUB_CURSOR_SNAPPING:
        mCursorSnapping = msg->LParam != 0;
        return;
    case PUB_RESET_FROM_DATA:
    {
        const auto* id = reinterpret_cast<const int64_t*>(static_cast<intptr_t>(msg->LParam));
        if (id != nullptr && m_pFuncDel != nullptr && m_pFuncDel->IsMe(mItemId, *id))
            OnFuncResetParam();
        return;
    }
    default:
        return;
    }
}

// --- mouse ------------------------------------------------------------------------------

void UMenuItemElem::MouseLBDown(UMessage* msg)
{
    if (!mCurrent)
        RequestToBeCurrent(true);
    mMouseLBDown = true;
    UMenuElement::MouseLBDown(msg);
    Repaint();
}

void UMenuItemElem::MouseLBUp(UMessage* msg)
{
    if (!mMouseLBDown)
        return;
    mMouseLBDown = false;
    UMenuElement::MouseLBUp(msg);
    Repaint();
    OperationLogWriter();
}

void UMenuItemElem::MouseRBDown(UMessage* msg)
{
    RequestToBeCurrent(true);
    mMouseRBDown = true;
    UGraphObject::MouseRBDown(msg);
    Repaint();
}

void UMenuItemElem::MouseRBUp(UMessage* msg)
{
    RequestToBeCurrent(true);
    if (!mMouseRBDown)
        return;
    mMouseRBDown = false;
    UMenuElement::MouseRBUp(msg);
    Repaint();
    OperationLogWriter();
}

// Keeps the cursor on the entries' centre line: on entering an entry the
// cursor goes to its vertical centre.
void UMenuItemElem::SnapCursorOnMouseIn()
{
    UAbstractScreen* screen = RudevUrudev::GetScreen();
    UCursor* cursor = screen != nullptr ? screen->GetCursor() : nullptr;
    if (cursor == nullptr)
        return;
    const short x = cursor->GetPosiX();
    const short y = static_cast<short>(GetPosi()->GetY() + GetHeight() / 2);
    if (!GetExposedRegion().PtInRegion(x, y))
        return;
    auto* samples = dynamic_cast<UCursorMoveStrategy4*>(sp_CursorMoveStrategy);
    if (samples == nullptr || samples != UCursorMoveStrategy4::Instance())
        return;
    SendSyncMessage(ID_SCREEN, MSG_MOVE_CURSOR, 0, UCursorMoveStrategy::CursorLParam(x, y));
    samples->SetSamples(cursor->GetPosiX(), cursor->GetPosiY());
}

void UMenuItemElem::OnMouseIn(UMessage* msg)
{
    if (mCursorSnapping)
        SnapCursorOnMouseIn();
    UMenuElement::OnMouseIn(msg);
    if (GetState() != 0)
        RequestToBeCurrent(true);
    if (!IsDisabled())
        Repaint();
}

void UMenuItemElem::OnMouseOut()
{
    UMenuElement::OnMouseOut();
    mMouseLBDown = false;
    mMouseRBDown = false;
    RequestToParent(REQ_MOUSE_LEFT, 0, reinterpret_cast<intptr_t>(this));
    if (!IsDisabled())
        Repaint();
}

void UMenuItemElem::MouseMove(UMessage* msg)
{
    if (msg == nullptr)
        return;
    UAbstractScreen* screen = RudevUrudev::GetScreen();
    UCursor* cursor = screen != nullptr ? screen->GetCursor() : nullptr;
    const short x = MouseMsgX(msg->LParam);
    const short y = MouseMsgY(msg->LParam);
    if (cursor == nullptr || cursor->GetPosiX() != x || cursor->GetPosiY() != y)
        RequestToBeCurrent(true);
    if (mCursorSnapping && sp_CursorMoveStrategy != nullptr)
    {
        const UPoint& posi = *GetPosi();
        sp_CursorMoveStrategy->MoveCursor(msg, static_cast<short>(posi.GetX() + GetWidth() / 2),
                                          static_cast<short>(posi.GetY() + GetHeight() / 2));
        return;
    }
    UGraphObject::MouseMove(msg);
}

// --- sub-menu arrow ------------------------------------------------------------------------

void UMenuItemElem::InitSubMenu(UCascadingMenuData* data)
{
    if (!mSubMenuEnabled)
        return;
    UCascadingMenuData* copy = data != nullptr ? data->Clone() : nullptr;
    delete m_pSubMenuData;
    m_pSubMenuData = copy;
    const UElemPackagetData* body = copy != nullptr ? copy->GetBodySpec() : nullptr;
    mSubMenuEmpty = body == nullptr || body->GetChildCount() < 1;
    InitArrowColorList();
    if (m_pArrow == nullptr)
    {
        m_pArrow = new USinglePtn(this, -1, 0, 0, ArrowSize, ArrowSize);
        m_pArrow->LoadBitmap(dTriSymbol);
    }
    RePosiArrow();
    UpdateArrowColor();
    m_pArrow->Show();
}

void UMenuItemElem::InitArrowColorList()
{
    UColorGroup* group = RudevUrudev::GetImgColorGroup();
    const auto colour = [group](const char* role) { return group != nullptr ? group->GetSysColor(role) : 0u; };
    std::fill(std::begin(mArrowColors), std::end(mArrowColors), colour("MENUITEMELEM_NORMAL_FONT"));
    mArrowColors[STATE_FLOAT] = colour("MENUITEMELEM_FLOAT_FONT");
    mArrowColors[STATE_DISABLE] = colour("WIDGET_DISABLE_FONT");
    mArrowColors[STATE_SINK] = colour("MENUITEMELEM_SINK_FONT");
    mArrowColors[STATE_ACTIVE] = colour("MENUITEMELEM_SINK_FONT");
}

unsigned UMenuItemElem::GetArrowColor(int state) const
{
    return state >= 0 && state < STATE_MAX ? mArrowColors[state] : 0u;
}

void UMenuItemElem::ReplaceArrow(USinglePtn* arrow)
{
    if (arrow == m_pArrow)
        return;
    delete m_pArrow;
    m_pArrow = arrow;
}

void UMenuItemElem::RePosiArrow()
{
    if (m_pArrow == nullptr)
        return;
    m_pArrow->SetPosi(static_cast<short>(GetWidth() - m_pArrow->GetWidth() - CaptionIndent()),
                      static_cast<short>((GetHeight() - m_pArrow->GetHeight()) / 2));
}

void UMenuItemElem::UpdateArrowColor()
{
    if (m_pArrow != nullptr)
    {
        m_pArrow->ChangeColor(mSubMenuEmpty ? mArrowColors[STATE_DISABLE] : GetArrowColor(GetWidgetState()));
        m_pArrow->InvalidateRegion(nullptr);
    }
    Repaint();
}
