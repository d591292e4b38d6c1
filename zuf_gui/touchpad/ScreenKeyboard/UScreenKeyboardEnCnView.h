#pragma once

#include "UScreenKeyboardView.h"
#include "ZufGuiExport.h"

class UImeBase;
class UImeEditText;
class UScreenKeyBoardLayout;
class UScreenKeyboardKey;

// The base of the keyboard views with an input-method engine of their own
// (English word suggestion, Chinese PinYin and WuBi), both on the US tables:
// the engine takes the keys, shows its pending input in the echo line and
// its candidates in a candidate line below it, which pages with two page
// keys and picks a candidate by touch; finished text goes to the focused
// widget. A text-box key switches the two lines off; keys then go to the
// key input queue as if typed on the hardware keyboard, where the
// input-method manager takes them. Whether a view's lines are in use is
// kept per view kind for the process, across keyboards.
class ZUF_GUI_EXPORT UScreenKeyboardEnCnView : public UScreenKeyboardView
{
public:
    enum : int
    {
        ID_IME_MANAGER = 0x1001003,
        // To the input-method manager: its input method, and end its input.
        MSG_GET_IME_METHOD = 0x100001C,
        MSG_END_INPUT = 0x1000008,
        // From the candidate line: the candidate touched (lParam low word:
        // its index on the line); the echo line's text asked.
        REQ_CANDIDATE_TOUCHED = 0x1002038,
        REQ_INPUT_TEXT = 0x100203A,
        // A candidate chosen reaches the engine as this plus its index.
        CANDIDATE_KEY_BASE = 1024,
    };

    ~UScreenKeyboardEnCnView() override;

    void HandleChildRequest(UChildMessage* request) override;
    void ClearInput() override;
    // Word suggestion of the engine; the English engine's candidate line
    // and page keys show only with it.
    void SetIntelligent(bool intelligent) override;
    // A mask character makes the engine's input a password's.
    void SetFillChar(char c) override;
    // Nothing here: each view feeds its engine.
    void InputKey(unsigned code) override;
    long long OnClearAll() override;
    // Sends the engine's result to the focused widget and ends the engine's
    // input.
    virtual void CommitImeResult();

    UImeBase* GetImeBase() const { return m_pImeBase; }
    UImeEditText* GetImeEditText() const { return m_pImeEditText; }
    UScreenKeyboardKey* GetPrevPageKey() const { return m_pPrevPage; }
    UScreenKeyboardKey* GetNextPageKey() const { return m_pNextPage; }
    UScreenKeyboardKey* GetTextBoxKey() const { return m_pTextBoxKey; }
    int GetImeMethod() const { return m_nImeMethod; }

protected:
    UScreenKeyboardEnCnView(UObject* parent, UScreenKeyBoardLayout* layout);

    // The candidate line under the echo line, the page keys and the
    // (hidden) text-box key.
    void CreateImeControls();
    // The character keys of the US tables, then the controls above.
    void CreateImeKeys();
    // The engine's verdict on the key: 0 not taken, 1 taken, 2 result ready.
    int PassToIme(unsigned code);
    void EnableClearAll(bool enable);
    // With input pending, each page key is enabled where there is a page on
    // its side; without, both are disabled.
    void UpdatePageKeys(bool inputPending);
    // Ends the old engine's input and deletes it; the view owns the new one
    // (null for none).
    void ReplaceImeBase(UImeBase* ime);
    // A key press in either view with its text-box flag; with the flag on,
    // endInputFirst ends the manager's own input before the key.
    void PressKey(UGraphObject* key, bool& textBoxOn, bool endInputFirst);
    // The candidate line emptied, both lines on or off with the flag, the
    // engine's input ended and the text-box key's look; then the clear-all
    // key.
    void RefreshInputBox(bool textBoxOn);
    // After a key: the clear-all and page keys by whether input is pending.
    void UpdateKeysAfterInput();
    // Keys that reach the focused widget as their own codes.
    static bool IsControlKey(unsigned code);
    static bool IsLetterOrDigit(unsigned code);

    UImeEditText* m_pImeEditText = nullptr;
    UScreenKeyboardKey* m_pPrevPage = nullptr;
    UScreenKeyboardKey* m_pNextPage = nullptr;
    UScreenKeyboardKey* m_pTextBoxKey = nullptr;
    int m_nImeMethod = 0;
    UImeBase* m_pImeBase = nullptr; // owned
};
