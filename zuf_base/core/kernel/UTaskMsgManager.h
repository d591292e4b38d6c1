#pragma once

#include "UObject.h"
#include "ZufBaseExport.h"

class UMutexLock;
class UTaskMessage;
class UTaskNullMsg;
template <class T>
class UOperableQueue;

// Hands work from other threads to the main task. A manager subscribes to
// the loop's time-tick message and executes one queued task per tick, in
// the order in which they were put.
//
// The task ring is class-wide and has no slots until a manager is made; the
// constructor makes it with the given number of slots (n slots hold n - 1
// tasks). Tasks still queued carry over into the new ring.
class ZUF_BASE_EXPORT UTaskMsgManager : public UObject
{
public:
    static constexpr int MSG_TIME_TICK = 0x1000002;

    UTaskMsgManager(UObject* parent, int capacity);
    UTaskMsgManager(UObject* parent, int id, int capacity);
    ~UTaskMsgManager() override;

    const char* GetClassName() const override;

    // On the main task: runs the task at once (it stays the caller's).
    // Elsewhere: queues it and, when wait is set, waits until the main task
    // has executed it. False when the task was not queued (null task, full
    // ring, no ring): nothing waits then, and the task stays the caller's.
    static bool PutTask(UTaskMessage* task, bool wait);

    // Executes one queued task on each time-tick message.
    void HandleSyncMessage(UMessage* msg) override;

private:
    friend class UTaskMessage;

    void Init(int capacity);
    bool GetTask(UTaskMessage*& task);
    static void ClearTask(UTaskMessage* task);

    static UOperableQueue<UTaskMessage*>& TheTaskMailBox();
    static UMutexLock& mLock();
    static UTaskNullMsg& mTaskNullMsg();
};
