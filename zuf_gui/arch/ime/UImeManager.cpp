/*
 * Builds the language state and first engine for a language id, and replaces the engine when
 * English input becomes effective or ineffective. OpenIme tears down the previous language before
 * it creates the next, and CloseIme drops just the engine and the button. The engine is owned
 * through the base class, while the language state is deleted here.
 */
#include "UImeManager.h"

#include "UChineseImeState.h"
#include "UEnglishImeState.h"
#include "UEuropeanImeState.h"
#include "UException.h"
#include "UImeBase.h"
#include "UMessage.h"
#include "URussianImeState.h"

namespace
{
constexpr int kEnglish = 1;
constexpr int kRussian = 7;
constexpr int kChinese = 13;
constexpr int kThai = 22;

// The state a language opens with; none for Greek, Lithuanian, Dutch and
// unknown ids.
ULanguageState* StateOf(int language)
{
    if (language == kEnglish || language == kThai)
        return new UEnglishImeState;
    if (language == kRussian)
        return new URussianImeState(language);
    if (language == kChinese)
        return new UChineseImeState;
    // Russian (7) and Chinese (13) lie inside this range, so their tests have to come first.
    if (language >= 2 && language <= 18)
        return new UEuropeanImeState(language);
    return nullptr;
}
} // namespace

UImeManager::UImeManager(UObject* parent) : UAbstractImeManager(parent, Id_ImeManager) {}

UImeManager::~UImeManager()
{
    // The engine is still alive at this point; the base destructor deletes it afterwards.
    delete m_pLanguageState;
    m_pLanguageState = nullptr;
}

void UImeManager::InstallEnglishItem(bool effective)
{
    if (m_pLanguageState == nullptr || m_pCurIme == nullptr)
        return;
    // The method is read before InstallIme deletes the engine that supplies it.
    const int method = m_pCurIme->GetImeMethod();
    UImeItem item = effective ? m_pLanguageState->GetImeOnEffectiveEnglishIme(method)
                              : m_pLanguageState->GetImeOnInEffectiveEnglishIme(method);
    if (item.m_pIme == nullptr)
        return;
    InstallIme(item.m_pIme);
    SwitchToIcon(item.mImeIconName.c_str(), item.mImeTip.c_str());
}

void UImeManager::OnSetEnImeEffective(UMessage* /*msg*/)
{
    InstallEnglishItem(true);
}

void UImeManager::OnSetEnImeIneffective(UMessage* /*msg*/)
{
    InstallEnglishItem(false);
}

void UImeManager::CloseIme()
{
    RemoveImeToolButton();
    ReleaseImeResource();
}

void UImeManager::OpenIme(UMessage* msg)
{
    if (m_pLanguageState != nullptr)
    {
        // Goes before the state is deleted, so button and engine are gone first. On a first
        // opening there is no state and the whole step is skipped.
        CloseIme();
        delete m_pLanguageState;
        m_pLanguageState = nullptr;
    }
    const int language = static_cast<int>(msg->LParam);
    m_pLanguageState = StateOf(language);
    // An id without a state leaves the manager with no engine either: keys then reach the focus
    // manager directly.
    if (m_pLanguageState == nullptr)
        return;
    UImeItem ime_item = m_pLanguageState->GetInitImeItem();
    ZUF_ASSERT(ime_item.m_pIme);
    InstallIme(ime_item.m_pIme);
    if (m_bShowImeToolButton && language != kEnglish && language != kThai)
        AddImeToolButton(ime_item.mImeIconName.c_str(), ime_item.mImeTip.c_str());
}
