// The exam-mode service: construction, the load with its reconciliation,
// masking, the current exam mode and the record-level writes.

#include "UExamModeService.h"

#include "DBGUID.h"
#include "ExamModeTranslate.h"
#include "UAppFieldPersist.h"
#include "UDBRecordSet.h"
#include "UDBSession.h"
#include "UException.h"
#include "UExamModeConfigInterface.h"
#include "UExamModeConfigMng.h"
#include "UExamModeFilter.h"
#include "UExamModeMapParse.h"
#include "UExamModeMsgs.h"
#include "UExamModeTables.h"
#include "UExamModeXMLParser.h"
#include "UPresetAllTransferStrategy.h"
#include "UPresetConfig.h"
#include "UPresetDBTransferTool.h"
#include "UPresetDataReader.h"
#include "UPresetInterface.h"
#include "UPresetTableInstruct.h"
#include "UProbePersist.h"
#include "UQueryExpression.h"
#include "UStrLogItem.h"
#include "USysLog.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <set>
#include <string_view>
#include <unordered_set>

namespace
{
constexpr const char* kLogger = "zuvavir.preset";
// Serves both as the service's name in the base class and as the stem of its database file names.
constexpr const char* kServiceName = "ExamMode";

UPresetInterface* HostInterface()
{
    return UPresetConfig::Instance()->GetInterface();
}

UExamModeConfigInterface* ConfigInterface()
{
    return UExamModeConfigMng::GetInstance()->GetInterface();
}

// Removes at most one element, the first that satisfies pred; without a match the vector stays as
// it is.
template <typename T, typename Pred>
void EraseFirst(std::vector<T>& vec, Pred pred)
{
    auto it = std::find_if(vec.begin(), vec.end(), pred);
    if (it != vec.end())
        vec.erase(it);
}

// The count is cast to int because the formats passed here use %d, which does not fit a size_t.
void LogExamModeCount(const char* sz_format, std::size_t n_count)
{
    USysLog::Instance()->Info(kLogger, UStrLogItem(sz_format, static_cast<int>(n_count)));
}

// Reads every row of the prototype's table through the service's reader.
template <typename Row, typename Convert>
bool ReadRows(UPresetService& service, Row prototype, Convert convert)
{
    // The prototype is a by-value parameter, so its address stays valid for the reader until this
    // function returns.
    UPresetDataReader reader(&prototype);
    const bool b_read = service.LoadPresetData(&reader, nullptr);
    // Rows already held by the reader are converted even when the load reported failure; the
    // caller learns of that from the result.
    for (; reader.HasData(); reader.Next())
        convert(*static_cast<Row*>(*reader));
    return b_read;
}

// Reads every row of the record's table into that one record, handing each
// row to convert as it is read. For tables read by the thousand, where
// ReadRows' clone per row costs an allocation, a copy and a free each; only
// for records whose every column is text, a number or an identifier (each
// row's load writes all of them, so nothing of an earlier row is left) and
// for a convert that keeps plain values, not the record (which now holds
// its select text).
template <typename Row, typename Convert>
void ForEachRow(UDBSession* p_session, Row& row, Convert convert)
{
    if (p_session == nullptr)
        return;
    UQueryExpression all(10);
    // A null expression asks the session for the next row of the same
    // statement, so only the first fetch names the query.
    for (UQueryExpression* p_fetch = &all; p_session->Get(p_fetch, row); p_fetch = nullptr)
        convert(static_cast<const Row&>(row));
}
} // namespace

// Registers what the base class needs before any load: the five table definitions, the key column
// for each table and instruction pair, and the message handlers. Without a host, the limit of exam
// modes per probe keeps its initial value.
UExamModeService::UExamModeService(UObject* p_parent, int n_id, int n_type)
    : UPresetService(p_parent, n_id, kServiceName, n_type)
{
    if (UPresetInterface* p_host = HostInterface())
        m_nMaxExamModePerProbe = p_host->GetMaxExamModePerProbe();

    AddTableDef(&g_AppFieldTableDef);
    AddTableDef(&g_ProbeTableDef);
    AddTableDef(&g_ExamModeTableDef);
    AddTableDef(&g_ImageParameterTableDef);
    AddTableDef(&g_ExamMode2ProbeTableDef);

    AddTableInstruct("ApplicationField", PRESET_INSTRUCT_APP_FIELD, "AppFieldId");
    AddTableInstruct("Probe", PRESET_INSTRUCT_PROBE, "ProbeIndex");
    AddTableInstruct("ExamModeCustomLib", PRESET_INSTRUCT_EXAM_MODE, "ExamModeID");
    // Image parameters can be selected in four ways, by parent exam mode, source exam mode, IPID
    // or probe, so this table is registered four times with different columns.
    AddTableInstruct("ImageParameterLib", PRESET_INSTRUCT_PARENT_EXAM_MODE, "ParentExamModeID");
    AddTableInstruct("ImageParameterLib", PRESET_INSTRUCT_SOURCE_EXAM_MODE, "SourceExamModeID");
    AddTableInstruct("ImageParameterLib", PRESET_INSTRUCT_IP, "IPID");
    AddTableInstruct("ImageParameterLib", PRESET_INSTRUCT_PROBE, "ProbeIndex");
    AddTableInstruct("ExamMode2ProbeXref", PRESET_INSTRUCT_EXAM_MODE, "ExamModeID");
    AddTableInstruct("ExamMode2ProbeXref", PRESET_INSTRUCT_PROBE, "ProbeIndex");

    // Each message id is bound to one member function; a new id in UExamModeMsgs.h needs a line
    // here to be answered.
    AddMsgHandler(EXAM_MODE_MSG_NEW, &UExamModeService::OnNewExamMode);
    AddMsgHandler(EXAM_MODE_MSG_RENAME, &UExamModeService::OnRenameExamMode);
    AddMsgHandler(EXAM_MODE_MSG_SWITCH_EXAM_MODE_PROBE, &UExamModeService::OnSwitchExamModeProbe);
    AddMsgHandler(EXAM_MODE_MSG_SWITCH_IP, &UExamModeService::OnSwitchIP);
    AddMsgHandler(EXAM_MODE_MSG_UPDATE_EXAM_MODE_PROBE, &UExamModeService::OnUpdateExamModeProbe);
    AddMsgHandler(EXAM_MODE_MSG_UPDATE_DEFAULT_EXAM_MODE, &UExamModeService::OnUpdateDefaultExamModeProbe);
    AddMsgHandler(EXAM_MODE_MSG_GET_INC_IMPORT, &UExamModeService::OnGetIncImportExamMode);
}

UExamModeService::~UExamModeService()
{
    Clear();
}

// Joins the host's preset folder, the service name and the suffix; a folder of "data" gives
// "data/ExamMode" followed by GetSuffix().
std::string UExamModeService::GetCurrentFile()
{
    std::string str_folder;
    if (UPresetInterface* p_host = HostInterface())
        p_host->GetPresetPath(str_folder);
    return str_folder + "/" + kServiceName + GetSuffix();
}

std::string UExamModeService::GetFactoryFile()
{
    std::string str_folder;
    if (UPresetInterface* p_host = HostInterface())
        p_host->GetFactoryPath(str_folder);
    return str_folder + "/" + kServiceName + GetSuffix();
}

// An empty folder gives an empty path instead of one starting at the root. The second argument
// plays no part.
std::string UExamModeService::GetMainFile(const std::string& str_folder, std::string)
{
    return str_folder.empty() ? std::string() : str_folder + "/" + kServiceName + GetSuffix();
}

// The base must succeed first. The standard probe map is read here and not in Reset, so a later
// Reset goes on using the same map, which Clear leaves alone.
bool UExamModeService::Initialize()
{
    if (!UPresetService::Initialize())
        return false;
    InitializeStandardProbeMap();
    Clear();
    CheckExamMode();
    InitializeCurExamMode();
    return true;
}

// Rebuilds the in-memory lists and picks the current exam mode afresh, without running the base
// initialisation again.
void UExamModeService::Reset()
{
    Clear();
    CheckExamMode();
    InitializeCurExamMode();
}

void UExamModeService::ReloadExamModeMap(const std::string& str_product)
{
    UExamModeMapParse().ParseExamModeMap(str_product, m_mapExamModeReplace);
}

// Empties the loaded and the masked lists. The standard probe map, the replacement map, the lists
// of added and removed exam modes and m_nCheckNum are kept, so they carry over from one Reset to
// the next.
void UExamModeService::Clear()
{
    m_vExamModeProbe.clear();
    m_vMaskedExamModeProbe.clear();
    m_vExamMode.clear();
    m_vIP.clear();
    m_vMaskedExamMode.clear();
    m_vAppField.clear();
    m_vMaskedAppField.clear();
    m_vProbe.clear();
    // A null exam mode and a probe of -1 are what make InitializeCurExamMode choose again after
    // the load.
    m_CurExamMode = UGUID(0);
    m_nCurProbe = -1;
}

// Cleared first, so that without a configuration interface the map is empty and not left over from
// an earlier call.
void UExamModeService::InitializeStandardProbeMap()
{
    m_vStdProbeMap.clear();
    if (UExamModeConfigInterface* p_config = ConfigInterface())
        p_config->GetAllProbeMapExamMode(m_vStdProbeMap);
}

// ---------------------------------------------------------------- the load

void UExamModeService::CheckExamMode()
{
    for (;;)
    {
        // While this is set, HasKeyRow answers from key sets read once per table, which spares one
        // query per record during the load.
        m_bKeyCache = true;
        // The order matters: exam modes are kept only if their application field is in memory, and
        // the probe map needs both exam modes and probes. A step that returns false skips those
        // after it, but filtering still runs on what was loaded.
        if (UpdateAppFieldData() && UpdateExamModeData() && UpdateImageParameterData() && UpdateProbeData())
            UpdateProbeMapData();
        // The sets hold good for this load alone; with the flag off and the sets dropped, later
        // writes ask the database again.
        m_bKeyCache = false;
        m_mapStoredKeys.clear();

        UExamModeFilter* p_filter = UPresetConfig::Instance()->GetFilter();
        if (p_filter != nullptr)
        {
            // The filter prepares itself before it is asked about single items.
            p_filter->PrepareFilter();
            FiltrateData(p_filter);
        }
        // Runs with or without a filter, and after it, so that exam modes the filter removed are
        // not looked at again.
        FiltrateExamModeData();
        LogExamModeCount("UExamModeService::CheckExamMode2 -- m_vExamMode:%d", m_vExamMode.size());

        if (!m_vExamMode.empty())
            break;
        // Starting from 0, a first empty pass makes this 1 and the loop repeats; a second makes it
        // 2, which is reported and ends the loop. The count is not reset, so a later empty load
        // gets no repeat of its own.
        ++m_nCheckNum;
        if (p_filter != nullptr)
            p_filter->OnNoExamModeLeft();
        // One repeated pass over the life of the service: a model that stays
        // empty would otherwise reload for ever.
        if (m_nCheckNum >= 2)
        {
            ZUF_ASSERT(m_nCheckNum < 2);
            break;
        }
    }
    // Runs after the loop, however it ended, when loading and masking are done.
    UpdateDefaultProbeMapData();
}

// Compares the application-field file with the stored rows. A file that was read decides which
// fields exist, through ProcessAppField; otherwise the stored rows are used unchanged.
bool UExamModeService::UpdateAppFieldData()
{
    std::string str_path;
    if (UPresetInterface* p_host = HostInterface())
        p_host->GetAppFieldFile(str_path);
    std::vector<UAppFieldDef> vec_file;
    UExamModeXMLParser parser;
    // Set beforehand because an empty path skips Parse; the check below then takes the branch that
    // keeps the stored fields.
    parser.SetErrorCode(EXAM_MODE_PARSE_NO_FILE);
    if (!str_path.empty())
    {
        int n_version = 0;
        parser.Parse(str_path.c_str(), n_version, vec_file);
    }
    std::vector<UAppFieldDef> vec_stored;
    ReadAppFieldFromDB(vec_stored);
    if (parser.GetErrorCode() != EXAM_MODE_PARSE_OK)
    {
        // A file that cannot be read says nothing about which fields are
        // gone: the stored ones stay in use and in the table.
        USysLog::Instance()->Warn(kLogger, UStrLogItem("Application-field file '%s' not read (%s); stored fields kept",
                                                      str_path.c_str(), parser.GetErrorString().c_str()));
        // These rows come from the table, so they go straight into memory without a write; fields
        // already in memory are skipped.
        for (const UAppFieldDef& field : vec_stored)
            if (!IsAppFieldInUse(field.GetGUID()))
                m_vAppField.push_back(field);
        return true;
    }
    return ProcessAppField(vec_file, vec_stored);
}

// Works like UpdateAppFieldData, but relies on the application fields being loaded already, since
// an exam mode whose field is not in use is left out or deleted.
bool UExamModeService::UpdateExamModeData()
{
    std::string str_path;
    if (UPresetInterface* p_host = HostInterface())
        p_host->GetStandardExamModeFile(str_path);
    std::vector<UExamModePersist> vec_file;
    UExamModeXMLParser parser;
    // As above, this covers the case where no path was given and nothing is parsed.
    parser.SetErrorCode(EXAM_MODE_PARSE_NO_FILE);
    if (!str_path.empty())
    {
        int n_version = 0;
        parser.Parse(str_path.c_str(), n_version, vec_file);
    }
    std::vector<UExamModePersist> vec_stored;
    ReadExamModeFromDB(vec_stored);
    if (parser.GetErrorCode() != EXAM_MODE_PARSE_OK)
    {
        // As for application fields: the stored exam modes stay, and no
        // increment is computed from a list that was never read.
        USysLog::Instance()->Warn(kLogger, UStrLogItem("Exam-mode file '%s' not read (%s); stored exam modes kept",
                                                      str_path.c_str(), parser.GetErrorString().c_str()));
        // Pushed directly and not through AddExamMode, so captions are not made unique and nothing
        // is written on this path.
        for (const UExamModePersist& mode : vec_stored)
            if (IsAppFieldInUse(mode.GetAppField()) && GetExamModeByGUID(mode.GetGUID()) == nullptr)
                m_vExamMode.emplace_back(mode);
        return true;
    }
    return ProcessExamMode(vec_file, vec_stored);
}

bool UExamModeService::UpdateImageParameterData()
{
    // Every row read here is stored already, so adding it never writes:
    // only the in-memory duplicate check remains, kept in a hash set of
    // positions in m_vIP because a system holds thousands of image
    // parameters. Rows go straight into memory: a list of records in between
    // costs a record copy per row.
    const std::vector<UImageParameterDef>& vec_ips = m_vIP;
    // The lambdas look parameters up by position through a reference to the vector, so they stay
    // valid when m_vIP reallocates while it grows.
    auto hash = [&vec_ips](std::size_t n_at) {
        const UImageParameterDef& ip = vec_ips[n_at];
        std::size_t n_hash = std::hash<std::string_view>()(ip.GetIPID());
        auto mix = [&n_hash](std::uint64_t n_value) {
            // Mixes the new value into the running hash with shifts, so that the order of the
            // fields counts and equal values do not cancel out.
            n_hash ^= std::hash<std::uint64_t>()(n_value) + 0x9e3779b97f4a7c15ULL + (n_hash << 6) + (n_hash >> 2);
        };
        auto mix_guid = [&mix](const UGUID& guid) {
            // The 16 identifier bytes are copied into two 64-bit halves; memcpy avoids any
            // assumption about their alignment.
            std::uint64_t n_halves[2];
            std::memcpy(n_halves, guid.BytePointer(), sizeof(n_halves));
            mix(n_halves[0]);
            mix(n_halves[1]);
        };
        mix(static_cast<std::uint32_t>(ip.GetIPType()));
        mix(static_cast<std::uint32_t>(ip.GetProbeindex()));
        mix_guid(ip.GetParentExamMode());
        mix_guid(ip.GetSourcePodExamMode());
        return n_hash;
    };
    // Must compare the same five fields the hash uses, otherwise equal parameters could land in
    // different buckets. Status and caption are left out of both, so rows differing in those alone
    // are duplicates.
    auto equal = [&vec_ips](std::size_t n_a, std::size_t n_b) {
        const UImageParameterDef& a = vec_ips[n_a];
        const UImageParameterDef& b = vec_ips[n_b];
        return a.GetIPID() == b.GetIPID() && a.GetIPType() == b.GetIPType() &&
               a.GetProbeindex() == b.GetProbeindex() && a.GetParentExamMode() == b.GetParentExamMode() &&
               a.GetSourcePodExamMode() == b.GetSourcePodExamMode();
    };
    // Sized ahead to avoid early rehashing: 1000 parameters in memory ask for 2064 buckets, and an
    // empty list for 64.
    std::unordered_set<std::size_t, decltype(hash), decltype(equal)> set_in_memory(m_vIP.size() * 2 + 64, hash,
                                                                                    equal);
    // Parameters already in memory count as well, so a repeated pass of CheckExamMode does not add
    // them twice.
    for (std::size_t i = 0; i < m_vIP.size(); ++i)
        set_in_memory.insert(i);
    UImageParameterPersist row(IP_STATUS_NORMAL, IP_CUSTOM);
    ForEachRow(m_pSession, row, [&](const UImageParameterPersist& read) {
        // Kept when no parameter in memory has the same five keys.
        m_vIP.emplace_back(read);
        // The new parameter has to be in the vector before insert, because the hash reads it by
        // position. When an equal one exists, the position was not stored, so popping the last
        // element leaves no stale entry in the set.
        if (!set_in_memory.insert(m_vIP.size() - 1).second)
            m_vIP.pop_back();
    });
    return true;
}

// Takes the probes from the host and adds the missing ones to table and memory. Without a host the
// result is false, which keeps CheckExamMode from building the probe map.
bool UExamModeService::UpdateProbeData()
{
    std::vector<UProbeDef> vec_probes;
    UPresetInterface* p_host = HostInterface();
    bool b_result = p_host != nullptr && p_host->LoadProbes(vec_probes);
    // One failed probe makes the result false, but the remaining probes are still added.
    for (const UProbeDef& probe : vec_probes)
        if (!AddProbe(probe))
            b_result = false;
    return b_result;
}

// Uses the stored places of exam modes on probes and falls back to the configured standard map
// when there are none.
bool UExamModeService::UpdateProbeMapData()
{
    std::vector<UExamMode2Probe> vec_places;
    bool b_result = ReadExamModeProbeFromDB(vec_places);
    if (vec_places.empty())
    {
        UExamModeConfigInterface* p_config = ConfigInterface();
        // Replaces the result of the read, so a failed read that gave no rows can still succeed
        // with the configured map.
        b_result = p_config != nullptr && p_config->GetAllProbeMapExamMode(vec_places);
    }
    return b_result && ProcessProbeMap(vec_places);
}

// Sorts the file's fields into those with a stored partner and new ones, adds both groups in that
// order, then deletes stored fields without a partner. The first failed write or delete ends the
// work with false, leaving earlier changes in place.
bool UExamModeService::ProcessAppField(const std::vector<UAppFieldDef>& vec_file,
                                       const std::vector<UAppFieldDef>& vec_stored)
{
    std::vector<UAppFieldDef> vec_matched, vec_new;
    // Parallel to vec_stored: an entry becomes true once a field of the file has matched that row.
    std::vector<bool> vec_partnered(vec_stored.size(), false);
    for (const UAppFieldDef& field : vec_file)
    {
        auto it = std::find(vec_stored.begin(), vec_stored.end(), field);
        if (it == vec_stored.end())
            vec_new.push_back(field);
        else
        {
            vec_matched.push_back(field);
            vec_partnered[it - vec_stored.begin()] = true;
        }
    }
    for (const UAppFieldDef& field : vec_matched)
        if (!AddAppField(field))
            return false;
    for (const UAppFieldDef& field : vec_new)
        if (!AddAppField(field))
            return false;
    for (std::size_t i = 0; i < vec_stored.size(); ++i)
        if (!vec_partnered[i] && !DeleteAppField(vec_stored[i]))
            return false;
    return true;
}

// Reconciles the exam-mode file with the table in three groups: matched, new and stale. The
// application fields must be final before this runs, because a mode with an unused field is
// deleted whichever group it is in.
bool UExamModeService::ProcessExamMode(const std::vector<UExamModePersist>& vec_file,
                                       const std::vector<UExamModePersist>& vec_stored)
{
    std::vector<UExamModePersist> vec_matched, vec_new, vec_stale;
    std::vector<bool> vec_partnered(vec_stored.size(), false);
    for (const UExamModePersist& mode : vec_file)
    {
        auto it = std::find(vec_stored.begin(), vec_stored.end(), mode);
        if (it == vec_stored.end())
            vec_new.push_back(mode);
        else
        {
            vec_matched.push_back(mode);
            vec_partnered[it - vec_stored.begin()] = true;
        }
    }
    // Whatever has no partner in the file is stale, and that includes the user's own exam modes.
    for (std::size_t i = 0; i < vec_stored.size(); ++i)
        if (!vec_partnered[i])
            vec_stale.push_back(vec_stored[i]);

    // Records what was added and removed while the new and stale groups are still apart; the loops
    // below mix them.
    GenerateExamModeInc(vec_new, vec_stale);

    std::vector<UExamModePersist> vec_delete;
    // Matched modes go first, so they come before the new ones in m_vExamMode.
    for (const auto* p_list : {&vec_matched, &vec_new})
        for (const UExamModePersist& mode : *p_list)
        {
            if (!IsAppFieldInUse(mode.GetAppField()))
                vec_delete.push_back(mode);
            else if (!AddExamMode(mode))
                return false;
        }
    for (const UExamModePersist& mode : vec_stale)
    {
        // A user's exam mode lives only in the table; a standard one the
        // file dropped goes.
        if (IsAppFieldInUse(mode.GetAppField()) && mode.GetType() != STANDARD)
        {
            if (!AddExamMode(mode))
                return false;
        }
        else
            vec_delete.push_back(mode);
    }
    // Deletions come last, once the modes to keep have been added.
    for (const UExamModePersist& mode : vec_delete)
        if (!DeleteExamMode(mode))
            return false;
    return true;
}

// Appends to the lists that GetExamModeInc returns, using identifiers made from the source exam
// mode's name. Stale modes count as removed only when they are STANDARD, since a user's mode is
// absent from the file by nature.
void UExamModeService::GenerateExamModeInc(const std::vector<UExamModePersist>& vec_new,
                                           const std::vector<UExamModePersist>& vec_stale)
{
    for (const UExamModePersist& mode : vec_new)
        if (IsAppFieldInUse(mode.GetAppField()))
            m_vIncExamMode.push_back(GenerateStdGUID(mode.GetSourceExamMode().c_str()));
    for (const UExamModePersist& mode : vec_stale)
        if (IsAppFieldInUse(mode.GetAppField()) && mode.GetType() == STANDARD)
            m_vDecExamMode.push_back(GenerateStdGUID(mode.GetSourceExamMode().c_str()));
}

// Adds the places whose probe and exam mode are both loaded; others are passed over without an
// error. An empty list gives false, and the first failed add ends the loop.
bool UExamModeService::ProcessProbeMap(const std::vector<UExamMode2Probe>& vec_places)
{
    bool b_result = !vec_places.empty();
    for (std::size_t i = 0; b_result && i < vec_places.size(); ++i)
    {
        const UExamMode2Probe& place = vec_places[i];
        if (IsProbeInUse(place.GetProbeIndex()) && GetExamModeByGUID(place.GetExamModeID()) != nullptr)
            b_result = AddExamModeProbe(place);
    }
    return b_result;
}

// Builds a definition from each row's identifier and caption, so the record itself is not kept.
bool UExamModeService::ReadAppFieldFromDB(std::vector<UAppFieldDef>& vec_out)
{
    return ReadRows(*this, UAppFieldPersist(), [&](const UAppFieldPersist& row) {
        vec_out.emplace_back(row.GetGUID(), row.GetCaption());
    });
}

// The CUSTOM given here belongs to the prototype; ProcessExamMode later relies on the type in each
// row it receives.
bool UExamModeService::ReadExamModeFromDB(std::vector<UExamModePersist>& vec_out)
{
    return ReadRows(*this, UExamModePersist(CUSTOM), [&](const UExamModePersist& row) { vec_out.push_back(row); });
}

bool UExamModeService::ReadIPFromDB(std::vector<UImageParameterPersist>& vec_out)
{
    return ReadRows(*this, UImageParameterPersist(IP_STATUS_NORMAL, IP_CUSTOM),
                    [&](const UImageParameterPersist& row) { vec_out.push_back(row); });
}

bool UExamModeService::ReadExamModeProbeFromDB(std::vector<UExamMode2Probe>& vec_out)
{
    return ReadRows(*this, UExamMode2Probe(), [&](const UExamMode2Probe& row) { vec_out.push_back(row); });
}

// ---------------------------------------------------------------- masking

void UExamModeService::FiltrateData(UExamModeFilter* p_filter)
{
    ZUF_ASSERT(p_filter != nullptr);
    if (p_filter == nullptr)
        return;
    // Each loop runs over a copy because masking erases from the live vector. The copies are made
    // in turn, so exam modes masked along with their field are no longer offered to the filter.
    for (const UAppFieldDef& field : std::vector<UAppFieldDef>(m_vAppField))
        if (p_filter->FilterAppField(field))
            FiltrateAppField(field);
    LogExamModeCount("UExamModeService::FiltrateData 000 -- m_vExamMode:%d", m_vExamMode.size());
    for (const UExamModeDef& mode : std::vector<UExamModeDef>(m_vExamMode))
        if (p_filter->FilterExamMode(mode))
            FiltrateExamMode(mode);
    LogExamModeCount("UExamModeService::FiltrateData 111 -- m_vExamMode:%d", m_vExamMode.size());
    for (const UExamMode2Probe& place : std::vector<UExamMode2Probe>(m_vExamModeProbe))
        if (p_filter->FilterExamModeProbe(place))
            FiltrateExamModeProbe(place);
    LogExamModeCount("UExamModeService::FiltrateData 222 -- m_vExamMode:%d", m_vExamMode.size());
}

// Moves the field to the masked list and then masks the exam modes that belong to it, which in
// turn masks their places. Nothing is deleted from the database.
void UExamModeService::FiltrateAppField(const UAppFieldDef& field)
{
    auto it = std::find(m_vAppField.begin(), m_vAppField.end(), field.GetGUID());
    if (it != m_vAppField.end())
    {
        m_vMaskedAppField.push_back(*it);
        m_vAppField.erase(it);
    }
    for (const UExamModeDef& mode : std::vector<UExamModeDef>(m_vExamMode))
        if (mode.GetAppField() == field.GetGUID())
            FiltrateExamMode(mode);
}

// Moves the mode to the masked list together with its places on probes, so no visible place refers
// to a hidden mode. The places are handled even if the mode itself was not found.
void UExamModeService::FiltrateExamMode(const UExamModeDef& mode)
{
    auto it = std::find(m_vExamMode.begin(), m_vExamMode.end(), mode.GetGUID());
    if (it != m_vExamMode.end())
    {
        m_vMaskedExamMode.push_back(*it);
        m_vExamMode.erase(it);
    }
    // Iterates over a copy, since FiltrateExamModeProbe erases from m_vExamModeProbe.
    for (const UExamMode2Probe& place : std::vector<UExamMode2Probe>(m_vExamModeProbe))
        if (place.GetExamModeID() == mode.GetGUID())
            FiltrateExamModeProbe(place);
}

void UExamModeService::FiltrateExamModeProbe(const UExamMode2Probe& place)
{
    auto it = std::find(m_vExamModeProbe.begin(), m_vExamModeProbe.end(), place);
    if (it != m_vExamModeProbe.end())
    {
        m_vMaskedExamModeProbe.push_back(*it);
        m_vExamModeProbe.erase(it);
    }
}

// Masks the exam modes whose source is not in the configuration's list. Without an interface, or
// with an empty list, every exam mode is masked.
void UExamModeService::FiltrateExamModeData()
{
    std::vector<UGUID> vec_listed;
    if (UExamModeConfigInterface* p_config = ConfigInterface())
        p_config->GetAllExamMode(vec_listed);
    for (const UExamModeDef& mode : std::vector<UExamModeDef>(m_vExamMode))
    {
        // The source is stored as a name, so it is turned into the identifier form the
        // configuration lists; a user's mode is thus judged by the mode it stems from.
        const UGUID source = GenerateStdGUID(mode.GetSourceExamMode().c_str());
        if (std::find(vec_listed.begin(), vec_listed.end(), source) == vec_listed.end())
            FiltrateExamMode(mode);
    }
}

// ---------------------------------------------------------- current exam mode

void UExamModeService::InitializeCurExamMode()
{
    ZUF_ASSERT(0 != m_vExamMode.size());
    ZUF_ASSERT(0 != m_vProbe.size());
    // With nothing loaded the current exam mode stays null and the probe -1, as Clear left them.
    if (m_vExamMode.empty() || m_vProbe.empty())
        return;
    // If either half is unset both are chosen again, so that probe and exam mode belong together.
    if (m_CurExamMode.IsNull() || m_nCurProbe < 0)
    {
        m_nCurProbe = m_vProbe.front().GetIndex();
        // A fallback for a first probe without exam modes; the search below replaces it with that
        // probe's first non-null mode.
        m_CurExamMode = m_vExamMode.front().GetGUID();
        std::vector<UGUID> vec_modes;
        GetExamModesByProbe(m_nCurProbe, vec_modes);
        auto it = std::find_if(vec_modes.begin(), vec_modes.end(), [](const UGUID& g) { return !g.IsNull(); });
        if (it != vec_modes.end())
            m_CurExamMode = *it;
    }
}

UExamModeDef* UExamModeService::GetCurExamMode()
{
    // Null when the current mode is not in memory; this is reported, but callers still receive the
    // null pointer.
    UExamModeDef* p_cur_exam_mode = GetExamModeByGUID(m_CurExamMode);
    ZUF_ASSERT(p_cur_exam_mode);
    return p_cur_exam_mode;
}

// Returns true even when nothing is chosen, so callers have to look for a null exam mode or a
// negative probe themselves.
bool UExamModeService::GetCurExamMode(UGUID& exam_mode, int& n_probe)
{
    exam_mode = m_CurExamMode;
    n_probe = m_nCurProbe;
    return true;
}

// The first match suffices because at most one parameter per probe and exam mode is current.
// Without one, ip is left unchanged.
bool UExamModeService::GetCurIP(UImageParameterDef& ip)
{
    for (const UImageParameterDef& item : m_vIP)
        if (item.GetProbeindex() == m_nCurProbe && item.GetParentExamMode() == m_CurExamMode &&
            item.GetIPStatus() == IP_STATUS_CURRENT)
        {
            ip = item;
            return true;
        }
    return false;
}

// Replaces both output lists and returns true if at least one has an entry. The lists are not
// consumed, so a second call gives the same answer.
bool UExamModeService::GetExamModeInc(std::vector<UGUID>& vec_added, std::vector<UGUID>& vec_removed)
{
    vec_added = m_vIncExamMode;
    vec_removed = m_vDecExamMode;
    return !vec_added.empty() || !vec_removed.empty();
}

// ------------------------------------------------------------- record writes

bool UExamModeService::IsAppFieldInUse(const UGUID& field) const
{
    // Searches the visible fields alone, so a masked field counts as not in use.
    return std::find(m_vAppField.begin(), m_vAppField.end(), field) != m_vAppField.end();
}

bool UExamModeService::IsProbeInUse(int n_probe) const
{
    return std::find(m_vProbe.begin(), m_vProbe.end(), n_probe) != m_vProbe.end();
}

// A missing session and a missing row both give false, which the callers take as a reason to
// write.
bool UExamModeService::HasRow(const char* sz_table, const char* sz_field, UQueryExpression& condition)
{
    if (m_pSession == nullptr)
        return false;
    const bool b_has = m_pSession->HasData(sz_table, sz_field, &condition);
    // Ends the query before returning, so that none stays open on the session when the next
    // statement follows.
    m_pSession->Finalize();
    return b_has;
}

namespace
{
std::string GuidKey(const UGUID& guid)
{
    return DBGUID().GetString(guid);
}

// The separator keeps the two parts apart, and their order, exam mode then probe, must match the
// column list AddExamModeProbe passes to HasKeyRow.
std::string PlaceKey(const UGUID& mode, int n_probe)
{
    std::string str_key = GuidKey(mode);
    str_key.push_back('\x1f');
    str_key.append(std::to_string(n_probe));
    return str_key;
}
} // namespace

// Answers whether a row with this key is stored. During a load the first question about a table
// reads its keys into a set, and later ones are lookups; outside a load each question is a query.
bool UExamModeService::HasKeyRow(const char* sz_table, const char* sz_columns, const std::string& str_key,
                                 UQueryExpression& condition)
{
    if (!m_bKeyCache || m_pSession == nullptr)
    {
        // The first key column is enough for the question.
        const std::string str_field(sz_columns, std::strcspn(sz_columns, ","));
        return HasRow(sz_table, str_field.c_str(), condition);
    }
    auto it = m_mapStoredKeys.find(sz_table);
    if (it == m_mapStoredKeys.end())
    {
        std::set<std::string> set_keys;
        // Table and column names are this class's constants. No rows and a
        // failed read both leave the set empty, as HasRow answers false for
        // both.
        const std::string str_sql = std::string("SELECT ") + sz_columns + " FROM " + sz_table + ";";
        // Ends any earlier statement before the key query starts.
        m_pSession->Finalize();
        if (UDBRecordSet* p_rows = m_pSession->ExecQuery(str_sql.c_str()))
        {
            const int n_columns = p_rows->ColumnCount();
            for (; !p_rows->AtEnd(); p_rows->StepRow())
            {
                // Joins the columns in the form PlaceKey builds, so a row with exam mode G and
                // probe 3 becomes G, the separator and "3". A single-column key has no separator.
                std::string str_row = p_rows->ReadString(0, "");
                for (int i = 1; i < n_columns; ++i)
                    str_row.append(1, '\x1f').append(p_rows->ReadString(i, ""));
                set_keys.insert(std::move(str_row));
            }
        }
        m_pSession->Finalize();
        // The set is stored even when empty, so an empty table is read once and not again for each
        // record.
        it = m_mapStoredKeys.emplace(sz_table, std::move(set_keys)).first;
    }
    return it->second.count(str_key) != 0;
}

// Records a key just written, so that a duplicate later in the same load is seen as stored.
// Without a set for the table nothing is needed, as the first lookup will read the new row.
void UExamModeService::NoteKeyRow(const char* sz_table, const std::string& str_key)
{
    auto it = m_mapStoredKeys.find(sz_table);
    if (it != m_mapStoredKeys.end())
        it->second.insert(str_key);
}

// Deletes the matching rows in a transaction of its own and returns true only after the commit.
bool UExamModeService::DeleteRows(const char* sz_table, UQueryExpression& condition)
{
    if (m_pSession == nullptr)
        return false;
    // The cached keys would still list the deleted rows, so they are dropped first; the next
    // question reads the table again.
    m_mapStoredKeys.erase(sz_table);
    if (m_pSession->StartTransaction() && m_pSession->Delete(sz_table, &condition))
        return m_pSession->CommitTransaction();
    // Reached when either the start of the transaction or the delete failed.
    m_pSession->RollBack();
    return false;
}

// Stores the field if its row is missing and then adds it to memory. Memory comes last, so a
// failed write leaves the list unchanged. A field already in memory returns true at once.
bool UExamModeService::AddAppField(const UAppFieldDef& field)
{
    if (IsAppFieldInUse(field.GetGUID()))
        return true;
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp("AppFieldId", field.GetGUID()));
    // The table keeps the caption in the language of the moment.
    UAppFieldPersist record(field.GetGUID(), TranslateExamModeText(field.GetCaptionID()));
    const std::string str_key = GuidKey(field.GetGUID());
    if (!HasKeyRow("ApplicationField", "AppFieldId", str_key, condition))
    {
        if (!UpdatePresetData(&record, &condition))
            return false;
        NoteKeyRow("ApplicationField", str_key);
    }
    // The definition goes in untranslated, unlike the record, so its caption can follow a change
    // of language.
    m_vAppField.push_back(field);
    return true;
}

// Adds an exam mode under the caption GetUniqueExamMode settles on. A mode already in memory is
// accepted without a change.
bool UExamModeService::AddExamMode(const UExamModePersist& mode)
{
    const UExamModePersist unique = GetUniqueExamMode(mode);
    if (GetExamModeByGUID(mode.GetGUID()) != nullptr)
        return true;
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp("ExamModeID", mode.GetGUID()));
    UExamModePersist record(unique);
    const std::string str_key = GuidKey(mode.GetGUID());
    // A stored mode is written again only if its abbreviation had to change; an unchanged stored
    // mode goes into memory without a write.
    const bool b_write = !HasKeyRow("ExamModeCustomLib", "ExamModeID", str_key, condition) ||
                         unique.GetCaptionAbbr() != mode.GetCaptionAbbr();
    if (b_write)
    {
        if (!UpdatePresetData(&record, &condition))
            return false;
        NoteKeyRow("ExamModeCustomLib", str_key);
    }
    m_vExamMode.emplace_back(unique);
    return true;
}

// Puts an exam mode on a probe's list at the position GetExamModeProbePosition gives, which may
// differ from the one in place.
bool UExamModeService::AddExamModeProbe(const UExamMode2Probe& place)
{
    if (std::find(m_vExamModeProbe.begin(), m_vExamModeProbe.end(), place) != m_vExamModeProbe.end())
        return true;
    const int n_position = GetExamModeProbePosition(place);
    // A negative position means the place is not added, yet true is returned so that the rest of
    // the map still loads.
    if (n_position < 0)
        return true;
    UExamMode2Probe record(place);
    record.SetPosition(n_position);
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp("ExamModeID", place.GetExamModeID()));
    condition.And(UQueryExpression::EqualExp("ProbeIndex", place.GetProbeIndex()));
    const std::string str_key = PlaceKey(place.GetExamModeID(), place.GetProbeIndex());
    // A place stored at 4 but given 2 is written again; one that keeps its position is written
    // only if its row is missing.
    const bool b_write = !HasKeyRow("ExamMode2ProbeXref", "ExamModeID, ProbeIndex", str_key, condition) ||
                         n_position != place.GetPosition();
    if (b_write)
    {
        if (!UpdatePresetData(&record, &condition))
            return false;
        NoteKeyRow("ExamMode2ProbeXref", str_key);
    }
    // Adds the record and not the place passed in, because the record carries the final position.
    m_vExamModeProbe.push_back(record);
    return true;
}

// Adds an image parameter unless memory or the table has one with the same IPID, type, probe,
// parent and source. It asks the table directly through HasRow and not through the key sets.
bool UExamModeService::AddIP(const UImageParameterPersist& ip)
{
    if (IsIPInMem(ip))
        return true;
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp("IPID", ip.GetIPID()));
    condition.And(UQueryExpression::EqualExp("IPType", static_cast<std::int32_t>(ip.GetIPType())));
    condition.And(UQueryExpression::EqualExp("ProbeIndex", ip.GetProbeindex()));
    condition.And(UQueryExpression::EqualExp("ParentExamModeID", ip.GetParentExamMode()));
    condition.And(UQueryExpression::EqualExp("SourceExamModeID", ip.GetSourcePodExamMode()));
    UImageParameterPersist record(ip);
    // The write is skipped when the row exists; a false result therefore means that a needed write
    // failed.
    if (!HasRow("ImageParameterLib", "IPID", condition) && !UpdatePresetData(&record, &condition))
        return false;
    m_vIP.emplace_back(ip);
    return true;
}

// Adds a probe to table and memory. An existing row is left as it is, so a new caption from the
// host reaches memory but not the table.
bool UExamModeService::AddProbe(const UProbeDef& probe)
{
    if (IsProbeInUse(probe.GetIndex()))
        return true;
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp("ProbeIndex", probe.GetIndex()));
    // A null default: a stored default exam mode is never overwritten here.
    UProbePersist record(probe.GetIndex(), probe.GetCaption(), UGUID(0));
    const std::string str_key = std::to_string(probe.GetIndex());
    if (!HasKeyRow("Probe", "ProbeIndex", str_key, condition))
    {
        if (!UpdatePresetData(&record, &condition))
            return false;
        NoteKeyRow("Probe", str_key);
    }
    m_vProbe.push_back(probe);
    return true;
}

// The table goes first; if that fails the field stays in memory, so the two do not drift apart.
bool UExamModeService::DeleteAppField(const UAppFieldDef& field)
{
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp("AppFieldId", field.GetGUID()));
    if (!DeleteRows("ApplicationField", condition))
        return false;
    DeleteAppFieldForMem(field.GetGUID());
    return true;
}

// Removes the mode's own row, then the mode and its places from memory.
bool UExamModeService::DeleteExamMode(const UExamModePersist& mode)
{
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp("ExamModeID", mode.GetGUID()));
    if (!DeleteRows("ExamModeCustomLib", condition))
        return false;
    DeleteExamModeForMem(mode.GetGUID());
    return true;
}

// Both columns are needed in the condition, since the exam mode alone would remove it from other
// probes too.
bool UExamModeService::DeleteExamModeProbe(const UExamMode2Probe& place)
{
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp("ExamModeID", place.GetExamModeID()));
    condition.And(UQueryExpression::EqualExp("ProbeIndex", place.GetProbeIndex()));
    if (!DeleteRows("ExamMode2ProbeXref", condition))
        return false;
    DeleteExamModeProbeForMem(place.GetExamModeID(), place.GetProbeIndex());
    return true;
}

// Deletes the probe's row first, then drops the probe and its places from memory.
bool UExamModeService::DeleteProbe(const UProbeDef& probe)
{
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp("ProbeIndex", probe.GetIndex()));
    if (!DeleteRows("Probe", condition))
        return false;
    DeleteProbeForMem(probe.GetIndex());
    return true;
}

// ------------------------------------------------------------ memory edits

void UExamModeService::SetAppFieldForMem(const UAppFieldDef& field)
{
    // Appends without a duplicate check or a write; the caller answers for both, as with the other
    // two setters here.
    m_vAppField.push_back(field);
}

void UExamModeService::SetExamModeForMem(const UExamModePersist& mode)
{
    m_vExamMode.emplace_back(mode);
}

void UExamModeService::SetProbeForMem(const UProbeDef& probe)
{
    m_vProbe.push_back(probe);
}

void UExamModeService::DeleteAppFieldForMem(const UGUID& field)
{
    EraseFirst(m_vAppField, [&](const UAppFieldDef& item) { return item == field; });
}

// Takes the mode's places along, so that no place in memory refers to a missing mode.
void UExamModeService::DeleteExamModeForMem(const UGUID& mode)
{
    EraseFirst(m_vExamMode, [&](const UExamModeDef& item) { return item == mode; });
    DeleteExamModeProbeForMem(mode);
}

// Removes the probe and, for the same reason, its whole exam-mode list.
void UExamModeService::DeleteProbeForMem(int n_probe)
{
    EraseFirst(m_vProbe, [&](const UProbeDef& item) { return item == n_probe; });
    DeleteExamModeProbeForMem(n_probe);
}

// Unlike EraseFirst, erase_if removes every match, because one exam mode can be on several probes.
void UExamModeService::DeleteExamModeProbeForMem(const UGUID& mode)
{
    std::erase_if(m_vExamModeProbe, [&](const UExamMode2Probe& item) { return item.GetExamModeID() == mode; });
}

void UExamModeService::DeleteExamModeProbeForMem(int n_probe)
{
    std::erase_if(m_vExamModeProbe, [&](const UExamMode2Probe& item) { return item.GetProbeIndex() == n_probe; });
}

// Removes one place, the first with this probe and exam mode; places of the same mode on other
// probes stay.
void UExamModeService::DeleteExamModeProbeForMem(const UGUID& mode, int n_probe)
{
    EraseFirst(m_vExamModeProbe, [&](const UExamMode2Probe& item) {
        return item.GetProbeIndex() == n_probe && item.GetExamModeID() == mode;
    });
}

// Replaces the whole list with a copy, without checks or a write, so the caller must bring the
// table into line.
void UExamModeService::ResetExamModeProbeForMem(const std::vector<UExamMode2Probe>& vec_places)
{
    m_vExamModeProbe = vec_places;
}
