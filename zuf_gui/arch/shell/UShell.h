#pragma once

#include "UObject.h"
#include "ZufGuiExport.h"

class UGUIConsole;
class UShellCommand;

// The loop of a command shell on a GUI console: each line read is parsed
// into a command, run, and its answer written back, until the console is
// closed. A host derives the concrete shell: how its console is opened and
// closed, how a line becomes a command and what the prompt says.
class ZUF_GUI_EXPORT UShell : public UObject
{
public:
    UShell(UObject* parent, int id);
    // Deletes a console still open.
    ~UShell() override;
    UShell(const UShell&) = delete;
    UShell& operator=(const UShell&) = delete;

    // Returns once the console has given no line (it was closed or
    // cancelled); the console is closed then.
    void Run();

    UGUIConsole* GetConsole() const { return mConsole; }

protected:
    // Sets the console through SetConsole.
    virtual void OpenConsole() = 0;
    virtual void CloseConsole() = 0;
    // A new command the caller owns.
    virtual UShellCommand* ParseCommand(const char* line) = 0;
    virtual const char* GetPrompt() = 0;

    // Takes the console over.
    void SetConsole(UGUIConsole* console) { mConsole = console; }

private:
    UGUIConsole* mConsole = nullptr;
};
