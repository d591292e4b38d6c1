// The exam-mode service: the preset messages, new exam modes and image
// parameters, imports and deletions.

#include "UExamModeService.h"

#include "UDBValuePair.h"
#include "UDBSession.h"
#include "UExamModeImportLoader.h"
#include "UExamModeMsgs.h"
#include "UFsObj.h"
#include "UOperationLogEx.h"
#include "UPresetAllTransferStrategy.h"
#include "UPresetDBTransferTool.h"
#include "UPresetDataSaver.h"
#include "UPresetDeleteStrategy.h"
#include "UPresetIPTransferStruct.h"
#include "UPresetKeyTransferStrategy.h"
#include "UProbePersist.h"
#include "UQueryExpression.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <utility>

namespace
{
UOperationLogEx& NewIPLog()
{
    // The log object is built on the first call and shared by later ones, so NewIP can write from
    // several failure points without creating a log each time.
    static UOperationLogEx s_Log(static_cast<LOG_MODULE>(0));
    return s_Log;
}
} // namespace

// ------------------------------------------------------------- messages

bool UExamModeService::OnNewExamMode(UPresetMsg* p_msg)
{
    // The cast yields null for a null message and for one of another type, and both end as false.
    // NewExamMode writes the new GUID straight into m_NewExamMode, which is how the sender gets it
    // back.
    auto* p_record = dynamic_cast<UExamModeNewMsg*>(p_msg);
    return p_record != nullptr && NewExamMode(p_record->m_strCaption, p_record->m_TemplateExamMode,
                                              p_record->m_nProbe, p_record->m_NewExamMode);
}

// Renames an exam mode in the table first and in memory second, so the model never shows a caption
// that was not committed. The lookup covers m_vExamMode alone, so a masked exam mode is not
// renamed.
bool UExamModeService::OnRenameExamMode(UPresetMsg* p_msg)
{
    auto* p_record = dynamic_cast<UPresetRenameExamModeMsg*>(p_msg);
    if (p_record == nullptr || m_pSession == nullptr)
        return false;
    UExamModeDef* p_mode = GetExamModeByGUID(p_record->m_ExamMode);
    if (p_mode == nullptr)
        return false;
    UQueryExpression condition;
    condition.And(UQueryExpression::EqualExp("ExamModeID", p_record->m_ExamMode));
    // Caption and abbreviation receive the same text here, as they do in NewExamMode, which
    // matters because the uniqueness checks compare abbreviations.
    const UDBValuePair values[2] = {UDBValuePair("Caption", p_record->m_strCaption.c_str()),
                                    UDBValuePair("CaptionAbbr", p_record->m_strCaption.c_str())};
    // The calls short-circuit: a failed start skips the update, and a failed update skips the
    // commit. Whichever step fails, control reaches the rollback and p_mode keeps its old texts.
    if (m_pSession->StartTransaction() && m_pSession->Update("ExamModeCustomLib", values, 2, &condition) &&
        m_pSession->CommitTransaction())
    {
        p_mode->SetCaption(p_record->m_strCaption);
        p_mode->SetCaptionAbbr(p_record->m_strCaption);
    }
    else
        m_pSession->RollBack();
    // The message is never marked handled: the other services carry no
    // caption of their own to rename.
    return false;
}

// Moves the current probe and exam mode to the requested pair, then makes that pair's basic IP
// current. A valid pair without IPs gives true; a valid pair with IPs gives false if none is
// basic, else the result of OnSwitchIP; an unknown exam mode or unused probe gives false.
bool UExamModeService::OnSwitchExamModeProbe(UPresetMsg* p_msg)
{
    auto* p_record = dynamic_cast<UPresetSwitchExamModeProbeMsg*>(p_msg);
    if (p_record == nullptr)
        return false;
    bool b_result = false;
    // Both members change together or not at all, so the current pair never mixes a new probe with
    // an old exam mode.
    if (GetExamModeByGUID(p_record->m_ExamMode) != nullptr && IsProbeInUse(p_record->m_nProbe))
    {
        m_CurExamMode = p_record->m_ExamMode;
        m_nCurProbe = p_record->m_nProbe;
        b_result = true;
    }
    std::vector<UImageParameterDef> vec_ips;
    if (!GetIPsByProbe2Exam(m_nCurProbe, m_CurExamMode, vec_ips))
        return b_result;
    UImageParameterDef basic;
    if (!b_result || !GetBasicIP(m_nCurProbe, m_CurExamMode, basic))
        return false;
    // The switch is passed on as an ordinary message, so the status handling stays in OnSwitchIP
    // alone.
    UPresetSwitchIPMsg switch_ip;
    switch_ip.m_nProbe = m_nCurProbe;
    switch_ip.m_ExamMode = m_CurExamMode;
    switch_ip.m_strIPID = basic.GetIPID();
    return OnSwitchIP(&switch_ip);
}

// Marks one IP of a probe and exam mode pair as current and resets the pair's other IPs to normal;
// IPs of other pairs keep their status. An ID that matches nothing leaves the whole pair normal
// and returns false. The change is made on m_vIP, and no table is written here.
bool UExamModeService::OnSwitchIP(UPresetMsg* p_msg)
{
    auto* p_record = dynamic_cast<UPresetSwitchIPMsg*>(p_msg);
    if (p_record == nullptr)
        return false;
    bool b_found = false;
    for (UImageParameterDef& ip : m_vIP)
    {
        if (ip.GetProbeindex() != p_record->m_nProbe || ip.GetParentExamMode() != p_record->m_ExamMode)
            continue;
        const bool b_current = ip.GetIPID() == p_record->m_strIPID;
        ip.SetIPStatus(b_current ? IP_STATUS_CURRENT : IP_STATUS_NORMAL);
        b_found = b_found || b_current;
    }
    return b_found;
}

// Saves a new arrangement of the probes' lists. The visible places come from the message, the
// masked ones are fitted in around them, pairs without an IP get a generic one, and the visible
// list in memory is replaced after the rows were saved.
bool UExamModeService::OnUpdateExamModeProbe(UPresetMsg* p_msg)
{
    auto* p_record = dynamic_cast<UPresetUpdateExamModeProbeMsg*>(p_msg);
    if (p_record == nullptr)
        return false;
    const std::vector<UExamMode2Probe>& vec_arranged = p_record->m_vecPlaces;
    // Positions are tracked per probe, since position 0 on one probe does not collide with
    // position 0 on another.
    std::map<int, std::set<int>> map_taken;
    for (const UExamMode2Probe& place : vec_arranged)
        map_taken[place.GetProbeIndex()].insert(place.GetPosition());
    std::vector<UExamMode2Probe> vec_rows(vec_arranged);
    // Masked places keep their rows: at their own position when it is free,
    // else at the smallest free one; a full list drops the row.
    for (UExamMode2Probe& masked : m_vMaskedExamModeProbe)
    {
        std::set<int>& taken = map_taken[masked.GetProbeIndex()];
        if (taken.count(masked.GetPosition()) == 0)
        {
            taken.insert(masked.GetPosition());
            vec_rows.push_back(masked);
            continue;
        }
        for (int n_position = 0; n_position < m_nMaxExamModePerProbe; ++n_position)
            if (taken.count(n_position) == 0)
            {
                masked.SetPosition(n_position);
                taken.insert(n_position);
                vec_rows.push_back(masked);
                break;
            }
    }
    UPresetDataSaver saver;
    // The saver is handed addresses of the vector's elements, so vec_rows must be complete before
    // this loop and must not be resized until UpdatePresetData has returned.
    for (UExamMode2Probe& row : vec_rows)
        saver.Update(&row);
    UpdateExamModeProbe2IP(vec_rows);
    if (!UpdatePresetData(&saver))
        return false;
    // Just the visible places go back into memory here; the masked ones live in their own list and
    // were adjusted in the loop above.
    ResetExamModeProbeForMem(vec_arranged);
    return true;
}

// Changes the default exam mode of the probes named in the message. It edits a copy of m_vProbe,
// writes a row for each probe, changed or not, and swaps the copy in at the end.
bool UExamModeService::OnUpdateDefaultExamModeProbe(UPresetMsg* p_msg)
{
    auto* p_record = dynamic_cast<UPresetUpdateDefaultExamModeMsg*>(p_msg);
    if (p_msg == nullptr)
        return true;
    if (p_record == nullptr)
        return false;
    std::vector<UProbeDef> vec_probes(m_vProbe);
    std::vector<UProbePersist> vec_rows;
    for (UProbeDef& probe : vec_probes)
    {
        auto it = p_record->m_mapDefaults.find(probe.GetIndex());
        // An exam mode that is not in m_vExamMode is ignored and the probe keeps its former
        // default. Map entries for probes the service does not hold have no effect.
        if (it != p_record->m_mapDefaults.end() && GetExamModeByGUID(it->second) != nullptr)
            probe.SetDefaultExamMode(it->second);
        vec_rows.emplace_back(probe.GetIndex(), probe.GetCaption(), probe.GetDefaultExamMode());
    }
    UPresetDataSaver saver;
    for (UProbePersist& row : vec_rows)
        saver.Update(&row);
    // Memory follows the table only once the table was rewritten.
    if (!UpdatePresetData(&saver))
        return false;
    m_vProbe = std::move(vec_probes);
    return true;
}

bool UExamModeService::OnGetIncImportExamMode(UPresetMsg* p_msg)
{
    // The three lists are filled inside the message itself; GetIncExamModeList clears them first,
    // so old content in a reused message does not survive.
    auto* p_record = dynamic_cast<UPresetGetIncImportExamModeMsg*>(p_msg);
    return p_record != nullptr && GetIncExamModeList(p_record->m_strPackage, p_record->m_vecNew,
                                                     p_record->m_vecExisting, p_record->m_vecAll);
}

// ------------------------------------------------- new exam modes and IPs

bool UExamModeService::NewExamMode(const std::string& str_caption, const UGUID& template_exam_mode, int n_probe,
                                   UGUID& new_exam_mode)
{
    // The caption must be new among visible and masked exam modes alike. It is compared with their
    // abbreviations, because a new exam mode stores its caption as its abbreviation as well.
    for (const auto* p_list : {&m_vExamMode, &m_vMaskedExamMode})
        for (const UExamModeDef& mode : *p_list)
            if (mode.GetCaptionAbbr(true) == str_caption)
                return false;
    // The two exam modes play different parts: the template supplies the application field, while
    // the current one supplies the source exam mode and, further down, the IPs to copy. Both
    // pointers lead into m_vExamMode and are not used once AddExamMode has run, since a vector
    // that grows invalidates them.
    const UExamModeDef* p_current = GetExamModeByGUID(m_CurExamMode);
    const UExamModeDef* p_template = GetExamModeByGUID(template_exam_mode);
    if (p_current == nullptr || p_template == nullptr)
        return false;
    // Kept by value, so the IPs are copied from the exam mode that was current on entry whatever
    // AddExamMode does to the member.
    const UGUID current = m_CurExamMode;
    UExamModePersist record(CUSTOM);
    record.SetData(UGUID(), p_template->GetAppField(), str_caption, str_caption, p_current->GetSourceExamMode());
    if (!AddExamMode(record))
        return false;
    new_exam_mode = record.GetGUID();

    std::vector<UGUID> vec_modes;
    GetExamModesByProbe(n_probe, vec_modes);
    // The number of exam modes on the probe serves as the new position: with three listed, the new
    // one is proposed for position 3. When the list is full no place is added, but the exam mode
    // stays and its IPs are still created.
    if (static_cast<int>(vec_modes.size()) < m_nMaxExamModePerProbe)
    {
        UExamMode2Probe place;
        place.SetData(record.GetGUID(), n_probe, static_cast<int>(vec_modes.size()));
        if (!AddExamModeProbe(place) || !SortExamModeProbe())
            return false;
    }
    return NewIPWithNewExam(n_probe, current, record.GetGUID());
}

// Copies the IPs that one probe has under the source exam mode to the new exam mode, keeping IDs
// and captions. It fails when there is nothing to copy and stops at the first IP that cannot be
// added.
bool UExamModeService::NewIPWithNewExam(int n_probe, const UGUID& source_exam_mode, const UGUID& new_exam_mode)
{
    std::vector<UImageParameterDef> vec_ips;
    if (!GetIPsByProbe2Exam(n_probe, source_exam_mode, vec_ips))
        return false;
    for (const UImageParameterDef& ip : vec_ips)
    {
        UImageParameterPersist copy(ip);
        // An IP whose source exam mode is its own parent must point to its new parent after the
        // copy; any other source is kept. Example: parent A, source A becomes parent N, source N,
        // while parent A, source B becomes parent N, source B.
        const UGUID source = ip.GetSourcePodExamMode() == ip.GetParentExamMode() ? new_exam_mode
                                                                                 : ip.GetSourcePodExamMode();
        copy.SetData(ip.GetIPID(), ip.GetIPCaption(false), ip.GetProbeindex(), new_exam_mode, source);
        if (!AddIP(copy))
            return false;
    }
    return true;
}

// Adds a custom IP whose source is the current exam mode. The caption must be unique within its
// probe and exam mode; the same caption under another pair is accepted. Failures are logged, and
// str_new_id is filled in even then, so callers must go by the return value.
bool UExamModeService::NewIP(std::string& str_new_id, const std::string& str_caption, int n_probe, UGUID exam_mode)
{
    bool b_ok = true;
    for (const UImageParameterDef& ip : m_vIP)
        if (ip.GetProbeindex() == n_probe && ip.GetParentExamMode() == exam_mode &&
            ip.GetIPCaption(true) == str_caption)
        {
            NewIPLog().AppendLog("IP Caption Repeat.", str_caption.c_str());
            b_ok = false;
            break;
        }
    const bool b_current = GetExamModeByGUID(m_CurExamMode) != nullptr;
    // A repeated caption passes through here as well, so the log then holds both this line and the
    // one about the repeat.
    if (!b_current || !b_ok)
    {
        NewIPLog().AppendLog("Pod Exammode Get Failed.", "");
        b_ok = false;
    }
    UImageParameterPersist record(IP_STATUS_NORMAL, IP_CUSTOM);
    // The record is built even when a check has failed, so the null GUID stands in as source if
    // there is no current exam mode. Such a record is not added, because b_ok is false by then.
    record.SetData(std::string(), str_caption, n_probe, exam_mode, b_current ? m_CurExamMode : UGUID(0));
    record.SetIPID(record.GenerateIPID());
    str_new_id = record.GetIPID();
    if (b_ok && AddIP(record))
        return true;
    NewIPLog().AppendLog("Add IP Failed.", str_caption.c_str());
    return false;
}

// Gives a basic generic IP to each listed exam mode and probe pair that has no IP yet.
// OnSwitchExamModeProbe depends on a basic IP to complete its switch when a pair has IPs.
void UExamModeService::UpdateExamModeProbe2IP(std::vector<UExamMode2Probe> vec_places)
{
    std::set<std::pair<UGUID, int>> set_with_ip;
    for (const UImageParameterDef& ip : m_vIP)
        set_with_ip.emplace(ip.GetParentExamMode(), ip.GetProbeindex());
    for (const UExamMode2Probe& place : vec_places)
    {
        const std::pair<UGUID, int> key(place.GetExamModeID(), place.GetProbeIndex());
        // The insertion is both test and bookkeeping: it fails for a pair that already has an IP
        // and for one served earlier in this loop, so a pair listed twice gets one generic IP.
        if (!set_with_ip.insert(key).second)
            continue;
        UImageParameterPersist generic(IP_STATUS_NORMAL, IP_BASIC);
        // The exam mode is entered as parent and as source, so NewIPWithNewExam will redirect the
        // source when this IP is copied to a new exam mode.
        generic.SetData("IP0", "Generic_IP", place.GetProbeIndex(), key.first, key.first);
        AddIP(generic);
    }
}

// Saves visible and masked places together in sorted order. The sort runs on a combined copy, so
// this method does not itself reorder the two member lists; equal places keep their order, visible
// before masked.
bool UExamModeService::SortExamModeProbe()
{
    std::vector<UExamMode2Probe> vec_rows(m_vExamModeProbe);
    vec_rows.insert(vec_rows.end(), m_vMaskedExamModeProbe.begin(), m_vMaskedExamModeProbe.end());
    std::stable_sort(vec_rows.begin(), vec_rows.end());
    UPresetDataSaver saver;
    for (UExamMode2Probe& row : vec_rows)
        saver.Update(&row);
    return UpdatePresetData(&saver);
}

// ------------------------------------------------------------- increments

std::string UExamModeService::GetPackageFile(const std::string& str_folder)
{
    const std::string str_file = str_folder + "/ExamMode" + GetSuffix();
    // An empty result means the package has no exam-mode file. RunOverTables refuses an empty
    // source, so an import then fails before any table is touched.
    return UFsObj().IsFileExist(str_file.c_str()) ? str_file : std::string();
}

// Compares a package with the loaded exam modes. vec_new and vec_existing run in parallel: entry i
// of one is replaced locally by entry i of the other. Example: with A known, B unknown but sharing
// its source with local standard L, and C unknown without a counterpart, vec_all is A, B, C,
// vec_new is B and vec_existing is L.
bool UExamModeService::GetIncExamModeList(const std::string& str_package, std::vector<UGUID>& vec_new,
                                          std::vector<UGUID>& vec_existing, std::vector<UGUID>& vec_all)
{
    vec_new.clear();
    vec_existing.clear();
    vec_all.clear();
    UExamModeImportLoader loader;
    std::vector<UExamModePersist> vec_records;
    if (!loader.Load(GetPackageFile(str_package)) || !loader.GetExamModes(vec_records) || vec_records.empty())
        return false;
    for (const UExamModePersist& record : vec_records)
    {
        vec_all.push_back(record.GetGUID());
        // Masked exam modes count as known too, so a masked one is not reported as new.
        if (GetExamModeInPresetData(record.GetGUID()) != nullptr)
            continue;
        if (const UExamModeDef* p_local = GetExamModeBySrcName(record.GetSourceExamMode()))
        {
            vec_new.push_back(record.GetGUID());
            vec_existing.push_back(p_local->GetGUID());
        }
    }
    return true;
}

// Lists the keys of the package's IPs that have no equal in memory. True means the package could
// be read and held IPs; vec_out may still be empty if all of them are present.
bool UExamModeService::GetIncIPList(const std::string& str_package, std::vector<UPresetIPTransferStruct>& vec_out)
{
    vec_out.clear();
    UExamModeImportLoader loader;
    std::vector<UImageParameterPersist> vec_records;
    if (!loader.Load(GetPackageFile(str_package)) || !loader.GetIPs(vec_records) || vec_records.empty())
        return false;
    for (const UImageParameterPersist& record : vec_records)
        if (!IsIPInMem(record))
        {
            UPresetIPTransferStruct key;
            key.nProbeIndex = record.GetProbeindex();
            key.guidExamMode = record.GetParentExamMode();
            key.strIPID = record.GetIPID();
            vec_out.push_back(key);
        }
    return true;
}

// ---------------------------------------------------- imports and deletes

bool UExamModeService::RunOverTables(const std::string& str_source, UPresetTransferStrategy& strategy)
{
    // The common path of imports and deletions: the strategy is applied to one table after another
    // and the first refusal rolls the tool back. The tool's target is the service's own file;
    // deletions pass that file as the source too.
    if (m_pSession == nullptr || str_source.empty())
        return false;
    // Pending reads of the service's own connection would keep the tables
    // busy for the tool's connection.
    m_pSession->Finalize();
    UPresetDBTransferTool tool(str_source, GetCurrentFile());
    for (UPresetTableDef* p_def : GetTableDefs())
        if (!strategy.TransferData(&tool, p_def))
        {
            tool.RollBack();
            return false;
        }
    return true;
}

// Brings the model in line with the tables after an import changed them through the tool's
// connection. The order matters: the old model is cleared before the exam modes are checked, and
// the current one is chosen after that. ImportIP refreshes through UpdateImageParameterData
// instead.
void UExamModeService::Reload()
{
    Clear();
    CheckExamMode();
    InitializeCurExamMode();
    SortExamModeProbe();
}

bool UExamModeService::Import(const std::string& str_folder, UPresetNotifier&)
{
    UPresetAllTransferStrategy strategy;
    if (!RunOverTables(GetPackageFile(str_folder), strategy))
        return false;
    Reload();
    return true;
}

// Imports just the listed exam modes. As in the other imports, the model is reloaded after a
// successful transfer and left alone after a failed one.
bool UExamModeService::ImportExamMode(const std::string& str_folder, UPresetNotifier&,
                                      const std::vector<UGUID>& vec_exam_modes)
{
    UPresetExamModeTransferStrategy strategy(vec_exam_modes);
    if (!RunOverTables(GetPackageFile(str_folder), strategy))
        return false;
    Reload();
    return true;
}

bool UExamModeService::ImportProbe(const std::string& str_folder, UPresetNotifier&, const std::vector<int>& vec_probes)
{
    // The strategy wants 32-bit integers, so the probe list is converted element by element.
    UPresetProbeTransferStrategy strategy(std::vector<std::int32_t>(vec_probes.begin(), vec_probes.end()));
    if (!RunOverTables(GetPackageFile(str_folder), strategy))
        return false;
    Reload();
    return true;
}

// Imports the listed IPs, then renames those whose caption is already used by another IP of the
// same probe and exam mode. Example: importing "Liver" beside a different IP called "Liver" stores
// the imported one as "Liver_1".
bool UExamModeService::ImportIP(const std::string& str_folder, UPresetNotifier&,
                                const std::vector<UPresetIPTransferStruct>& vec_ips)
{
    UPresetIPTransferStrategy strategy(vec_ips);
    bool b_result = RunOverTables(GetPackageFile(str_folder), strategy);
    b_result = b_result && UpdateImageParameterData();
    for (const UPresetIPTransferStruct& key : vec_ips)
    {
        UImageParameterDef imported;
        // The IPs are looked up in memory after the refresh, so a key whose IP did not arrive is
        // skipped and does not by itself change the result.
        if (!GetImageParameterByIPID(key.nProbeIndex, key.guidExamMode, key.strIPID, imported))
            continue;
        bool b_renamed = false;
        for (const UImageParameterDef& other : m_vIP)
            if (other.GetProbeindex() == key.nProbeIndex && other.GetParentExamMode() == key.guidExamMode &&
                other.GetIPID() != key.strIPID && other.GetIPCaption(false) == imported.GetIPCaption(false))
            {
                imported.SetIPCaption(imported.GetIPCaption(false) + "_1");
                b_renamed = true;
                break;
            }
        if (!b_renamed)
            continue;
        UImageParameterPersist record(imported);
        UQueryExpression condition;
        // The three conditions together name one IP. The ID alone would not do, because
        // NewIPWithNewExam keeps the ID when it copies an IP to another exam mode.
        condition.And(UQueryExpression::EqualExp("ProbeIndex", key.nProbeIndex));
        condition.And(UQueryExpression::EqualExp("ParentExamModeID", key.guidExamMode));
        condition.And(UQueryExpression::EqualExp("IPID", key.strIPID));
        // The rename runs even after a failed copy, but never turns that
        // failure into success.
        const bool b_written = HasRow("ImageParameterLib", "IPID", condition) && UpdatePresetData(&record, &condition);
        b_result = b_result && b_written;
    }
    return b_result;
}

// Deletes from the tables first and drops the exam modes from memory if that worked.
bool UExamModeService::DeleteExamMode(const std::vector<UGUID>& vec_exam_modes)
{
    UPresetExamModeDeleteStrategy strategy(vec_exam_modes);
    const bool b_result = RunOverTables(GetCurrentFile(), strategy);
    if (b_result)
        for (const UGUID& mode : vec_exam_modes)
            DeleteExamModeForMem(mode);
    // Probes may have had a deleted exam mode as their default. The recalculation accepts a stored
    // default only if it is still loaded and placed, so such probes move on to another one.
    UpdateDefaultProbeMapData();
    return b_result;
}

bool UExamModeService::DeleteIP(const std::vector<UPresetIPTransferStruct>& vec_ips)
{
    UPresetIPDeleteStrategy strategy(vec_ips);
    const bool b_result = RunOverTables(GetCurrentFile(), strategy);
    std::size_t n_removed = 0;
    for (const UPresetIPTransferStruct& key : vec_ips)
        n_removed += std::erase_if(m_vIP, [&](const UImageParameterDef& ip) {
            return ip.GetProbeindex() == key.nProbeIndex && ip.GetParentExamMode() == key.guidExamMode &&
                   ip.GetIPID() == key.strIPID;
        });
    // Success needs as many removed IPs as keys. A key without a match therefore gives false, and
    // so does a key listed twice for one IP: two keys, one removal.
    return b_result && n_removed == vec_ips.size();
}

bool UExamModeService::DeleteProbe(const std::vector<int>& vec_probes)
{
    UPresetProbeDeleteStrategy strategy(std::vector<std::int32_t>(vec_probes.begin(), vec_probes.end()));
    if (!RunOverTables(GetCurrentFile(), strategy))
        return false;
    // Reached only after the tables were changed, so a failed deletion leaves the probes in memory
    // as they were.
    for (int n_probe : vec_probes)
        DeleteProbeForMem(n_probe);
    return true;
}
