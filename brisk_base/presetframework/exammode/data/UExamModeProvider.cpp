#include "UExamModeProvider.h"

#include "DBGUID.h"
#include "UException.h"
#include "UExamMode2Probe.h"
#include "UExamModeConfigLoader.h"
#include "UExamModeService.h"
#include "UObject.h"
#include "UPresetGetServiceMsg.h"

#include <algorithm>
#include <cstdint>

namespace
{
UExamModeService* FindExamModeService()
{
    UPresetGetServiceMsg msg;
    msg.m_nServiceId = EXAM_MODE_SERVICE_ID;
    UObject sender(nullptr, 0);
    const long long n_result = sender.SendSyncMessage(PRESET_SERVICE_MANAGER_ID, PRESET_MSG_GET_SERVICE, 0,
                                                      static_cast<long long>(reinterpret_cast<std::intptr_t>(&msg)));
    return n_result != 0 ? dynamic_cast<UExamModeService*>(msg.m_pService) : nullptr;
}

// The exam mode of every id appended in order, an empty one for an id the
// service does not know; true when the list holds any.
bool AppendExamModes(UExamModeService& service, const std::vector<UGUID>& vec_ids, std::vector<UExamModeDef>& vec_out)
{
    for (const UGUID& id : vec_ids)
    {
        UExamModeDef mode;
        if (!service.GetExamModeByGUID(id, mode))
            mode = UExamModeDef();
        vec_out.push_back(mode);
    }
    return !vec_out.empty();
}
} // namespace

UExamModeProvider::UExamModeProvider() : m_pExamModeService(FindExamModeService())
{
    ZUF_ASSERT(m_pExamModeService != nullptr);
}

UExamModeProvider::~UExamModeProvider()
{
    m_pExamModeService = nullptr;
}

UExamModeDef* UExamModeProvider::CurrentExamMode()
{
    if (m_pExamModeService == nullptr)
        return nullptr;
    UGUID cur(0);
    int n_probe = -1;
    m_pExamModeService->GetCurExamMode(cur, n_probe);
    return cur.IsNull() ? nullptr : m_pExamModeService->GetExamModeByGUID(cur);
}

// ------------------------------------------------------ application fields

bool UExamModeProvider::GetAllAppField(std::vector<UAppFieldDef>& vec_out)
{
    return m_pExamModeService != nullptr && m_pExamModeService->GetAllAppField(vec_out);
}

bool UExamModeProvider::GetAllAppField(std::vector<UGUID>& vec_out)
{
    return m_pExamModeService != nullptr && m_pExamModeService->GetAllAppField(vec_out);
}

bool UExamModeProvider::GetAppFieldByGUID(const UGUID& guid, UAppFieldDef& out)
{
    return m_pExamModeService != nullptr && m_pExamModeService->GetAppFieldByGUID(guid, out);
}

bool UExamModeProvider::GetAppFieldByName(const char* sz_name, UAppFieldDef& out)
{
    return m_pExamModeService != nullptr && sz_name != nullptr &&
           m_pExamModeService->GetAppFieldByName(sz_name, out);
}

bool UExamModeProvider::GetAppFieldByExamModeID(const UGUID& exam_mode, UAppFieldDef& out)
{
    if (m_pExamModeService == nullptr)
        return false;
    const UExamModeDef* p_mode = m_pExamModeService->GetExamModeByGUID(exam_mode);
    return p_mode != nullptr && m_pExamModeService->GetAppFieldByGUID(p_mode->GetAppField(), out);
}

void UExamModeProvider::GetCurAppField(UAppFieldDef& out)
{
    if (const UExamModeDef* p_cur = CurrentExamMode())
        m_pExamModeService->GetAppFieldByGUID(p_cur->GetAppField(), out);
}

void UExamModeProvider::GetCurAppField(UGUID& out)
{
    if (const UExamModeDef* p_cur = CurrentExamMode())
        out = p_cur->GetAppField();
}

bool UExamModeProvider::IsValidAppFiled(const UGUID& guid)
{
    std::vector<UGUID> vec_fields;
    return GetAllAppField(vec_fields) && std::find(vec_fields.begin(), vec_fields.end(), guid) != vec_fields.end();
}

// ------------------------------------------------------------- exam modes

bool UExamModeProvider::GetAllExamMode(std::vector<UExamModeDef>& vec_out)
{
    return m_pExamModeService != nullptr && m_pExamModeService->GetAllExamMode(vec_out);
}

bool UExamModeProvider::GetAllExamMode(std::vector<UGUID>& vec_out)
{
    return m_pExamModeService != nullptr && m_pExamModeService->GetAllExamMode(vec_out);
}

bool UExamModeProvider::GetExamModeByGUID(const UGUID& guid, UExamModeDef& out)
{
    return m_pExamModeService != nullptr && m_pExamModeService->GetExamModeByGUID(guid, out);
}

bool UExamModeProvider::GetExamModeByGUIDEx(const UGUID& guid, UGUID& out)
{
    return m_pExamModeService != nullptr && m_pExamModeService->GetExamModeByGUIDEx(guid, out);
}

bool UExamModeProvider::GetExamModeByName(const char* sz_name, UExamModeDef& out)
{
    return m_pExamModeService != nullptr && sz_name != nullptr &&
           m_pExamModeService->GetExamModeByName(sz_name, out);
}

bool UExamModeProvider::GetExamModeByName(const char* sz_name, UGUID& out)
{
    if (m_pExamModeService == nullptr)
        return false;
    UExamModeDef mode;
    const bool b_found = GetExamModeByName(sz_name, mode);
    out = b_found ? mode.GetGUID() : UGUID(0);
    return b_found;
}

bool UExamModeProvider::GetExamModeByNameAbbr(const char* sz_abbr, UGUID& out)
{
    if (m_pExamModeService == nullptr || sz_abbr == nullptr)
        return false;
    UExamModeDef mode;
    mode.SetGUID(UGUID(0));
    const bool b_found = m_pExamModeService->GetExamModeByNameAbbr(sz_abbr, mode);
    out = b_found ? mode.GetGUID() : UGUID(0);
    return b_found;
}

UExamModeDef* UExamModeProvider::GetExamModebySrcName(const std::string& str_source)
{
    return m_pExamModeService != nullptr ? m_pExamModeService->GetExamModeBySrcName(str_source) : nullptr;
}

bool UExamModeProvider::GetExamModesByAppField(const UAppFieldDef& field, std::vector<UExamModeDef>& vec_out)
{
    std::vector<UExamModeDef> vec_all;
    if (!GetAllExamMode(vec_all))
        return false;
    vec_out.clear();
    for (const UExamModeDef& mode : vec_all)
        if (mode.GetAppField() == field.GetGUID())
            vec_out.push_back(mode);
    return true;
}

bool UExamModeProvider::GetStandardExamMode(std::vector<UGUID>& vec_out)
{
    return m_pExamModeService != nullptr && m_pExamModeService->GetStandardExamMode(vec_out);
}

bool UExamModeProvider::GetIMTExamMode(UExamModeDef& out)
{
    return GetExamModeByGUID(UExamModeDef::s_GUID_IMT, out);
}

bool UExamModeProvider::IsExamModeExist(const UGUID& guid)
{
    return m_pExamModeService != nullptr && m_pExamModeService->GetExamModeByGUID(guid) != nullptr;
}

void UExamModeProvider::ReloadExamModeMap(const std::string& str_product)
{
    if (m_pExamModeService != nullptr)
        m_pExamModeService->ReloadExamModeMap(str_product);
}

// ----------------------------------------------------------------- probes

bool UExamModeProvider::GetAllProbe(std::vector<int>& vec_out)
{
    return m_pExamModeService != nullptr && m_pExamModeService->GetAllProbe(vec_out);
}

bool UExamModeProvider::GetAllProbe(std::vector<UProbeDef>& vec_out)
{
    return m_pExamModeService != nullptr && m_pExamModeService->GetAllProbe(vec_out);
}

bool UExamModeProvider::GetProbeByIndex(int n_index, UProbeDef& out)
{
    return m_pExamModeService != nullptr && m_pExamModeService->GetProbeByIndex(n_index, out);
}

bool UExamModeProvider::GetProbeByName(const std::string& str_name, UProbeDef& out)
{
    return m_pExamModeService != nullptr && m_pExamModeService->GetProbeByName(str_name, out);
}

bool UExamModeProvider::GetAllProbesByExamMode(const UExamModeDef& mode, std::vector<int>& vec_out)
{
    return m_pExamModeService != nullptr && m_pExamModeService->GetAllProbesByExamMode(mode.GetGUID(), vec_out);
}

bool UExamModeProvider::GetProbesByExamMode(const UExamModeDef& mode, std::vector<int>& vec_out)
{
    return m_pExamModeService != nullptr && m_pExamModeService->GetProbesByExamMode(mode.GetGUID(), vec_out);
}

bool UExamModeProvider::GetProbesByExamMode(const UExamModeDef& mode, std::vector<UProbeDef>& vec_out)
{
    if (m_pExamModeService == nullptr)
        return false;
    std::vector<int> vec_indexes;
    GetProbesByExamMode(mode, vec_indexes);
    for (int n_index : vec_indexes)
    {
        UProbeDef probe;
        if (m_pExamModeService->GetProbeByIndex(n_index, probe))
            vec_out.push_back(probe);
    }
    return !vec_out.empty();
}

bool UExamModeProvider::GetAllExamModesByProbe(const UProbeDef& probe, std::vector<UGUID>& vec_out)
{
    return m_pExamModeService != nullptr && m_pExamModeService->GetExamModesByProbe(probe.GetIndex(), vec_out);
}

bool UExamModeProvider::GetAllExamModesByProbe(const UProbeDef& probe, std::vector<UExamModeDef>& vec_out)
{
    if (m_pExamModeService == nullptr)
        return false;
    std::vector<UGUID> vec_ids;
    GetAllExamModesByProbe(probe, vec_ids);
    return AppendExamModes(*m_pExamModeService, vec_ids, vec_out);
}

bool UExamModeProvider::GetExamModesByProbe(const UProbeDef& probe, std::vector<UGUID>& vec_out)
{
    if (m_pExamModeService == nullptr || !m_pExamModeService->GetExamModesByProbe(probe.GetIndex(), vec_out))
        return false;
    std::erase_if(vec_out, [](const UGUID& id) { return id.IsNull(); });
    return true;
}

bool UExamModeProvider::GetExamModesByProbe(const UProbeDef& probe, std::vector<UExamModeDef>& vec_out)
{
    if (m_pExamModeService == nullptr)
        return false;
    std::vector<UGUID> vec_ids;
    GetExamModesByProbe(probe, vec_ids);
    return AppendExamModes(*m_pExamModeService, vec_ids, vec_out);
}

bool UExamModeProvider::GetExamModesWithPositionByProbe(const UProbeDef& probe,
                                                        std::vector<UExamModeWithPosition>& vec_out)
{
    if (probe.GetIndex() < 0)
        return false;
    return GetExamModesWithPositionByProbe(probe.GetIndex(), vec_out);
}

bool UExamModeProvider::GetExamModesWithPositionByProbe(int n_probe, std::vector<UExamModeWithPosition>& vec_out)
{
    return m_pExamModeService != nullptr && m_pExamModeService->GetExamModesByProbe(n_probe, vec_out);
}

bool UExamModeProvider::GetPositionByExam2Probe(int n_probe, const UGUID& exam_mode, int& n_position)
{
    return m_pExamModeService != nullptr && m_pExamModeService->GetPositionByExamProbe(n_probe, exam_mode, n_position);
}

bool UExamModeProvider::IsExamModeMatchProbe(const UGUID& exam_mode, int n_probe)
{
    return m_pExamModeService != nullptr && m_pExamModeService->IsExamModeMatchProbe(exam_mode, n_probe);
}

bool UExamModeProvider::IsExamModeValid(int n_probe, const UGUID& exam_mode)
{
    std::vector<UGUID> vec_ids;
    if (m_pExamModeService == nullptr || !m_pExamModeService->GetExamModesByProbe(n_probe, vec_ids))
        return false;
    return std::find(vec_ids.begin(), vec_ids.end(), exam_mode) != vec_ids.end();
}

bool UExamModeProvider::GetStandardExamModesOfProbe(const UProbeDef& probe, std::vector<UGUID>& vec_out)
{
    std::vector<UExamMode2Probe> vec_links;
    if (!UExamModeConfigLoader().LoadStandardProbeMap(0, vec_links))
        return false;
    vec_out.clear();
    for (const UExamMode2Probe& link : vec_links)
        if (link.GetProbeIndex() == probe.GetIndex())
            vec_out.push_back(link.GetExamModeID());
    return true;
}

// ---------------------------------------------------------- current state

void UExamModeProvider::GetCurExamMode(UExamModeDef& out)
{
    if (const UExamModeDef* p_cur = CurrentExamMode())
        out = *p_cur;
}

void UExamModeProvider::GetCurExamMode(UGUID& out)
{
    if (const UExamModeDef* p_cur = CurrentExamMode())
        out = p_cur->GetGUID();
}

bool UExamModeProvider::GetCurExamModeAndProbe(UGUID& exam_mode, int& n_probe)
{
    return m_pExamModeService != nullptr && m_pExamModeService->GetCurExamMode(exam_mode, n_probe);
}

bool UExamModeProvider::GetCurExamModeAndProbe(UExamModeDef& exam_mode, UProbeDef& probe)
{
    UGUID cur(0);
    int n_probe = -1;
    if (!GetCurExamModeAndProbe(cur, n_probe))
        return false;
    UExamModeDef mode;
    UProbeDef found;
    if (!m_pExamModeService->GetExamModeByGUID(cur, mode) || !m_pExamModeService->GetProbeByIndex(n_probe, found))
        return false;
    exam_mode = mode;
    probe = found;
    return true;
}

int UExamModeProvider::GetCurProbe(UProbeDef& out)
{
    UGUID cur(0);
    int n_probe = -1;
    if (CurrentExamMode() != nullptr && m_pExamModeService->GetCurExamMode(cur, n_probe) && n_probe >= 0)
        m_pExamModeService->GetProbeByIndex(n_probe, out);
    return out.GetIndex();
}

int UExamModeProvider::GetCurProbe()
{
    UProbeDef probe;
    return GetCurProbe(probe);
}

void UExamModeProvider::GetCurSourceExamMode(UGUID& out)
{
    const UExamModeDef* p_cur = CurrentExamMode();
    if (p_cur == nullptr)
        return;
    if (const UExamModeDef* p_source = m_pExamModeService->GetExamModeBySrcName(p_cur->GetSourceExamMode()))
        out = p_source->GetGUID();
}

// --------------------------------------------------------- image parameters

bool UExamModeProvider::GetAllIPList(std::vector<UImageParameterDef>& vec_out)
{
    return m_pExamModeService != nullptr && m_pExamModeService->GetIPs(vec_out);
}

bool UExamModeProvider::GetAllIPListByProbe2Exam(int n_probe, const UGUID& exam_mode,
                                                 std::vector<UImageParameterDef>& vec_out)
{
    return m_pExamModeService != nullptr && m_pExamModeService->GetIPsByProbe2Exam(n_probe, exam_mode, vec_out);
}

bool UExamModeProvider::GetSysIPListByProbe2Exam(int n_probe, const UGUID& exam_mode,
                                                 std::vector<UImageParameterDef>& vec_out)
{
    if (m_pExamModeService == nullptr)
        return false;
    vec_out.clear();
    std::vector<UImageParameterDef> vec_all;
    if (m_pExamModeService->GetIPsByProbe2Exam(n_probe, exam_mode, vec_all))
        for (const UImageParameterDef& ip : vec_all)
            if (ip.GetIPType() == IP_SYSTEM)
                vec_out.push_back(ip);
    return !vec_out.empty();
}

bool UExamModeProvider::GetBasicIP(int n_probe, const UGUID& exam_mode, UImageParameterDef& out)
{
    return m_pExamModeService != nullptr && m_pExamModeService->GetBasicIP(n_probe, exam_mode, out);
}

bool UExamModeProvider::GetImageParamByIPID(int n_probe, const UGUID& exam_mode, const std::string& str_ipid,
                                            UImageParameterDef& out)
{
    return m_pExamModeService != nullptr &&
           m_pExamModeService->GetImageParameterByIPID(n_probe, exam_mode, str_ipid, out);
}

bool UExamModeProvider::GetCurIP(UImageParameterDef& out)
{
    const UExamModeDef* p_cur = CurrentExamMode();
    if (p_cur == nullptr)
        return false;
    std::vector<UImageParameterDef> vec_ips;
    m_pExamModeService->GetIPsByProbe2Exam(GetCurProbe(), p_cur->GetGUID(), vec_ips);
    auto it = std::find_if(vec_ips.begin(), vec_ips.end(),
                           [](const UImageParameterDef& ip) { return ip.GetIPStatus() == IP_STATUS_CURRENT; });
    if (it == vec_ips.end())
        return false;
    out = *it;
    return true;
}

int UExamModeProvider::GetIPCnt(int n_probe, const UGUID& exam_mode)
{
    std::vector<UImageParameterDef> vec_ips;
    GetAllIPListByProbe2Exam(n_probe, exam_mode, vec_ips);
    return static_cast<int>(vec_ips.size());
}

bool UExamModeProvider::GetIPType(int n_probe, const UGUID& exam_mode, const std::string& str_ipid,
                                  ImageParameterType& out)
{
    std::vector<UImageParameterDef> vec_ips;
    GetAllIPListByProbe2Exam(n_probe, exam_mode, vec_ips);
    for (const UImageParameterDef& ip : vec_ips)
        if (ip.GetIPID() == str_ipid)
        {
            out = ip.GetIPType();
            return true;
        }
    return false;
}

bool UExamModeProvider::IsSysIP(int n_probe, const UGUID& exam_mode, const std::string& str_ipid)
{
    ImageParameterType n_type = IP_CUSTOM;
    return GetIPType(n_probe, exam_mode, str_ipid, n_type) && n_type == IP_SYSTEM;
}

std::string UExamModeProvider::GetIPByCaptionSuffix(const std::string& str_suffix)
{
    if (CurrentExamMode() == nullptr)
        return std::string();
    UGUID source(0);
    GetCurSourceExamMode(source);
    UGUID cur(0);
    int n_probe = -1;
    m_pExamModeService->GetCurExamMode(cur, n_probe);
    return std::to_string(n_probe) + "-" + DBGUID().GetString(source) + "-" + str_suffix;
}
