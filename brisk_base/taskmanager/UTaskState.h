#pragma once

#include "BriskBaseExport.h"
#include "UTaskTypes.h"

class UTaskObject;
class UTaskObjectPrivate;

// The reactions of a task node to every event. A node has two state
// objects: the static one handles the resting states (waiting, success,
// failed, paused, canceled), the process one the working states (active,
// canceling). A percent below 0 means that no new percent is given.
class BRISK_BASE_EXPORT UTaskState
{
public:
    explicit UTaskState(UTaskObjectPrivate* node);
    virtual ~UTaskState();

    UTaskState(const UTaskState&) = delete;
    UTaskState& operator=(const UTaskState&) = delete;

    virtual ENUM_UTASK_MODE_STATE GetModeState();
    virtual ENUM_UTASK_STATE NotifyProgress(ENUM_UTASK_STATE state, const char* errorInfo, double percent,
                                            const char* helpTip);
    virtual void HanderChildNotify(UTaskObject* child, ENUM_UTASK_STATE state, double percent,
                                   const char* errorInfo, const char* helpTip);
    virtual ENUM_UTASK_STATE NotifyNodeProgress(ENUM_UTASK_STATE state, const char* errorInfo, double percent,
                                                const char* helpTip);
    virtual void UpdateSubTreeProgress();
    virtual ENUM_UTASK_STATE NotifyPublicProgress(ENUM_UTASK_STATE state, const char* errorInfo, double percent,
                                                  const char* helpTip);
    virtual ENUM_UTASK_STATE SetCoreInfo(ENUM_UTASK_STATE state, const char* errorInfo, double percent,
                                         const char* helpTip);
    virtual bool CanBeTaskRun();
    virtual bool CanBeTaskRelease();
    virtual bool Canceling();
    virtual void HanderChildCanceled(UTaskObject* child);
    virtual bool Retrying();
    virtual void HanderChildRetry(UTaskObject* child);
    virtual void Enter(ENUM_UTASK_STATE state, const char* errorInfo, double percent, const char* helpTip);

protected:
    void ChangeState(ENUM_UTASK_STATE state, const char* errorInfo, double percent, const char* helpTip);

    UTaskObjectPrivate* m_pReferenceObject;
};

class BRISK_BASE_EXPORT UTaskStaticState : public UTaskState
{
public:
    using UTaskState::UTaskState;

    ENUM_UTASK_MODE_STATE GetModeState() override;
    ENUM_UTASK_STATE NotifyProgress(ENUM_UTASK_STATE state, const char* errorInfo, double percent,
                                    const char* helpTip) override;
    void HanderChildNotify(UTaskObject* child, ENUM_UTASK_STATE state, double percent, const char* errorInfo,
                           const char* helpTip) override;
    bool CanBeTaskRun() override;
    bool CanBeTaskRelease() override;
    bool Canceling() override;
    void HanderChildCanceled(UTaskObject* child) override;
    bool Retrying() override;
    void HanderChildRetry(UTaskObject* child) override;
    void Enter(ENUM_UTASK_STATE state, const char* errorInfo, double percent, const char* helpTip) override;

protected:
    static void CanceledSelfAndChild(UTaskObject* task);
    static void RetrySelfAndChild(UTaskObject* task);
};

class BRISK_BASE_EXPORT UTaskProcessState : public UTaskState
{
public:
    using UTaskState::UTaskState;

    ENUM_UTASK_MODE_STATE GetModeState() override;
    ENUM_UTASK_STATE NotifyProgress(ENUM_UTASK_STATE state, const char* errorInfo, double percent,
                                    const char* helpTip) override;
    void HanderChildNotify(UTaskObject* child, ENUM_UTASK_STATE state, double percent, const char* errorInfo,
                           const char* helpTip) override;
    ENUM_UTASK_STATE NotifyNodeProgress(ENUM_UTASK_STATE state, const char* errorInfo, double percent,
                                        const char* helpTip) override;
    bool CanBeTaskRun() override;
    bool Canceling() override;
    void HanderChildCanceled(UTaskObject* child) override;
    void HanderChildRetry(UTaskObject* child) override;
    void Enter(ENUM_UTASK_STATE state, const char* errorInfo, double percent, const char* helpTip) override;

protected:
    void HandleChildNormalState(UTaskObject* child, double percent, const char* helpTip);
    void HandleChildFailedState(UTaskObject* child, const char* errorInfo, const char* helpTip);
    void HandleChildCancelState(UTaskObject* child);
    void NotifyCanceled();
    void NotifyFailed(const char* errorInfo, double percent);
};
