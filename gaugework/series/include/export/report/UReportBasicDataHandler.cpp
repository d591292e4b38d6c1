/*
 * Runs a report session over one UReportDataManagerV2, which this handler creates, replaces and
 * deletes. InitReportData builds the manager, works out which sub-reports have data and which to
 * show first, and takes a file backup of the live measurement database. Most other methods are
 * guarded passages to the manager that do nothing, or use the base class's answer, while no report
 * is open. Changing the exam or the template runs ReInitSubReportData again. EndReportEdit closes
 * the session by committing, or by rolling back and restoring the backup and the formulas saved in
 * the constructor.
 */
#include "UReportBasicDataHandler.h"

#include "UAtomicFileReplace.h"
#include "UAvgGACalcManager.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UDataBase.h"
#include "UDate.h"
#include "UDateTime.h"
#include "UEFWDefManager.h"
#include "UEMDefine.h"
#include "UEnvironmentConfig.h"
#include "UFsObj.h"
#include "UHCCACCDefManager.h"
#include "UAssignedDataRptProvider.h"
#include "UMeasConfig.h"
#include "UMeasDBTransfer.h"
#include "UMeasDataCachePool.h"
#include "UMeasDataManager.h"
#include "UMeasDefManagerEx.h"
#include "UMeasDependentGraph.h"
#include "UMeasOptionManager.h"
#include "UMeasPackDefEx.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasReportAccessor.h"
#include "UObject.h"
#include "UReportDataFilterBase.h"
#include "UReportDataManagerV2.h"
#include "UReportDataMethodSwitchImpl.h"
#include "UReportItemInfo.h"
#include "UReportTemplate.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "USystemPresetProvider.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr const char* kBackupPathKey = "MeasDBTempBackupPath";
// The same number serves as a patient header type in IsFetusHeader and as the key of the dependent
// graph.
constexpr int kOBPack = 7;
// Reported as the header type when there is no template, and also used as a region number in
// GetAppRegionList.
constexpr int kNoTemplateType = 18;
// Inclusive: the lesion probe runs over indexes 0 to 10, eleven in all.
constexpr int kMaxLesionIndex = 10;
constexpr int kDaysAfterDate = 30;
// Bounds the recursion of SearchStudyForData, so that studies which contain each other cannot
// recurse without end.
constexpr int kMaxStudyDepth = 64;
constexpr int kMeasPresetServiceId = 2478;
constexpr int kMsgTemplateFindGroups = 26437;

void LogDebug(const char* sz_text)
{
    USysLog::Instance()->Debug(UReportBasicDataHandler::s_szLogger, UStrLogItem("%s", sz_text));
}

bool IsPack(const char* sz_name) { return UMeasConfig::Instance()->IsPackAvailable(sz_name); }

bool IsElasPack() { return IsPack("SW ELASTOGRAPHY") || IsPack("SW STE CS"); }

// True for header types 7 and 10 to 14; 8, 9 and 15 are outside.
bool IsFetusHeader(int n_header) { return n_header == kOBPack || (n_header >= 10 && n_header <= 14); }

// An unset and an empty location both become null, so callers have a single case to test.
const char* BackupPath()
{
    const char* sz_path = UEnvironmentConfig::GetInstance()->GetLocation(kBackupPathKey, true);
    return sz_path != nullptr && sz_path[0] != '\0' ? sz_path : nullptr;
}

bool Contains(const std::vector<int>& vec, int n) { return std::find(vec.begin(), vec.end(), n) != vec.end(); }

// Initialises the obstetric dependent graph again after formulas have changed; without such a
// graph there is nothing to do.
void ReInitDependentGraph()
{
    UMeasDependentGraph* p_graph = UMeasDependentGraphManager::GetInstance()->GetMeasDependentGraph(kOBPack);
    if (p_graph != nullptr)
        p_graph->Init(kOBPack);
}
} // namespace

// The data a report study search looks for (step 3 of the sub-report
// rebuild) and what it found.
struct UReportBasicDataHandler::DataSearch
{
    // The want and need flags are set once before the search, the found flags during it.
    bool bWantSTE = false;
    bool bWantStrain = false;
    bool bNeedMain = false;
    bool bFoundMain = false;
    bool bFoundSTE = false;
    bool bFoundStrain = false;

    bool AllFound() const
    {
        // What is not wanted counts as found, so a search with no wishes is complete before it
        // starts.
        return (!bWantSTE || bFoundSTE) && (!bWantStrain || bFoundStrain) && (!bNeedMain || bFoundMain);
    }
    // Whether a study or op of these kinds is still worth a look.
    bool Wanted(bool b_ste, bool b_strain) const
    {
        // A study that is neither STE nor strain is worth a look only while main data are needed
        // and not yet found. This saves cache queries whose answer would change nothing.
        return (b_ste && !bFoundSTE) || (b_strain && !bFoundStrain) || (bNeedMain && !bFoundMain);
    }
    void Found(bool b_ste, bool b_strain)
    {
        // Data of an STE or strain study never count as main data, and STE wins where both flags
        // are set.
        if (b_ste)
            bFoundSTE = true;
        else if (b_strain)
            bFoundStrain = true;
        else
            bFoundMain = true;
    }
};

UReportBasicDataHandler::UReportBasicDataHandler()
{
    UEFWDefManager* p_efw = UEFWDefManager::GetInstance();
    // The formulas are recorded as they stand when the handler is created, which is the state
    // RestoreOBFormulas returns to. Changes made before that moment are therefore kept on cancel.
    for (int32_t n_item : UEFWDefManager::m_sEFWItemId)
        m_vtEFWFormulaBackup.emplace_back(n_item, p_efw->GetEFWFormula(n_item));
    UHCCACCDefManager* p_hcac = UHCCACCDefManager::GetInstance();
    for (int32_t n_item : UHCCACCDefManager::m_sHCCACCItemId)
        m_vtHCACFormulaBackup.emplace_back(n_item, p_hcac->GetHCCACCFormula(n_item));
}

UReportBasicDataHandler::~UReportBasicDataHandler()
{
    delete GetReportDataManager();
    // Clears the pointer, so that the base class, which is destroyed after this, holds no deleted
    // manager.
    SetCurrentReportDataManager(nullptr);
}

// Gives the birthday as a Julian day number. Without a manager or database n_day is left alone; a
// missing or impossible birthday sets it to 0.
void UReportBasicDataHandler::GetPatientInfoDate(int& n_day)
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    if (p_manager == nullptr || p_manager->GetDBInterface() == nullptr)
        return;
    UMeasPatientInfoDataDef info;
    p_manager->GetDBInterface()->GetPatientBasicData(info);
    n_day = 0;
    const int32_t n_packed = info.m_nBirthday;
    if (n_packed <= 0)
        return;
    // The year lies above the low 16 bits, the month in the next byte and the day in the lowest.
    // 15 June 1980 is 1980 x 65536 + 6 x 256 + 15 = 129762831, and the shifts take it apart again.
    const int n_year = n_packed >> 16;
    const int n_month = (n_packed >> 8) & 0xFF;
    const int n_date = n_packed & 0xFF;
    if (UDate::IsValid(n_year, n_month, n_date))
        n_day = UDate::GregorianToJulian(n_year, n_month, n_date);
}

void UReportBasicDataHandler::InitReportData(UPatientArchives* p_archives, int n_patient, int n_study, int n_series,
                                             const UGUID& exam_mode, int n_cur_exam, int n_fetus,
                                             const std::string& str_meas_file, const UMeasPatientInfoDataDef& info)
{
    // A report opened again replaces the one before, which is this
    // handler's to free.
    delete GetCurrentReportDataManager();
    SetCurrentReportDataManager(nullptr);
    auto* p_manager = new UReportDataManagerV2(p_archives, exam_mode, n_patient, n_study, n_series, n_cur_exam,
                                               n_fetus, str_meas_file, info);
    // The manager must be in place before the rebuild, which fetches it through
    // GetReportDataManager.
    SetCurrentReportDataManager(p_manager);
    LogDebug("start ReInitSubReportData");
    ReInitSubReportData();
    LogDebug("start UpdateRptTemplateFindDef");
    UMeasDataCachePool::GetInstance()->UpdateRptTemplateFindDef(p_manager->GetReportTemplateItemList());
    UMeasDataCachePool::GetInstance()->UpdateObFormulaCache();
    LogDebug("start BackupCurMeasDBToFile");
    // Only a report on the current exam is backed up, and only until one backup has succeeded. A
    // later call would otherwise replace the starting state with data already edited.
    if (p_manager->GetSeriesIndex() == p_manager->GetCurExamIndex() && !m_bMeasDBBackedUp)
        BackupCurMeasDBToFile();
    LogDebug("End BackupCurMeasDBToFile");
}

void UReportBasicDataHandler::BackupCurMeasDBToFile()
{
    const char* sz_path = BackupPath();
    UDBMeasManage* p_live = UMeasDataManager::Instance()->GetCurMeasDB();
    if (sz_path == nullptr || p_live == nullptr)
        return;
    // The backup replaces the file as a whole: a save cut short leaves the
    // earlier file (or none), never a part that a restore would load.
    UAtomicFileReplace replace;
    // The steps run in this order and stop at the first failure. The flag then stays false, so a
    // cancel loads nothing and a later InitReportData or SetExamIndex tries again.
    m_bMeasDBBackedUp =
        replace.Prepare(sz_path) && UMeasDBTransfer::SaveMeasData(p_live, replace.TempPath()) && replace.Commit();
    // Opened after the save, and also when the save failed, so that edits can still be rolled
    // back. A transaction already open is left as it is.
    if (!p_live->IsDBInTransaction())
        p_live->StartTransaction();
}

void UReportBasicDataHandler::RestoreMeasDBFromBackup()
{
    const char* sz_path = BackupPath();
    UDBMeasManage* p_live = UMeasDataManager::Instance()->GetCurMeasDB();
    // The flag is tested as well as the file, because a file left from an earlier session may
    // exist at the same path and must not be loaded into this one.
    if (!m_bMeasDBBackedUp || sz_path == nullptr || p_live == nullptr || !UFsObj().IsFileExist(sz_path))
        return;
    UMeasDBTransfer::LoadMeasData(p_live, sz_path, false);
}

// Writes the formulas recorded by the constructor back into both managers.
void UReportBasicDataHandler::RestoreOBFormulas()
{
    UEFWDefManager* p_efw = UEFWDefManager::GetInstance();
    for (const auto& backup : m_vtEFWFormulaBackup)
    {
        const UOBFormulaAuthor* p_author = p_efw->GetEFWAuthor(backup.first);
        // The display flag is read from the present author entry and passed through, so that only
        // the formula changes; without an author it is false.
        p_efw->SetEFWFormula(backup.first, backup.second.c_str(), p_author != nullptr && p_author->bDisplay);
    }
    // The graph is initialised once the first set of formulas is back, and again after the second.
    ReInitDependentGraph();
    UHCCACCDefManager* p_hcac = UHCCACCDefManager::GetInstance();
    for (const auto& backup : m_vtHCACFormulaBackup)
    {
        const UOBFormulaAuthor* p_author = p_hcac->GetHCCACCAuthor(backup.first);
        p_hcac->SetHCCACCFormula(backup.first, backup.second.c_str(), p_author != nullptr && p_author->bDisplay);
    }
    ReInitDependentGraph();
}

// Ends the edit session. Saving commits and makes a pending UA type permanent; cancelling undoes
// the database, the UA type, the formulas and the logged actions.
void UReportBasicDataHandler::EndReportEdit(bool b_save)
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    if (p_manager == nullptr)
        return;
    UDBMeasManage* p_store = p_manager->GetDBMeasManage();
    UAvgGACalcManager* p_avg = UAvgGACalcManager::GetInstance();
    if (b_save)
    {
        if (p_store != nullptr && p_store->IsDBInTransaction())
            p_store->CommitTransaction();
        const int32_t n_pending = p_avg->GetPendingUAType();
        // UOB_UA_NONE means that no change is pending. The value is read before SetUAType clears
        // it, then kept both in the manager and in the system presets.
        if (n_pending != UOB_UA_NONE)
        {
            p_avg->SetSavedUAType(n_pending);
            p_avg->SetUAType(UOB_UA_NONE);
            int32_t n_value = n_pending;
            USystemPresetProvider().SaveValueByTag(UAvgGACalcManager::s_nUATypeTag, &n_value, sizeof(n_value), true);
        }
        // After a save there is nothing left to undo; a list kept here would be run by a later
        // cancel.
        p_avg->ClearUndoList();
        return;
    }
    // The rollback comes before the backup is loaded; the other way round, rolling back the same
    // database could discard what was just loaded.
    if (p_store != nullptr && p_store->IsDBInTransaction())
        p_store->RollBack();
    RestoreMeasDBFromBackup();
    p_avg->SetUAType(UOB_UA_NONE);
    RestoreOBFormulas();
    p_avg->RunUndoList();
}

// The narrower form of EndReportEdit: it settles the measurement data alone and leaves the
// formulas, the UA type and the undo list as they are.
void UReportBasicDataHandler::EndMeasDataEdit(bool b_save)
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    UDBMeasManage* p_store = p_manager != nullptr ? p_manager->GetDBMeasManage() : nullptr;
    if (p_store == nullptr)
        return;
    if (b_save)
    {
        if (p_store->IsDBInTransaction())
            p_store->CommitTransaction();
        return;
    }
    if (p_store->IsDBInTransaction())
        p_store->RollBack();
    RestoreMeasDBFromBackup();
}

int UReportBasicDataHandler::GetCurFetus()
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    return p_manager != nullptr ? p_manager->GetCurFetus() : URptDataHandlerBase::GetCurFetus();
}

int UReportBasicDataHandler::GetCurElasMetric()
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    return p_manager != nullptr ? p_manager->GetCurElasMetric() : URptDataHandlerBase::GetCurElasMetric();
}

void UReportBasicDataHandler::GetReportTemplateList(std::vector<std::pair<std::string, std::string>>& vec_templates,
                                                    int& n_current)
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    if (p_manager == nullptr)
        return;
    const std::vector<UReportTemplate*> vec_list = p_manager->GetReportTemplateItemList();
    const UReportTemplate* p_current = p_manager->GetCurReportTemplate();
    // The list size stands for no match. With five templates and the third one current the result
    // is 2; with no current template it is 5. The index counts from the start of this list, so
    // vec_templates should come in empty, as entries are appended.
    n_current = static_cast<int>(vec_list.size());
    for (size_t i = 0; i < vec_list.size(); ++i)
    {
        const UReportTemplate* p_template = vec_list[i];
        const char* sz_em_name = UEMDefine::GetNameById(p_template->GetId());
        vec_templates.emplace_back(p_template->GetId(), sz_em_name != nullptr ? sz_em_name : p_template->GetName());
        // The test against the size lets the first matching id win.
        if (p_current != nullptr && n_current == static_cast<int>(vec_list.size()) &&
            std::strcmp(p_template->GetId(), p_current->GetId()) == 0)
            n_current = static_cast<int>(i);
    }
}

// Unlike SetCurReportTemplate, this also rebuilds the sub-reports, which depend on what the new
// template shows.
void UReportBasicDataHandler::ChangeReportTemplate(const std::string& str_id)
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    if (p_manager == nullptr)
        return;
    p_manager->SetCurReportTemplate(str_id);
    ReInitSubReportData();
}

void UReportBasicDataHandler::SetCurReportTemplate(const std::string& str_id)
{
    if (UReportDataManagerV2* p_manager = GetReportDataManager())
        p_manager->SetCurReportTemplate(str_id);
}

void UReportBasicDataHandler::SetCurFetus(int n_fetus)
{
    if (UReportDataManagerV2* p_manager = GetReportDataManager())
        p_manager->SetCurFetus(n_fetus);
}

void UReportBasicDataHandler::SetCurElasMetric(int n_metric)
{
    if (UReportDataManagerV2* p_manager = GetReportDataManager())
        p_manager->SetCurElasMetric(n_metric);
}

void UReportBasicDataHandler::GetCurReportTemplateInfo(int& n_type, std::string& str_id)
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    if (p_manager == nullptr)
        return;
    const UReportTemplate* p_template = p_manager->GetCurReportTemplate();
    if (p_template == nullptr)
    {
        // Only the type tells the caller that there is no template; str_id keeps its old text.
        n_type = kNoTemplateType;
        return;
    }
    n_type = p_template->GetPatInfoHeaderType();
    str_id = p_template->GetId();
}

void UReportBasicDataHandler::SetExamIndex(int n_series, int n_study, const std::string& str_meas_file)
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    if (p_manager == nullptr)
        return;
    // The exam is switched first, then the templates are refreshed, then the sub-reports are
    // rebuilt from the template now current. Rebuilding earlier would use the template of the exam
    // before.
    p_manager->SetExamIndex(n_series, n_study, str_meas_file);
    p_manager->RefreshReportTemplate();
    ReInitSubReportData();
    if (p_manager->GetSeriesIndex() == p_manager->GetCurExamIndex() && !m_bMeasDBBackedUp)
        BackupCurMeasDBToFile();
}

void UReportBasicDataHandler::GetCurReportTemplateName(std::string& str_id)
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    if (p_manager != nullptr && p_manager->GetCurReportTemplate() != nullptr)
        str_id = p_manager->GetCurReportTemplate()->GetId();
}

void UReportBasicDataHandler::GetAppRegionList(std::vector<std::string>& vec_names,
                                               std::vector<std::string>& vec_captions, std::string& str_current)
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    if (p_manager == nullptr)
        return;
    vec_names.clear();
    vec_captions.clear();
    const UReportTemplate* p_template = p_manager->GetCurReportTemplate();
    const int n_current = p_template != nullptr ? static_cast<int>(p_template->GetAppRegion()) : kNoTemplateType;
    UMeasOptionManager* p_options = UMeasOptionManager::GetInstance();
    UMeasOptionManager::AppRegionIterator it;
    while (it.Next())
    {
        const UMeasOptionManager::AppRegion& region = it.Current();
        // Unusable regions are left out of both lists, which therefore stay parallel. If the
        // template's own region is among them, str_current keeps the value the caller gave it.
        if (!p_options->IsAppRegionUsable(region.nRegion))
            continue;
        vec_captions.push_back(UReportDataFilterBase::Translate(region.szName));
        // The untranslated name serves as the key and is also what str_current receives; only the
        // caption is translated.
        vec_names.emplace_back(region.szName);
        if (region.nRegion == n_current)
            str_current = region.szName;
    }
}

// Module 1 is the main report and carries the name of the current template. The others have a
// fixed caption key, and an unknown number gives an empty text.
std::string UReportBasicDataHandler::GetSubRptModuleCaption(int n_module)
{
    switch (n_module)
    {
    case 1:
    {
        UReportDataManagerV2* p_manager = GetReportDataManager();
        return p_manager != nullptr && p_manager->GetCurReportTemplate() != nullptr
                   ? p_manager->GetCurReportTemplate()->GetName()
                   : std::string();
    }
    case 2:
        return UReportDataFilterBase::Translate("IMT");
    case 3:
        return UReportDataFilterBase::Translate("RIMT");
    case 4:
        return UReportDataFilterBase::Translate("R-VQS#1");
    case 5:
        return UReportDataFilterBase::Translate("STE Rpt");
    case 6:
        return UReportDataFilterBase::Translate("Strain Rpt");
    case 7:
        return UReportDataFilterBase::Translate("STE-LSM");
    case 8:
        return UReportDataFilterBase::Translate("TSM");
    case 9:
        return UReportDataFilterBase::Translate("VTE");
    case 10:
        return UReportDataFilterBase::Translate("STQ_Rpt");
    case 11:
        return UReportDataFilterBase::Translate("STEQ");
    default:
        return std::string();
    }
}

void UReportBasicDataHandler::GetSubRptModuleData(std::vector<std::pair<int, std::string>>& vec_modules,
                                                  int& n_current)
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    if (p_manager == nullptr)
        return;
    vec_modules.clear();
    // With the main report alone there is no choice to offer: the list comes back empty and
    // n_current is untouched.
    if (m_vtSubRptModule.empty())
        return;
    // Index 0 also stands when the displayed module is not in the list.
    n_current = 0;
    for (size_t i = 0; i < m_vtSubRptModule.size(); ++i)
    {
        vec_modules.emplace_back(m_vtSubRptModule[i], GetSubRptModuleCaption(m_vtSubRptModule[i]));
        if (m_vtSubRptModule[i] == p_manager->GetCurDisplayReportModule())
            n_current = static_cast<int>(i);
    }
}

void UReportBasicDataHandler::ShowSubReport(int n_module)
{
    // The manager is used without a check, so callers must make sure that there is one;
    // UpdateSubReport and ReInitSubReportData do.
    UReportDataManagerV2* p_manager = GetReportDataManager();
    p_manager->SetCurDisplayReport(n_module);
    if (UAssignedDataRptProvider* p_assigned = p_manager->GetAssignedData())
    {
        p_assigned->UpdateData(p_manager->GetCurReportTemplate(), n_module);
    }
}

void UReportBasicDataHandler::UpdateSubReport(int n_module)
{
    if (GetReportDataManager() != nullptr)
        ShowSubReport(n_module);
}

void UReportBasicDataHandler::SetCurDisplayReport(int n_module) { UpdateSubReport(n_module); }

// Collects the parts of the report page that apply to the current template and module. Only true
// entries are written, so a missing key means no. Without a manager the map is left alone; without
// a template it comes back empty.
void UReportBasicDataHandler::GetSubRptModuleMap(std::map<int, bool>& map_out)
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    if (p_manager == nullptr)
        return;
    map_out.clear();
    const UReportTemplate* p_template = p_manager->GetCurReportTemplate();
    if (p_template == nullptr)
        return;
    const std::string str_id = p_template->GetId();
    const int n_header = p_template->GetPatInfoHeaderType();
    const int n_module = p_manager->GetCurDisplayReportModule();
    if (str_id == "SEReportTemplate")
        map_out[0] = true;
    if (p_template->GetAppRegion() == 4)
        map_out[1] = true;
    if (p_template->CommentVisible())
        map_out[2] = true;
    if (str_id == "LV Analysis")
        map_out[3] = true;
    UObject sender(nullptr, 0);
    // The message carries the address of the id's text as a number and its answer is read as the
    // address of a list of groups. The call is synchronous, so the local str_id outlives it.
    const auto* p_groups = reinterpret_cast<const std::vector<UGUID>*>(static_cast<intptr_t>(
        sender.SendSyncMessage(kMeasPresetServiceId, kMsgTemplateFindGroups, 0,
                               static_cast<long long>(reinterpret_cast<intptr_t>(str_id.c_str())))));
    // Either find groups exist for the template, or the small parts package is available and the
    // template is for breast or thyroid. The thyroid template is recognised by its name in the
    // present language.
    if ((p_groups != nullptr && !p_groups->empty()) ||
        (IsPack("Small Parts Package") &&
         (p_template->BreastAnalysisVisible() || p_template->GetName() == UReportDataFilterBase::Translate("Thyroid"))))
        map_out[4] = true;
    if (IsFetusHeader(n_header) || str_id == "SEReportTemplate" || str_id == "LV Analysis")
        map_out[9] = true;
    if (str_id == "IVFReportTemplate")
        map_out[10] = true;
    if (n_module == 2 || n_module == 3)
        map_out[11] = true;
    if (n_module == 4)
        map_out[12] = true;
    if (IsFetusHeader(n_header))
        map_out[13] = true;
}

bool UReportBasicDataHandler::IsFetusReport()
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    return p_manager != nullptr && p_manager->GetCurReportTemplate() != nullptr &&
           IsFetusHeader(p_manager->GetCurReportTemplate()->GetPatInfoHeaderType());
}

bool UReportBasicDataHandler::IsRIMTReport()
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    return p_manager != nullptr && p_manager->GetCurDisplayReportModule() == 3;
}

void UReportBasicDataHandler::GetRptTallywayFile(std::vector<std::string>& vec_a, std::vector<std::string>& vec_b,
                                                 const char* sz_text)
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    if (p_manager != nullptr && p_manager->GetDBInterface() != nullptr)
        p_manager->GetDBInterface()->GetRptTallywayFile(vec_a, vec_b, sz_text);
}

void UReportBasicDataHandler::SaveRptTallywayFile(std::vector<std::string>& vec_a, std::vector<std::string>& vec_b,
                                                  const char* sz_text)
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    if (p_manager != nullptr && p_manager->GetDBInterface() != nullptr)
        p_manager->GetDBInterface()->SaveRptTallywayFile(vec_a, vec_b, sz_text);
}

bool UReportBasicDataHandler::IsIVFHistReport()
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    return p_manager != nullptr && p_manager->IsIVFHistReport();
}

void UReportBasicDataHandler::SetIVFHistRptFlag(bool b_flag)
{
    if (UReportDataManagerV2* p_manager = GetReportDataManager())
        p_manager->SetIVFHistRptFlag(b_flag);
}

void UReportBasicDataHandler::SetSubRptType(const std::string& str_type)
{
    if (UReportDataManagerV2* p_manager = GetReportDataManager())
        p_manager->SetSubRptType(str_type);
}

// Tells whether some exam of the patient lies no more than 30 days after the stored LMP date. A
// negative date answers false, and 0 fails the validity test because it has no month.
bool UReportBasicDataHandler::CheckHistoryExamDate()
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    if (p_manager == nullptr || p_manager->GetDBInterface() == nullptr)
        return false;
    UMeasPatientInfoDataDef info;
    p_manager->GetDBInterface()->GetPatientBasicData(info);
    const int32_t n_packed = info.m_nGenLMPDate;
    UMeasReportAccessor* p_accessor = UMeasReportAccessorMng::Instance()->GetAccessor();
    if (p_accessor == nullptr || n_packed < 0)
        return false;
    const int n_year = n_packed >> 16;
    const int n_month = (n_packed >> 8) & 0xFF;
    const int n_date = n_packed & 0xFF;
    if (!UDate::IsValid(n_year, n_month, n_date))
        return false;
    const int n_day = UDate::GregorianToJulian(n_year, n_month, n_date);
    auto* p_archives = static_cast<UPatientArchives*>(p_manager->GetPatientArchives());
    std::vector<int32_t> vec_series;
    p_accessor->GetSeriesIndexList(p_manager->GetPatientIndex(), vec_series, p_archives);
    for (int32_t n_series : vec_series)
    {
        UDateTime time;
        p_accessor->GetSeriesExamDateTime(n_series, time, p_archives);
        // For a date on day 1000, an exam on day 1030 counts and one on day 1031 does not. Exams
        // before the date give a negative difference and count too.
        if (time.Date().GetJulian() - n_day <= kDaysAfterDate)
            return true;
    }
    return false;
}

int UReportBasicDataHandler::GetCurDisplayReportModule()
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    return p_manager != nullptr ? p_manager->GetCurDisplayReportModule()
                                : URptDataHandlerBase::GetCurDisplayReportModule();
}

// Deletes the object passed in, so the argument must be null or a switch that the caller owns; the
// new one is the caller's to delete. It is built over the present manager, which InitReportData
// frees, so it has to be fetched again after that.
void UReportBasicDataHandler::GetReportMethodSwitchPtr(UReportDataMethodSwitchInterface*& p_switch)
{
    delete p_switch;
    p_switch = new UReportDataMethodSwitchImpl(GetReportDataManager());
}

// Walks a report study and its nested studies depth first, marks the kinds of data found in the
// cache, and stops as soon as everything wanted has turned up.
void UReportBasicDataHandler::SearchStudyForData(UBaseMeasRptStudyDef* p_study, DataSearch& search, int n_depth)
{
    // A child study without a definition arrives here as null and simply ends its branch.
    if (p_study == nullptr || n_depth > kMaxStudyDepth)
        return;
    UMeasDataCachePool* p_cache = UMeasDataCachePool::GetInstance();
    const int32_t n_id = p_study->GetNodeId();
    // A standard study is judged as a whole by one query; its items are not visited.
    if (p_study->IsStandard())
    {
        const bool b_ste = UReportDataFilterBase::IsSTERptStudy(n_id);
        const bool b_strain = UReportDataFilterBase::IsStrainRptStudy(n_id);
        if (search.Wanted(b_ste, b_strain) && p_cache->HasDataOfStudy(n_id, nullptr))
            search.Found(b_ste, b_strain);
        return;
    }
    for (const UReportItemInfo::SubItem& sub : UReportItemInfo::GetShownSubItems(p_study))
    {
        const int32_t n_child = sub.pNode->GetNodeId();
        // The kinds are tested in the order result, op, study, so an item with several bits set is
        // handled as the first that fits. Any result with data counts as main data.
        if ((sub.nType & UReportItemInfo::RPT_ITEM_RESULT) != 0)
        {
            if (p_cache->HasResultData(n_child, nullptr))
                search.bFoundMain = true;
        }
        else if ((sub.nType & UReportItemInfo::RPT_ITEM_OP) != 0)
        {
            const bool b_ste = UReportDataFilterBase::IsSTERptStudy(n_child);
            const bool b_strain = UReportDataFilterBase::IsStrainRptStudy(n_child);
            if (search.Wanted(b_ste, b_strain) && p_cache->HasDataOfOp(n_child, nullptr))
                search.Found(b_ste, b_strain);
        }
        else if ((sub.nType & UReportItemInfo::RPT_ITEM_STUDY) != 0)
        {
            SearchStudyForData(UMeasDefManagerEx::GetInstance()->GetReportStudyDef(n_child), search, n_depth + 1);
        }
        // Also ends the outer levels: each tests the shared search again after its recursive call
        // returns.
        if (search.AllFound())
            return;
    }
}

// Works out the list of sub-reports with data, chooses the one to show and stores both. Cheap
// tests of packages and template settings come before the database queries.
void UReportBasicDataHandler::ReInitSubReportData()
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    if (p_manager == nullptr)
        return;
    UReportTemplate* p_template = p_manager->GetCurReportTemplate();
    UDBInterface* p_db = p_manager->GetDBInterface();
    // The main report is in the list whether or not it has data, and a size of 1 therefore means
    // that no other module was found.
    std::vector<int> vec_modules = {1};
    if (p_template != nullptr && p_db != nullptr)
    {
        if (IsPack("IMT") && p_template->IMTDataVisible() && p_db->HasIMTReportData(false))
            vec_modules.push_back(2);
        if (IsPack("RIMT") && p_template->RIMTDataVisible() && p_db->HasRIMTReportData())
            vec_modules.push_back(3);
        if (IsPack("QAS") && p_template->QASDataVisible() && p_db->HasQASRptData())
            vec_modules.push_back(4);
        const bool b_elas = IsElasPack();
        // These answers are taken early because bNeedMain depends on them; their modules are added
        // further down to keep the list's order.
        const bool b_l1 = b_elas && p_template->LSMDataVisible() && p_db->HasLSMData(ELAS_REPORT_LSM);
        const bool b_l4 = b_elas && p_template->GetAppRegion() == 1 && p_db->HasLSMData(ELAS_REPORT_TSM);
        const bool b_q = b_elas && p_template->GetSTEQModeType() != 0;
        const bool b_s = (IsPack("STQ CS") || IsPack("STQ NOT CS")) && p_template->GetSTQModeType() != 0;
        DataSearch search;
        search.bWantSTE = p_template->HasElasSTEData();
        search.bWantStrain = p_template->HasStrainData();
        // Whether the main report has data matters only for the choice of the first display. IMT,
        // RIMT, QAS, LSM and TSM go before the main report anyway, so the search for it is spared
        // when one of them is present, or when no other module could come up.
        search.bNeedMain = vec_modules.size() == 1 && !b_l1 && !b_l4 &&
                           (b_q || b_s || search.bWantSTE || search.bWantStrain);
        UMeasDataCachePool* p_cache = UMeasDataCachePool::GetInstance();
        // The cache must be brought up to date before HasMeasData and the search query it.
        p_cache->UpdateDataCache(p_db);
        UBaseMeasRptStudyDef* p_study = UMeasDefManagerEx::GetInstance()->GetReportStudyDef(p_template->GetRptStudyId());
        if (p_cache->HasMeasData() && p_study != nullptr && !p_study->IsStandard() && !p_study->IsTop() &&
            !search.AllFound())
            SearchStudyForData(p_study, search, 0);
        if (search.bWantSTE && b_elas && search.bFoundSTE)
            vec_modules.push_back(5);
        if (search.bWantStrain && IsPack("ELASTICITY IMAGING") && search.bFoundStrain)
            vec_modules.push_back(6);
        if (p_template->LSMDataVisible() && p_db->HasLSTData())
            vec_modules.push_back(9);
        if (b_l1)
            vec_modules.push_back(7);
        if (b_l4)
            vec_modules.push_back(8);
        const struct
        {
            bool bOn;
            ElasReportDataType eType;
            int32_t nMode;
            int nModule;
        } quantitative[] = {{b_q, ELAS_REPORT_STEQ, p_template->GetSTEQModeType(), 11},
                            {b_s, ELAS_REPORT_STQ, p_template->GetSTQModeType(), 10}};
        // Both kinds go through the same steps: look for data in any lesion, add the module, then
        // make the first valid lesion current.
        for (const auto& q : quantitative)
        {
            if (!q.bOn)
                continue;
            bool b_found = false;
            // Stops at the first lesion with data, since one is enough to list the module.
            for (int n_lesion = 0; n_lesion <= kMaxLesionIndex && !b_found; ++n_lesion)
                b_found = p_db->HasSTQDataByIndex_STEQ(q.eType, -1, n_lesion, q.nMode);
            if (!b_found)
                continue;
            vec_modules.push_back(q.nModule);
            std::vector<int32_t> vec_lesions;
            p_db->GetSTQValidLesionSet_STEQ(q.eType, q.nMode, vec_lesions);
            // With no valid lesion in the set, -1 is stored as the current one.
            const int32_t n_first = vec_lesions.empty() ? -1 : vec_lesions.front();
            if (q.nModule == 11)
                p_manager->SetCurSTEQRptLesion(n_first);
            else
                p_manager->SetCurSTQRptLesion(n_first);
        }
        int n_show = 1;
        // Returns the first module of the given order that is in the list, or n_else when none is.
        const auto first_present = [&vec_modules](std::initializer_list<int> order, int n_else) {
            for (int n : order)
            {
                if (Contains(vec_modules, n))
                    return n;
            }
            return n_else;
        };
        if (vec_modules.size() > 1)
        {
            // 0 is no module number and so can mark that none of the five is present.
            n_show = first_present({4, 3, 2, 7, 8}, 0);
            if (n_show == 0)
            {
                // Without main data the order depends on the template. For modules 1, 5 and 11, a
                // template that shows LSM data opens 11, any other opens 5. If main data were
                // found, module 1 opens instead.
                if (search.bFoundMain)
                    n_show = 1;
                else if (p_template->LSMDataVisible())
                    n_show = first_present({11, 5, 9, 10, 6}, 1);
                else
                    n_show = first_present({5, 11, 6, 10}, 1);
            }
        }
        ShowSubReport(n_show);
    }
    else
    {
        ShowSubReport(1);
    }
    p_manager->SetAllSubRptModule(vec_modules);
    // A lone main report is stored as an empty list, which GetSubRptModuleData answers with no
    // modules to choose from; the manager still receives the full list.
    m_vtSubRptModule = vec_modules.size() >= 2 ? vec_modules : std::vector<int>();
}
