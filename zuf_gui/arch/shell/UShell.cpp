#include "UShell.h"

#include "UException.h"
#include "UGUIConsole.h"
#include "UInvalidCommand.h"
#include "UShellCommand.h"

UShell::UShell(UObject* parent, int id) : UObject(parent, id) {}

UShell::~UShell()
{
    delete mConsole;
}

void UShell::Run()
{
    OpenConsole();
    ZUF_ASSERT(mConsole);
    while (mConsole != nullptr)
    {
        const char* line = mConsole->ReadLine(GetPrompt());
        if (line == nullptr)
            break;
        UShellCommand* command = ParseCommand(line);
        ZUF_ASSERT(command);
        // A parse that makes nothing is answered as an unknown command,
        // never called through.
        UInvalidCommand invalid;
        mConsole->WriteLine(command != nullptr ? command->Execute() : invalid.Execute());
        delete command;
    }
    CloseConsole();
    mConsole = nullptr;
}
