/*
 * Supplies a report's growth charts with their curves: for each shown item it joins the author's
 * growth table with the value measured in the open exam and the values of other exams, each placed
 * at a gestational age. Construction settles the patient, the measurement store and the fetus
 * count, then runs SetFetusList, which later selection changes and value changes run again. That
 * call rebuilds the item lists per fetus, merges those of the selected fetuses, renews the curve
 * definitions when the set of items differs, and loads the curves through LoadCurve. Item ids stay
 * in their side-encoded form along this path and are decoded just before an item, author or value
 * lookup. The definitions and curves are raw pointers owned by this class, so they go through its
 * Clear functions.
 */
#include "UGrowCurveDataProvider.h"

#include "NLSTranslate.h"
#include "OB_GROW_TABLE.h"
#include "UAvgGACalcManager.h"
#include "UBaseMeasItemDefEx.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UDate.h"
#include "UDateTime.h"
#include "UException.h"
#include "UGrowCurveCacheInfo.h"
#include "UGrowTableQuery.h"
#include "UHCCACCDefManager.h"
#include "UMeasDBTransfer.h"
#include "UMeasDataManager.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasReportAccessor.h"
#include "UOBCalculator.h"
#include "UOBPresetInfoQuery.h"
#include "UObAuthorList.h"
#include "UPatientInfoParaCalculator.h"
#include "UQueryOBTableInfo.h"
#include "UReportDataManagerV2.h"
#include "UReportHistValue.h"
#include "UReportTemplate.h"
#include "UTrendData.h"
#include "UUnitConverter.h"

#include <algorithm>
#include <memory>
#include <strings.h>

namespace
{
constexpr int32_t kLeft = 1;
constexpr int32_t kRight = 2;
constexpr int32_t kObRegion = 7;
constexpr int32_t kPerFetusParam = 4;
// The gynaecological package's patient-information header.
constexpr int32_t kGynHeaderType = 5;
// Counted in bytes, not characters, which is why the cut in GetGAMethodCaption has to watch for
// multi-byte characters.
constexpr int32_t kGAMethodCaptionMax = 39;
// kValueRow and kMethodRow are the two m_nCode1 values CollectExamPoints acts on; rows with other
// codes are passed over.
constexpr int32_t kValueRow = 0;
constexpr int32_t kMethodRow = 6;

std::string Tr(const char* sz_key) { return NLSTranslate(const_cast<char*>(sz_key)); }

UMeasReportAccessor* ReportAccessor() { return UMeasReportAccessorMng::Instance()->GetAccessor(); }

UBaseMeasItemDefEx* MeasItem(int32_t n_item)
{
    // Gives null when there is no definition manager, so callers test the result before using it.
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    return p_defs != nullptr ? p_defs->GetItemById(n_item) : nullptr;
}

UMeasQualifier WithFetus(const UMeasQualifier& side, int32_t n_fetus)
{
    // Works on a copy, so the caller's side qualifier can be reused for the next fetus; the
    // location category is left as it was.
    UMeasQualifier qualifier = side;
    qualifier.SetValueByCategory(QUAL_FETUS, n_fetus);
    return qualifier;
}

UMeasQualifier SideOnly(int32_t n_side)
{
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_LOC, n_side);
    return qualifier;
}

bool HasSide(const UMeasQualifier& qualifier) { return qualifier.GetLocationQualifier() > 0; }

// Month and day each get their own byte, so packed dates compare in calendar order: 15 March 2024
// gives 2024 * 65536 + 3 * 256 + 15 = 132645647. LoadHistUSGA stores its keys in this form and
// GetExamGA looks them up with it, so both must pack alike.
int32_t PackedDate(const UDate& date) { return date.Year() * 65536 + date.Month() * 256 + date.Day(); }

// Wraps a day count as a GA record whose flag tells how far it can be used: 0 for -1 (no GA), 2
// for a count the calculator accepts, 1 for a count outside its range. ReadCurMeasValue tests this
// flag to decide whether the curve has a GA.
UDBIntData DaysRecord(int32_t n_days)
{
    UDBIntData ga;
    ga.SetUnit(UDBData::NO_UNIT);
    ga.SetValue(n_days);
    ga.SetFlag(n_days == -1 ? 0 : (UOBCalculator::IsValidGA(n_days) ? 2 : 1));
    return ga;
}

// The fetus entry of a fetus number: fetus k is entry k - 1, no fetus
// entry 0; -1 for a fetus beyond the entries.
int32_t FetusEntry(int32_t n_fetus)
{
    // Fetus 1 and "no fetus" share entry 0. They do not collide within a curve, because a curve is
    // filled either per fetus or once without fetus.
    if (n_fetus <= 0)
        return 0;
    return n_fetus <= OB_FETUS_NUM ? n_fetus - 1 : -1;
}
} // namespace

// Chooses where gestational ages come from: with 0 they follow the patient's GA and the due date
// derived from it, otherwise the ultrasound GA of each exam. It is shared by all providers, so a
// change affects curves at their next build, not those already built.
std::atomic<int32_t> UGrowCurveDataProvider::s_nGAType{0};

// ---- construction ----------------------------------------------------------

UGrowCurveDataProvider::UGrowCurveDataProvider(UReportDataManagerV2* p_manager) : m_pManager(p_manager)
{
    m_strCurAuthorCaption = Tr("None");
    // Without a manager the patient record and the fetus list are still created, because other
    // methods and the destructor use both pointers without testing them. No items or curves are
    // built in this case.
    if (m_pManager == nullptr)
    {
        UException::Assert("p_manager", "", __FILE__, __LINE__);
        m_pPatientInfo = new UMeasPatientInfoDataDef();
        m_pFetusList = new UFetusList();
        return;
    }
    m_nCurFetus = m_pManager->GetCurFetus();
    m_nPatientIndex = m_pManager->GetPatientIndex();
    m_nStudyIndex = m_pManager->GetStudyIndex();
    m_nSeriesIndex = m_pManager->GetSeriesIndex();
    UMeasReportAccessor* p_accessor = ReportAccessor();
    // Must be known before the first curve is loaded: it decides whether open-exam values are read
    // and which history query is used.
    m_bSeriesInArchives =
        p_accessor != nullptr &&
        p_accessor->IsSeriesInArchives(m_nSeriesIndex, static_cast<UPatientArchives*>(m_pManager->GetPatientArchives()));
    // Has to run before SetFetusList, which loops over the fetus count and reads the store that
    // are set up here.
    InitPatientInfo();
    m_pReportTemplate = m_pManager->GetCurReportTemplate();
    m_pFetusList = new UFetusList();
    // The selection starts with the manager's current fetus alone; passing true below keeps it
    // instead of copying the list onto itself.
    m_pFetusList->AddFetus(m_nCurFetus);
    SetFetusList(m_pFetusList, true);
    // Taken once, after the first build. OnMeasValueChange compares against this copy and not
    // against the live lists.
    m_vecShownItemsSnapshot = m_vecItemLists;
}

UGrowCurveDataProvider::~UGrowCurveDataProvider()
{
    // m_pDBInterface is a second pointer to m_pCurDBSource, set in UpdateItemList, so it is reset
    // and not deleted. The source goes before m_pHistStore because for another patient it wraps
    // that store.
    delete m_pCurDBSource;
    m_pCurDBSource = nullptr;
    m_pDBInterface = nullptr;
    delete m_pPatientInfo;
    delete m_pFetusList;
    delete m_pHistStore;
    Clear();
    ClearDefLists();
}

void UGrowCurveDataProvider::InitPatientInfo()
{
    // The provider works on its own record, since the calls below are handed it to fill in and the
    // manager's record should not change with it.
    m_pPatientInfo = new UMeasPatientInfoDataDef(m_pManager->GetPatientInfo());
    UMeasReportAccessor* p_accessor = ReportAccessor();
    // Without a report accessor the open exam is all there is.
    if (p_accessor == nullptr || p_accessor->IsCurrentPatient(m_nPatientIndex))
    {
        InitCurDBInterface();
        if (m_pCurDBSource != nullptr)
            m_pCurDBSource->GetPatientBasicData(*m_pPatientInfo);
        // An exam outside the obstetric package keeps its earlier
        // pregnancy data in an earlier exam's store.
        if (m_pPatientInfo->m_nExamIndex > 0 && !m_pPatientInfo->m_ExamMode.IsNull())
        {
            // Reached only for an exam with a valid index and a known exam mode. File mode 1 is
            // passed here, while the branch for another patient passes 0.
            UMeasPresetInfoAccessor* p_presets = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
            if (p_presets != nullptr && p_presets->GetAppRegion(m_pPatientInfo->m_ExamMode) != kObRegion)
                InitHisDBInterface(1);
        }
    }
    else
    {
        // For a patient who is not the current one, the store loaded from the exam file takes the
        // place of the open exam's store. The interface only wraps m_pHistStore, so that store
        // must live as long as the interface does.
        InitHisDBInterface(0);
        delete m_pCurDBSource;
        m_pCurDBSource = nullptr;
        if (m_pHistStore != nullptr)
            m_pCurDBSource = new UDBInterface(m_pHistStore);
    }
    // Read last, because both branches pass the patient record to calls that may update the number
    // of fetuses.
    m_nFetusCount = m_pPatientInfo->m_nGestation;
}

void UGrowCurveDataProvider::InitCurDBInterface()
{
    // Does nothing once a source exists, so LoadCurve can call it for every curve, and a source
    // made from an exam file is not replaced. With no open store the pointer stays null and
    // readers have to test it.
    if (m_pCurDBSource != nullptr)
        return;
    UDBMeasManage* p_store = UMeasDataManager::Instance()->GetCurMeasDB();
    if (p_store != nullptr)
        m_pCurDBSource = new UDBInterface(p_store);
}

void UGrowCurveDataProvider::InitHisDBInterface(int32_t n_mode)
{
    // Loads the first exam in the date list that has a measurement file and stops there. The
    // previous store is freed first, so a run that finds no file leaves m_pHistStore null. The
    // patient record is passed along to be filled and then used to create the store.
    delete m_pHistStore;
    m_pHistStore = nullptr;
    UMeasReportAccessor* p_accessor = ReportAccessor();
    if (p_accessor == nullptr)
        return;
    auto* p_archives = static_cast<UPatientArchives*>(m_pManager->GetPatientArchives());
    std::vector<UDateTime> vec_dates;
    p_accessor->GetExamDateList(m_nPatientIndex, vec_dates, p_archives);
    for (UDateTime& date : vec_dates)
    {
        std::string str_path;
        // A fresh copy for each exam, because the call takes the mode by pointer and could change
        // it for the next date.
        int32_t n_file_mode = n_mode;
        if (!p_accessor->GetExamMeasFile(&date, m_nPatientIndex, p_archives, &n_file_mode, *m_pPatientInfo, str_path))
            continue;
        m_pHistStore = new UDBMeasManage(*m_pPatientInfo);
        UMeasDBTransfer::LoadMeasData(m_pHistStore, str_path.c_str(), true);
        return;
    }
}

int32_t UGrowCurveDataProvider::StandardGACycle() { return UMeasPatientInfoDataDef::CurrentGACycle(); }

bool UGrowCurveDataProvider::IsPerFetusItem(int32_t n_item)
{
    // An unknown item, or one without the parameter, counts as not per fetus. This matters for
    // side items: FillCurMeasValue and FillHistMeasValue then read them once without fetus instead
    // of once for each selected fetus.
    UBaseMeasItemDefEx* p_item = MeasItem(n_item);
    return p_item != nullptr && p_item->HasParameter(kPerFetusParam) && p_item->getParameter(kPerFetusParam) == 1;
}

// ---- items -----------------------------------------------------------------

void UGrowCurveDataProvider::SetFetusList(UFetusList* p_list, bool b_keep)
{
    // With b_keep set, p_list is ignored and the present selection is used. Otherwise p_list must
    // not be the provider's own list, since Clear would empty it before it is copied; a null
    // p_list leaves the selection empty. At most OB_FETUS_NUM fetuses are taken over.
    if (!b_keep)
    {
        m_pFetusList->Clear();
        if (p_list != nullptr)
            for (int32_t i = 0; i < p_list->GetFetusNum() && i < OB_FETUS_NUM; ++i)
                m_pFetusList->AddFetus((*p_list)[i]);
    }
    // Fetched again on each call, because the item filters below depend on the template that is
    // current now.
    if (m_pManager != nullptr)
        m_pReportTemplate = m_pManager->GetCurReportTemplate();
    // Comes first: RefreshItemList merges the lists made here, and RebuildCurveDefs copies from
    // the definitions made here.
    UpdateItemList();
    const std::vector<int32_t> vec_old = m_vecItems;
    RefreshItemList(*m_pFetusList);
    // Compares the ids without regard to order, so {12, -1201} and {-1201, 12} count as the same.
    // In that case m_vecCurveDefs keeps its records and their order.
    const bool b_same = vec_old.size() == m_vecItems.size() &&
                        std::all_of(vec_old.begin(), vec_old.end(), [this](int32_t n_id) {
                            return std::find(m_vecItems.begin(), m_vecItems.end(), n_id) != m_vecItems.end();
                        });
    if (!b_same)
        RebuildCurveDefs();
    // Done even when the items are unchanged, since the measured values or the GA source may
    // differ from the last build.
    BuildCurves();
}

void UGrowCurveDataProvider::UpdateItemList()
{
    // Must precede BuildCurveDefs, which passes this interface on for the SD type. The pointer is
    // borrowed from m_pCurDBSource and may stay null when no store is open.
    if (m_pDBInterface == nullptr)
    {
        InitCurDBInterface();
        m_pDBInterface = m_pCurDBSource;
    }
    m_vecItemLists.clear();
    ClearDefLists();
    // Collects the items measured on one side and encodes the side into their ids, so left and
    // right become separate curves: item 12 gives -1201 for left and -1202 for right.
    auto side_ids = [this](const UMeasQualifier& qualifier) {
        std::vector<int32_t> vec_ids = GetMeasItemVector(qualifier);
        UGrowCurveCacheInfo::ConvertToFakeId(vec_ids, qualifier);
        return vec_ids;
    };
    for (int32_t i = 1; i <= m_nFetusCount; ++i)
    {
        // A fetus that is not selected still gets an empty entry in both lists, so that index k -
        // 1 keeps meaning fetus k and the two vectors stay parallel.
        if (!m_pFetusList->HasFetus(i))
        {
            m_vecItemLists.emplace_back();
            m_vecDefLists.emplace_back();
            continue;
        }
        std::vector<int32_t> vec_list = GetMeasItemVector(WithFetus(UMeasQualifier(), i));
        for (int32_t n_side : {kLeft, kRight})
        {
            const std::vector<int32_t> vec_side = side_ids(WithFetus(SideOnly(n_side), i));
            vec_list.insert(vec_list.end(), vec_side.begin(), vec_side.end());
        }
        // The definitions are built before the id list is moved into m_vecItemLists; after the
        // move vec_list can no longer be relied on.
        m_vecDefLists.push_back(BuildCurveDefs(vec_list));
        m_vecItemLists.push_back(std::move(vec_list));
    }
    // The final entry holds side items measured without any fetus. It is added whatever the
    // selection is, so the lists number m_nFetusCount + 1, and RefreshItemList counts on this
    // entry being last.
    const std::vector<int32_t> vec_left = side_ids(SideOnly(kLeft));
    const std::vector<int32_t> vec_right = side_ids(SideOnly(kRight));
    std::vector<int32_t> vec_list = vec_right;
    vec_list.insert(vec_list.end(), vec_left.begin(), vec_left.end());
    // Built in the same right-then-left order as vec_list, so ids and definitions match position
    // by position.
    std::vector<UGrowCurveId*> vec_defs = BuildCurveDefs(vec_right);
    const std::vector<UGrowCurveId*> vec_left_defs = BuildCurveDefs(vec_left);
    vec_defs.insert(vec_defs.end(), vec_left_defs.begin(), vec_left_defs.end());
    m_vecItemLists.push_back(std::move(vec_list));
    m_vecDefLists.push_back(std::move(vec_defs));
}

std::vector<int32_t> UGrowCurveDataProvider::GetMeasItemVector(const UMeasQualifier& qualifier)
{
    // Drops the items that have no growth table to draw, after the store, preset and template
    // choices made in GetShowItems.
    return UGrowCurveCacheInfo::KeepGrowTableItems(GetShowItems(qualifier));
}

std::vector<int32_t> UGrowCurveDataProvider::GetShowItems(const UMeasQualifier& qualifier)
{
    // Gathers the candidates in stages: ids in the open exam, ids in the patient's history, their
    // union, then the preset filter and last the template filter. An item measured only in an
    // earlier exam is therefore still offered.
    const std::string& str_qualifier = qualifier.GetQualifier();
    UMeasReportAccessor* p_accessor = ReportAccessor();
    std::vector<int32_t> vec_current;
    // When the accessor reports the patient's store as hidden, the open exam contributes nothing
    // and the items come from history alone.
    if (p_accessor == nullptr || !p_accessor->IsPatientStoreHidden(m_nPatientIndex))
        vec_current = UGrowCurveCacheInfo::OpenStoreItemIds(str_qualifier);
    std::vector<int32_t> vec_history;
    if (p_accessor != nullptr && m_pManager != nullptr)
        p_accessor->GetHistoryItemIds(m_nPatientIndex, str_qualifier, vec_history, m_nSeriesIndex,
                                      static_cast<UPatientArchives*>(m_pManager->GetPatientArchives()));
    std::vector<int32_t> vec_out;
    UGrowCurveCacheInfo::FilterInRptTemplate(
        m_pReportTemplate,
        UGrowCurveCacheInfo::FilterMeasItem(UGrowCurveCacheInfo::UniteCurAndHisItems(vec_current, vec_history)),
        vec_out);
    return vec_out;
}

void UGrowCurveDataProvider::RefreshItemList(const UFetusList& list)
{
    m_vecItems.clear();
    std::vector<int32_t> vec_working;
    // The bound i < size keeps the last list, the one without fetus, out of the merge: two fetuses
    // give three lists, and i = 1 and 2 read entries 0 and 1. Uniting the lists instead of joining
    // them gives an item measured on both fetuses one curve.
    for (int32_t i = 1; i <= m_nFetusCount && static_cast<size_t>(i) < m_vecItemLists.size(); ++i)
        if (list.HasFetus(i))
            vec_working = UGrowCurveCacheInfo::UniteCurAndHisItems(vec_working, m_vecItemLists[static_cast<size_t>(i - 1)]);
    UGrowCurveCacheInfo::FilterInRptTemplate(m_pReportTemplate, vec_working, m_vecItems);
    // The no-fetus items are appended after the template filter above; they already passed it in
    // GetShowItems.
    if (!m_vecItemLists.empty())
        m_vecItems.insert(m_vecItems.end(), m_vecItemLists.back().begin(), m_vecItemLists.back().end());
    // Runs after both groups are joined, so that a run crossing the boundary is sorted too.
    // Ascending order puts right before left, as -1202 is less than -1201.
    UGrowCurveCacheInfo::SortSideRuns(m_vecItems);
}

std::vector<UGrowCurveId*> UGrowCurveDataProvider::BuildCurveDefs(const std::vector<int32_t>& vec_ids)
{
    // The caller takes ownership of the records. nItemId keeps the encoded id, because
    // RebuildCurveDefs searches by it, while the author and the print flag are looked up under the
    // decoded id. An item without a default author gets an empty author string.
    std::vector<UGrowCurveId*> vec_defs;
    for (int32_t n_id : vec_ids)
    {
        int32_t n_item = n_id;
        UGrowCurveCacheInfo::ConvertToRealId(n_item);
        auto* p_def = new UGrowCurveId();
        p_def->nItemId = n_id;
        const char* sz_author = UOBPresetInfoQuery::GetFGDefaultFormula(n_item);
        p_def->strAuthor = sz_author != nullptr ? sz_author : "";
        p_def->bPrint = UOBPresetInfoQuery::IsFGItemPrint(n_item);
        p_def->eSDType = UGrowCurveCacheInfo::GetTableSDType(p_def->strAuthor, m_pDBInterface);
        vec_defs.push_back(p_def);
    }
    return vec_defs;
}

void UGrowCurveDataProvider::RebuildCurveDefs()
{
    // Takes the first definition found for each shown id, so when several fetuses share an item,
    // the lowest-numbered list wins. An id with no definition gets no curve.
    ClearCurveDefs();
    for (int32_t n_id : m_vecItems)
    {
        const UGrowCurveId* p_found = nullptr;
        for (const std::vector<UGrowCurveId*>& vec_defs : m_vecDefLists)
        {
            auto it = std::find_if(vec_defs.begin(), vec_defs.end(),
                                   [n_id](const UGrowCurveId* p_def) { return p_def->nItemId == n_id; });
            if (it != vec_defs.end())
            {
                p_found = *it;
                break;
            }
        }
        if (p_found == nullptr)
            continue;
        // A copy and not the found pointer, because ClearDefLists frees the source records at the
        // next UpdateItemList while m_vecCurveDefs may be kept.
        auto* p_def = new UGrowCurveId(*p_found);
        p_def->eSDType = UGrowCurveCacheInfo::GetTableSDType(p_def->strAuthor, m_pDBInterface);
        m_vecCurveDefs.push_back(p_def);
    }
}

void UGrowCurveDataProvider::BuildCurves()
{
    // The old curves are deleted here, so pointers to them held elsewhere are no longer valid
    // after any call to SetFetusList.
    ClearCurves();
    for (const UGrowCurveId* p_def : m_vecCurveDefs)
    {
        auto* p_curve = new UTrendData();
        p_curve->m_nItemId = p_def->nItemId;
        p_curve->m_strAuthor = p_def->strAuthor;
        // Asked anew instead of taken from the definition, which may have been kept since an
        // earlier build.
        p_curve->m_bPrint = QueryFGItemPrint(p_def->nItemId);
        p_curve->m_nFetusCount = m_pFetusList->GetFetusNum();
        p_curve->m_strSDDesc = GetSDDesc(p_def->eSDType);
        if (s_nGAType == 1)
            p_curve->m_bHasGA = true;
        // A curve without a usable table is dropped, so m_vecCurves can be shorter than
        // m_vecCurveDefs and the two must not be matched by index.
        if (LoadCurve(*p_curve))
        {
            p_curve->m_nItemId = p_def->nItemId;
            m_vecCurves.push_back(p_curve);
        }
        else
        {
            delete p_curve;
        }
    }
}

void UGrowCurveDataProvider::ClearCurves()
{
    for (UTrendData* p_curve : m_vecCurves)
        delete p_curve;
    m_vecCurves.clear();
}

void UGrowCurveDataProvider::ClearCurveDefs()
{
    for (UGrowCurveId* p_def : m_vecCurveDefs)
        delete p_def;
    m_vecCurveDefs.clear();
}

void UGrowCurveDataProvider::ClearDefLists()
{
    for (std::vector<UGrowCurveId*>& vec_defs : m_vecDefLists)
        for (UGrowCurveId* p_def : vec_defs)
            delete p_def;
    m_vecDefLists.clear();
}

void UGrowCurveDataProvider::Clear()
{
    // Clears what is shown: curves, shown ids and their definitions. The lists per fetus stay, so
    // the destructor calls ClearDefLists as well.
    ClearCurves();
    m_vecItems.clear();
    ClearCurveDefs();
}

void UGrowCurveDataProvider::OnMeasValueChange(const std::vector<int32_t>& vec_changed)
{
    // Tells whether a changed item is among the side items listed at construction. The ids passed
    // in are plain, so each is encoded with the side before the search.
    auto shown = [this, &vec_changed](int32_t n_side) {
        for (int32_t n_id : vec_changed)
        {
            // Must stay in step with UGrowCurveCacheInfo::ConvertToFakeId: changed item 45 on the
            // right is looked for as -(45 * 100 + 2) = -4502.
            const int32_t n_side_id = -(n_id * 100 + n_side);
            for (const std::vector<int32_t>& vec_list : m_vecShownItemsSnapshot)
                if (std::find(vec_list.begin(), vec_list.end(), n_side_id) != vec_list.end())
                    return true;
        }
        return false;
    };
    if (shown(kRight) || shown(kLeft))
        SetFetusList(m_pFetusList, true);
}

// ---- captions --------------------------------------------------------------

bool UGrowCurveDataProvider::GetItemCaption(int32_t n_id, std::string& str_out, bool b_none_caption)
{
    // The side is taken from the encoded id and put before the item's own caption. An id without
    // an item definition returns false and leaves str_out unchanged.
    int32_t n_item = n_id;
    const UMeasQualifier side = UGrowCurveCacheInfo::ConvertToRealId(n_item);
    UBaseMeasItemDefEx* p_item = MeasItem(n_item);
    if (p_item == nullptr)
        return false;
    const std::string str_caption = p_item->GetCaption();
    switch (side.GetLocationQualifier())
    {
    case kLeft: str_out = Tr("Lt") + " " + str_caption; break;
    case kRight: str_out = Tr("Rt") + " " + str_caption; break;
    default: str_out = str_caption; break;
    }
    if (b_none_caption && n_id == NONE_ITEM_ID)
        str_out = Tr("None");
    return true;
}

void UGrowCurveDataProvider::GetItemCaptionList(std::vector<CaptionPair>& vec_out) const
{
    // Items without a caption are skipped, so a position in this list can differ from the one in
    // m_vecItems. The closing "None" entry is the extra choice that GetAuthorOptions recognises by
    // n_index == n_count.
    for (int32_t n_id : m_vecItems)
    {
        std::string str_caption;
        if (GetItemCaption(n_id, str_caption, false))
            vec_out.emplace_back(str_caption, str_caption);
    }
    vec_out.emplace_back(Tr("None"), Tr("None"));
}

int32_t UGrowCurveDataProvider::GetFGAuthorList(int32_t n_id,
                                                std::vector<std::pair<std::string, std::string>>& vec_authors)
{
    // Expects a plain item id; callers decode side ids first. Each pair is author id, then
    // caption, and for the none item the id is the untranslated "None".
    vec_authors.clear();
    if (n_id == NONE_ITEM_ID)
    {
        vec_authors.emplace_back("None", Tr("None"));
        return 1;
    }
    UObAuthorList authors;
    UGrowTableQuery::GetItemAuthors(n_id, authors);
    // The reported count is limited to the range of the array, so neither a negative nor an
    // oversized count leads to reading outside arrAuthors.
    const int32_t n_count = std::clamp(authors.nCount, 0, UObAuthorList::s_nMaxAuthors);
    const bool b_corrected = UHCCACCDefManager::IsHCCACCResult(n_id);
    const char* sz_chosen = b_corrected ? UOBPresetInfoQuery::GetFGDefaultFormula(n_id) : nullptr;
    for (int32_t k = 0; k < n_count; ++k)
    {
        const UObAuthorDesc& author = authors.arrAuthors[k];
        // Corrected circumferences offer just the author chosen in the presets, matched without
        // regard to case, and no author when none is chosen. Other items offer every author whose
        // table exists.
        const bool b_keep = b_corrected ? sz_chosen != nullptr && strcasecmp(author.szAuthorId, sz_chosen) == 0
                                        : UGrowTableQuery::IsAuthorTableExist(author.szAuthorId);
        if (b_keep)
            vec_authors.emplace_back(author.szAuthorId, author.szAuthorName);
    }
    return static_cast<int32_t>(vec_authors.size());
}

void UGrowCurveDataProvider::GetAuthorOptions(int n_index, int32_t n_id, int n_count,
                                              std::vector<CaptionPair>& vec_out, std::string& str_selected,
                                              const std::string& str_current_author)
{
    // The position just after the last item stands for "None": no authors are added, and vec_out
    // and str_selected stay as the caller passed them.
    if (n_index == n_count || n_id == NONE_ITEM_ID)
    {
        m_strCurAuthorCaption = Tr("None");
        return;
    }
    int32_t n_item = n_id;
    // Only positions inside the list carry encoded ids; for a position past n_count the id is used
    // as it is.
    if (n_index < n_count)
        UGrowCurveCacheInfo::ConvertToRealId(n_item);
    std::vector<std::pair<std::string, std::string>> vec_authors;
    GetFGAuthorList(n_item, vec_authors);
    for (const auto& [str_id, str_caption] : vec_authors)
    {
        // The order is caption, then id, the reverse of what GetFGAuthorList returns. Entries are
        // appended, so the caller has to pass an empty list to get this item's authors alone.
        vec_out.emplace_back(str_caption, str_id);
        if (str_id == str_current_author)
        {
            m_strCurAuthorCaption = str_caption;
            str_selected = str_caption;
        }
    }
}

void UGrowCurveDataProvider::GetAuthorCaption(int32_t n_id, const std::string& str_author, std::string& str_out)
{
    // When the author is not among the item's authors, str_out keeps its previous text, so callers
    // should set it beforehand if they need a fallback.
    int32_t n_item = n_id;
    UGrowCurveCacheInfo::ConvertToRealId(n_item);
    std::vector<std::pair<std::string, std::string>> vec_authors;
    GetFGAuthorList(n_item, vec_authors);
    for (const auto& [str_id, str_caption] : vec_authors)
    {
        if (str_id == str_author)
        {
            str_out = str_caption;
            return;
        }
    }
}

bool UGrowCurveDataProvider::QueryFGItemPrint(int32_t n_id)
{
    int32_t n_item = n_id;
    UGrowCurveCacheInfo::ConvertToRealId(n_item);
    return UOBPresetInfoQuery::IsFGItemPrint(n_item);
}

std::string UGrowCurveDataProvider::GetSDDesc(int32_t n_kind) { return OB_GROW_TABLE::GetSDTypeLabel(n_kind); }

std::string UGrowCurveDataProvider::GetGAMethodCaption(int32_t n_basis)
{
    // LMP serves as the caption for every basis without a case of its own, including 0 and 5.
    const char* sz_key = "LMP";
    switch (n_basis)
    {
    case 1: sz_key = "IVF"; break;
    case 2: sz_key = "PRV"; break;
    case 3: sz_key = "BBT"; break;
    case 4: sz_key = "EDD"; break;
    case 6: sz_key = "DOC"; break;
    default: break;
    }
    std::string str_caption = Tr(sz_key);
    if (static_cast<int32_t>(str_caption.size()) > kGAMethodCaptionMax)
    {
        // Cut before a character that would not fit whole.
        size_t n_cut = kGAMethodCaptionMax;
        // Bytes of the form 10xxxxxx continue a UTF-8 character. If a three-byte character fills
        // bytes 38 to 40, byte 39 is such a byte, so the cut moves back to 38 and the whole
        // character goes. If byte 39 starts a character, the cut stays at 39.
        while (n_cut > 0 && (static_cast<unsigned char>(str_caption[n_cut]) & 0xC0) == 0x80)
            --n_cut;
        str_caption.resize(n_cut);
    }
    return str_caption;
}

std::tuple<std::string, std::string> UGrowCurveDataProvider::GetGACaption() const
{
    // The first caption names the basis of the entered GA, the second the ultrasound average. A
    // gynaecological header is captioned LMP whatever basis the patient record holds.
    int32_t n_basis = m_pPatientInfo->m_eGAInputType;
    if (m_pReportTemplate != nullptr && m_pReportTemplate->GetPatInfoHeaderType() == kGynHeaderType)
        n_basis = OBEDD_LMP;
    UAvgGACalcManager* p_average = UAvgGACalcManager::GetInstance();
    // A missing average manager is treated like type 0 and gives "CUA".
    const bool b_cua = p_average == nullptr || p_average->GetUAType() == 0;
    return {Tr("GA") + "(" + GetGAMethodCaption(n_basis) + ")", Tr("GA") + "(" + Tr(b_cua ? "CUA" : "AUA") + ")"};
}

// ---- curves ----------------------------------------------------------------

void UGrowCurveDataProvider::InitCurve(UTrendData* p_curve, int32_t n_id, const std::string& str_author,
                                       const std::string& str_band)
{
    if (p_curve == nullptr)
    {
        UException::Assert("p_curve", "", __FILE__, __LINE__);
        return;
    }
    // The curve must carry the encoded id while it loads, because the side is read from it; the
    // last line then decodes it for the caller. Curves made by BuildCurves keep the encoded id
    // instead.
    p_curve->m_nItemId = n_id;
    p_curve->m_strAuthor = str_author;
    // An empty band leaves the curve's own SD text, which LoadGrowTable uses to select the table.
    if (!str_band.empty())
        p_curve->m_strSDDesc = str_band;
    LoadCurve(*p_curve);
    UGrowCurveCacheInfo::ConvertToRealId(p_curve->m_nItemId);
}

bool UGrowCurveDataProvider::LoadCurve(UTrendData& curve)
{
    // The store may have been opened since construction, so a missing source is tried again before
    // the values are read.
    InitCurDBInterface();
    return LoadGrowTable(curve, curve.m_strAuthor, StandardGACycle());
}

bool UGrowCurveDataProvider::LoadGrowTable(UTrendData& curve, const std::string& str_author, int32_t n_cycle)
{
    if (str_author.empty())
        UException::Assert("!p_author_id.empty()", "", __FILE__, __LINE__);
    // Decoded into a local copy, since the curve's own id has to keep the side for the fill
    // functions below.
    int32_t n_item = curve.m_nItemId;
    UGrowCurveCacheInfo::ConvertToRealId(n_item);

    OB_GROW_TABLE table;
    table.strAuthorId = str_author;
    table.SetSDTypeText(curve.m_strSDDesc);
    // With no SD text on the curve, the type kept in the store for this item and author decides
    // which table is fetched. If the store has none, the table query runs with the type the table
    // object already holds.
    if (curve.m_strSDDesc.empty() && m_pCurDBSource != nullptr)
    {
        const UMeasQualifier empty;
        int32_t n_kind = -1;
        if (m_pCurDBSource->GetObTableSDType(n_kind, n_item, str_author, true, &empty))
            table.SetSDType(n_kind);
    }
    UGrowTableQuery::GetGrowTable(table);
    // Leaves before anything is written to the curve, and BuildCurves then discards it.
    if (table.vGA.empty())
        return false;
    const bool b_has_sd = !table.vHigh.empty();
    // SD columns are optional but must be complete: 20 ages with 20 values and no bounds pass, as
    // do 20 of each, while 20 ages with 18 lower and 18 upper bounds are rejected.
    const bool b_consistent = table.vLow.size() == table.vHigh.size() && table.vGA.size() == table.vValues.size() &&
                              (!b_has_sd || table.vLow.size() == table.vGA.size());
    if (!b_consistent)
    {
        // Rows past the shorter list would be read from nothing.
        UException::Assert("grow_table.sd_minus_list.size() == grow_table.sd_plus_list.size() && "
                           "grow_table.ga_list.size() == grow_table.value_list.size() && "
                           "(!b_has_sd || grow_table.sd_minus_list.size() == grow_table.ga_list.size())",
                           "", __FILE__, __LINE__);
        return false;
    }

    curve.m_eUnit = table.eUnit;
    // Sizes the row array that the loop further down writes by index, so it has to come before
    // that loop.
    curve.ResetRows(static_cast<int32_t>(table.vGA.size()));
    curve.m_nSDRowCount = static_cast<int32_t>(table.vLow.size());
    curve.m_bHasSD = b_has_sd;
    // Read back after the query, so the curve shows the SD type of the table in use even when it
    // came without a text.
    curve.m_strSDDesc = table.GetSDTypeText();
    curve.m_strAuthor = str_author;
    curve.m_bPrint = QueryFGItemPrint(curve.m_nItemId);
    GetAuthorCaption(curve.m_nItemId, str_author, m_strCurAuthorCaption);
    UBaseMeasItemDefEx* p_item = MeasItem(n_item);
    // True only when the parameter is present with a value other than 1. An item without the
    // parameter is neither fetus independent here nor per fetus in IsPerFetusItem, so this is not
    // simply the opposite of that function.
    curve.m_bFetusIndependent = p_item != nullptr && p_item->HasParameter(kPerFetusParam) &&
                                p_item->getParameter(kPerFetusParam) != 1;

    std::vector<std::string> vec_captions;
    std::vector<int32_t> vec_kinds;
    // Needs curve.m_strAuthor, set above. When no labelled SD type is found, the curve keeps the
    // names it had.
    GetTableSDKinds(curve, vec_captions, vec_kinds);
    if (!vec_captions.empty())
        curve.m_vecSDNames = vec_captions;

    // For an archived series the open exam is no part of the chart, and its points come from the
    // archive query in FillHistMeasValue alone.
    if (!m_bSeriesInArchives)
        FillCurMeasValue(curve);
    FillHistMeasValue(curve);

    for (int32_t j = 0; j < curve.m_nRowCount; ++j)
    {
        UTrendData::TableRow& row = curve.m_pTableRows[j];
        const auto n_ga = static_cast<int16_t>(table.vGA[static_cast<size_t>(j)]);
        row.ga.SetUnit(UDBData::NO_UNIT);
        row.ga.SetValue(n_ga);
        // Similar to DaysRecord, except that any negative age, not just -1, gets flag 0.
        row.ga.SetFlag(n_ga < 0 ? 0 : (UOBCalculator::IsValidGA(n_ga) ? 2 : 1));
        row.fMiddle = table.vValues[static_cast<size_t>(j)];
        if (b_has_sd)
        {
            row.fLower = table.vLow[static_cast<size_t>(j)];
            row.fUpper = table.vHigh[static_cast<size_t>(j)];
        }
    }
    // Leading rows whose two bounds are both negative have no SD band and are taken off the count:
    // 10 rows with bounds of -1 in the first three leave 7. Counting stops at the first row with a
    // bound of 0 or more, so later gaps are not subtracted.
    if (b_has_sd)
    {
        for (int32_t j = 0; j < curve.m_nRowCount; ++j)
        {
            const UTrendData::TableRow& row = curve.m_pTableRows[j];
            if (row.fLower >= 0.0f || row.fUpper >= 0.0f)
                break;
            --curve.m_nSDRowCount;
        }
    }
    return true;
}

void UGrowCurveDataProvider::GetTableSDKinds(const UTrendData& curve, std::vector<std::string>& vec_captions,
                                             std::vector<int32_t>& vec_kinds) const
{
    UQueryOBTableInfo query;
    int32_t n_item = curve.m_nItemId;
    UGrowCurveCacheInfo::ConvertToRealId(n_item);
    query.nMeasId = n_item;
    query.strAuthorId = curve.m_strAuthor;
    UGrowTableQuery::GetObTables(query);
    const std::vector<int32_t> vec_found = query.GetAllSDTypes();
    // Going through the numbers in order sorts the result and drops duplicates. A type without a
    // label is skipped in both lists, so captions and kinds stay parallel.
    for (int32_t k = 0; k <= 5; ++k)
    {
        if (std::find(vec_found.begin(), vec_found.end(), k) == vec_found.end())
            continue;
        const std::string str_text = GetSDDesc(k);
        if (str_text.empty())
            continue;
        vec_captions.push_back(str_text);
        vec_kinds.push_back(k);
    }
    query.ClearTables();
}

void UGrowCurveDataProvider::FillCurMeasValue(UTrendData& curve)
{
    UMeasReportAccessor* p_accessor = ReportAccessor();
    // The open store belongs to the current patient, so its values must not be drawn on another
    // patient's curve.
    if (p_accessor != nullptr && !p_accessor->IsCurrentPatient(m_nPatientIndex))
        return;
    int32_t n_item = curve.m_nItemId;
    const UMeasQualifier side = UGrowCurveCacheInfo::ConvertToRealId(n_item);
    // Plain items, and side items measured per fetus, are read once for each selected fetus. Other
    // side items are read once with the side alone and land in entry 0.
    if (!HasSide(side) || IsPerFetusItem(n_item))
    {
        for (int32_t i = 1; i <= m_nFetusCount; ++i)
            if (m_pFetusList->HasFetus(i))
                ReadCurMeasValue(curve, WithFetus(side, i));
        return;
    }
    ReadCurMeasValue(curve, side);
}

void UGrowCurveDataProvider::ReadCurMeasValue(UTrendData& curve, const UMeasQualifier& qualifier)
{
    const int32_t n_fetus = qualifier.GetFetusQualifier();
    const int32_t n_entry = FetusEntry(n_fetus);
    // A fetus beyond the fixed entries is ignored, as it would index past m_FetusData.
    if (n_entry < 0)
        return;
    int32_t n_item = curve.m_nItemId;
    UGrowCurveCacheInfo::ConvertToRealId(n_item);
    UDBFloatData value;
    if (m_pCurDBSource != nullptr)
        m_pCurDBSource->GetFinalMeasValue(value, n_item, &qualifier);
    UTrendData::FetusData& entry = curve.m_FetusData[n_entry];
    // The GA is stored even when no value follows. A reading without fetus borrows the current
    // fetus, which makes a difference only when ultrasound GA is in use.
    entry.CurPoint.ga = GetExamGA(n_fetus > 0 ? n_fetus : m_nCurFetus, true);
    if (entry.CurPoint.ga.GetFlag() == 2 || entry.CurPoint.ga.GetFlag() == 3)
        curve.m_bHasGA = true;
    if (value.GetFlag() != 0)
    {
        entry.CurPoint.value = value.GetValue();
        entry.CurPoint.valueUnit = value.GetUnit();
        entry.bHasCur = true;
    }
    else
    {
        // The point is reset explicitly, because a curve passed to InitCurve may still hold the
        // value of an earlier load; bHasCur is what marks it as absent.
        entry.CurPoint.value = -1.0f;
        entry.CurPoint.valueUnit = 0;
        entry.bHasCur = false;
    }
}

void UGrowCurveDataProvider::FillHistMeasValue(UTrendData& curve)
{
    UMeasReportAccessor* p_accessor = ReportAccessor();
    if (p_accessor == nullptr)
        return;
    const UOBCalculator calculator(StandardGACycle());
    // The due date is worked out once from the patient's GA and exam date. Each earlier exam's GA
    // is then counted back from it: with 200 days at this exam, one held 70 days earlier lies at
    // 130.
    const int32_t n_edd = calculator.CalcEDCfromGA(m_pPatientInfo->GetGA(),
                                                   PackedDate(m_pPatientInfo->m_ExamDateTime.Date()));
    // A missing due date stops the history only for GA type 0, since ultrasound ages do not depend
    // on it.
    if (m_nPatientIndex <= 0 || (s_nGAType == 0 && n_edd < 0))
        return;
    int32_t n_item = curve.m_nItemId;
    const UMeasQualifier side = UGrowCurveCacheInfo::ConvertToRealId(n_item);
    // Side items not measured per fetus have no fetus in their stored qualifier, so the loop below
    // would query them with the wrong one.
    if (HasSide(side) && !IsPerFetusItem(n_item))
    {
        FillHistMeasValueOfSide(curve, side, n_item, n_edd);
        return;
    }
    auto* p_archives = static_cast<UPatientArchives*>(m_pManager->GetPatientArchives());
    for (int32_t i = 1; i <= m_nFetusCount; ++i)
    {
        const int32_t n_entry = FetusEntry(i);
        if (!m_pFetusList->HasFetus(i) || n_entry < 0)
            continue;
        curve.m_bHasGA = true;
        const std::string str_qualifier = WithFetus(side, i).GetQualifier();
        std::vector<UReportHistValue> vec_records;
        // An archived series asks for the values of that series. With a valid series outside the
        // archives, the other exams are asked for, because FillCurMeasValue already supplies the
        // open one; without a valid series, all exams are.
        if (m_bSeriesInArchives)
            p_accessor->GetSeriesItemValues(m_nSeriesIndex, n_item, str_qualifier, vec_records, p_archives);
        else if (p_accessor->IsValidSeries(m_nSeriesIndex))
            p_accessor->GetOtherExamItemValues(m_nPatientIndex, str_qualifier, n_item, m_nSeriesIndex, vec_records,
                                               p_archives);
        else
            p_accessor->GetAllExamItemValues(m_nPatientIndex, str_qualifier, n_item, vec_records, p_archives);
        AppendHistPoints(curve, n_entry, i, n_edd, vec_records, n_item, str_qualifier);
    }
}

void UGrowCurveDataProvider::FillHistMeasValueOfSide(UTrendData& curve, const UMeasQualifier& side, int32_t n_item,
                                                     int32_t n_edd)
{
    // Relies on FillHistMeasValue having checked the accessor and the patient index, and does not
    // test them again.
    UMeasReportAccessor* p_accessor = ReportAccessor();
    auto* p_archives = static_cast<UPatientArchives*>(m_pManager->GetPatientArchives());
    const std::string& str_qualifier = side.GetQualifier();
    std::vector<UReportHistValue> vec_records;
    if (p_accessor->IsValidSeries(m_nSeriesIndex))
    {
        // With no exam open there is no exam to leave out.
        UDBMeasManage* p_store = UMeasDataManager::Instance()->GetCurMeasDB();
        const int32_t n_open = p_store != nullptr ? p_store->GetPatientInfo().m_nExamIndex : -1;
        p_accessor->GetOtherExamItemValues(m_nPatientIndex, str_qualifier, n_item, n_open, vec_records, p_archives);
    }
    else
    {
        p_accessor->GetAllExamItemValues(m_nPatientIndex, str_qualifier, n_item, vec_records, p_archives);
    }
    // Ultrasound GA is stored per fetus, so a value without fetus needs one to be dated by: the
    // first selected, or the current fetus when the selection is empty. The points themselves go
    // to entry 0, beside the open exam's value.
    const int32_t n_first_fetus = m_pFetusList->GetFetusNum() > 0 ? (*m_pFetusList)[0] : m_nCurFetus;
    AppendHistPoints(curve, 0, n_first_fetus, n_edd, vec_records, n_item, str_qualifier);
}

void UGrowCurveDataProvider::AppendHistPoints(UTrendData& curve, int32_t n_entry, int32_t n_ga_fetus, int32_t n_edd,
                                              const std::vector<UReportHistValue>& vec_records, int32_t n_item,
                                              const std::string& str_qualifier)
{
    int32_t n_unit = UDBData::NO_UNIT;
    // All points come back converted to one unit, so n_unit holds for each plot added below.
    const std::vector<ExamPoint> vec_points = CollectExamPoints(n_item, vec_records, str_qualifier, n_unit);
    UTrendData::FetusData& entry = curve.m_FetusData[n_entry];
    if (vec_points.empty())
    {
        entry.bHasHist = false;
        return;
    }
    curve.m_bHasGA = true;
    entry.bHasHist = true;
    for (const ExamPoint& point : vec_points)
    {
        UHistPlot plot;
        plot.value = point.fValue;
        // The GA is computed from each exam's own date. Points are appended in record order, so
        // the order in the chart's list is the order in which the accessor delivered them.
        plot.ga = GetExamGA(n_ga_fetus, false, n_edd, PackedDate(point.date));
        plot.valueUnit = n_unit;
        entry.pHist->AddTail(plot);
    }
}

std::vector<UGrowCurveDataProvider::ExamPoint>
UGrowCurveDataProvider::CollectExamPoints(int32_t n_item, const std::vector<UReportHistValue>& vec_records,
                                          const std::string& str_qualifier, int32_t& n_unit) const
{
    std::vector<ExamPoint> vec_points;
    n_unit = UDBData::NO_UNIT;
    bool b_unit_seen = false;
    int32_t n_method = -1;
    UMeasReportAccessor* p_accessor = ReportAccessor();
    auto* p_archives = m_pManager != nullptr ? static_cast<UPatientArchives*>(m_pManager->GetPatientArchives()) : nullptr;
    size_t n_at = 0;
    // Reduces the rows to at most one point for each exam. Rows with the same series index must
    // follow each other, because a group ends where the index changes; a series split in two would
    // yield two points.
    while (n_at < vec_records.size())
    {
        const int32_t n_series = vec_records[n_at].m_nSeriesIndex;
        const UDate exam_date(vec_records[n_at].ExamDay());
        std::vector<std::pair<int32_t, float>> vec_values;
        for (; n_at < vec_records.size() && vec_records[n_at].m_nSeriesIndex == n_series; ++n_at)
        {
            const UReportHistValue& record = vec_records[n_at];
            if (record.m_nCode1 == kValueRow)
            {
                // The first value row of the whole list fixes the unit, and later rows are
                // converted to it. If the first is in cm, a later 52 mm is entered as 5.2, so
                // values of different exams can share one axis.
                if (!b_unit_seen)
                {
                    n_unit = record.m_nUnit;
                    b_unit_seen = true;
                }
                // The row's m_nCode2 is kept as its sequence number, so that CalcExamValue can
                // pick out a single measurement by it.
                vec_values.emplace_back(record.m_nCode2,
                                        UUnitConverter::Convert(record.m_nUnit, static_cast<float>(record.m_dValue), n_unit));
            }
            else if (record.m_nCode1 == kMethodRow)
            {
                n_method = record.m_nReserved;
            }
        }
        // Tells CalcExamValue whether the method was settled for this exam; if not, the item's own
        // definition may replace it.
        const bool b_given = p_accessor != nullptr &&
                             p_accessor->GetExamMeasMethod(n_series, n_item, str_qualifier, n_method, p_archives);
        float f_value = 0.0f;
        if (CalcExamValue(n_method, n_item, vec_values, b_given, f_value))
            vec_points.push_back({f_value, exam_date});
    }
    return vec_points;
}

bool UGrowCurveDataProvider::CalcExamValue(int32_t n_method, int32_t n_item,
                                           const std::vector<std::pair<int32_t, float>>& vec_values,
                                           bool b_method_given, float& f_value)
{
    f_value = -1.0f;
    // An exam with a method row and no value row has nothing to average.
    if (vec_values.empty())
        return false;
    if (!b_method_given)
    {
        UBaseMeasItemDefEx* p_item = MeasItem(n_item);
        // The definition's method is used only for items with this type bit; for other items the
        // method passed in stays in force.
        if (p_item != nullptr && (p_item->GetType() & 2) != 0)
            n_method = p_item->GetMeasMethod();
    }
    float f_min = vec_values.front().second;
    float f_max = -1.0f;
    // One pass gathers what every method needs. If a sequence number occurs twice, the later value
    // is the match.
    float f_sum = 0.0f;
    float f_matched = -1.0f;
    for (const auto& [n_sequence, f_one] : vec_values)
    {
        f_min = std::min(f_min, f_one);
        f_max = std::max(f_max, f_one);
        f_sum += f_one;
        if (n_sequence == n_method)
            f_matched = f_one;
    }
    // Take the values 50, 54 and 53 with sequence numbers 0, 1 and 2: -6 gives 50, -7 gives 54, -2
    // the last, 53, and -1 the mean, 52.33. Method 1 picks 54, while method 3 matches nothing and
    // leaves -1. Other negative methods give no value.
    switch (n_method)
    {
    case -6: f_value = f_min; break;
    case -7: f_value = f_max; break;
    case -2: f_value = vec_values.back().second; break;
    case -1: f_value = f_sum / static_cast<float>(vec_values.size()); break;
    default: f_value = n_method >= 0 ? f_matched : -1.0f; break;
    }
    // Zero counts as not measured, just like -1, so such an exam adds no point.
    return f_value > 0.0f;
}

UDBIntData UGrowCurveDataProvider::GetExamGA(int32_t n_fetus, bool b_current, int32_t n_edd, int32_t n_packed_date)
{
    // Four cases, by GA source and by open or earlier exam. n_edd is used only for an earlier exam
    // with GA type 0, and n_packed_date for earlier exams of both types. When no ultrasound GA can
    // be found, the count stays 0.
    int32_t n_days = 0;
    if (s_nGAType == 0)
    {
        if (b_current)
        {
            n_days = m_pPatientInfo->GetGA();
        }
        else
        {
            const UOBCalculator calculator(StandardGACycle());
            n_days = calculator.CalcGAfromEDC(n_edd, n_packed_date);
        }
    }
    else if (b_current)
    {
        if (m_pDBInterface != nullptr)
        {
            UDBIntData ga;
            UPatientInfoParaCalculator::GetUltraSoundGA(m_pDBInterface, m_pReportTemplate, n_fetus, ga);
            n_days = ga.GetValue();
        }
    }
    else
    {
        // Loaded on first need, because it opens the file of every earlier exam, which GA type 0
        // never requires.
        if (!m_bHistUSGALoaded)
            LoadHistUSGA();
        auto it = std::find_if(m_vecHistUSGA.begin(), m_vecHistUSGA.end(), [&](const HistUSGA& entry) {
            // Exams are told apart by day and fetus only, so if two exams share a day, the one
            // listed first supplies the GA.
            return entry.nPackedDate == n_packed_date && entry.nFetus == n_fetus;
        });
        n_days = it != m_vecHistUSGA.end() ? it->nDays : 0;
    }
    return DaysRecord(n_days);
}

void UGrowCurveDataProvider::LoadHistUSGA()
{
    UMeasReportAccessor* p_accessor = ReportAccessor();
    if (m_pPatientInfo->m_nExamIndex <= 0 || m_bHistUSGALoaded || p_accessor == nullptr)
        return;
    // Set after the checks, so a call made while the accessor is missing can be repeated, but
    // before the loop, so a patient without any exam files is not searched again for every point.
    m_bHistUSGALoaded = true;
    auto* p_archives = static_cast<UPatientArchives*>(m_pManager->GetPatientArchives());
    std::vector<UDateTime> vec_dates;
    p_accessor->GetExamDateList(m_nPatientIndex, vec_dates, p_archives);
    // One temporary store serves every exam: loading a file replaces each of
    // its tables whole, and making a store costs more than loading one.
    std::unique_ptr<UDBMeasManage> p_store;
    for (UDateTime& date : vec_dates)
    {
        UMeasPatientInfoDataDef info;
        std::string str_path;
        int32_t n_mode = 0;
        if (!p_accessor->GetExamMeasFile(&date, m_nPatientIndex, p_archives, &n_mode, info, str_path))
            continue;
        if (p_store == nullptr)
            p_store = std::make_unique<UDBMeasManage>(info);
        else
            p_store->SavePatientInfo(info);
        UMeasDBTransfer::LoadMeasData(p_store.get(), str_path.c_str(), true);
        // Lives for one pass only and merely wraps the store, which is declared outside the loop
        // and outlasts it.
        UDBInterface exam(p_store.get());
        const int32_t n_packed = PackedDate(date.Date());
        // Covers every fetus and not just the selected ones, so a later change of selection finds
        // its ages here without reading the files again.
        for (int32_t j = 1; j <= m_nFetusCount; ++j)
        {
            UDBIntData ga;
            UPatientInfoParaCalculator::GetUltraSoundGA(&exam, m_pReportTemplate, j, ga);
            m_vecHistUSGA.push_back({n_packed, j, ga.GetValue()});
        }
    }
}
