#pragma once

#include "ZufGuiExport.h"

#include <string>
#include <sys/types.h>
#include <vector>

// Starts and ends the outside on-screen keyboard program configured at the
// "VirtualKeyboard" location (on this platform the desktop's on-screen
// keyboard, onboard). Only one copy runs: opening ends the running ones
// first. A copy is a process of the current user whose command name or
// first argument's file name is the configured program's; other users'
// programs are never touched. Main task only.
class ZUF_GUI_EXPORT UVirtualKeyBoardManager
{
public:
    static UVirtualKeyBoardManager* Instance();
    static UVirtualKeyBoardManager* m_pInstance;

    UVirtualKeyBoardManager& operator=(const UVirtualKeyBoardManager& other) = default;

    // Ends the running copies, then starts the program without arguments
    // at a lower priority; false without a configured location or when it
    // does not start.
    bool OpenVirtualKeyboard();
    // Ends every running copy; false when none ran or one could not be
    // ended.
    bool CloseVirtualKeyboard();

    pid_t GetProcessId() const { return m_nProcessId; }
    // The running copies of the program of the path (its file name).
    static std::vector<pid_t> FindCopies(const std::string& programPath);

private:
    UVirtualKeyBoardManager() = default;
    UVirtualKeyBoardManager(const UVirtualKeyBoardManager&) = default;

    // The configured program's path; empty without one.
    static std::string ProgramPath();
    // SIGTERM, then SIGKILL when it has not gone after a bounded wait.
    static bool EndCopy(pid_t pid);
    // True once every copy of the list ended; false at the first that did not.
    static bool EndCopies(const std::vector<pid_t>& copies);
    // The running copies, and the copy this manager started while it lives:
    // a copy just started may still show its parent's name in the process
    // table, until its program has taken over.
    std::vector<pid_t> CopiesToEnd(const std::string& programPath);

    pid_t m_nProcessId = 0;
};
