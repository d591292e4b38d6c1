#include "UMultiButtonResApplicant.h"

#include "UException.h"
#include "UMultiButtonResUserInfo.h"

UMultiButtonResApplicant::UMultiButtonResApplicant(UObject* context, int managerId)
    : UResourceApplicant(context, "MultiButtonPanel")
{
    m_nResManagerId = managerId;
}

UMultiButtonResApplicant::~UMultiButtonResApplicant() = default;

void UMultiButtonResApplicant::FillNavigationRequest(UMultiButtonResUserInfo& info,
                                                     const UAbstractMultiButtonSpec* spec,
                                                     const int32_t* navigationIds, int navigationNum, int index)
{
    info.m_pApplicant = this;
    info.m_bRefuse = false;
    info.mCompatible = m_bCompatible;
    info.SetSpec(spec);
    info.SetNavigation(navigationIds, navigationNum, index);
}

ResourceCaptureResult UMultiButtonResApplicant::CaptureMultiButtonRes(const UAbstractMultiButtonSpec* spec,
                                                                      int navigationNum,
                                                                      const int32_t* navigationIds, int index,
                                                                      int priority)
{
    UMultiButtonResUserInfo info;
    FillNavigationRequest(info, spec, navigationIds, navigationNum, index);
    info.m_nPriority = priority;
    return OnCaptureRes(info);
}

ResourceCaptureResult UMultiButtonResApplicant::CaptureMultiButtonRes(const UAbstractMultiButtonSpec* spec,
                                                                      const char* text, int priority)
{
    ZUF_ASSERT(!m_bCompatible);
    if (m_bCompatible)
        return NOT_SHORTLY;
    UMultiButtonResUserInfo info;
    info.m_pApplicant = this;
    info.m_nPriority = priority;
    info.m_bRefuse = false;
    info.mNavigationNum = 0;
    info.mCompatible = false;
    info.SetSpec(spec);
    info.SetText(text);
    return OnCaptureRes(info);
}

void UMultiButtonResApplicant::ChangeMultiButton(const UAbstractMultiButtonSpec* spec,
                                                 const int32_t* navigationIds, int navigationNum, int index)
{
    UMultiButtonResUserInfo info;
    FillNavigationRequest(info, spec, navigationIds, navigationNum, index);
    OnChangeRes(info);
}

void UMultiButtonResApplicant::ChangeMultiButton(const UAbstractMultiButtonSpec* spec, const char* text)
{
    UMultiButtonResUserInfo info;
    info.m_pApplicant = this;
    info.mCompatible = m_bCompatible;
    info.SetSpec(spec);
    info.SetText(text);
    OnChangeRes(info);
}
