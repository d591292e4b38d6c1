#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

class UKeyboardEditText;
class UScreenKeyBoardLayout;
class UScreenKeyboard;
class UScreenKeyboardCtrl;
class UScreenKeyboardKey;

// The base of every on-screen keyboard view: one widget on the touch screen
// with the keys of one language, an echo line of what was typed and the
// modifier keys' logic. A key press becomes a key message for the widget
// with the input focus, sent to the focus manager as a hardware keyboard's
// would be: ASCII and function keys as key characters, other characters as
// input strings of their UTF-8 bytes.
//
// Caps Lock is a lasting toggle mirrored to the Caps Lock holder; Shift and
// AltGr latch for one character. A language view makes its character table
// in its constructor and then runs UpdateKeyboardState, CreateKeys,
// RefreshKeyCaptions and SetImeIcon, in this order.
//
// While the view is inside one of its own sends (IsSending) it must not be
// destroyed: whoever would delete it then only hides it. Main task only.
class ZUF_GUI_EXPORT UScreenKeyboardView : public UWidget
{
public:
    enum : int
    {
        ID_FOCUS_MANAGER = 0x1001008,
        ID_KEYBOARD_FACTORY = 0x1001050,
        ID_CAPS_HOLDER = 0x1000004,
        // To the focus manager: a key (lParam: its code; wParam: for clear
        // all the bytes to clear) and an input string (lParam: its address).
        MSG_KEY_CHAR = 0x1000003,
        MSG_INPUT_STRING = 0x100101E,
        // Posted to the factory.
        MSG_EXIT_KEYBOARD = 0x1001190,
        MSG_SWITCH_IME = 0x1001021,
        // To the Caps Lock holder: wParam 9 asks the state, 4 sets it (lParam).
        MSG_CAPS_LOCK = 0x1001080,
        // Published: the touch-pad OK of the exit-dialog key.
        PUB_TOUCHPAD_OK = 0x1000061,
        // Subscribed: Caps Lock changed (wParam 1 on) and input ended.
        PUB_CAPS_LOCK_CHANGED = 0x1000020,
        PUB_INPUT_ENDED = 0x10000DE,
        // A child button was clicked.
        MAIL_BUTTON_CLICKED = 0x1002004,
    };
    static constexpr unsigned long CLEAR_ALL_KEY = 152;

    UScreenKeyboardView(UObject* parent, UScreenKeyBoardLayout* layout);
    ~UScreenKeyboardView() override;
    UScreenKeyboardView(const UScreenKeyboardView&) = delete;
    UScreenKeyboardView& operator=(const UScreenKeyboardView&) = delete;

    void HandleSyncMessage(UMessage* msg) override;
    void HandleChildMessage(UChildMessage* mail) override;
    // True while the view is inside one of its own sends.
    bool IsSending() const { return m_nSendDepth > 0; }
    // Deletes the view, or, while it is inside its own send, lets it go once
    // control is back in the message loop. Null does nothing.
    static void Dispose(UScreenKeyboardView* view);

    // --- the view's operations, in this order ---------------------------------------------
    virtual void ClearInput();
    // The echo line's text and caret; clear all is enabled with a text.
    virtual void SetInputText(const char* text, int caret);
    // Word suggestion: nothing here.
    virtual void SetIntelligent(bool intelligent);
    // The echo line's mask character; 0 shows the text plainly.
    virtual void SetFillChar(char c);
    // The language view places its keys and makes its extras.
    virtual void CreateKeys() = 0;
    // The language view's icon on the input-method key.
    virtual void SetImeIcon() = 0;
    // A function key's own code, else the character table's value.
    virtual unsigned GetKeyValue(UScreenKeyboardKey* key);
    // Ignores anything that is no keyboard key.
    virtual void OnKeyPressed(UGraphObject* key);
    // Each character key shows the text of its current value.
    virtual void RefreshKeyCaptions();
    // The echo line takes the code, unless it is disabled.
    virtual void InputKey(unsigned code);
    virtual void UpdateClearAllKey();
    // Empties the echo line and sends clear all; the focus manager's answer.
    virtual long long OnClearAll();

    // --- for the language views -----------------------------------------------------------
    UScreenKeyboard* GetKeyboard() const { return m_pKeyboard; }
    UScreenKeyboardCtrl* GetKeyboardCtrl() const { return m_pKeyboardCtrl; }
    UKeyboardEditText* GetInputStringText() const { return m_pInputStringText; }
    UScreenKeyBoardLayout* GetLayout() const { return m_pLayout; }
    const std::vector<UScreenKeyboardKey*>& GetCharKeys() const { return m_CharKeys; }
    bool IsFunctionKey(unsigned long code) const;
    UScreenKeyboardKey* CreateIconKey(unsigned long code, const char* iconName);
    void SetImeKeyIcon(const char* iconName);
    // Places the layout's key records; a record with key 0 takes the next
    // entry of the table, and records beyond the table's end place nothing.
    void PlaceKeys(const uint32_t* normal, int count);
    void UpdateKeyboardState();
    bool IsShiftSelected() const;
    bool IsAltGrSelected() const;
    void ReleaseShift();
    void ReleaseAltGr();
    // Hands the key's click to its parent, as a press of it would.
    void ClickKey(UScreenKeyboardKey* key);
    // 0x1000003 with the code; the focus manager's answer.
    long long SendKeyCode(unsigned code);
    // 0x100101E with the value's bytes; the focus manager's answer.
    long long SendKeyString(unsigned code);
    // Echoes the value and sends it as a string or a code.
    long long SendKey(unsigned code);
    // 0x100101E with a whole text (an input-method engine's result); the
    // focus manager's answer.
    long long SendText(const char* text);

protected:
    // The character table; the language view's constructor sets it, and the
    // view deletes it.
    void SetKeyboardCtrl(UScreenKeyboardCtrl* ctrl);
    // The end of a language view's constructor: its character table, then
    // UpdateKeyboardState, CreateKeys, RefreshKeyCaptions and SetImeIcon.
    void InitKeyboard(UScreenKeyboardCtrl* ctrl);

    UScreenKeyboard* m_pKeyboard;
    UScreenKeyboardCtrl* m_pKeyboardCtrl;
    UKeyboardEditText* m_pInputStringText;
    UScreenKeyboardKey* m_pLock;
    UScreenKeyboardKey* m_pAltGr;
    UScreenKeyboardKey* m_pLeftShift;
    UScreenKeyboardKey* m_pRightShift;
    UScreenKeyboardKey* m_pClearAll;
    UScreenKeyboardKey* m_pExit;
    UScreenKeyboardKey* m_pIME;
    UScreenKeyboardKey* m_pExitDialog;

private:
    // Raises the send depth for its scope.
    class SendScope;

    void CreateFunctionKeys();
    void OnCapsLockChanged(bool on);
    void OnChildClicked(int childId);
    long long SendToFocus(int message, short wParam, long long lParam);

    UScreenKeyBoardLayout* m_pLayout;
    std::vector<UScreenKeyboardKey*> m_CharKeys;
    std::vector<unsigned long> m_FunctionKeys;
    int m_nSendDepth;
};
