#pragma once

#include "ResUserInfo.h"
#include "ZufBaseExport.h"

class UModeResApplicant;
class UObject;

// A run mode of the system: entered by capturing the "MODE" resource at
// once, left by releasing it.
class ZUF_BASE_EXPORT URunMode
{
public:
    URunMode();
    virtual ~URunMode() = 0;

    // The mode owns its applicant.
    URunMode(const URunMode&) = delete;
    URunMode& operator=(const URunMode&) = delete;

    virtual int OnEnterMode();
    virtual void OnExitMode();
    virtual void OnResume();
    virtual void OnSuspend();

    // Makes the mode applicant for context on the first call and captures
    // with priority. Leading at once answers OnEnterMode; a request that
    // would have to wait is reported and withdrawn (0); any other answer of
    // the manager is reported and returned.
    ResourceCaptureResult EnterRunMode(UObject* context, ResApplicantPRI priority);
    void ExitRunMode();
    // The mode applicant's status; 0 before the mode was ever entered.
    int RunModeStatus();

    UModeResApplicant* GetModeApp() const { return m_pModeApp; }

private:
    bool IsMyRunMode();

    UModeResApplicant* m_pModeApp = nullptr;
};
