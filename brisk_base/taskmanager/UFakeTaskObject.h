#pragma once

#include "BriskBaseExport.h"
#include "UTaskObject.h"

class UTaskNotifyer;

// Stands in a task tree for work that a UTaskNotifyer reports from
// elsewhere: it never runs itself and is never released automatically.
class BRISK_BASE_EXPORT UFakeTaskObject : public UTaskObject
{
public:
    explicit UFakeTaskObject(UTaskNotifyer* notifyer);
    ~UFakeTaskObject() override;

    bool AskCancel() override;
    bool NotifyCanceled() override;
    bool NotifyRetry() override;
    bool CanBeTaskRun(UTaskObject* self) override;
    void TaskInfoNotifyed() override;
    bool CanBeAutoRelease() override;

    // The notifier forgets its fake task, or the fake task its notifier.
    void DetachNotifyer() { m_pNotifyer = nullptr; }

private:
    UTaskNotifyer* m_pNotifyer;
};
