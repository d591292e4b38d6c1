#pragma once

#include "UGUIConsole.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <string>

class UConsoleHistory;
class UEditBox;
class UEditText;
class ULabel;
class UButton;

// An on-screen text console: a prompt line with "Clear" and "Exit" buttons,
// an input line and a read-only result box of at most 80 lines. It keeps
// the last 20 entered lines, browsed with the up and down keys, and moves
// above the on-screen keyboard while that is shown.
class ZUF_GUI_EXPORT UVirtualConsole : public UGUIConsole
{
public:
    static constexpr int ID_EXIT = -1;
    static constexpr int ID_CLEAR = -2;
    static constexpr long long KEY_UP = 144;
    static constexpr long long KEY_DOWN = 145;
    static constexpr int MSG_KEYBOARD_SHOWN = 0x10000B0;
    static constexpr int MSG_KEYBOARD_HIDDEN = 0x10000B1;
    static constexpr int kResultLines = 80;

    UVirtualConsole(int id, short x, short y, short width, short height);
    ~UVirtualConsole() override;

    // The up and down keys browse the history; the rest goes to the line
    // console.
    bool FilterMessage(UMessage* msg) override;
    // "Exit" cancels the line, "Clear" empties the result box.
    void HandleChildMessage(UChildMessage* mail) override;
    // The on-screen keyboard's notices.
    void HandleSyncMessage(UMessage* msg) override;

    ULabel* GetPromptCtrl() const { return mPromptCtrl; }
    UEditText* GetInputCtrl() const { return mInputCtrl; }
    UEditBox* GetResultCtrl() const { return mResultCtrl; }
    const UConsoleHistory* GetHistory() const { return mCommandHistory; }
    int32_t GetBrowsePosition() const { return mBrowsePos; }

protected:
    // Echoes the input line into the result box and keeps it in the
    // history.
    const char* DoGetInput() override;
    void DoPrompt(const char* prompt) override;
    // Every piece between line feeds becomes a line of the result box, the
    // piece after the last one too (empty when the text ends with one). A
    // full box drops its oldest lines.
    void DoUpdate(const char* text) override;

private:
    void BrowseUp();
    void BrowseDown();
    void AppendResultLine(const char* line);
    void ShowInInput(const char* text);
    void OnKeyboardShown(int keyboardHeight);
    void OnKeyboardHidden();

    ULabel* mPromptCtrl = nullptr;
    UEditText* mInputCtrl = nullptr;
    UEditBox* mResultCtrl = nullptr;
    UConsoleHistory* mCommandHistory = nullptr;
    int32_t mBrowsePos = 0;
    // The vertical position from before the on-screen keyboard moved the
    // console, while it is moved.
    bool mKeyboardMoved = false;
    short mSavedY = 0;
    // The text DoGetInput answered, kept apart from the input line, which
    // the next update empties.
    std::string mInput;
};
