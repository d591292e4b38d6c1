/*
 * Assembles the thyroid findings of one nodule from up to three places: an analysis object asked
 * by synchronous messages, the image side's algorithm, and the current measurement store.
 * GetAnalysisResult first learns location and nodule from the object, then lets four state flags
 * decide whether the store, the algorithm or a merge of both supplies the findings. The merge
 * keeps user-flagged stored values and otherwise prefers the more suspicious one. Findings are
 * numeric codes that belong to one item each; the same table that checks them gives the points for
 * score and category. AnalysisToResultWindow turns the finished record into result rows.
 */
#include "UKeenThyroidDataHandler.h"

#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UDataBase.h"
#include "UEnvironmentConfig.h"
#include "UException.h"
#include "UMeasDataManager.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasQualifier.h"
#include "UMeasResultGroup.h"
#include "UMeasValue.h"
#include "UObject.h"
#include "UThyroidAnalysisItemTool.h"
#include "UThyroidAnalysisItemV2.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

namespace
{
constexpr const char* kDisplayCategoryKey = "IsDisplayKeenThyroidTR";
// Section codes the handler ignores; 1001 stands for sections 1 and 2.
constexpr int kIgnoredSectionFirst = 3;
constexpr int kIgnoredSectionLast = 1000;
constexpr int kBothSections = 1001;
constexpr int kMaxLocation = 2;
constexpr int kMaxNodule = 10;
// Result rows of the group show the item's final value.
constexpr int32_t kFinalValueSequence = -8;

// Pointers travel through the integer message parameter; going by way of intptr_t keeps the value
// intact in both directions.
long long Address(const void* p) { return static_cast<long long>(reinterpret_cast<std::intptr_t>(p)); }

long long AskAnalysisObject(int32_t n_message, short n_wparam, long long n_lparam)
{
    UObject sender(nullptr, 0);
    // The call has to be answered before it returns, since callers pass addresses of local
    // variables and read them right afterwards.
    return sender.SendSyncMessage(UKeenThyroidDataHandler::s_nAnalysisObjectId, n_message, n_wparam, n_lparam);
}

// Just the answer 1 counts as set; 0 or another number means not set.
bool IsStateSet(int32_t n_message, long long n_lparam) { return AskAnalysisObject(n_message, 0, n_lparam) == 1; }

// Location, nodule and the section just finished, as far as the object
// lists them.
std::vector<int32_t> CurrentList()
{
    std::vector<int32_t> vec_list;
    AskAnalysisObject(UKeenThyroidDataHandler::s_nMsgCurrentList, 0, Address(&vec_list));
    return vec_list;
}

int32_t ListEntry(const std::vector<int32_t>& vec_list, size_t n_at)
{
    // -1 stands for an entry the object did not list, and callers test for it instead of checking
    // the list's size.
    return vec_list.size() > n_at ? vec_list[n_at] : -1;
}

const UKeenThyroidDataHandler::SectionMap* LocationSections(int n_location)
{
    const long long n_answer = AskAnalysisObject(UKeenThyroidDataHandler::s_nMsgSectionMap, 0, n_location);
    // The map belongs to the analysis object and may be null. It is handed out as const, and a
    // caller that needs changes works on a copy.
    return reinterpret_cast<const UKeenThyroidDataHandler::SectionMap*>(static_cast<std::intptr_t>(n_answer));
}

bool IsUsableSectionCode(int n_code)
{
    // Codes such as 0, 1, 2 and 1001 pass; -1 for "none" and 3 to 1000 do not.
    return n_code != -1 && (n_code < kIgnoredSectionFirst || n_code > kIgnoredSectionLast);
}

UMeasImgInterface* ImgInterface() { return UMeasImgInterfaceMng::GetInstance()->GetImgInterface(); }

// The image side's analysis of the listed sections; nothing without an
// installed image side.
void AskAlgorithm(UKeenThyroidNodulAnalyseResult& result, const UKeenThyroidDataHandler::SectionMap& map_sections)
{
    UMeasImgInterface* pImgInterface = ImgInterface();
    ZUF_ASSERT(pImgInterface);
    if (pImgInterface != nullptr)
        pImgInterface->GetKeenThyroidNodulAnalyisResult(result, map_sections);
}

// The nodule's qualifier in the store: the thyroid position group, the
// location's position property and the mass number.
std::string NoduleQualifier(int n_location, int n_nodule)
{
    static constexpr int32_t kProperties[] = {QUAL_POSITION_PROPERTY_LEFT, QUAL_POSITION_PROPERTY_RIGHT,
                                              QUAL_POSITION_PROPERTY_THMUS};
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_POSITION, QUAL_POSITION_THYROID);
    // Locations 0, 1 and 2 index kProperties; another number is taken to be a property value
    // already and passed on unchanged.
    qualifier.SetPositionPropertyQualifier(n_location >= 0 && n_location <= kMaxLocation ? kProperties[n_location]
                                                                                         : n_location);
    qualifier.SetValueByCategory(QUAL_MASS_NO, n_nodule);
    return qualifier.GetQualifier();
}

// Built anew for each use, so it refers to the store that is current at that moment.
UDBInterface CurrentStoreInterface() { return UDBInterface(UMeasDataManager::Instance()->GetCurMeasDB()); }

bool StoreHasItem(UDBInterface& db, THYROID_ANAYLSIS_ITEM e_item, const std::string& str_qualifier)
{
    UDataBase* p_store = db.GetDataSource();
    // Without a data source the item counts as not stored, which makes the checks built on this
    // answer "no data".
    return p_store != nullptr && p_store->HasFindData_Int(e_item, str_qualifier);
}

// The item's points for a code of that item; none for an unset code or a
// code of another item.
std::optional<int> PointsOf(THYROID_ANAYLSIS_ITEM e_item, int n_code)
{
    // The maps are indexed by distance from COMPOSITION, so their order must follow the item
    // enumeration. No code appears in two maps, which lets the table also tell whether a code
    // belongs to an item: code 3 gives composition 2 points, while code 4 gives it none at all,
    // which differs from 0 points.
    static const std::map<int, int> kPoints[] = {
        {{0, 0}, {1, 0}, {2, 1}, {3, 2}},
        {{4, 0}, {5, 1}, {6, 2}, {7, 3}},
        {{8, 0}, {9, 3}},
        {{10, 0}, {11, 0}, {12, 2}, {13, 3}},
        {{14, 0}, {15, 1}, {16, 2}, {17, 3}},
    };
    if (e_item < THYROID_ANAYLSIS_COMPOSITION || e_item > THYROID_ANAYLSIS_ECHOGENIC_FOCI)
        return std::nullopt;
    const std::map<int, int>& points = kPoints[e_item - THYROID_ANAYLSIS_COMPOSITION];
    const auto it = points.find(n_code);
    return it != points.end() ? std::optional<int>(it->second) : std::nullopt;
}

bool IsCodeOf(THYROID_ANAYLSIS_ITEM e_item, int n_code) { return PointsOf(e_item, n_code).has_value(); }

// The single findings of a record, by item.
THYROID_ANAYLSIS_VALUE* SingleFinding(UKeenThyroidNodulAnalyseResult& result, THYROID_ANAYLSIS_ITEM e_item)
{
    switch (e_item)
    {
    case THYROID_ANAYLSIS_COMPOSITION:
        return &result.eComposition;
    case THYROID_ANAYLSIS_ECHOGENICITY:
        return &result.eEchogenicity;
    case THYROID_ANAYLSIS_SHAPE:
        return &result.eShape;
    case THYROID_ANAYLSIS_MARGIN:
        return &result.eMargin;
    default:
        // Foci are a list and the category is a plain number, so neither has a single finding to
        // point to.
        return nullptr;
    }
}

THYROID_ANAYLSIS_VALUE SingleFinding(const UKeenThyroidNodulAnalyseResult& result, THYROID_ANAYLSIS_ITEM e_item)
{
    // Copying the four findings into a local record lets the switch above serve const records too.
    // The item must be one of kSingleItems, as a null pointer would be dereferenced otherwise.
    UKeenThyroidNodulAnalyseResult copy;
    copy.eComposition = result.eComposition;
    copy.eEchogenicity = result.eEchogenicity;
    copy.eShape = result.eShape;
    copy.eMargin = result.eMargin;
    return *SingleFinding(copy, e_item);
}

constexpr THYROID_ANAYLSIS_ITEM kSingleItems[] = {THYROID_ANAYLSIS_COMPOSITION, THYROID_ANAYLSIS_ECHOGENICITY,
                                                  THYROID_ANAYLSIS_SHAPE, THYROID_ANAYLSIS_MARGIN};

bool ReadStoredValue(UDBInterface& db, THYROID_ANAYLSIS_ITEM e_item, int n_location, int n_nodule, int& n_value,
                     bool& b_flag)
{
    return UThyroidAnalysisItemV2::GetAnalysisItemFromDB(e_item, &db, static_cast<QUAL_POSITION_PROPERTY_ENUM>(n_location),
                                                         static_cast<QUAL_MASSNO_ENUM>(n_nodule), n_value, b_flag);
}

bool ReadStoredFoci(UDBInterface& db, int n_location, int n_nodule, std::vector<int>& vec_codes, bool& b_flag)
{
    return UThyroidAnalysisItemV2::GetAnalysisItemFromDB(THYROID_ANAYLSIS_ECHOGENIC_FOCI, &db,
                                                         static_cast<QUAL_POSITION_PROPERTY_ENUM>(n_location),
                                                         static_cast<QUAL_MASSNO_ENUM>(n_nodule), vec_codes, b_flag);
}

std::vector<THYROID_ANAYLSIS_VALUE> ToCodes(const std::vector<int>& vec_numbers)
{
    std::vector<THYROID_ANAYLSIS_VALUE> vec_codes;
    for (int n_number : vec_numbers)
        vec_codes.push_back(static_cast<THYROID_ANAYLSIS_VALUE>(n_number));
    return vec_codes;
}

// An empty text value, or an empty multiple-text value, as a row of text
// results shows it.
UMeasValue* EmptyTextValue(bool b_multiple)
{
    return UMeasValue::CreateMeasValueByType(b_multiple ? MEAS_VALUE_MULTI_STR : MEAS_VALUE_STR);
}
} // namespace

UKeenThyroidDataHandler* UKeenThyroidDataHandler::GetInstance()
{
    static UKeenThyroidDataHandler s_instance;
    return &s_instance;
}

int UKeenThyroidDataHandler::GetTotalScore(UKeenThyroidNodulAnalyseResult result)
{
    int n_total = 0;
    // Needed because 0 is a real total: a nodule whose findings all give 0 points must differ from
    // one without any scored finding.
    bool b_any = false;
    for (THYROID_ANAYLSIS_ITEM e_item : kSingleItems)
    {
        // as_const selects the overload that returns the value; on the non-const parameter the
        // pointer version would be chosen.
        if (const std::optional<int> points = PointsOf(e_item, SingleFinding(std::as_const(result), e_item)))
        {
            n_total += *points;
            b_any = true;
        }
    }
    // Several foci are not added up: the most suspicious one counts.
    if (!result.vecEchogenicFoci.empty())
    {
        // Taking the highest code works because points in the foci table rise with the code: {15,
        // 17} gives 3 points, not 4. A new code must keep that order.
        const int n_highest = *std::max_element(result.vecEchogenicFoci.begin(), result.vecEchogenicFoci.end());
        if (const std::optional<int> points = PointsOf(THYROID_ANAYLSIS_ECHOGENIC_FOCI, n_highest))
        {
            n_total += *points;
            b_any = true;
        }
    }
    // With composition 3 for 2 points and foci {15, 17} for 3 points the total is 5, which
    // GetDiagnosisCategory turns into category 4.
    return b_any ? n_total : -1;
}

void UKeenThyroidDataHandler::GetFeatureScores(THYROID_ANAYLSIS_ITEM e_item, int n_code, int& n_points)
{
    if (e_item < THYROID_ANAYLSIS_COMPOSITION || e_item > THYROID_ANAYLSIS_ECHOGENIC_FOCI)
    {
        ZUF_ASSERT(false);
        return;
    }
    // A code that does not belong to the item leaves n_points untouched, so the caller must set a
    // starting value.
    if (const std::optional<int> points = PointsOf(e_item, n_code))
        n_points = *points;
}

DIAGNOSIS_CATEGORY UKeenThyroidDataHandler::GetDiagnosisCategory(int n_score)
{
    // The -1 of GetTotalScore for "nothing scored" passes through as -1. Totals 0 and 1 give
    // category 1, 2 and 3 give the same number, 4 to 6 give 4, and 7 or more give 5.
    if (n_score < 0)
        return -1;
    if (n_score <= 1)
        return 1;
    if (n_score <= 3)
        return n_score;
    if (n_score <= 6)
        return 4;
    return 5;
}

void UKeenThyroidDataHandler::GetAnalysisResult(UKeenThyroidNodulAnalyseResult& result, bool& b_from_alg_only)
{
    b_from_alg_only = false;
    const bool b_first = IsStateSet(s_nMsgFirstState, 1);
    const bool b_second = IsStateSet(s_nMsgSecondState, 1);
    const bool b_third = IsStateSet(s_nMsgThirdState, 1);
    const bool b_fourth = IsStateSet(s_nMsgFourthState, 0);
    const std::vector<int32_t> vec_list = CurrentList();
    // Location and nodule are set before the store is read, because both the store queries and the
    // merge use them as keys.
    result.nLocation = ListEntry(vec_list, 0);
    result.nNodule = ListEntry(vec_list, 1);
    if (result.nLocation == -1 || result.nNodule == -1)
        return;

    const int n_list_code = ListEntry(vec_list, 2);
    const int n_asked_code = static_cast<int>(
        AskAnalysisObject(s_nMsgSectionCode, static_cast<short>(result.nLocation), result.nNodule));
    // One usable code is enough, from the current list or from the object's own answer. If neither
    // is usable the record returns with location and nodule set and no findings added.
    if (!IsUsableSectionCode(n_list_code) && !IsUsableSectionCode(n_asked_code))
        return;

    const bool b_only_category = HasOnlyAssessmentAnalysisDataInNoduler(result.nLocation, result.nNodule);
    const char* sz_display = UEnvironmentConfig::GetInstance()->GetLocation(kDisplayCategoryKey, false);
    // A key that is missing or reads as 0 leaves the category as the chosen source delivered it.
    const bool b_display_category = sz_display != nullptr && std::atoi(sz_display) != 0;

    enum class Source
    {
        StoreOnly,
        AlgorithmOnly,
        AlgorithmAndStore
    };
    Source e_source = Source::AlgorithmOnly;
    // The order of these tests is the precedence. The fourth state wins over all others. The first
    // state normally means reading the store alone, but if just a category is stored there, that
    // would give a record without findings, so the algorithm is merged in. The third state
    // outranks the second, and with no state set the algorithm answers alone.
    if (b_fourth)
        e_source = Source::AlgorithmAndStore;
    else if (b_first && b_only_category)
        e_source = Source::AlgorithmAndStore;
    else if (b_third)
        e_source = Source::AlgorithmOnly;
    else if (b_second)
        e_source = Source::AlgorithmAndStore;
    else
        e_source = b_first ? Source::StoreOnly : Source::AlgorithmOnly;

    switch (e_source)
    {
    case Source::StoreOnly:
        // The stored category stays as the user chose it.
        GetResultFromDB(result);
        // Returning here rather than breaking skips the category calculation below, which would
        // overwrite the stored category.
        return;
    case Source::AlgorithmOnly:
        b_from_alg_only = true;
        GetResultFromAlg(result, b_first);
        break;
    case Source::AlgorithmAndStore:
        GetResultFromAlgAndDB(result, b_first);
        break;
    }
    // Runs after the merge, so the category fits the findings finally chosen and replaces the
    // merged one. If nothing can be scored it becomes -1.
    if (b_display_category)
        result.nCategory = GetDiagnosisCategory(GetTotalScore(result));
}

void UKeenThyroidDataHandler::AnalysisToResultWindow(UMeasResultGroup& group,
                                                     const UKeenThyroidNodulAnalyseResult* p_result)
{
    UKeenThyroidNodulAnalyseResult result;
    // A record passed in is shown as it is, without asking the object, the algorithm or the store.
    if (p_result != nullptr)
        result = *p_result;
    else
    {
        bool b_from_alg_only = false;
        GetAnalysisResult(result, b_from_alg_only);
    }
    UThyroidAnalysisItemTool* p_tool = UThyroidAnalysisItemTool::GetInstance();
    // A code the lexicon lacks has no row to go to.
    const auto add_single = [&](THYROID_ANAYLSIS_VALUE e_code) {
        if (e_code == THYROID_ANAYLSIS_VALUE_UNSET)
            return;
        const UThyroidAnalysisItemTool::ValueInfo info = p_tool->GetValueInfo(e_code);
        if (info.first != -1)
            AddCommonResult(group, std::make_tuple(info.second, info.first), false);
    };
    // The order of these calls is the order in which rows are appended to the group: margin and
    // foci come before shape.
    add_single(result.eComposition);
    add_single(result.eEchogenicity);
    add_single(result.eMargin);
    if (!result.vecEchogenicFoci.empty())
    {
        // The foci share one row, with their texts joined by commas. The row is filed under the id
        // from the last focus's lexicon entry, and it counts as multiple text from two foci on.
        std::string str_joined;
        int n_code = -1;
        for (THYROID_ANAYLSIS_VALUE e_code : result.vecEchogenicFoci)
        {
            const UThyroidAnalysisItemTool::ValueInfo info = p_tool->GetValueInfo(e_code);
            str_joined += (str_joined.empty() ? "" : ",") + info.second;
            n_code = info.first;
        }
        if (n_code != -1)
            AddCommonResult(group, std::make_tuple(str_joined, n_code), result.vecEchogenicFoci.size() >= 2);
    }
    add_single(result.eShape);
}

void UKeenThyroidDataHandler::AddCommonResult(UMeasResultGroup& group, const std::tuple<std::string, int>& row,
                                              bool b_multiple)
{
    const auto& [str_text, n_code] = row;
    UMeasResultItem item;
    // The value stays empty on purpose of the row's layout: the finding's text is carried by the
    // name set in the next step.
    item.SetValue(EmptyTextValue(b_multiple));
    item.SetName(str_text.c_str());
    item.m_nUnit = 0;
    item.m_nMeasSequence = kFinalValueSequence;
    item.m_bTemporary = false;
    item.m_bValid = true;
    item.m_resultUID = group.m_uid;
    item.SetKey(group.m_nMeasId, n_code);
    // The id list holds each id once, while m_vecItem gets a row on every call, so repeated calls
    // for one id do not lengthen the list.
    if (std::find(group.m_vecResultList.begin(), group.m_vecResultList.end(), n_code) == group.m_vecResultList.end())
        group.m_vecResultList.push_back(n_code);
    group.m_vecItem.push_back(item);
}

void UKeenThyroidDataHandler::GetResultFromAlgByLocationNoduler(UKeenThyroidNodulAnalyseResult& result,
                                                                int n_location, int n_nodule)
{
    result.nLocation = n_location;
    result.nNodule = n_nodule;
    const int n_code =
        static_cast<int>(AskAnalysisObject(s_nMsgSectionCode, static_cast<short>(n_location), n_nodule));
    // On an unusable code the record keeps the new location and nodule, and its findings stay as
    // the caller passed them.
    if (!IsUsableSectionCode(n_code))
        return;
    // Code 1001 is not a section itself and must be spread out: for nodule 3 the algorithm
    // receives {3: {1, 2}}, for code 2 it receives {3: {2}}.
    const std::vector<int> vec_sections = n_code == kBothSections ? std::vector<int>{1, 2} : std::vector<int>{n_code};
    AskAlgorithm(result, SectionMap{{n_nodule, vec_sections}});
}

void UKeenThyroidDataHandler::GetResultFromAlgorithmBasedOnFinishedInfo(UKeenThyroidNodulAnalyseResult& result)
{
    // Locations run from 0 to 2 and nodules from 1 to 10. A record outside these ranges is
    // returned unchanged, which UpdateResultOnDeleteSectionFiles relies on for its fresh record.
    if (result.nLocation < 0 || result.nLocation > kMaxLocation || result.nNodule < 1 || result.nNodule > kMaxNodule)
        return;
    UMeasImgInterface* pImgInterface = ImgInterface();
    ZUF_ASSERT(pImgInterface);
    if (pImgInterface == nullptr)
        return;
    // The whole section map of the location is passed, including other nodules; the record's
    // nodule number tells which one is meant.
    if (const SectionMap* p_sections = LocationSections(result.nLocation))
        pImgInterface->GetKeenThyroidNodulAnalyisResult(result, *p_sections);
}

void UKeenThyroidDataHandler::UpdateResultOnDeleteSectionFiles(int n_location, int n_nodule,
                                                               UKeenThyroidNodulAnalyseResult& result)
{
    // With nothing stored for the nodule there is nothing to merge, so the algorithm writes
    // directly into the caller's record, using the location and nodule in that record.
    if (!HasAnalysisDataInNoduler(n_location, n_nodule))
    {
        GetResultFromAlgorithmBasedOnFinishedInfo(result);
        return;
    }
    // The fresh record names no nodule, so the algorithm adds nothing and
    // the stored findings decide.
    UKeenThyroidNodulAnalyseResult fresh;
    GetResultFromAlgorithmBasedOnFinishedInfo(fresh);
    MergeWithStore(fresh, n_location, n_nodule, result);
}

bool UKeenThyroidDataHandler::HasAnalysisDataInNoduler(int n_location, int n_nodule)
{
    UDBInterface db = CurrentStoreInterface();
    const std::string str_qualifier = NoduleQualifier(n_location, n_nodule);
    // The loop relies on the category directly following the findings in the enumeration; a stored
    // category alone already counts as data.
    for (int32_t n_item = THYROID_ANAYLSIS_COMPOSITION; n_item <= THYROID_ANAYLSIS_CATEGORY; ++n_item)
    {
        if (StoreHasItem(db, static_cast<THYROID_ANAYLSIS_ITEM>(n_item), str_qualifier))
            return true;
    }
    return false;
}

bool UKeenThyroidDataHandler::HasOnlyAssessmentAnalysisDataInNoduler(int n_location, int n_nodule)
{
    UDBInterface db = CurrentStoreInterface();
    const std::string str_qualifier = NoduleQualifier(n_location, n_nodule);
    // The loop ends at the foci, so any stored finding rules the nodule out. With no finding
    // stored, the answer depends on the category; an empty nodule gives false.
    for (int32_t n_item = THYROID_ANAYLSIS_COMPOSITION; n_item <= THYROID_ANAYLSIS_ECHOGENIC_FOCI; ++n_item)
    {
        if (StoreHasItem(db, static_cast<THYROID_ANAYLSIS_ITEM>(n_item), str_qualifier))
            return false;
    }
    return StoreHasItem(db, THYROID_ANAYLSIS_CATEGORY, str_qualifier);
}

void UKeenThyroidDataHandler::GetAnalysisValueOnUpdateNoduleIndex(UKeenThyroidNodulAnalyseResult& result)
{
    GetResultFromAlgByLocationNoduler(result, result.nLocation, result.nNodule);
    // The copy keeps the merge's input apart from its output, as both would otherwise be the same
    // record.
    const UKeenThyroidNodulAnalyseResult alg = result;
    MergeWithStore(alg, result.nLocation, result.nNodule, result);
}

void UKeenThyroidDataHandler::GetAnalysisItemValue(THYROID_ANAYLSIS_ITEM e_item, THYROID_ANAYLSIS_VALUE& e_code,
                                                   int n_index)
{
    static const std::map<int, int> kFirstCode = {{THYROID_ANAYLSIS_COMPOSITION, THYROID_CYSTIC},
                                                  {THYROID_ANAYLSIS_ECHOGENICITY, THYROID_ANECHOIC},
                                                  {THYROID_ANAYLSIS_SHAPE, THYROID_WIDER_THAN_TALL},
                                                  {THYROID_ANAYLSIS_MARGIN, THYROID_SMOOTH}};
    const auto it = kFirstCode.find(e_item);
    if (it == kFirstCode.end() || n_index < 0)
        return;
    // Codes of different items are adjacent, so an index past the item's last value would land on
    // a neighbour's code. For shape, with codes 8 and 9, index 2 gives 10, which IsCodeOf rejects;
    // e_code then keeps its old value.
    const int n_code = it->second + n_index;
    if (IsCodeOf(e_item, n_code))
        e_code = static_cast<THYROID_ANAYLSIS_VALUE>(n_code);
}

void UKeenThyroidDataHandler::GetAnalysisItemValue(THYROID_ANAYLSIS_ITEM e_item,
                                                   std::vector<THYROID_ANAYLSIS_VALUE>& vec_codes,
                                                   const std::vector<int>& vec_indexes)
{
    if (e_item != THYROID_ANAYLSIS_ECHOGENIC_FOCI)
        return;
    // Unlike the single items, the numbers here are codes already and get no offset. Numbers that
    // are not foci codes are dropped, and the rest is appended to what vec_codes holds.
    for (int n_number : vec_indexes)
    {
        if (IsCodeOf(e_item, n_number))
            vec_codes.push_back(static_cast<THYROID_ANAYLSIS_VALUE>(n_number));
    }
}

void UKeenThyroidDataHandler::GetAnalysisItemSaveDBValue(THYROID_ANAYLSIS_ITEM e_item, THYROID_ANAYLSIS_VALUE e_code,
                                                         int& n_value)
{
    // The code itself is the stored number. Foci, or a code of another item, leave n_value as it
    // was, so the caller can detect the case by its starting value.
    if (e_item != THYROID_ANAYLSIS_ECHOGENIC_FOCI && IsCodeOf(e_item, e_code))
        n_value = e_code;
}

void UKeenThyroidDataHandler::GetAnalysisItemSaveDBValue(THYROID_ANAYLSIS_ITEM e_item,
                                                         const std::vector<THYROID_ANAYLSIS_VALUE>& vec_codes,
                                                         std::vector<int>& vec_values)
{
    if (e_item != THYROID_ANAYLSIS_ECHOGENIC_FOCI)
        return;
    for (THYROID_ANAYLSIS_VALUE e_code : vec_codes)
    {
        // Values are appended without clearing vec_values first, and codes of other items are left
        // out.
        if (IsCodeOf(e_item, e_code))
            vec_values.push_back(e_code);
    }
}

void UKeenThyroidDataHandler::SaveToDBV2() {}

void UKeenThyroidDataHandler::GetResultFromAlg(UKeenThyroidNodulAnalyseResult& result, bool b_first_state)
{
    // The list is read again here because GetResultFromAlgAndDB passes a fresh record that has no
    // location or nodule yet.
    const std::vector<int32_t> vec_list = CurrentList();
    result.nLocation = ListEntry(vec_list, 0);
    result.nNodule = ListEntry(vec_list, 1);
    const SectionMap* p_sections = LocationSections(result.nLocation);
    if (p_sections != nullptr && p_sections->count(result.nNodule) != 0)
    {
        // The object's map is const, so the section just finished is added to a copy. With {3:
        // {1}} and the list 0, 3, 2 the algorithm gets {3: {1, 2}}; a section already present is
        // not added twice.
        SectionMap map_sections = *p_sections;
        std::vector<int>& vec_nodule = map_sections[result.nNodule];
        if (vec_list.size() > 2 && std::find(vec_nodule.begin(), vec_nodule.end(), vec_list[2]) == vec_nodule.end())
            vec_nodule.push_back(vec_list[2]);
        AskAlgorithm(result, map_sections);
        // The object gets the record's address, so the message goes out only after the algorithm
        // has filled it.
        AskAnalysisObject(s_nMsgResultBuilt, 0, Address(&result));
        return;
    }
    // In the first state a nodule without sections gets no algorithm findings; in a merge the
    // stored values then stand alone.
    if (b_first_state)
        return;
    SectionMap map_empty;
    // Here the second parameter is 1 and the map's address is passed, in contrast to the query in
    // LocationSections. The algorithm then runs with the map as the object leaves it.
    AskAnalysisObject(s_nMsgSectionMap, 1, Address(&map_empty));
    AskAlgorithm(result, map_empty);
}

void UKeenThyroidDataHandler::GetResultFromAlgAndDB(UKeenThyroidNodulAnalyseResult& result, bool b_first_state)
{
    // A separate record takes the algorithm's findings, so that result still holds the location
    // and nodule the merge needs as keys.
    UKeenThyroidNodulAnalyseResult alg;
    GetResultFromAlg(alg, b_first_state);
    MergeWithStore(alg, result.nLocation, result.nNodule, result);
    // Sent for the merged record, after GetResultFromAlg may already have sent it for the
    // algorithm's own; the later message carries the final findings.
    AskAnalysisObject(s_nMsgResultBuilt, 0, Address(&result));
}

void UKeenThyroidDataHandler::GetResultFromDB(UKeenThyroidNodulAnalyseResult& result)
{
    UDBInterface db = CurrentStoreInterface();
    for (THYROID_ANAYLSIS_ITEM e_item : kSingleItems)
    {
        int n_value = -1;
        bool b_flag = false;
        // Resetting after a failed read makes sure a missing finding ends up as -1, whatever the
        // call left in n_value.
        if (!ReadStoredValue(db, e_item, result.nLocation, result.nNodule, n_value, b_flag))
            n_value = -1;
        *SingleFinding(result, e_item) = static_cast<THYROID_ANAYLSIS_VALUE>(n_value);
    }
    int n_category = -1;
    bool b_flag = false;
    if (!ReadStoredValue(db, THYROID_ANAYLSIS_CATEGORY, result.nLocation, result.nNodule, n_category, b_flag))
        n_category = -1;
    result.nCategory = n_category;
    std::vector<int> vec_foci;
    ReadStoredFoci(db, result.nLocation, result.nNodule, vec_foci, b_flag);
    result.vecEchogenicFoci = ToCodes(vec_foci);
}

int UKeenThyroidDataHandler::SelectSeriousResult(THYROID_ANAYLSIS_ITEM e_item, int n_stored, int n_alg,
                                                 bool b_user_flag)
{
    if (e_item < THYROID_ANAYLSIS_COMPOSITION || e_item > THYROID_ANAYLSIS_CATEGORY)
    {
        ZUF_ASSERT(false);
        return 0;
    }
    // Comparing codes works as a comparison of severity because points do not fall as codes rise
    // within an item. Stored 5 against 7 from the algorithm gives 7, but with the user flag the
    // stored 5 stays. A missing algorithm value of -1 loses to any stored code.
    return b_user_flag || n_stored > n_alg ? n_stored : n_alg;
}

void UKeenThyroidDataHandler::MergeWithStore(const UKeenThyroidNodulAnalyseResult& alg, int n_location, int n_nodule,
                                             UKeenThyroidNodulAnalyseResult& out)
{
    UDBInterface db = CurrentStoreInterface();
    const auto merge_single = [&](THYROID_ANAYLSIS_ITEM e_item, int n_alg) {
        int n_stored = -1;
        bool b_flag = false;
        if (ReadStoredValue(db, e_item, n_location, n_nodule, n_stored, b_flag))
            return SelectSeriousResult(e_item, n_stored, n_alg, b_flag);
        // With nothing stored the algorithm's value is taken, and anything below -1 is brought
        // back to -1, the one mark for "none".
        return n_alg < -1 ? -1 : n_alg;
    };
    for (THYROID_ANAYLSIS_ITEM e_item : kSingleItems)
        *SingleFinding(out, e_item) = static_cast<THYROID_ANAYLSIS_VALUE>(merge_single(e_item, SingleFinding(alg, e_item)));
    // The category is merged by itself, by the same rule, and not derived from the merged
    // findings; GetAnalysisResult recalculates it when the configuration asks for that.
    out.nCategory = merge_single(THYROID_ANAYLSIS_CATEGORY, alg.nCategory);

    std::vector<int> vec_foci;
    bool b_flag = false;
    const bool b_stored = ReadStoredFoci(db, n_location, n_nodule, vec_foci, b_flag);
    // Foci are united instead of compared: stored {15} and {17, 15} from the algorithm give {15,
    // 17}. Stored foci with the user flag stay as they are, without additions.
    if (!b_stored || !b_flag)
        vec_foci.insert(vec_foci.end(), alg.vecEchogenicFoci.begin(), alg.vecEchogenicFoci.end());
    // Sorting has to come first, since unique removes equal neighbours only.
    std::sort(vec_foci.begin(), vec_foci.end());
    vec_foci.erase(std::unique(vec_foci.begin(), vec_foci.end()), vec_foci.end());
    out.vecEchogenicFoci = ToCodes(vec_foci);
}
