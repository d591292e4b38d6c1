/*
 * Ties a button to one value of a parameter through its function item. InitParam copies the
 * message and owner ids from the item and subscribes to its change message; RefreshSelected uses
 * those ids to ask the owner for the current value, so InitParam has to run first. A release posts
 * the value but leaves the selected mark alone, which is set when RefreshSelected next compares.
 */
#include "USelectableTouchPadButton.h"

#include "UException.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UTouchPadUiEvent.h"

USelectableTouchPadButton::USelectableTouchPadButton(UObject* parent, int id, int x, int y, int width, int height)
    : UParamTouchPadButton(parent, id, x, y, width, height)
{
    SetTextAlign(Align_HCenter, Align_VCenter);
}

USelectableTouchPadButton::~USelectableTouchPadButton()
{
    if (m_nSubscribedOut != 0)
        UnSubscribeMessage(m_nSubscribedOut);
}

int USelectableTouchPadButton::GetType() const
{
    return kType;
}

void USelectableTouchPadButton::InitParam()
{
    const UFuncItem item = UFuncLibrary::GetInstance()->GetFuncItem(GetFuncId());
    if (item.GetFuncId() == -10)
    {
        UException::Assert("FUNCID_UNDEF != funcitem.GetFuncId()", "", __FILE__, __LINE__);
        return;
    }
    if (item.IsDisabled())
        SetEnable(false);
    SetInMsg(item.GetMsgIn());
    SetOutMsg(item.GetMsgOut());
    SetParamId(item.GetDestId());
    // The index is the second byte of the item's word: 0x0509 gives 5, and RefreshSelected builds
    // 0x0509 from it again.
    m_nQueryIndex = static_cast<uint8_t>((item.GetMsgWp() >> 8) & 0xFF);
    const int subscribe = GetSubscribeId();
    if ((subscribe == kOwnerIsDestination || UObject::IsObjectExistent(subscribe)) &&
        m_nSubscribedOut != item.GetMsgOut())
    {
        // The old subscription goes before the new one, so m_nSubscribedOut names the one message
        // the destructor must release.
        if (m_nSubscribedOut != 0)
            UnSubscribeMessage(m_nSubscribedOut);
        SubscribeMessage(item.GetMsgOut());
        m_nSubscribedOut = item.GetMsgOut();
    }
}

void USelectableTouchPadButton::RefreshSelected()
{
    const int owner = GetParamId();
    const short wParam = static_cast<short>((m_nQueryIndex << 8) + 9);
    const long long value =
        UObject::IsObjectExistent(owner) ? SendSyncMessage(owner, GetInMsg(), wParam, 0) : 0;
    // An owner that does not exist counts as value 0.
    if (value == m_nSelectValue)
    {
        SetSelected(true);
        RequestToParent(REQ_SELECTED, 0, static_cast<long long>(reinterpret_cast<intptr_t>(this)));
    }
    else
    {
        SetSelected(false);
    }
}

void USelectableTouchPadButton::OnUpdateCurrentData(UMessage*)
{
    RefreshSelected();
}

void USelectableTouchPadButton::SetSelectValue(int value)
{
    m_nSelectValue = value;
    RefreshSelected();
    SetParamStr(value);
    SetCaption(GetParamStr() != nullptr ? GetParamStr() : "");
}

void USelectableTouchPadButton::OnSelected()
{
    touchpadui::Post(*this, GetFuncId(), UA_SET_VALUE, m_nSelectValue);
}

void USelectableTouchPadButton::MouseLBUp(UMessage* msg)
{
    // Tested before the base class handles the release; without a press nothing is posted.
    if (IsMouseLBPressed())
        OnSelected();
    UFuncTouchPadButton::MouseLBUp(msg);
}
