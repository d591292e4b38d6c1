/*
 * Enters a run mode by capturing its resource through an applicant made on first entry, then runs
 * the overridable hooks; exit, status and ownership checks go through that same applicant.
 */
#include "URunMode.h"

#include "UException.h"
#include "UModeResApplicant.h"

URunMode::URunMode() = default;

URunMode::~URunMode()
{
    delete m_pModeApp;
}

int URunMode::OnEnterMode()
{
    return SHORTLY;
}

void URunMode::OnExitMode()
{
}

void URunMode::OnResume()
{
}

void URunMode::OnSuspend()
{
}

ResourceCaptureResult URunMode::EnterRunMode(UObject* context, ResApplicantPRI priority)
{
    // The applicant is kept until destruction, so a later call with a different context still uses
    // the first one.
    if (m_pModeApp == nullptr)
        m_pModeApp = new UModeResApplicant(context);
    ZUF_ASSERT(m_pModeApp);

    const ResourceCaptureResult result = m_pModeApp->CaptureRes(priority);
    if (result == SHORTLY)
        return static_cast<ResourceCaptureResult>(OnEnterMode());
    ZUF_ASSERT(false);
    if (result == NOT_SHORTLY)
    {
        // A mode that cannot start now must not start later on its own.
        m_pModeApp->ReleaseRes();
        return NOT_SHORTLY;
    }
    return result;
}

void URunMode::ExitRunMode()
{
    // The resource is released before the hook runs, and OnExitMode runs even if the mode was
    // never entered.
    if (m_pModeApp)
        m_pModeApp->ReleaseRes();
    OnExitMode();
}

int URunMode::RunModeStatus()
{
    return m_pModeApp ? m_pModeApp->CapturingResStatus() : RES_NOT_CANDIDATE;
}

bool URunMode::IsMyRunMode()
{
    ZUF_ASSERT(m_pModeApp);
    return m_pModeApp && m_pModeApp->IsMyRunMode();
}
