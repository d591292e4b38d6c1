#include "UGUIConsole.h"

#include "UMessage.h"

UGUIConsole::UGUIConsole(int id, short x, short y, short width, short height)
    : UBaseDialog(id, x, y, width, height, nullptr, true)
{
}

UGUIConsole::~UGUIConsole() = default;

const char* UGUIConsole::ReadLine(const char* prompt)
{
    DoPrompt(prompt);
    // A loop that cannot run (no message manager) must not leave the OK of
    // an earlier line standing.
    EndDialog(RTN_ID_CANCEL);
    if (ModalMsgLoop() != RTN_ID_OK)
        return nullptr;
    return DoGetInput();
}

void UGUIConsole::WriteLine(const char* text)
{
    DoUpdate(text);
}

bool UGUIConsole::FilterMessage(UMessage* msg)
{
    if (msg != nullptr && msg->Message == MSG_KEY)
    {
        if (KeyCode(msg) == KEY_ENTER)
        {
            OnOK();
            return true;
        }
        if (KeyCode(msg) == KEY_CANCEL && KeyModifier(msg) == MODIFIER_CANCEL)
        {
            OnCancel();
            return true;
        }
    }
    return UBaseDialog::FilterMessage(msg);
}
