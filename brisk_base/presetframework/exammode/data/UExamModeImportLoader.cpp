#include "UExamModeImportLoader.h"

#include "UDBSession.h"
#include "UObject.h"
#include "UPresetDataReader.h"
#include "UPresetGetServiceMsg.h"
#include "UPresetMsg.h"

#include <cstdint>

namespace
{
// The object id under which the manager registers the exam-mode service.
constexpr int kExamModeServiceId = 1859;

UPresetService* FindExamModeService()
{
    UPresetGetServiceMsg msg;
    msg.m_nServiceId = kExamModeServiceId;
    UObject sender(nullptr, 0);
    const long long n_result = sender.SendSyncMessage(PRESET_SERVICE_MANAGER_ID, PRESET_MSG_GET_SERVICE, 0,
                                                      static_cast<long long>(reinterpret_cast<std::intptr_t>(&msg)));
    return n_result != 0 ? msg.m_pService : nullptr;
}

// Every row of the prototype's table, in row order.
template <typename Record>
void ReadAll(UDBSession* p_session, const Record& prototype, std::vector<Record>& vec_out)
{
    vec_out.clear();
    Record proto(prototype);
    UPresetDataReader reader(&proto);
    if (!reader.Read(p_session, nullptr))
        return;
    for (reader.Reset(); reader.HasData(); reader.Next())
        vec_out.push_back(*static_cast<Record*>(*reader));
}
}  // namespace

UExamModeImportLoader::UExamModeImportLoader(const std::string& str_path)
{
    if (!str_path.empty())
        Load(str_path);
}

bool UExamModeImportLoader::Load(const std::string& str_path)
{
    if (str_path.empty())
        return false;
    UPresetService* p_service = FindExamModeService();
    UDBSession session(str_path.c_str());
    if (p_service == nullptr || !session.IsDBOpenSuccess())
        return false;
    for (const char* sz_table : {"Probe", "ExamModeCustomLib", "ExamMode2ProbeXref", "ImageParameterLib"})
        if (!session.IsTableExists(sz_table))
            return false;
    LoadProbes(&session);
    LoadExamModes(&session);
    LoadProbeMaps(&session);
    LoadIP(&session);
    session.CloseDatabase();
    return true;
}

void UExamModeImportLoader::LoadProbes(UDBSession* p_session)
{
    ReadAll(p_session, UProbePersist(), m_vecProbes);
}

void UExamModeImportLoader::LoadExamModes(UDBSession* p_session)
{
    ReadAll(p_session, UExamModePersist(CUSTOM), m_vecExamModes);
}

void UExamModeImportLoader::LoadProbeMaps(UDBSession* p_session)
{
    ReadAll(p_session, UExamMode2Probe(), m_vecProbeMaps);
}

void UExamModeImportLoader::LoadIP(UDBSession* p_session)
{
    ReadAll(p_session, UImageParameterPersist(IP_STATUS_NORMAL, IP_CUSTOM), m_vecIPs);
}

bool UExamModeImportLoader::GetProbes(std::vector<UProbePersist>& vec_out) const
{
    vec_out = m_vecProbes;
    return !vec_out.empty();
}

bool UExamModeImportLoader::GetExamModes(std::vector<UExamModePersist>& vec_out) const
{
    vec_out = m_vecExamModes;
    return !vec_out.empty();
}

bool UExamModeImportLoader::GetIPs(std::vector<UImageParameterPersist>& vec_out) const
{
    vec_out = m_vecIPs;
    return !vec_out.empty();
}

bool UExamModeImportLoader::GetProbeMaps(std::vector<UExamMode2Probe>& vec_out) const
{
    vec_out = m_vecProbeMaps;
    return !vec_out.empty();
}

bool UExamModeImportLoader::GetExamModes(std::vector<UGUID>& vec_out) const
{
    vec_out.clear();
    for (const UExamModePersist& mode : m_vecExamModes)
        vec_out.push_back(mode.GetGUID());
    return !vec_out.empty();
}

bool UExamModeImportLoader::GetProbes(std::vector<int>& vec_out) const
{
    vec_out.clear();
    for (const UProbePersist& probe : m_vecProbes)
        vec_out.push_back(probe.GetIndex());
    return !vec_out.empty();
}
