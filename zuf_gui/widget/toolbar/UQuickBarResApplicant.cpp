#include "UQuickBarResApplicant.h"

#include "QLBarResUserInfo.h"
#include "UException.h"
#include "UQuickBarSpec.h"
#include "UString.h"

UQuickBarResApplicant::UQuickBarResApplicant(UObject* owner, int /*unused*/) : UResourceApplicant(owner, "QUICKBAR")
{
    m_nResManagerId = Id_QuickBarResManager;
}

UQuickBarResApplicant::~UQuickBarResApplicant() = default;

ResourceCaptureResult UQuickBarResApplicant::CaptureRes(short /*unused*/, ResApplicantPRI priority,
                                                        const UQuickBarSpec* list)
{
    ZUF_ASSERT(priority>=PRIORITY_LOWEST && priority<=PRIORITY_HIGHEST);
    QLBarResUserInfo request(this, priority, false);
    if (list != nullptr)
        request.m_pSpec = list->Clone();
    return OnCaptureRes(request);
}
