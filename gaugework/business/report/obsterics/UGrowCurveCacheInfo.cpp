/*
 * Caches which obstetric items can be shown as growth curves, per fetus and for data without a
 * fetus, with the author, print flag and SD type of each. InitPatientInfo has to come first: it
 * binds the patient, store and template and rebuilds the per-fetus lists when something differs.
 * SetFetusList then merges the lists of the chosen fetuses into m_vecGrowCurveItem and
 * m_vecGrowCurveId. An id is either plain or negative, and a negative one also carries a location,
 * so several lookups decode it first.
 */
#include "UGrowCurveCacheInfo.h"

#include "OB_GROW_TABLE.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UMeasPackDefEx.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UEFWDefManager.h"
#include "UException.h"
#include "UGrowTableQuery.h"
#include "UHCCACCDefManager.h"
#include "UMeasDBData.h"
#include "UMeasDataManager.h"
#include "UMeasDefManagerEx.h"
#include "UMeasOpResultTools.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasReportAccessor.h"
#include "UMeasReportSettings.h"
#include "UOBPresetInfoQuery.h"
#include "UObAuthorList.h"
#include "UReportItemInfo.h"
#include "UReportTemplate.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <strings.h>

namespace
{
// The application region of obstetric measurements in the store.
constexpr int32_t kObRegion = 7;
constexpr int32_t kOpFlagMeas = 2;
// Report studies nest a few levels; a definition graph that loops must not
// recurse for ever.
constexpr int kMaxStudyDepth = 32;

UMeasReportAccessor* ReportAccessor() { return UMeasReportAccessorMng::Instance()->GetAccessor(); }

bool IsOpNodeType(int32_t n_type)
{
    return (n_type >= 10 && n_type <= 12) || (n_type >= 30 && n_type <= 33) || (n_type >= 40 && n_type <= 42);
}

bool Contains(const std::vector<int32_t>& vec_ids, int32_t n_id)
{
    return std::find(vec_ids.begin(), vec_ids.end(), n_id) != vec_ids.end();
}

// Works on its own copy of the id, so the caller keeps the encoded one.
int32_t DecodedId(int32_t n_id)
{
    UGrowCurveCacheInfo::ConvertToRealId(n_id);
    return n_id;
}

// A fetus or location of 0 or less leaves that category unset, so MakeQualifier(0, kLeft) asks for
// the left side without naming a fetus.
UMeasQualifier MakeQualifier(QUAL_FETUS_ENUM e_fetus, int32_t n_location)
{
    UMeasQualifier qualifier;
    if (e_fetus > 0)
        qualifier.SetValueByCategory(QUAL_FETUS, e_fetus);
    if (n_location > 0)
        qualifier.SetValueByCategory(QUAL_LOC, n_location);
    return qualifier;
}

constexpr int32_t kLeft = 1;
constexpr int32_t kRight = 2;
} // namespace

// While this is set, the next InitPatientInfo reads the report settings again and rebuilds the
// lists with the preset authors. InitGrowCurveItem clears it.
bool UGrowCurveCacheInfo::m_bPresetReturn = false;
UGrowCurveCacheInfo* UGrowCurveCacheInfo::m_pInstance = nullptr;

// The once flag lets a single caller create the instance, while others calling at the same time
// wait until it exists.
UGrowCurveCacheInfo* UGrowCurveCacheInfo::GetInstance()
{
    static std::once_flag s_once;
    std::call_once(s_once, [] { m_pInstance = new UGrowCurveCacheInfo(); });
    return m_pInstance;
}

UGrowCurveCacheInfo::UGrowCurveCacheInfo() { ReadReportSettings(); }

UGrowCurveCacheInfo::UGrowCurveCacheInfo(const UGrowCurveCacheInfo& other) { CopyFrom(other); }

UGrowCurveCacheInfo& UGrowCurveCacheInfo::operator=(const UGrowCurveCacheInfo& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

UGrowCurveCacheInfo::~UGrowCurveCacheInfo() { DestroyDB(); }

void UGrowCurveCacheInfo::CopyFrom(const UGrowCurveCacheInfo& other)
{
    // Releases the target's own interfaces before m_pActiveDB is overwritten. The source's
    // m_pCurDB and m_pHisDB are not copied, so no interface gets deleted by two objects.
    DestroyDB();
    m_eTrendFormat = other.m_eTrendFormat;
    m_eCurFetus = other.m_eCurFetus;
    m_eSecondFetus = other.m_eSecondFetus;
    m_nStudyIndex = other.m_nStudyIndex;
    m_nPatientIndex = other.m_nPatientIndex;
    m_nSeriesIndex = other.m_nSeriesIndex;
    m_nFetusCount = other.m_nFetusCount;
    m_bChanged = other.m_bChanged;
    m_bStoreHidden = other.m_bStoreHidden;
    m_bGrowComparePrint = other.m_bGrowComparePrint;
    m_eGARefType = other.m_eGARefType;
    m_pPatientArchives = other.m_pPatientArchives;
    // The caller's interface outlives both; the source's own one dies with
    // the source, so the copy will make its own instead.
    m_bActiveIsOwn = other.m_bActiveIsOwn;
    m_pActiveDB = other.m_bActiveIsOwn ? nullptr : other.m_pActiveDB;
    m_pRptTemplate = other.m_pRptTemplate;
    m_FetusList = other.m_FetusList;
    m_vecGrowCurveItem = other.m_vecGrowCurveItem;
    m_vecGrowCurveId = other.m_vecGrowCurveId;
    m_vecFetusItems = other.m_vecFetusItems;
    m_vecFetusCurveIds = other.m_vecFetusCurveIds;
}

// Without an accessor, the trend format and print flag keep the values they had.
void UGrowCurveCacheInfo::ReadReportSettings()
{
    UMeasReportAccessor* p_accessor = ReportAccessor();
    if (p_accessor == nullptr)
        return;
    UMeasReportSettings settings;
    p_accessor->GetReportSettings(&settings);
    m_eTrendFormat = settings.m_eTrendFormat;
    m_bGrowComparePrint = settings.m_uGrowComparePrint != 0;
}

void UGrowCurveCacheInfo::SetGrowComparePrint(bool b_print)
{
    m_bGrowComparePrint = b_print;
    UMeasReportAccessor* p_accessor = ReportAccessor();
    if (p_accessor == nullptr)
        return;
    UMeasReportSettings settings;
    settings.m_eTrendFormat = 0;
    settings.m_uLeadingFlag = 0;
    settings.m_uGrowComparePrint = b_print ? 1 : 0;
    settings.m_uTrailingFlag = 1;
    p_accessor->SetReportSettings(&settings);
}

// Choosing the main fetus resets the second one to -1, so for a pair the main fetus must be set
// first and the second after it.
void UGrowCurveCacheInfo::ChangeCurFetus(QUAL_FETUS_ENUM e_fetus, bool b_second)
{
    if (b_second)
    {
        m_eSecondFetus = e_fetus;
        return;
    }
    m_eCurFetus = e_fetus;
    m_eSecondFetus = -1;
}

int UGrowCurveCacheInfo::GetGrowCurveNum(int) const
{
    UException::Assert("false", "", __FILE__, __LINE__);
    return -1;
}

int UGrowCurveCacheInfo::ConvertTrendFormat(TREND_FORMAT e_format)
{
    switch (e_format)
    {
    case 1: return 2;
    case 2: return 4;
    default: return 1;
    }
}

// The pointer leads into m_vecGrowCurveId. It must not be kept across InitPatientInfo or
// SetFetusList, which may clear or replace that vector.
UGrowCurveId* UGrowCurveCacheInfo::GetGrowCurveId(int n_index)
{
    const int n_size = static_cast<int>(m_vecGrowCurveId.size());
    if (n_index < 0 || n_index >= n_size)
    {
        UException::Assert("n_trendIndex < n_size", "", __FILE__, __LINE__);
        return nullptr;
    }
    return &m_vecGrowCurveId[static_cast<size_t>(n_index)];
}

// Looks at the slot for data without a fetus too, and does not depend on which fetuses are
// selected.
bool UGrowCurveCacheInfo::HasValidGrowCurve() const
{
    return std::any_of(m_vecFetusItems.begin(), m_vecFetusItems.end(),
                       [](const std::vector<int32_t>& vec) { return !vec.empty(); });
}

// Packs the location into the last two digits and marks the result with a minus sign: item 345 at
// location 2 becomes -34502. The ids must be plain and positive and the location below 100, or
// ConvertToRealId cannot undo it. Without a location the ids stay as they are.
void UGrowCurveCacheInfo::ConvertToFakeId(std::vector<int32_t>& vec_ids, const UMeasQualifier& qualifier)
{
    const int n_location = qualifier.GetLocationQualifier();
    if (n_location == -1)
        return;
    for (int32_t& n_id : vec_ids)
        n_id = -(n_id * 100 + n_location);
}

// Reverses ConvertToFakeId in place: -34502 gives location 2 and becomes 345. The location has to
// be read before the id is overwritten. An id of 0 or more is left alone and gives an empty
// qualifier.
UMeasQualifier UGrowCurveCacheInfo::ConvertToRealId(int32_t& n_id)
{
    UMeasQualifier qualifier;
    if (n_id >= 0)
        return qualifier;
    qualifier.SetValueByCategory(QUAL_LOC, (-n_id) % 100);
    n_id = n_id / -100;
    return qualifier;
}

std::string UGrowCurveCacheInfo::SetFetusQualifierStr(QUAL_FETUS_ENUM e_fetus) { return MakeQualifier(e_fetus, 0).GetQualifier(); }

// Counts the entries before the first -1, which works after SetFetusList because that calls Clear
// before adding. After UnInit the entries hold -100, so all four count and the answer is false.
bool UGrowCurveCacheInfo::OnlyOneFetusSelected() const
{
    int n_before_cleared = 0;
    for (int32_t i = 0; i < OB_FETUS_NUM && m_FetusList[i] != UFetusList::CLEARED_VALUE; ++i)
        ++n_before_cleared;
    return n_before_cleared == 1;
}

// ---- store interfaces ------------------------------------------------------

void UGrowCurveCacheInfo::InitCurDBInterface()
{
    // An existing interface is reused, so DestroyCurDBInterface has to run before one can be made
    // for another store.
    if (m_pCurDB == nullptr)
        m_pCurDB = new UDBInterface(UMeasDataManager::Instance()->GetCurMeasDB());
}

void UGrowCurveCacheInfo::DestroyCurDBInterface()
{
    // The active pointer may be this same object and would dangle after the delete.
    if (m_pActiveDB == m_pCurDB)
        m_pActiveDB = nullptr;
    delete m_pCurDB;
    m_pCurDB = nullptr;
}

void UGrowCurveCacheInfo::DestroyHisDBInterface()
{
    if (m_pActiveDB == m_pHisDB)
        m_pActiveDB = nullptr;
    delete m_pHisDB;
    m_pHisDB = nullptr;
}

// Deletes the two interfaces made here. One lent by the caller through InitPatientInfo is merely
// forgotten, as the caller still owns it.
void UGrowCurveCacheInfo::DestroyDB()
{
    DestroyCurDBInterface();
    DestroyHisDBInterface();
    m_pActiveDB = nullptr;
}

// Makes the interface on first use, choosing the history store when the patient's store is hidden
// and the current one otherwise. If the caller's interface is in use, that pointer is returned as
// it is.
UDBInterface* UGrowCurveCacheInfo::GetActiveDBInterface()
{
    if (m_pActiveDB == nullptr && m_bActiveIsOwn)
    {
        if (m_bStoreHidden)
        {
            InitHisDBInterface();
            m_pActiveDB = m_pHisDB;
        }
        else
        {
            InitCurDBInterface();
            m_pActiveDB = m_pCurDB;
        }
    }
    return m_pActiveDB;
}

// ---- binding and building --------------------------------------------------

void UGrowCurveCacheInfo::InitPatientInfo(int32_t n_patient, int32_t n_study, int32_t n_series,
                                          QUAL_FETUS_ENUM e_fetus, UDBInterface* p_db, UReportTemplate* p_template,
                                          UPatientArchives* p_archives)
{
    // Compares with the previous binding, so it has to run before the members are overwritten
    // below.
    bool b_changed = m_bChanged || n_patient != m_nPatientIndex || n_study != m_nStudyIndex ||
                     n_series != m_nSeriesIndex;
    // A previous index of 0 means no patient was bound, so the first binding does not count as a
    // switch.
    const bool b_patient_switched = m_nPatientIndex != 0 && n_patient != m_nPatientIndex;
    if (m_bPresetReturn || b_patient_switched)
        ReadReportSettings();

    // The cached records still belong to the earlier selection, so InitGrowCurveItem needs the
    // earlier fetus to know where their authors apply.
    const QUAL_FETUS_ENUM e_old_fetus = m_eCurFetus;
    m_nPatientIndex = n_patient;
    m_nStudyIndex = n_study;
    m_nSeriesIndex = n_series;
    m_eCurFetus = e_fetus;
    m_pPatientArchives = p_archives;
    m_pRptTemplate = p_template;
    UMeasReportAccessor* p_accessor = ReportAccessor();
    // Must be set before the interface is chosen and the fetuses are counted, since both depend on
    // it.
    m_bStoreHidden = p_accessor != nullptr && p_accessor->IsPatientStoreHidden(n_patient);

    if (p_db != nullptr)
    {
        DestroyDB();
        m_bActiveIsOwn = false;
        m_pActiveDB = p_db;
    }
    else
    {
        // The store may have been hidden or shown since the last binding.
        m_bActiveIsOwn = true;
        // Clearing the pointer makes GetActiveDBInterface choose again. The own interfaces remain
        // in m_pCurDB and m_pHisDB and can be reused.
        m_pActiveDB = nullptr;
        GetActiveDBInterface();
    }

    const int n_count = GetFetusNum();
    if (n_count != m_nFetusCount)
    {
        m_nFetusCount = n_count;
        b_changed = true;
    }
    else if (!b_changed)
    {
        // Collecting the items again is the costlier test, so it runs only if nothing else has
        // changed, and it ends at the first list that differs. The order of the ids counts in this
        // comparison.
        for (int32_t i = 1; i <= m_nFetusCount && !b_changed; ++i)
        {
            const size_t n_slot = static_cast<size_t>(i - 1);
            b_changed = n_slot >= m_vecFetusItems.size() || FetusListItems(i) != m_vecFetusItems[n_slot];
        }
        if (!b_changed)
        {
            // The slot after the last fetus holds the items without a fetus: with two fetuses,
            // slots 0 and 1 are theirs and slot 2 is this one.
            const size_t n_slot = static_cast<size_t>(m_nFetusCount);
            b_changed = n_slot >= m_vecFetusItems.size() || NoFetusListItems() != m_vecFetusItems[n_slot];
        }
    }

    if (b_changed || m_bPresetReturn)
    {
        // Has to run before m_vecGrowCurveId is cleared, because it takes the chosen authors from
        // there. Afterwards the selection and the merged lists stay empty until SetFetusList is
        // called.
        InitGrowCurveItem(b_patient_switched, e_old_fetus);
        m_FetusList.UnInit();
        m_vecGrowCurveItem.clear();
        m_vecGrowCurveId.clear();
        m_bChanged = false;
    }
}

// Takes the number from the patient's basic data. The result is 1 when there is no store to ask
// and 0 when the stored number is not positive; with 0, only the slot without a fetus remains.
int UGrowCurveCacheInfo::GetFetusNum()
{
    UMeasReportAccessor* p_accessor = ReportAccessor();
    UMeasPatientInfoDataDef info;
    if (p_accessor != nullptr && p_accessor->HasSeriesData(m_nSeriesIndex))
    {
        if (m_bStoreHidden)
        {
            UMeasDataManager* p_data = UMeasDataManager::Instance();
            if (p_data->GetCurMeasDB() == nullptr)
                return 1;
            // For a hidden store the number comes from the current store through a short-lived
            // interface, although the active interface reads the history store.
            UDBInterface temporary(p_data->GetCurMeasDB());
            temporary.GetPatientBasicData(info);
        }
        else
        {
            UDBInterface* p_active = GetActiveDBInterface();
            if (p_active == nullptr)
                return 1;
            p_active->GetPatientBasicData(info);
        }
        return info.m_nGestation > 0 ? info.m_nGestation : 0;
    }
    UDBInterface* p_active = GetActiveDBInterface();
    if (p_active == nullptr)
        return 1;
    p_active->GetPatientBasicData(info);
    return info.m_nGestation > 0 ? info.m_nGestation : 0;
}

// Lists the items asked for without a side first, then the left ones and then the right ones. The
// sided ids are encoded, so one item can appear in several forms: 345, -34501 and -34502.
std::vector<int32_t> UGrowCurveCacheInfo::FetusListItems(int32_t n_fetus)
{
    std::vector<int32_t> vec_items = GetMeasItemVector(MakeQualifier(n_fetus, 0));
    for (int32_t n_side : {kLeft, kRight})
    {
        const UMeasQualifier side = MakeQualifier(n_fetus, n_side);
        std::vector<int32_t> vec_side = GetMeasItemVector(side);
        // The ids are encoded only after the lookup, because the filters inside it compare plain
        // ids with the presets and the template.
        ConvertToFakeId(vec_side, side);
        vec_items.insert(vec_items.end(), vec_side.begin(), vec_side.end());
    }
    return vec_items;
}

// Asks for the right side before the left and does not ask for items that have neither fetus nor
// side. The order must stay the same between calls, as InitPatientInfo compares the lists element
// by element.
std::vector<int32_t> UGrowCurveCacheInfo::NoFetusListItems()
{
    std::vector<int32_t> vec_items;
    for (int32_t n_side : {kRight, kLeft})
    {
        const UMeasQualifier side = MakeQualifier(0, n_side);
        std::vector<int32_t> vec_side = GetMeasItemVector(side);
        ConvertToFakeId(vec_side, side);
        vec_items.insert(vec_items.end(), vec_side.begin(), vec_side.end());
    }
    return vec_items;
}

// Matches by the encoded id, so the left and right forms of an item keep separate authors. Only
// the author is carried over; eSDType still belongs to the preset author until
// UpdateItemAuthorPair works it out again.
void UGrowCurveCacheInfo::KeepAuthors(std::vector<UGrowCurveId>& vec_records,
                                      const std::vector<UGrowCurveId>& vec_previous)
{
    for (UGrowCurveId& record : vec_records)
    {
        auto it = std::find_if(vec_previous.begin(), vec_previous.end(),
                               [&](const UGrowCurveId& old) { return old.nItemId == record.nItemId; });
        if (it != vec_previous.end())
            record.strAuthor = it->strAuthor;
    }
}

void UGrowCurveCacheInfo::InitGrowCurveItem(bool b_patient_switched, QUAL_FETUS_ENUM e_old_fetus)
{
    // After a return from the presets or a change of patient, the earlier authors no longer apply
    // and the preset ones stand.
    const bool b_keep = !m_bPresetReturn && !b_patient_switched;
    const std::vector<UGrowCurveId> vec_previous = m_vecGrowCurveId;
    m_vecFetusItems.clear();
    m_vecFetusCurveIds.clear();
    for (int32_t i = 1; i <= m_nFetusCount; ++i)
    {
        std::vector<int32_t> vec_items = FetusListItems(i);
        std::vector<UGrowCurveId> vec_records = InitGrowCurveId(vec_items);
        // The previous records came from the earlier selection, so of the fetuses only the one
        // that was current then gets its authors back.
        if (b_keep && i == e_old_fetus)
            KeepAuthors(vec_records, vec_previous);
        m_vecFetusItems.push_back(std::move(vec_items));
        m_vecFetusCurveIds.push_back(std::move(vec_records));
    }
    std::vector<int32_t> vec_items = NoFetusListItems();
    std::vector<UGrowCurveId> vec_records = InitGrowCurveId(vec_items);
    if (b_keep)
        KeepAuthors(vec_records, vec_previous);
    // This list has to go in last, because UpdateItemList and GetAuthorOfItem reach it through
    // back().
    m_vecFetusItems.push_back(std::move(vec_items));
    m_vecFetusCurveIds.push_back(std::move(vec_records));
    m_bPresetReturn = false;
}

// Starts from the SD type of the author's growth table and lets a value stored for the item
// replace it. Without an active interface, or with an author id that has no underscore, the
// table's own type stands.
int32_t UGrowCurveCacheInfo::GetTableSDType(const std::string& str_author, UDBInterface* p_active)
{
    OB_GROW_TABLE table;
    table.strAuthorId = str_author;
    UGrowTableQuery::GetGrowTable(table);
    int32_t n_sd_type = table.GetSDType();
    const size_t n_cut = str_author.find('_');
    if (n_cut != std::string::npos && p_active != nullptr)
    {
        UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
        // The part of the author id before the first underscore is taken as the unique name of the
        // item: ABC_X looks up ABC.
        const int32_t n_table_item = p_defs != nullptr ? p_defs->GetIdByUniqueName(str_author.substr(0, n_cut)) : -1;
        if (n_table_item > 0)
        {
            UDBInterface temporary(p_active->GetDataSource());
            UMeasQualifier empty;
            int32_t n_stored = -1;
            // A stored type counts only from 0 to 5; with anything else, such as the initial -1,
            // the type from the table stays.
            if (temporary.GetObTableSDType(n_stored, n_table_item, str_author, true, &empty) && n_stored >= 0 && n_stored < 6)
                n_sd_type = n_stored;
        }
    }
    return n_sd_type;
}

// Gives one record per id in the same order. The record keeps the encoded id, while the preset
// lookups use the decoded one.
std::vector<UGrowCurveId> UGrowCurveCacheInfo::InitGrowCurveId(const std::vector<int32_t>& vec_ids)
{
    std::vector<UGrowCurveId> vec_records;
    vec_records.reserve(vec_ids.size());
    for (int32_t n_id : vec_ids)
    {
        const int32_t n_item = DecodedId(n_id);
        UGrowCurveId record;
        record.nItemId = n_id;
        const char* sz_author = UOBPresetInfoQuery::GetFGDefaultFormula(n_item);
        // A std::string must not be assigned a null pointer, so an item without a default formula
        // gets an empty author.
        record.strAuthor = sz_author != nullptr ? sz_author : "";
        record.bPrint = UOBPresetInfoQuery::IsFGItemPrint(n_item);
        record.eSDType = GetTableSDType(record.strAuthor, GetActiveDBInterface());
        vec_records.push_back(std::move(record));
    }
    return vec_records;
}

// ---- shown items -----------------------------------------------------------

void UGrowCurveCacheInfo::CollectShowItems(std::vector<int32_t>& vec_out, const UMeasQualifier& qualifier,
                                           bool b_read_current)
{
    const std::string& str_qualifier = qualifier.GetQualifier();
    const std::vector<int32_t> vec_current = b_read_current ? OpenStoreItemIds(str_qualifier) : std::vector<int32_t>();
    std::vector<int32_t> vec_history;
    UMeasReportAccessor* p_accessor = ReportAccessor();
    // The history is read only when archives are bound; otherwise the current store's ids are the
    // sole source.
    if (m_pPatientArchives != nullptr && p_accessor != nullptr)
        p_accessor->GetHistoryItemIds(m_nPatientIndex, str_qualifier, vec_history, m_nSeriesIndex,
                                      m_pPatientArchives);
    // The union puts current ids before historic ones. A study template keeps that order, whereas
    // an HTML template imposes its own.
    FilterInRptTemplate(m_pRptTemplate, FilterMeasItem(UniteCurAndHisItems(vec_current, vec_history)), vec_out);
}

void UGrowCurveCacheInfo::GetShowItems(std::vector<int32_t>& vec_out, const UMeasQualifier& qualifier)
{
    CollectShowItems(vec_out, qualifier, !m_bStoreHidden);
}

// Unlike the overload above, this one also leaves out the current store when the series is found
// in the archives, so its items then come from the history alone.
void UGrowCurveCacheInfo::GetShowItems(std::vector<int32_t>& vec_out, QUAL_FETUS_ENUM e_fetus)
{
    UMeasReportAccessor* p_accessor = ReportAccessor();
    const bool b_in_archives =
        p_accessor != nullptr && p_accessor->IsSeriesInArchives(m_nSeriesIndex, m_pPatientArchives);
    CollectShowItems(vec_out, MakeQualifier(e_fetus, 0), !b_in_archives && !m_bStoreHidden);
}

// One item can have several rows, so the result may hold duplicates, which UniteCurAndHisItems
// removes. Without a store, or when the query fails, it is empty.
std::vector<int32_t> UGrowCurveCacheInfo::OpenStoreItemIds(const std::string& str_qualifier)
{
    std::vector<int32_t> vec_ids;
    UDBMeasManage* p_store = UMeasDataManager::Instance()->GetCurMeasDB();
    std::vector<UMeasDBData> vec_rows;
    if (p_store != nullptr && p_store->GetDataByMeasValue(&vec_rows, str_qualifier, kObRegion))
        for (const UMeasDBData& row : vec_rows)
            vec_ids.push_back(row.GetItemId());
    return vec_ids;
}

// The first appearance decides the position, so 1, 2 and 2, 3 give 1, 2, 3. Repeats within a
// single list are dropped as well.
std::vector<int32_t> UGrowCurveCacheInfo::UniteCurAndHisItems(const std::vector<int32_t>& vec_cur,
                                                              const std::vector<int32_t>& vec_his)
{
    std::vector<int32_t> vec_out;
    for (const std::vector<int32_t>* p_list : {&vec_cur, &vec_his})
        for (int32_t n_id : *p_list)
            if (!Contains(vec_out, n_id))
                vec_out.push_back(n_id);
    return vec_out;
}

// An item passes only if the presets list it with a non-empty author id. The comparison uses the
// ids as given, so they must not be encoded yet.
std::vector<int32_t> UGrowCurveCacheInfo::FilterMeasItem(const std::vector<int32_t>& vec_ids)
{
    UOBPresetInfoQuery::ItemList vec_growth;
    UOBPresetInfoQuery::GetFGMeasItem(vec_growth);
    std::vector<int32_t> vec_out;
    for (int32_t n_id : vec_ids)
    {
        const bool b_growth = std::any_of(vec_growth.begin(), vec_growth.end(), [n_id](const Ob_Formula_Item& item) {
            return item.nMeasId == n_id && !item.strAuthorId.empty();
        });
        if (b_growth)
            vec_out.push_back(n_id);
    }
    return vec_out;
}

std::vector<int32_t> UGrowCurveCacheInfo::GetMeasItemVector(const UMeasQualifier& qualifier)
{
    std::vector<int32_t> vec_shown;
    GetShowItems(vec_shown, qualifier);
    return KeepGrowTableItems(vec_shown);
}

std::vector<int32_t> UGrowCurveCacheInfo::KeepGrowTableItems(const std::vector<int32_t>& vec_ids)
{
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    std::vector<int32_t> vec_out;
    for (int32_t n_id : vec_ids)
    {
        const int32_t n_item = DecodedId(n_id);
        if (p_defs == nullptr || p_defs->GetItemById(n_item) == nullptr)
            continue;
        UObAuthorList authors;
        UGrowTableQuery::GetItemAuthors(n_item, authors);
        // The count limits the walk through arrAuthors, so it is held between 0 and s_nMaxAuthors.
        const int32_t n_authors = std::clamp(authors.nCount, 0, UObAuthorList::s_nMaxAuthors);
        const bool b_corrected = n_item == UHCCACCDefManager::m_sHCCACCItemId[0] ||
                                 n_item == UHCCACCDefManager::m_sHCCACCItemId[1];
        bool b_keep = false;
        // For these two items, having some author with a table is not enough: the author currently
        // preset must be listed, ignoring case, and have a table, and the item must be set to
        // display. Without a preset author the loop does not run and the item is dropped.
        if (b_corrected)
        {
            const char* sz_current = UOBPresetInfoQuery::GetFGDefaultFormula(n_item);
            for (int32_t k = 0; k < n_authors && sz_current != nullptr; ++k)
            {
                const char* sz_author = authors.arrAuthors[k].szAuthorId;
                if (strcasecmp(sz_author, sz_current) == 0)
                {
                    b_keep = UGrowTableQuery::IsAuthorTableExist(sz_author) && UOBPresetInfoQuery::IsFWItemDisplay(n_item);
                    break;
                }
            }
        }
        else
        {
            // For other items, a single author with an existing table is enough.
            for (int32_t k = 0; k < n_authors && !b_keep; ++k)
                b_keep = UGrowTableQuery::IsAuthorTableExist(authors.arrAuthors[k].szAuthorId);
        }
        if (b_keep)
            vec_out.push_back(n_id);
    }
    AdjustEFWItemPos(vec_out);
    return vec_out;
}

// ---- report template -------------------------------------------------------

void UGrowCurveCacheInfo::FilterInRptTemplate(UReportTemplate* p_template, const std::vector<int32_t>& vec_in,
                                              std::vector<int32_t>& vec_out)
{
    // Without a template the result list stays untouched. Otherwise matches are appended, and
    // AdjustEFWItemPos then reorders the whole list, including whatever it held before.
    if (p_template == nullptr)
    {
        UException::Assert("false", "", __FILE__, __LINE__);
        return;
    }
    if (p_template->IsHtmlReportTemplate())
        FilterInHtmlTemplateItem(p_template, vec_in, vec_out);
    else
        FilterInTemplateItem(p_template, vec_in, vec_out);
    AdjustEFWItemPos(vec_out);
}

void UGrowCurveCacheInfo::FilterInHtmlTemplateItem(UReportTemplate* p_template, const std::vector<int32_t>& vec_in,
                                                   std::vector<int32_t>& vec_out)
{
    std::vector<int32_t> vec_added;
    // The template decides the order of the result, and an item it names twice is added once.
    for (int32_t n_id : p_template->GetHtmlGrowthCurveItems())
    {
        if (Contains(vec_in, n_id) && !Contains(vec_added, n_id))
        {
            vec_added.push_back(n_id);
            vec_out.push_back(n_id);
        }
    }
}

void UGrowCurveCacheInfo::FilterInTemplateItem(UReportTemplate* p_template, const std::vector<int32_t>& vec_in,
                                               std::vector<int32_t>& vec_out)
{
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    UBaseMeasRptStudyDef* p_study = p_defs != nullptr ? p_defs->GetReportStudyDef(p_template->GetRptStudyId())
                                                      : nullptr;
    // A study that is missing or not custom adds nothing, so no item passes.
    if (p_study == nullptr || !p_study->IsCustom())
        return;
    std::set<int32_t> set_items;
    GetResultInRpt(p_study, set_items);
    // The study holds plain ids, hence the decoding for the lookup, while the result keeps the
    // encoded id and with it the side.
    for (int32_t n_id : vec_in)
        if (set_items.count(DecodedId(n_id)) != 0)
            vec_out.push_back(n_id);
}

void UGrowCurveCacheInfo::GetResultInRpt(UBaseMeasRptStudyDef* p_study, std::set<int32_t>& set_items, int n_depth)
{
    // A study at depth 32 is still read and one at 33 is not, so a loop in the definitions ends
    // here.
    if (n_depth > kMaxStudyDepth)
        return;
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    for (const UReportItemInfo::SubItem& sub : UReportItemInfo::GetShownSubItems(p_study))
    {
        const int32_t n_id = sub.pNode->GetNodeId();
        // The result bit is tested first and wins if the operation bit is set too. A node with
        // neither bit is followed as a nested study if its id belongs to one.
        if ((sub.nType & UReportItemInfo::RPT_ITEM_RESULT) != 0)
        {
            set_items.insert(n_id);
        }
        else if ((sub.nType & UReportItemInfo::RPT_ITEM_OP) != 0)
        {
            UBaseMeasOpDef* p_op = p_defs->GetOpItemById(n_id);
            // The automatic calculation operation is accepted whatever its node type; other
            // operations must fall in the ranges of IsOpNodeType.
            if (p_op == nullptr || (n_id != UMeasDefManagerEx::s_nAutoCalcOpId && !IsOpNodeType(p_op->GetNodeType())))
                continue;
            // Tests a single bit of the type: 6 contains the 2 and passes, while 4 does not and is
            // skipped.
            if ((p_op->GetOpType() & kOpFlagMeas) == 0)
                continue;
            std::vector<int32_t> vec_children;
            UMeasOpResultTools::GetMeasOpRptResult(n_id, vec_children);
            // The operation's results enter the set, not its own id, because growth items are
            // compared by result id.
            set_items.insert(vec_children.begin(), vec_children.end());
        }
        else if (UBaseMeasRptStudyDef* p_sub_study = p_defs->GetReportStudyDef(n_id))
        {
            GetResultInRpt(p_sub_study, set_items, n_depth + 1);
        }
    }
}

// Moves the items listed in m_sEFWItemId to the front and keeps the order within both groups: if
// 20 and 30 are such items, 7, 20, 8, 30 becomes 20, 30, 7, 8. It also removes those that are not
// set to display, so the list can get shorter.
void UGrowCurveCacheInfo::AdjustEFWItemPos(std::vector<int32_t>& vec_ids)
{
    std::vector<int32_t> vec_efw;
    std::vector<int32_t> vec_others;
    for (int32_t n_id : vec_ids)
    {
        const int32_t n_item = DecodedId(n_id);
        const bool b_efw = std::find(std::begin(UEFWDefManager::m_sEFWItemId), std::end(UEFWDefManager::m_sEFWItemId),
                                     n_item) != std::end(UEFWDefManager::m_sEFWItemId);
        if (!b_efw)
            vec_others.push_back(n_id);
        else if (UOBPresetInfoQuery::IsFWItemDisplay(n_item))
            vec_efw.push_back(n_id);
    }
    vec_efw.insert(vec_efw.end(), vec_others.begin(), vec_others.end());
    vec_ids = std::move(vec_efw);
}

// ---- selection and refresh -------------------------------------------------

void UGrowCurveCacheInfo::SetFetusList(const UFetusList& list)
{
    // The merge below reads the per-fetus lists, so they are brought up to date first.
    RefreshItem();
    m_FetusList.Clear();
    // Fetus numbers above the current count are dropped, and AddFetus refuses duplicates.
    for (int32_t i = 0; i < list.GetFetusNum() && i < OB_FETUS_NUM; ++i)
        if (list[i] <= m_nFetusCount)
            m_FetusList.AddFetus(list[i]);

    const std::vector<int32_t> vec_old = m_vecGrowCurveItem;
    UpdateItemList();
    const bool b_same = vec_old.size() == m_vecGrowCurveItem.size() &&
                        std::all_of(vec_old.begin(), vec_old.end(),
                                    [this](int32_t n_id) { return Contains(m_vecGrowCurveItem, n_id); });
    // If the same items are shown as before, in whatever order, the records stay and keep their
    // authors and print flags.
    if (!b_same)
        UpdateItemAuthorPair(m_vecGrowCurveId);
}

void UGrowCurveCacheInfo::UpdateItemList()
{
    std::vector<int32_t> vec_united;
    for (int32_t i = 0; i < m_FetusList.GetFetusNum(); ++i)
    {
        const int32_t n_fetus = m_FetusList[i];
        // Fetus numbers start at 1 and slots at 0, so a number below 1 or beyond the lists has no
        // slot to read.
        if (n_fetus < 1 || static_cast<size_t>(n_fetus) > m_vecFetusItems.size())
            continue;
        vec_united = UniteCurAndHisItems(vec_united, m_vecFetusItems[static_cast<size_t>(n_fetus - 1)]);
    }
    m_vecGrowCurveItem.clear();
    FilterInRptTemplate(m_pRptTemplate, vec_united, m_vecGrowCurveItem);
    if (!m_vecFetusItems.empty())
    {
        // The items without a fetus are added whichever fetuses are selected. They went through
        // the template filter when they were collected, so they are not filtered again here.
        const std::vector<int32_t>& vec_none = m_vecFetusItems.back();
        m_vecGrowCurveItem.insert(m_vecGrowCurveItem.end(), vec_none.begin(), vec_none.end());
    }
    SortSideRuns(m_vecGrowCurveItem);
}

// Plain ids keep their places, and each run of encoded ids between them is sorted in ascending
// order. This brings the two sides of an item together, right before left: 12, -34501, -34502, 7
// becomes 12, -34502, -34501, 7.
void UGrowCurveCacheInfo::SortSideRuns(std::vector<int32_t>& vec_ids)
{
    auto it = vec_ids.begin();
    while (it != vec_ids.end())
    {
        auto run_end = std::find_if(it, vec_ids.end(), [](int32_t n_id) { return n_id >= 0; });
        std::sort(it, run_end);
        // Steps over the plain id that ended the run, unless the run reached the end of the list,
        // where there is nothing to step over.
        it = run_end == vec_ids.end() ? run_end : run_end + 1;
    }
}

bool UGrowCurveCacheInfo::GetAuthorOfItem(int32_t n_id, const std::vector<UGrowCurveId>& vec_previous,
                                          UGrowCurveId& found) const
{
    auto find_in = [&](const std::vector<UGrowCurveId>& vec_records) {
        auto it = std::find_if(vec_records.begin(), vec_records.end(),
                               [n_id](const UGrowCurveId& record) { return record.nItemId == n_id; });
        if (it == vec_records.end())
            return false;
        found = *it;
        return true;
    };
    // The first match wins: records already shown come before those of the selected fetuses, and
    // the records without a fetus come last. An author chosen earlier therefore outlasts the
    // preset one.
    if (find_in(vec_previous))
        return true;
    for (int32_t i = 0; i < m_FetusList.GetFetusNum(); ++i)
    {
        const int32_t n_fetus = m_FetusList[i];
        if (n_fetus >= 1 && static_cast<size_t>(n_fetus) <= m_vecFetusCurveIds.size() &&
            find_in(m_vecFetusCurveIds[static_cast<size_t>(n_fetus - 1)]))
            return true;
    }
    return !m_vecFetusCurveIds.empty() && find_in(m_vecFetusCurveIds.back());
}

void UGrowCurveCacheInfo::UpdateItemAuthorPair(const std::vector<UGrowCurveId>& vec_previous)
{
    const std::vector<UGrowCurveId> vec_old = vec_previous;
    std::vector<UGrowCurveId> vec_records;
    for (int32_t n_id : m_vecGrowCurveItem)
    {
        UGrowCurveId found;
        UGrowCurveId record;
        record.nItemId = n_id;
        if (GetAuthorOfItem(n_id, vec_old, found))
        {
            record.strAuthor = found.strAuthor;
            record.bPrint = found.bPrint;
            // The SD type is worked out again because the author may have been carried over by
            // KeepAuthors, which leaves the old type in the record.
            record.eSDType = GetTableSDType(found.strAuthor, GetActiveDBInterface());
        }
        else
        {
            // The item is reported but still gets a record with its id, so that m_vecGrowCurveId
            // keeps one entry per shown item.
            UException::Assert("b_find", "", __FILE__, __LINE__);
        }
        vec_records.push_back(std::move(record));
    }
    m_vecGrowCurveId = std::move(vec_records);
}

// Ignores the order. Equal size and containment are enough because the lists compared hold no id
// twice.
bool UGrowCurveCacheInfo::IsSameList(const std::vector<int32_t>& vec_new, const std::vector<int32_t>& vec_stored)
{
    return vec_new.size() == vec_stored.size() &&
           std::all_of(vec_stored.begin(), vec_stored.end(), [&](int32_t n_id) { return Contains(vec_new, n_id); });
}

void UGrowCurveCacheInfo::RefreshItem()
{
    const size_t n_lists = static_cast<size_t>(m_nFetusCount) + 1;
    // The lists may grow but do not shrink here, and both vectors get the same size so that one
    // slot number serves both.
    m_vecFetusItems.resize(std::max(m_vecFetusItems.size(), n_lists));
    m_vecFetusCurveIds.resize(m_vecFetusItems.size());
    auto refresh = [this](size_t n_slot, std::vector<int32_t> vec_items) {
        // An unchanged slot keeps its records, and with them the authors restored by KeepAuthors.
        if (IsSameList(vec_items, m_vecFetusItems[n_slot]))
            return;
        // The records must be made before the next line moves vec_items away.
        m_vecFetusCurveIds[n_slot] = InitGrowCurveId(vec_items);
        m_vecFetusItems[n_slot] = std::move(vec_items);
    };
    for (int32_t i = 1; i <= m_nFetusCount; ++i)
        refresh(static_cast<size_t>(i - 1), FetusListItems(i));
    refresh(static_cast<size_t>(m_nFetusCount), NoFetusListItems());
}

void UGrowCurveCacheInfo::ChangeRptTemplate(UReportTemplate* p_template)
{
    if (p_template == nullptr)
        UException::Assert("p_rpt_template", "", __FILE__, __LINE__);
    if (p_template == m_pRptTemplate)
        return;
    m_pRptTemplate = p_template;
    // Updates the per-fetus lists only; the merged items and records follow with the next
    // SetFetusList.
    RefreshItem();
}

void UGrowCurveCacheInfo::SaveItemPrintInfo()
{
    std::map<int32_t, bool> map_print;
    for (const UGrowCurveId& record : m_vecGrowCurveId)
    {
        // emplace does not overwrite an existing entry, so an id that occurs more than once is
        // saved as printed if any of its records is: false, then true gives true.
        auto [it, b_new] = map_print.emplace(record.nItemId, record.bPrint);
        if (!b_new && record.bPrint)
            it->second = true;
    }
    for (const auto& [n_id, b_print] : map_print)
        UOBPresetInfoQuery::SetFGItemPrint(n_id, b_print);
}

void UGrowCurveCacheInfo::RefreshItemPrintInfo(int32_t n_id)
{
    auto it = std::find_if(m_vecGrowCurveId.begin(), m_vecGrowCurveId.end(),
                           [n_id](const UGrowCurveId& record) { return record.nItemId == n_id; });
    const bool b_print = UOBPresetInfoQuery::IsFGItemPrint(n_id);
    // An id that is not among the shown records is ignored.
    if (it != m_vecGrowCurveId.end())
        it->bPrint = b_print;
}
