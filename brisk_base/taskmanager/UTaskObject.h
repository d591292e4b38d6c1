#pragma once

#include "BriskBaseExport.h"
#include "UDateTime.h"
#include "UGUID.h"
#include "UTaskObjectPrivate.h"
#include "UTaskTypes.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

class UInfoHandlerStrategy;
class UTaskInfo;
class UTaskObjectPrivate;
class UTaskStateNotify;

// Writes and reads one integer under a key; supplied by the client.
class BRISK_BASE_EXPORT UTaskSerializer
{
public:
    virtual ~UTaskSerializer();
    virtual bool WriteInt(const char* key, int value) = 0;
};

class BRISK_BASE_EXPORT UTaskDeserializer
{
public:
    virtual ~UTaskDeserializer();
    virtual bool ReadInt(const char* key, int& value) = 0;
};

// One node of a tree of background work. Clients derive their task classes
// and override Start, End, AskCancel and the other virtual operations; the
// tree logic lives in the private companion. A node owns its children.
//
// Locking: one recursive lock guards the state of every node and every
// child list, so progress reports (state, then children) and priority and
// state walks (children, then state) can never take two locks in opposite
// orders on two threads.
class BRISK_BASE_EXPORT UTaskObject
{
public:
    UTaskObject(UTaskObject* parent, UInfoHandlerStrategy* strategy);
    virtual ~UTaskObject();

    UTaskObject(const UTaskObject&) = delete;
    UTaskObject& operator=(const UTaskObject&) = delete;

    virtual UTaskObject* GetParent();
    virtual UTaskObject* GetTopParent();
    virtual void SetTaskPorp(bool canCancel, bool second, bool canRetry);
    virtual void Prepare();
    virtual bool Start();
    virtual void End();
    virtual bool WaitOtherTask();
    virtual std::string SerializeType();
    virtual void SetGuid(const std::string& guid);
    virtual std::string GetGuid();
    virtual bool Serialize(UTaskSerializer& serializer);
    // Takes the id read under "taskid"; false when it could not be read or
    // the id was refused (see SetTaskID).
    virtual bool Deserialize(UTaskDeserializer& deserializer);
    virtual bool Canceling();
    virtual bool AskCancel();
    virtual bool NotifyCanceled();
    virtual bool Retrying();
    virtual bool IsTaskAutoRetry();
    virtual bool NotifyRetry();
    virtual bool IsPublicTask();
    virtual bool CanBeTaskRun(UTaskObject* self);
    virtual void HandlePorpChange(bool canCancel, bool second, bool canRetry);
    virtual void TaskInfoNotifyed();
    virtual bool CanBeAutoRelease();
    // A copy of the refreshed output record; the caller owns it. Null
    // without a record.
    virtual UTaskInfo* CloneTaskInfoForUpdate();

    void AddChild(UTaskObject* child, int childCount, double weight);
    bool RemoveCurFromParent();
    int GetChildSize();
    UTaskObject* GetNextChild(int index);
    UDateTime GetCreateTime();
    void AddSecsForCreateTime(int seconds);
    int GetCurStep();
    int GetTotalStep();
    void SetTotalStep(int steps);
    double GetPercent();
    bool ResetPercent(double weight);
    ENUM_UTASK_STATE GetState();
    // The effective priority: a top task ranks by its most urgent waiting or
    // paused child.
    ENUM_UTASK_PRIORITY GetTaskPriority();
    void SetTaskPriority(ENUM_UTASK_PRIORITY priority);
    // The priority stored on this node itself.
    ENUM_UTASK_PRIORITY GetOwnPriority();
    int GetTaskID() const { return m_nTaskID; }
    // Moves the task's entry in the id registry. An id that is not above 0
    // or that belongs to another live task is refused (false).
    bool SetTaskID(int id);
    std::string GetTaskType();
    void SetTaskType(const std::string& type);
    uint64_t GetLastRunTick();
    void SetLastRunTick(uint64_t tick);
    ENUM_UTASK_LAYER GetLayerInfo() const { return m_eLayerInfo; }
    bool CanCancel();
    bool CanRetry();
    bool IsCanceling();
    bool CheckRunState(ENUM_UTASK_RUN_STATE state);
    void SetRunState(ENUM_UTASK_RUN_STATE state);
    void SetChildIndependence(bool independent);
    void SetRetryAllChild(bool all);
    ENUM_UTASK_STATE NotifyProgress(ENUM_UTASK_STATE state, const char* errorInfo, double percent,
                                    const char* helpTip);
    ENUM_UTASK_STATE NotifyNodeProgress(ENUM_UTASK_STATE state, const char* errorInfo, double percent,
                                        const char* helpTip);
    void NotifyTaskInfo();
    UTaskInfo* GetOutPutInfo();
    void SetOutPutInfo(UTaskInfo* info);
    void UpdateSubTreeProgress();
    void UpdateTreeProgress();
    const char* GetHelpTip();
    const char* GetErrorInfo();
    UInfoHandlerStrategy* GetInfoHandlerStrategy() const { return m_pInfoHandlerStrategy; }

    static bool IsStopImmediately();
    static void SetStopImmediately(bool stop);
    static int GetTaskObjectCount();

    UTaskObjectPrivate* GetPrivate() const { return m_pPrivate; }

protected:
    virtual void Run(UTaskObject* parent);

    void Pretreatment();
    void PretreatmentEnd();
    bool IsPretreatment();
    void NotifyTreeInfo();
    void SetTaskNotify(UTaskStateNotify* notify);
    void SetPublicChild(bool hasPublicChild);

private:
    friend class UTaskObjectPrivate;
    friend class UTaskMng;
    friend class UTaskWaitingList;
    friend class UPublicTaskObject;
    friend class UTaskObjectTestAccess;
    friend struct UTaskPriority;
    friend class UTaskMngRecord;

    // Whether the type (under the tree lock) is the shut-down marker's,
    // changed in the same hold as the type: the threads ask it of every
    // entry they take, without the lock.
    bool IsShutDownType() const { return m_bShutDownType.load(std::memory_order_acquire); }
    void SetTypeLocked(const std::string& type);

    UInfoHandlerStrategy* m_pInfoHandlerStrategy;
    std::string m_strTaskType;
    std::atomic<bool> m_bShutDownType{false};
    ENUM_UTASK_LAYER m_eLayerInfo;
    uint64_t m_nLastRunTick = 0;
    // The identifier is drawn when the node is made; its text, which most
    // nodes never show, is written out when first asked for.
    UGUID m_Guid;
    std::once_flag m_GuidTextMade;
    std::string m_strGuid;
    int m_nTaskID;
    UTaskObjectPrivate* m_pPrivate;
    // The companion is built in the node's own storage (one allocation per
    // node instead of two) and ends where it was deleted before.
    alignas(UTaskObjectPrivate) std::byte m_PrivateStorage[sizeof(UTaskObjectPrivate)];
};
