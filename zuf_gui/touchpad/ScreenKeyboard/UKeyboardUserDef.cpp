/*
 * Keeps one keyboard view in step with the input language and method. Layouts come in through
 * RegKeyBoardLayout and must be there before the build that uses them; InitImeMethod then chooses
 * the method and CreateKeyboardView builds the view. Later switches, whether asked for here or
 * announced by message, end in the same rebuild. There is no view before the first build, so
 * settings are stored here and handed on to each new view.
 */
#include "UKeyboardUserDef.h"

#include "RudevUrudev.h"
#include "UException.h"
#include "UMessage.h"
#include "UScreenKeyBoardLayout.h"
#include "UScreenKeyboard.h"
#include "UScreenKeyboardFactory.h"
#include "UScreenKeyboardKey.h"
#include "UScreenKeyboardView.h"

#include <cstdint>

namespace
{
constexpr int kMethodPlain = 0;
} // namespace

UKeyboardUserDef::UKeyboardUserDef(UObject* parent, int id, short x, short y, short width, short height)
    : UWidget(parent, id, x, y, width, height),
      m_nLanguage(0),
      m_nImeMethod(0),
      m_pView(nullptr),
      m_bIsIntelligent(false),
      m_cFillChar(0),
      m_pCurLayout(nullptr)
{
    InitDefaultImeMap();
    m_nLanguage = RudevUrudev::GetLocalLanguage();
    Registered();
    UScreenKeyboardFactory::InitKeyboardUserDef(this);
}

UKeyboardUserDef::~UKeyboardUserDef()
{
    // Unregistering comes first, so that the factory no longer lists this keyboard while its view
    // and layouts are being deleted.
    UnRegistered();
    DeleteView();
    // Accepted layouts belong to this object. The view was built from them, so it has to go before
    // they do.
    for (auto& entry : m_Layouts)
        delete entry.second;
    m_Layouts.clear();
}

void UKeyboardUserDef::SetIntelligent(bool intelligent)
{
    m_bIsIntelligent = intelligent;
    if (m_pView != nullptr)
        m_pView->SetIntelligent(intelligent);
}

void UKeyboardUserDef::SetFillChar(char c)
{
    m_cFillChar = c;
    if (m_pView != nullptr)
        m_pView->SetFillChar(c);
}

void UKeyboardUserDef::ResetInputText(const char* text, int caret)
{
    if (m_pView != nullptr)
        m_pView->SetInputText(text, caret);
}

void UKeyboardUserDef::SetEnableKeyboard(unsigned long code, bool enable)
{
    if (m_pView == nullptr || m_pView->GetKeyboard() == nullptr)
        return;
    m_pView->GetKeyboard()->GetKey(code)->SetEnable(enable);
}

void UKeyboardUserDef::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    switch (msg->Message)
    {
    case UScreenKeyboardFactory::PUB_IME_SWITCHED: OnImeSwitched(); break;
    case UScreenKeyboardFactory::MSG_IME_SETTINGS:
        m_bIsIntelligent = msg->LParam != 0;
        // Only the low byte of WParam is the fill character: 0x2A gives '*'.
        m_cFillChar = static_cast<char>(msg->WParam & 0xFF);
        if (m_pView != nullptr)
        {
            m_pView->SetIntelligent(m_bIsIntelligent);
            m_pView->SetFillChar(m_cFillChar);
        }
        break;
    case UScreenKeyboardFactory::MSG_SWITCH_IME: break;
    case UScreenKeyboardFactory::MSG_WIDGET_TEXT_CHANGED:
        if (m_pView != nullptr)
            OnWidgetTextChanged(reinterpret_cast<UWidget*>(static_cast<intptr_t>(msg->LParam)));
        break;
    default: UWidget::HandleSyncMessage(msg); break;
    }
}

void UKeyboardUserDef::InitKeyBoardLayout()
{
}

void UKeyboardUserDef::CreateKeyboardView()
{
    // Hidden during the exchange, so that the keyboard is not shown without a view.
    Hide();
    DeleteView();
    m_pCurLayout = UScreenKeyboardFactory::LayoutFor(m_Layouts, m_nImeMethod);
    // find leaves the map unchanged. The index operator would insert a null layout, and
    // RegKeyBoardLayout would then refuse the real one.
    const auto plain = m_Layouts.find(kMethodPlain);
    m_pView = UScreenKeyboardFactory::CreateView(m_nImeMethod, m_bIsIntelligent, this, m_pCurLayout,
                                                 plain != m_Layouts.end() ? plain->second : nullptr);
    if (m_pView != nullptr)
    {
        m_pView->SetIntelligent(m_bIsIntelligent);
        m_pView->SetFillChar(m_cFillChar);
        // No panel here: the view covers this keyboard from its corner.
        m_pView->SetPosi(0, 0);
    }
    Show();
}

void UKeyboardUserDef::InitDefaultImeMap()
{
    m_LanguageMap = UScreenKeyboardFactory::DefaultImeMap();
}

void UKeyboardUserDef::InitImeMethod()
{
    DeleteView();
    // Languages 19 to 22 have a fixed method in the map, while 1 to 18 ask the IME manager for the
    // current one: 20 reads the map, 18 sends the message.
    if (m_nLanguage >= 19 && m_nLanguage <= 22)
        m_nImeMethod = m_LanguageMap[m_nLanguage];
    else if (m_nLanguage >= 1 && m_nLanguage <= 18)
        m_nImeMethod = static_cast<int>(SendSyncMessage(UScreenKeyboardFactory::ID_IME_MANAGER,
                                                        UScreenKeyboardFactory::MSG_GET_IME_METHOD, 0, 0));
    else
        UException::Assert("false", "", __FILE__, __LINE__);
    CreateKeyboardView();
    UScreenKeyboardFactory::InitKeyboardUserDef(this);
}

void UKeyboardUserDef::SwitchImeMethod()
{
    int target = 0;
    switch (UScreenKeyboardFactory::PlanImeSwitch(m_nLanguage, m_nImeMethod, target, __FILE__, __LINE__))
    {
    case UScreenKeyboardFactory::SWITCH_STEP:
        // Only asks for the step. m_nImeMethod stays as it is until OnImeSwitched learns the new
        // method from the manager.
        PostMessage(UScreenKeyboardFactory::ID_IME_MANAGER, UScreenKeyboardFactory::MSG_SWITCH_IME, 0, 0);
        break;
    case UScreenKeyboardFactory::SWITCH_TO:
        // Set before the manager is told, so that a switch notice for this same method stops at
        // the comparison in OnImeSwitched and does not rebuild the view again.
        m_nImeMethod = target;
        SendSyncMessage(UScreenKeyboardFactory::ID_IME_MANAGER, UScreenKeyboardFactory::MSG_SWITCH_IME, 1, target);
        CreateKeyboardView();
        break;
    case UScreenKeyboardFactory::SWITCH_NONE: break;
    }
}

void UKeyboardUserDef::OnImeSwitched()
{
    // Notices count only for languages 2 to 21 and once a view exists; before that, InitImeMethod
    // picks the method itself.
    if (m_pView == nullptr || m_nLanguage < 2 || m_nLanguage > 21)
        return;
    const int method = static_cast<int>(SendSyncMessage(UScreenKeyboardFactory::ID_IME_MANAGER,
                                                        UScreenKeyboardFactory::MSG_GET_IME_METHOD, 0, 0));
    if (method == m_nImeMethod)
        return;
    m_nImeMethod = method;
    CreateKeyboardView();
}

void UKeyboardUserDef::OnWidgetTextChanged(UWidget* edit)
{
    if (m_pView == nullptr)
        return;
    if (edit == nullptr)
    {
        // No edit widget means no text, so what the view showed for the previous one is cleared.
        m_pView->SetInputText(nullptr, 0);
        return;
    }
    m_pView->SetInputText(edit->GetInputText(), edit->GetCaretPosi());
}

void UKeyboardUserDef::RegKeyBoardLayout(int method, UScreenKeyBoardLayout* layout)
{
    // A second layout for a method is refused and stays its sender's.
    if (layout == nullptr || m_Layouts.count(method) != 0)
        return;
    m_Layouts[method] = layout;
}

void UKeyboardUserDef::Registered()
{
    UScreenKeyboardFactory::RegisteredKeyboard(this);
}

void UKeyboardUserDef::UnRegistered()
{
    UScreenKeyboardFactory::UnRegisteredKeyboard(this);
}

void UKeyboardUserDef::DeleteView()
{
    UScreenKeyboardView::Dispose(m_pView);
    // The setters test this pointer, so it must not outlive the view. InitImeMethod also reaches
    // this method twice in a row, the second time with null.
    m_pView = nullptr;
}
