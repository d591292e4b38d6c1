#include "UPWAutoCalcParamMng.h"

#include "UException.h"
#include "UMeasPresetInfoAccessor.h"
#include "UObject.h"

#include <cstdint>

UPWAutoCalcParamMng* UPWAutoCalcParamMng::Instance()
{
    static UPWAutoCalcParamMng s_inst;
    return &s_inst;
}

void UPWAutoCalcParamMng::AskService(int32_t n_msg, const UPWAutoTraceParameterData* p_param)
{
    UObject sender(nullptr, 0);
    sender.SendSyncMessage(s_nPresetServiceId, n_msg, 0,
                           static_cast<long long>(reinterpret_cast<std::intptr_t>(p_param)));
}

void UPWAutoCalcParamMng::GetPwParam(const UGUID& exam_mode, UPWAutoTraceParameterData* p_param, bool b_reload)
{
    if (p_param == nullptr)
        return;
    if (!b_reload)
    {
        auto it = m_mapCache.find(exam_mode);
        if (it != m_mapCache.end())
        {
            *p_param = it->second;
            return;
        }
    }
    p_param->mExamMode = exam_mode;
    AskService(s_nMsgAskPwParam, p_param);
    if (!b_reload)
        m_mapCache[exam_mode] = *p_param;
}

void UPWAutoCalcParamMng::SetPwParam(const UGUID& exam_mode, const UPWAutoTraceParameterData* p_param, bool b_save)
{
    if (p_param == nullptr)
        return;
    ZUF_ASSERT_MSG(exam_mode == p_param->mExamMode, "exam_mode == pw_param->mExamMode");
    m_mapCache[exam_mode] = *p_param;
    if (b_save)
        AskService(s_nMsgSetPwParam, p_param);
}

void UPWAutoCalcParamMng::GetVTIParam(UPWAutoTraceParameterData* p_param, bool b_reload)
{
    if (p_param == nullptr)
        return;
    int32_t n_mask = m_nVTIMask;
    if (b_reload || n_mask == -1)
    {
        UMeasPresetInfoAccessor* p_host = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
        n_mask = p_host != nullptr ? p_host->GetKeenVTIParam() : 0;
    }
    for (int i = 0; i < UPWAutoTraceParameterData::s_nKeenNum; ++i)
        p_param->m_aSwitch[UPWAutoTraceParameterData::s_nKeenFirst + i] = (n_mask >> i) & 1;
}

void UPWAutoCalcParamMng::SetVTIParam(const UPWAutoTraceParameterData* p_param, bool b_save)
{
    if (p_param == nullptr)
        return;
    int32_t n_mask = 0;
    for (int i = 0; i < UPWAutoTraceParameterData::s_nKeenNum; ++i)
        if (p_param->m_aSwitch[UPWAutoTraceParameterData::s_nKeenFirst + i] != 0)
            n_mask |= 1 << i;
    m_nVTIMask = n_mask;
    if (b_save)
    {
        UMeasPresetInfoAccessor* p_host = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
        if (p_host != nullptr)
            p_host->SetKeenVTIParam(n_mask);
    }
}

void UPWAutoCalcParamMng::SyncPwParam(const UGUID& exam_mode)
{
    if (m_mapCache.count(exam_mode) == 0)
        m_mapCache.clear();
}

UPWAutoTraceParameterData& UPWAutoCalcParamMng::TryEmplaceParam(const UGUID& exam_mode)
{
    auto [it, b_made] = m_mapCache.try_emplace(exam_mode);
    if (b_made)
        it->second.mExamMode = exam_mode;
    return it->second;
}
