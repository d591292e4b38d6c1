#pragma once

#include "UObject.h"
#include "ZufGuiExport.h"

#include <string>

class UImeBarCtrl;
class UImeBase;
class ULanguageState;

// Sits between the keyboard and the focused control: every key goes to the
// active engine, whose verdict passes it on to the focus manager
// (0x1001008), swallows it, or replaces the characters typed since the
// composition began by the composed text. It owns the engine and the
// language state, makes the IME bar control, and answers the edit
// controls', the on-screen keyboard's and the dictionaries' questions.
class ZUF_GUI_EXPORT UAbstractImeManager : public UObject
{
public:
    enum : int
    {
        Id_ImeManager = 0x1001003,
        Id_FocusManager = 0x1001008,
        Id_ScreenKeyboardFactory = 0x1001050,
        Id_SysToolBar = 0x1001017,
        MSG_KEY = 0x1000003,
        MSG_EXIT = 0x1000008,
        MSG_IME_BAR_WANTED = 0x10000DE,
        MSG_EXIT_OTHER = 0x1001035,
        MSG_OPEN_IME = 0x1000019,
        MSG_EN_EFFECTIVE = 0x100001A,
        MSG_EN_INEFFECTIVE = 0x100001B,
        MSG_GET_IME_METHOD = 0x100001C,
        MSG_LEARNING = 0x100001D,
        MSG_GET_BACK_LEN = 0x100001E,
        MSG_POWER_OFF = 0x100004F,
        MSG_SET_INTELLIGENT = 0x10000D5,
        MSG_SWITCH_IME = 0x1001021,
        MSG_FOCUS_IME_STATE = 0x100106E,
        MSG_IME_STATE = 0x100108B,
        MSG_SECOND_SOURCE_KEY = 0x10000D2,
        MSG_COMMIT_TEXT = 0x100101E,
        MSG_IME_ICON = 0x100000C,
        IME_TOOL_BUTTON_ID = 0x800F,
    };

    // What 0x100000C carries.
    struct IconRecord
    {
        std::string icon;
        const char* tip;
    };

    UAbstractImeManager(UObject* parent, int id);
    ~UAbstractImeManager() override;

    UAbstractImeManager(const UAbstractImeManager&) = delete;
    UAbstractImeManager& operator=(const UAbstractImeManager&) = delete;

    void HandleSyncMessage(UMessage* msg) override;

    virtual void OnSetEnImeEffective(UMessage* msg) = 0;
    virtual void OnSetEnImeIneffective(UMessage* msg) = 0;
    virtual void CloseIme() = 0;
    virtual void OpenIme(UMessage* msg) = 0;
    virtual void SwitchIme();
    virtual void TurnToIme(int method);
    virtual void RemoveImeToolButton();
    virtual void AddImeToolButton(const char* icon, const char* tip);

    void EnglishImeEffective(bool on) { m_bEnglishImeEffective = on; }
    bool EnglishImeEffective() const { return m_bEnglishImeEffective; }
    // Destroys the engine.
    void ReleaseImeResource();
    // Publishes the tool button's new icon and tip.
    void SwitchToIcon(const char* icon, const char* tip);

    UImeBase* GetCurIme() const { return m_pCurIme; }
    ULanguageState* GetLanguageState() const { return m_pLanguageState; }
    UImeBarCtrl* GetImeBarCtrl() const { return m_pImeBarCtrl; }
    bool IsImeEnabled() const { return m_bImeEnabled; }
    bool IsLearning() const { return m_bLearning; }
    bool IsIntelligent() const { return m_bIntelligent; }

protected:
    // Destroys the old engine and installs the new one (may be null).
    void InstallIme(UImeBase* ime);

    bool m_bEnglishImeEffective = false;
    UImeBase* m_pCurIme = nullptr;
    ULanguageState* m_pLanguageState = nullptr;
    bool m_bImeEnabled = true;
    bool m_bLearning = true;
    // Edit fields set it when they take the focus.
    bool m_bIntelligent = false;
    UImeBarCtrl* m_pImeBarCtrl;
    // Without a topmost layer to own it, the manager deletes the bar control.
    bool m_bOwnsImeBarCtrl;

private:
    void OnCharacterKey(UMessage* msg);
    void OnCmdExit(UMessage* msg);
    void SendKeyToFocus(UMessage* msg);
};
