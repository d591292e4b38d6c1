#pragma once

// The main task's side of a test whose second thread talks to it through
// the pipe into the main task: a pipe for one test (the message loop put
// back before and after), and a message loop that never suspends, for a
// test that runs passes until the other thread is done.

#include "OSMessagePipe.h"
#include "RudevUrudev.h"
#include "UMessage.h"
#include "UMsgManager.h"

namespace meas_test
{
// The main loop of the test's main task, without suspension.
class BusyLoopManager : public UMsgManager
{
public:
    BusyLoopManager() : UMsgManager(nullptr, 0x1000201, false) {}
    bool SetSuspending(bool) override { return false; }
};

// A pipe into the main task for one test, with the loop put back after.
class ScopedMainTaskPipe
{
public:
    ScopedMainTaskPipe() : m_pPipe(OS_Create_Pipe(8, sizeof(UMessage)))
    {
        UMsgManager::ResetForTesting();
        RudevUrudev::SetPipeInfoToMainTask(m_pPipe);
    }
    ~ScopedMainTaskPipe()
    {
        RudevUrudev::SetPipeInfoToMainTask(nullptr);
        OS_Delete_Pipe(m_pPipe);
        UMsgManager::ResetForTesting();
    }
    ScopedMainTaskPipe(const ScopedMainTaskPipe&) = delete;
    ScopedMainTaskPipe& operator=(const ScopedMainTaskPipe&) = delete;

    // Whether a record is waiting (it is taken).
    bool TakeRecord()
    {
        UMessage record{};
        int n_length = 0;
        return OS_Receive_From_Pipe(m_pPipe, &record, sizeof record, &n_length, 0) == 0;
    }

private:
    void* m_pPipe;
};
} // namespace meas_test
