#pragma once

#include "UAsyncTask.h"

#include <atomic>

namespace UOperationSystem
{
class UEvent;
}

// A task whose work runs once each time it is triggered (Excute). Triggers
// that come while the work runs collapse into one further run.
class ZUF_BASE_EXPORT UConditionTask : public UAsyncTask
{
public:
    UConditionTask();
    ~UConditionTask() override;

    // The first call hands the task to the pool; every call triggers it.
    void Excute() override;
    // Nothing before the first Excute.
    void Exit() override;

private:
    void Schedule() override;

    UOperationSystem::UEvent* m_pTrigger = nullptr;
    std::atomic<bool> m_bStop{true};
};
