/*
 * Routes each key between the active engine and the focus manager, and swaps engines on request.
 * HandleSyncMessage is the way in: it passes MSG_KEY to OnCharacterKey, which acts on the engine's
 * verdict, and it reads or sets the state flags itself. SwitchIme and TurnToIme get a new engine
 * from the language state, which a derived class has to create, and put it in place through
 * InstallIme. Without an engine, keys go straight to the focus manager.
 */
#include "UAbstractImeManager.h"

#include "RudevUrudev.h"
#include "UException.h"
#include "UFuncToolButtonSpec.h"
#include "UImeBarCtrl.h"
#include "UImeBase.h"
#include "UImeMethod.h"
#include "ULanguageState.h"
#include "UMail.h"
#include "UMessage.h"
#include "UTopmostLayer.h"

#include <cstdint>

namespace
{
long long AddressOf(const void* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}
} // namespace

// The flag records whether the layer was null when the bar control was made; a layer may appear
// later, and the destructor could then no longer tell.
UAbstractImeManager::UAbstractImeManager(UObject* parent, int id)
    : UObject(parent, id), m_pImeBarCtrl(new UImeBarCtrl(RudevUrudev::GetTopmostLayer())),
      m_bOwnsImeBarCtrl(RudevUrudev::GetTopmostLayer() == nullptr)
{
    SubscribeMessage(MSG_POWER_OFF);
    SubscribeMessage(MSG_LEARNING);
    SubscribeMessage(MSG_IME_BAR_WANTED);
}

UAbstractImeManager::~UAbstractImeManager()
{
    UnSubscribeMessage(MSG_LEARNING);
    UnSubscribeMessage(MSG_IME_BAR_WANTED);
    ReleaseImeResource();
    // Only the pointer is cleared: derived destructors run before this one, and UImeManager has
    // already deleted the state in its own.
    m_pLanguageState = nullptr;
    // Made before there was a topmost layer, the bar control has no owner
    // but this manager; left behind it would keep its id taken.
    if (m_bOwnsImeBarCtrl)
        delete m_pImeBarCtrl;
    m_pImeBarCtrl = nullptr;
}

// Takes ownership. The old engine is deleted first, so the argument must not be the engine already
// installed, and anything needed from the old one, such as its method, has to be read before the
// call.
void UAbstractImeManager::InstallIme(UImeBase* ime)
{
    delete m_pCurIme;
    m_pCurIme = ime;
}

void UAbstractImeManager::ReleaseImeResource()
{
    delete m_pCurIme;
    m_pCurIme = nullptr;
}

// The sender gets 0 whatever the focus manager answers, since the return value of the send is
// dropped.
void UAbstractImeManager::SendKeyToFocus(UMessage* msg)
{
    msg->Result = 0;
    SendSyncMessage(Id_FocusManager, msg->Message, msg->WParam, msg->LParam);
}

void UAbstractImeManager::OnCharacterKey(UMessage* msg)
{
    // A key with WParam 1 is first offered to subscribers, cut to its low 16 bits. A non-zero
    // answer ends its way here, with Result left as it came.
    if (msg->WParam == 1 && PublishMessage(MSG_SECOND_SOURCE_KEY, static_cast<short>(msg->LParam & 0xFFFF), 0) != 0)
        return;
    // Keys with WParam 1 bypass the engine even while input methods are enabled.
    if (!m_bImeEnabled || msg->WParam == 1)
    {
        SendKeyToFocus(msg);
        return;
    }
    // LParam packs two values: the modifiers in the high 32 bits and the key in the low 32. For
    // example 0x400000020 splits into modifiers 4 and key 32, which is Ctrl+Space.
    const auto modifiers = static_cast<uint32_t>(static_cast<uint64_t>(msg->LParam) >> 32);
    const auto key = static_cast<uint32_t>(static_cast<uint64_t>(msg->LParam) & 0xFFFFFFFFu);
    // Ctrl+Shift and Ctrl+Space switch the engine and go nowhere.
    if (modifiers == 5 || (modifiers == 4 && key == 32))
    {
        SwitchIme();
        // The shortcut counts as consumed even when SwitchIme finds no other engine to install.
        msg->Result = 1;
        return;
    }
    if (m_pCurIme == nullptr)
    {
        SendKeyToFocus(msg);
        return;
    }
    const int verdict = m_pCurIme->MsgKeyChar(msg);
    msg->Result = verdict;
    // The characters typed so far are already in the control, so they are erased before the text
    // is committed. With a count of 3, three keys of code 8 (backspace) go out, then one
    // MSG_COMMIT_TEXT. The count is cleared last; left standing, it would make the next commit
    // erase too much.
    if (verdict == UImeBase::RESULT_READY)
    {
        for (int i = 0; i < m_pCurIme->GetValidInputCnt(); ++i)
            SendSyncMessage(Id_FocusManager, MSG_KEY, 0, 8);
        SendSyncMessage(Id_FocusManager, MSG_COMMIT_TEXT, 0, AddressOf(m_pCurIme->GetResult()));
        m_pCurIme->ClearValidInputCnt();
    }
    else if (verdict == UImeBase::PASS_ON)
    {
        // The focus manager's answer goes back to the engine, whose count decides how many
        // characters a later commit erases. A verdict other than these two sends nothing, so the
        // key ends here.
        const long long taken = SendSyncMessage(Id_FocusManager, msg->Message, msg->WParam, msg->LParam);
        m_pCurIme->UpdateValidInputCnt(static_cast<int>(taken));
    }
}

void UAbstractImeManager::OnCmdExit(UMessage* msg)
{
    if (m_pImeBarCtrl != nullptr)
        m_pImeBarCtrl->SetCaretX(0);
    // The message is marked handled only when there was an engine to cancel; otherwise it stays
    // unhandled.
    if (m_pCurIme != nullptr)
    {
        m_pCurIme->OnESC();
        UMail::MessageBeHandled(msg);
    }
}

// Does nothing after CloseIme, because the next engine is chosen from the method of the current
// one. An item without an engine leaves the current engine and icon as they are.
void UAbstractImeManager::SwitchIme()
{
    if (m_pLanguageState == nullptr || m_pCurIme == nullptr)
        return;
    UImeItem next_ime_item = m_pLanguageState->GetNextIme(m_pCurIme->GetImeMethod(), m_bEnglishImeEffective);
    if (next_ime_item.m_pIme == nullptr)
        return;
    ZUF_ASSERT(!next_ime_item.mImeIconName.empty() && !next_ime_item.mImeTip.empty());
    InstallIme(next_ime_item.m_pIme);
    // The setting belongs to the manager and outlives engines, so it is applied again to each
    // engine installed here.
    m_pCurIme->SetIntelligent(m_bIntelligent);
    SwitchToIcon(next_ime_item.mImeIconName.c_str(), next_ime_item.mImeTip.c_str());
}

// Like SwitchIme, but the caller names the method. It still needs a current engine, although it
// does not ask for that engine's method.
void UAbstractImeManager::TurnToIme(int method)
{
    if (m_pLanguageState == nullptr || m_pCurIme == nullptr)
        return;
    UImeItem ime_item = m_pLanguageState->GetImeItem(method);
    if (ime_item.m_pIme == nullptr)
        return;
    ZUF_ASSERT(!ime_item.mImeIconName.empty() && !ime_item.mImeTip.empty());
    InstallIme(ime_item.m_pIme);
    m_pCurIme->SetIntelligent(m_bIntelligent);
    SwitchToIcon(ime_item.mImeIconName.c_str(), ime_item.mImeTip.c_str());
}

void UAbstractImeManager::SwitchToIcon(const char* icon, const char* tip)
{
    // A null icon becomes empty text because a std::string cannot be built from null; the tip is
    // carried as a bare pointer. The record lives on the stack, so its address is good only until
    // this method returns.
    IconRecord record{icon != nullptr ? icon : "", tip};
    PublishMessage(MSG_IME_ICON, 4, AddressOf(&record));
}

void UAbstractImeManager::AddImeToolButton(const char* icon, const char* tip)
{
    UFuncToolButtonSpec spec(IME_TOOL_BUTTON_ID, icon, tip, -1);
    SendSyncMessage(Id_SysToolBar, 0x1000036, 0, AddressOf(&spec));
}

void UAbstractImeManager::RemoveImeToolButton()
{
    SendSyncMessage(Id_SysToolBar, 0x1000038, 0, IME_TOOL_BUTTON_ID);
}

void UAbstractImeManager::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    switch (msg->Message)
    {
    case MSG_KEY: OnCharacterKey(msg); return;
    case MSG_EXIT:
    case MSG_IME_BAR_WANTED:
    case MSG_EXIT_OTHER: OnCmdExit(msg); return;
    case MSG_OPEN_IME: OpenIme(msg); return;
    case MSG_EN_EFFECTIVE: OnSetEnImeEffective(msg); return;
    case MSG_EN_INEFFECTIVE: OnSetEnImeIneffective(msg); return;
    case MSG_GET_IME_METHOD: msg->Result = m_pCurIme != nullptr ? m_pCurIme->GetImeMethod() : UImeMethod::IME_NONE; return;
    // WParam selects the direction: non-zero stores LParam as the flag, zero reads the flag into
    // Result.
    case MSG_LEARNING:
        if (msg->WParam != 0)
            m_bLearning = msg->LParam != 0;
        else
            msg->Result = m_bLearning ? 1 : 0;
        return;
    case MSG_GET_BACK_LEN:
        if (m_pCurIme != nullptr)
            msg->Result = m_pCurIme->GetBacksLen();
        return;
    case MSG_POWER_OFF: CloseIme(); return;
    case MSG_SET_INTELLIGENT:
        m_bIntelligent = msg->LParam != 0;
        if (m_pCurIme != nullptr)
            m_pCurIme->SetIntelligent(m_bIntelligent);
        SendSyncMessage(Id_ScreenKeyboardFactory, MSG_SET_INTELLIGENT, msg->WParam, msg->LParam);
        return;
    case MSG_SWITCH_IME:
        if (!m_bImeEnabled)
            return;
        // A non-zero WParam asks for the method in LParam; zero steps to the next one.
        if (msg->WParam != 0)
            TurnToIme(static_cast<int32_t>(msg->LParam));
        else
            SwitchIme();
        return;
    case MSG_FOCUS_IME_STATE: {
        m_bImeEnabled = msg->LParam != 0;
        const bool password = (msg->WParam & 0xFF) != 0;
        // A password field sends 0 to the on-screen keyboard, any other field 1. The manager's own
        // m_bIntelligent is not changed by this.
        SendSyncMessage(Id_ScreenKeyboardFactory, MSG_SET_INTELLIGENT, msg->WParam, password ? 0 : 1);
        if (m_pCurIme != nullptr)
            m_pCurIme->SetIsPassword(password);
        return;
    }
    case MSG_IME_STATE:
        m_bImeEnabled = msg->LParam != 0;
        SendSyncMessage(Id_ScreenKeyboardFactory, MSG_SET_INTELLIGENT, 0, msg->LParam != 0 ? 1 : 0);
        return;
    default:
        if (m_pCurIme != nullptr)
            m_pCurIme->HandleSyncMessage(msg);
        return;
    }
}
