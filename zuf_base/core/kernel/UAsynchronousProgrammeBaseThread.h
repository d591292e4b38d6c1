#pragma once

#include "UThread.h"

#include <atomic>
#include <cstdint>

class UAsynchronousProgrammeItemBase;

// The worker thread of one programme item: it waits for each start, runs
// the item's Processing and posts the completion into the pipe into the
// main task. A full or missing pipe is retried after a short sleep until
// the thread is told to stop. The destructor stops the thread and waits
// for it.
class ZUF_BASE_EXPORT UAsynchronousProgrammeBaseThread : public UThread
{
public:
    explicit UAsynchronousProgrammeBaseThread(UAsynchronousProgrammeItemBase* item);
    ~UAsynchronousProgrammeBaseThread() override;

    // The pause between two tries of a pipe that refused the completion.
    static constexpr unsigned PipeRetryMs = 2;

protected:
    int Run() override;

private:
    void PostCompletion();

    UAsynchronousProgrammeItemBase* m_pItem;
    std::atomic<bool> m_bStop{false};
    uint32_t m_uOwnThreadId = 0;
};
