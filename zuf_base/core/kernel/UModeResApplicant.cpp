#include "UModeResApplicant.h"

#include "UObject.h"

#include <cstdint>

UModeResApplicant::UModeResApplicant(UObject* context) : UResourceApplicant(context, "MODE")
{
    m_nResManagerId = ID_MODE_RES_MANAGER;
}

UModeResApplicant::~UModeResApplicant() = default;

ResourceCaptureResult UModeResApplicant::CaptureRes(ResApplicantPRI priority)
{
    ResUserInfo info(this, priority, false);
    return OnCaptureRes(info);
}

bool UModeResApplicant::IsMyRunMode()
{
    // The mode manager answers 1 for the applicant of the running mode and 0
    // for any other (and nothing answers 0 when no manager exists): reading 0
    // as "mine" would make every mode but the running one believe it runs.
    ResUserInfo info(this, PRIORITY_NORMAL, false);
    const long long lParam = static_cast<long long>(reinterpret_cast<intptr_t>(&info));
    if (Context() == nullptr)
    {
        UObject sender(nullptr, 0);
        return sender.SendSyncMessage(m_nResManagerId, MSG_RES_RUN_MODE_QUERY, 0, lParam) == 1;
    }
    return Context()->SendSyncMessage(m_nResManagerId, MSG_RES_RUN_MODE_QUERY, 0, lParam) == 1;
}
