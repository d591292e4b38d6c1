#pragma once

#include "UInfoHandlerStrategy.h"
#include "UTaskObject.h"
#include "UThread.h"

// The two threads of the task manager; their bodies are the manager's.
class UTaskMngWorkThread : public UThread
{
public:
    ~UTaskMngWorkThread() override;

protected:
    int Run() override;
};

class UTaskMngPreprocessThread : public UThread
{
public:
    ~UTaskMngPreprocessThread() override;

protected:
    int Run() override;
};

// A marker that stops the thread that takes it from its list (its task
// type decides). Ranked by the priority given to it.
class UShutDownObject : public UTaskObject
{
public:
    UShutDownObject(UInfoHandlerStrategy& strategy, ENUM_UTASK_PRIORITY priority);
    ~UShutDownObject() override;
};
