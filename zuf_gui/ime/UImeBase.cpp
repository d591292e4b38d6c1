/*
 * Gives the input-method engines their common half: message dispatch, the exit subscription and
 * calls to the bar by id. CreateImeBar subscribes and publishes a request for a bar; ReleaseImeBar
 * and the destructor destroy the bar and unsubscribe. Keys go to the derived engine's MsgKeyChar,
 * whose verdict becomes the message result.
 */
#include "UImeBase.h"

#include "UMail.h"
#include "UMessage.h"
#include "UString.h"
#include "UStringArray.h"

UImeBase::UImeBase() : UObject(nullptr, -1) {}

UImeBase::~UImeBase()
{
    SendToBar(MSG_DESTROY_BAR, 0);
    SubScribeExitMsg(false);
}

long long UImeBase::SendToBar(int message, long long lParam, short wParam)
{
    return SendSyncMessage(m_nImeBarId, message, wParam, lParam);
}

bool UImeBase::QueryCapsLock()
{
    return SendSyncMessage(Id_KeyStateOwner, MSG_QUERY_KEY_STATE, 9, 0) != 0;
}

bool UImeBase::OnESC()
{
    m_nValidInputCnt = 0;
    return false;
}

void UImeBase::GetFrameInfo(std::map<int, int>& /*frames*/, short& /*currentFrame*/, int& /*loaded*/) {}

void UImeBase::UpdateValidInputCnt(int change)
{
    if (change == 0)
        return;
    m_nValidInputCnt += change;
    // With the base OnESC, a count of 2 changed by -3 ends at 0, not at -1.
    if (m_nValidInputCnt <= 0)
        OnESC();
}

bool UImeBase::CreateImeBar()
{
    SubScribeExitMsg(true);
    PublishMessage(MSG_IME_BAR_WANTED, 0, 0);
    return true;
}

bool UImeBase::ReleaseImeBar()
{
    const long long destroyed = SendToBar(MSG_DESTROY_BAR, 0);
    SubScribeExitMsg(false);
    // A reply other than 1 is reported as false, yet the exit message is dropped either way.
    return destroyed == 1;
}

void UImeBase::SubScribeExitMsg(bool on)
{
    // Repeated calls do nothing, so the destructor may unsubscribe again after ReleaseImeBar.
    if (on == m_bExitSubscribed)
        return;
    if (on)
        SubscribeMessage(MSG_EXIT);
    else
        UnSubscribeMessage(MSG_EXIT);
    m_bExitSubscribed = on;
}

void UImeBase::OnCapsLock(UMessage* msg)
{
    m_bCapsLock = msg->WParam == 1;
}

void UImeBase::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    switch (msg->Message)
    {
    case MSG_EXIT:
        if (OnESC())
            UMail::MessageBeHandled(msg);
        return;
    case MSG_CAPS_LOCK: OnCapsLock(msg); return;
    case MSG_KEY: msg->Result = MsgKeyChar(msg); return;
    default: UObject::HandleSyncMessage(msg); return;
    }
}

UStringArray UImeBase::ToStringArray(const std::vector<std::string>& words)
{
    UStringArray out;
    for (const std::string& word : words)
        out.insert(UString(word.c_str()));
    return out;
}
