#pragma once

#include "BriskBaseExport.h"
#include "UTaskStateObserver.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <set>

// The task manager's observer: tracks failed and fake jobs and publishes
// the overall list state when it changes.
class BRISK_BASE_EXPORT UTaskMngRecord : public UTaskStateObserver
{
public:
    ~UTaskMngRecord() override;
    void Update(int taskId, std::vector<TASK_COLUMN_INFO>& columns) override;
    void Update(UTaskInfo* info) override;
    void UpdateTree(UTaskObject* task) override;
    void UpdateList(ENUM_UTASKMNG_STATE state) override;
    void UpdateTaskProp(int taskId, bool canCancel, bool canRetry) override;

    std::set<int> GetFailedTask();
    bool HasFailedJob();
    // Whether fewer than n jobs failed; read without the lock while none
    // has (the registration of every tree asks).
    bool FailedFewerThan(std::size_t n);
    bool HasFakeJobRunning();

private:
    // The last published list state and whether each set has entries, in
    // one word. The sets change under m_Lock, each change followed by the
    // word's flags in the same hold; a tree update (three per pass) works
    // its state out from the flags and stores it with one compare-and-swap
    // instead of taking the lock, and stores nothing when the state stays.
    // A tree update that reads the flags before a change lands is the one
    // that came first under the lock: every outcome is one the lock gave.
    static constexpr unsigned kStateMask = 0xffu;
    static constexpr unsigned kHasFailed = 0x100u;
    static constexpr unsigned kHasFake = 0x200u;
    static constexpr unsigned kNoListState = 5u; // the first state is published

    static ENUM_UTASKMNG_STATE IdleOrFailed(unsigned word);
    unsigned FlagsLocked() const;
    // Stores the sets' flags, and state when it is not kNoListState, into
    // the word; answers whether the stored state differs from the last.
    bool StoreLocked(unsigned state);

    std::set<int> m_setFailedTask;
    std::set<int> m_setFakeTask;
    std::atomic<unsigned> m_Word{kNoListState};
    std::mutex m_Lock;
};
