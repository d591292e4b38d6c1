#pragma once

#include "GaugeworkExport.h"
#include "UInnerMsgLoopInfo.h"

#include <sys/types.h>

#include <string>

// Keeps the framework's nested message loop running while the outside
// report designer runs: the loop ends once no running process is the
// designer's program. The designer the page started is reaped here, so
// that its end is seen at once and it leaves no zombie.
class GAUGEWORK_EXPORT UReportelInnermsgLoopInfo : public UInnerMsgLoopInfo
{
public:
    // The program's file name, and the page's record of the child it
    // started (-1 once reaped or when none was started).
    UReportelInnermsgLoopInfo(std::string str_program_name, pid_t* p_child);
    ~UReportelInnermsgLoopInfo() override;

    bool ExitMsgLoop() override;
    void OnQuitMsgLoop() override {}
    bool FilterMessage(UMessage*) override { return false; }

    // True when a running process is the program: the file name of its
    // executable, else of the first word of its command line, equals the
    // name exactly. An empty name runs nowhere.
    static bool IsProgramRunning(const std::string& str_name);
    // Reaps the child when it has ended; -1 is then stored.
    static void ReapChild(pid_t* p_child);

private:
    std::string m_strProgramName;
    pid_t* m_pChild;
};
