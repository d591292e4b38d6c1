#pragma once

#include "GaugeworkExport.h"
#include "UGUID.h"
#include "UPWAutoTraceParameterData.h"

#include <cstdint>
#include <map>

// The PW auto-trace switches of the exam modes, cached in front of the
// measurement preset service, and the Keen VTI switch mask the host keeps.
// Main task thread only.
class GAUGEWORK_EXPORT UPWAutoCalcParamMng
{
public:
    static constexpr int32_t s_nPresetServiceId = 2478;
    static constexpr int32_t s_nMsgSetPwParam = 26406;
    static constexpr int32_t s_nMsgAskPwParam = 26407;

    static UPWAutoCalcParamMng* Instance();

    // The switches of the exam mode: from the cache, else asked from the
    // service and cached; with the reload flag asked from the service and
    // not cached.
    void GetPwParam(const UGUID& exam_mode, UPWAutoTraceParameterData* p_param, bool b_reload);
    // Caches the record under the exam mode; with the save flag the service
    // stores it too.
    void SetPwParam(const UGUID& exam_mode, const UPWAutoTraceParameterData* p_param, bool b_save);
    // Switches 19 to 30 from the Keen VTI mask (the host's while none was set
    // or with the reload flag).
    void GetVTIParam(UPWAutoTraceParameterData* p_param, bool b_reload);
    // The mask from switches 19 to 30; with the save flag handed to the host.
    void SetVTIParam(const UPWAutoTraceParameterData* p_param, bool b_save);
    // Keeps the cache when it holds the exam mode, else empties it.
    void SyncPwParam(const UGUID& exam_mode);
    // The cache entry of the exam mode, made empty (that exam mode, all
    // switches 0) when there was none.
    UPWAutoTraceParameterData& TryEmplaceParam(const UGUID& exam_mode);
    // The cached Keen VTI switch mask, -1 until one is set.
    int32_t GetVTIMask() const { return m_nVTIMask; }

private:
    // Lets tests save and restore the process-wide cache.
    friend class UPWAutoCalcParamMngTestAccess;
    UPWAutoCalcParamMng() = default;
    static void AskService(int32_t n_msg, const UPWAutoTraceParameterData* p_param);

    std::map<UGUID, UPWAutoTraceParameterData> m_mapCache;
    int32_t m_nVTIMask = -1;
};
