#pragma once

#include "UBaseDialog.h"
#include "ZufGuiExport.h"

// The line console of the GUI: a modal dialog through which a command
// interpreter reads one line at a time and writes its answers. It fixes the
// reading protocol and the keys that end a line; how the prompt, the input
// and the output look is the derived class's.
class ZUF_GUI_EXPORT UGUIConsole : public UBaseDialog
{
public:
    static constexpr int MSG_KEY = 0x1000003;
    static constexpr long long KEY_ENTER = 13;
    static constexpr long long KEY_CANCEL = 122;
    static constexpr long long MODIFIER_CANCEL = 4;

    // A dialog under the system layer with a title, made with the dialog
    // control factory.
    UGUIConsole(int id, short x, short y, short width, short height);
    ~UGUIConsole() override;

    // Shows the prompt and runs the dialog's modal loop. The typed line
    // when the loop ended with OK (valid until the next read), else null:
    // the input is not asked for then.
    const char* ReadLine(const char* prompt);
    void WriteLine(const char* text);

    // Enter, with any modifier, ends the line with OK; key 122 with
    // modifier 4 cancels. Everything else goes to the base dialog.
    bool FilterMessage(UMessage* msg) override;

    // The key code and the modifier word of a key message.
    static long long KeyCode(const UMessage* msg) { return msg->LParam & 0xFFFFFFFFLL; }
    static long long KeyModifier(const UMessage* msg)
    {
        return static_cast<long long>(static_cast<unsigned long long>(msg->LParam) >> 32);
    }

protected:
    // The typed line, valid until the next call.
    virtual const char* DoGetInput() = 0;
    virtual void DoPrompt(const char* prompt) = 0;
    virtual void DoUpdate(const char* text) = 0;
};
