/*
 * Combines the findings of an analysis with those stored for one breast mass, and turns findings,
 * sizes and positions into text, rows and colours for the pages. MergeFindings reads each stored
 * finding through UDBInterface and picks a winner by a rule that depends on the finding: larger
 * value, place in an order, or union of lists. For those findings a stored value marked as edited
 * takes precedence; the likelihood is merged without that mark. The size and position readers look
 * up items by a name built from the mass number and return zeros when nothing is stored, which the
 * formatters then print.
 */
#include "UKeenBreastMassFindings.h"

#include "UBreastAnalysisItemV2.h"
#include "UComboBox.h"
#include "UDBData.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UEnvironmentConfig.h"
#include "UException.h"
#include "UMeasDBData.h"
#include "UMeasDataManager.h"
#include "UMeasDefManagerEx.h"
#include "UMeasQualifier.h"
#include "NLSTranslate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{
constexpr int kShape = 9044;
constexpr int kOrientation = 9045;
constexpr int kMargin = 9046;
constexpr int kEchoPattern = 9047;
constexpr int kPosterior = 9048;
constexpr int kCategory = 9060;
constexpr int kCalcifications = 9061;
constexpr int kVascularity = 9062;
constexpr int kProbability = 9063;

QUAL_LOC_ENUM Side(int n_side) { return static_cast<QUAL_LOC_ENUM>(n_side); }
QUAL_MASSNO_ENUM Mass(int n_mass) { return static_cast<QUAL_MASSNO_ENUM>(n_mass); }
BREAST_ANAYLSIS_ITEM Item(int n_item) { return static_cast<BREAST_ANAYLSIS_ITEM>(n_item); }

// One stored single choice with its edited mark.
struct StoredChoice
{
    // bFound separates "nothing stored" from a stored -1; the merge rules treat the two
    // differently when the edited mark is set.
    bool bFound = false;
    int nValue = -1;
    bool bEdited = false;
};

StoredChoice ReadChoice(UDBInterface* p_db, int n_item, int n_side, int n_mass)
{
    StoredChoice choice;
    // Without a database the choice stays "not found", so the merge falls back on the analysis.
    if (p_db == nullptr)
        return choice;
    int n_value = -1;
    bool b_mark = false;
    if (UBreastAnalysisItemV2::GetAnalysisItemFromDB(Item(n_item), p_db, Side(n_side), Mass(n_mass), n_value, b_mark))
    {
        choice.bFound = true;
        choice.nValue = n_value;
        choice.bEdited = b_mark;
    }
    return choice;
}

// The larger value wins unless the user chose the stored one.
int MergeLarger(int n_analysis, const StoredChoice& stored)
{
    // With 66 stored and 68 analysed the result is 68, but 66 stays if it was edited. An edited
    // value is kept even when it is -1.
    if (stored.bFound)
        return (stored.bEdited || n_analysis < stored.nValue) ? stored.nValue : n_analysis;
    return std::max(n_analysis, -1);
}

// The value met later in the order is the more telling one and wins; a
// value chosen by the user is kept.
int MergeByOrder(int n_analysis, const StoredChoice& stored, const std::vector<int>& vec_order)
{
    // The edited mark is tested before anything else, so a stored -1 chosen by the user also beats
    // the analysis.
    if (stored.bFound && stored.bEdited)
        return stored.nValue;
    if (n_analysis == -1)
        return stored.bFound ? stored.nValue : -1;
    if (!stored.bFound || stored.nValue == -1)
        return n_analysis;
    // Whichever value is met first loses. With the order 31, 35, 33, 34, 36, 32, a stored 35 and
    // an analysed 34 give 34, because 35 comes first. A value that is not in the order is never
    // met and so wins over a listed one.
    for (int n_value : vec_order)
    {
        if (n_value == stored.nValue)
            return n_analysis;
        if (n_value == n_analysis)
            return stored.nValue;
    }
    // Reached only when neither value is in the order.
    UException::Assert("false", "", "UKeenBreastMassWindow", 1747);
    return 0;
}

std::vector<int> MergeList(int n_item, const std::vector<int>& vec_analysis, UDBInterface* p_db, int n_side,
                           int n_mass, bool b_use_analysis_lists)
{
    std::vector<int> vec_stored;
    bool b_edited = false;
    if (p_db != nullptr)
        UBreastAnalysisItemV2::GetAnalysisItemFromDB(Item(n_item), p_db, Side(n_side), Mass(n_mass), vec_stored,
                                                     b_edited);
    // In these two cases the stored list is returned as read, without the range filter and sorting
    // of MergeMultiValues.
    if (b_edited || !b_use_analysis_lists)
        return vec_stored;
    return MergeMultiValues(n_item, vec_analysis, vec_stored);
}

UDBMeasManage* CurrentStore() { return UMeasDataManager::Instance()->GetCurMeasDB(); }

int32_t MassItemId(int n_mass, const char* sz_suffix)
{
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    if (p_defs == nullptr)
        return -1;
    // Mass 2 with the suffix ".L" looks up "SML.Breast.Mass.2.L".
    return p_defs->GetIdByUniqueName("SML.Breast.Mass." + std::to_string(n_mass) + sz_suffix);
}

// The size label's number: mm to cm, kept to what two decimals show.
float ShownCentimetres(float f_mm)
{
    // Adding 0.005 before cutting rounds a positive size to hundredths of a millimetre, and
    // dividing those by 1000 gives centimetres. For 12.34 mm the product is about 1234.5, cut to
    // 1234, and the result 1.234 prints as 1.23.
    const int n_hundredths = static_cast<int>(std::trunc((static_cast<double>(f_mm) + 0.005) * 100.0));
    return static_cast<float>(n_hundredths) / 1000.0F;
}
} // namespace

UKeenBreastMassAnalyseResult MakeEmptyMassResult()
{
    UKeenBreastMassAnalyseResult result;
    result.nLikelihood = 0;
    return result;
}

void ApplyAlgorithmCategorySetting(UKeenBreastMassAnalyseResult& result)
{
    const char* sz_value = UEnvironmentConfig::GetInstance()->GetLocation("NeedUseAlgorithmAssessCategory", false);
    // A missing setting, 0 or text that atoi cannot read as a number removes the category; any
    // other number keeps it.
    if (sz_value == nullptr || std::atoi(sz_value) == 0)
        result.nAssessmentCategory = -1;
}

UKeenBreastMassAnalyseResult MergeFindings(const UKeenBreastMassAnalyseResult& analysis, int n_side, int n_mass,
                                           bool b_use_analysis_lists)
{
    // The side and mass come from the arguments, which also select the stored values, and not from
    // the analysis.
    UKeenBreastMassAnalyseResult merged = MakeEmptyMassResult();
    merged.nSide = n_side;
    merged.nMassNo = n_mass;
    merged.nReserved1 = analysis.nReserved1;
    merged.nReserved2 = analysis.nReserved2;
    merged.nReserved3 = analysis.nReserved3;
    merged.nReserved4 = analysis.nReserved4;
    merged.nReserved5 = analysis.nReserved5;
    merged.nReserved6 = analysis.nReserved6;
    merged.nReserved7 = analysis.nReserved7;

    // Without a store (the interface reports it) nothing is read.
    UDBInterface db(CurrentStore());
    // p_db points at the local interface object, so it may be used only within this function. Null
    // makes each read below yield nothing stored.
    UDBInterface* p_db = db.GetDataSource() != nullptr ? &db : nullptr;

    merged.nShape = MergeLarger(analysis.nShape, ReadChoice(p_db, kShape, n_side, n_mass));
    merged.nOrientation = MergeLarger(analysis.nOrientation, ReadChoice(p_db, kOrientation, n_side, n_mass));
    merged.nAssessmentCategory =
        MergeLarger(analysis.nAssessmentCategory, ReadChoice(p_db, kCategory, n_side, n_mass));

    // These orders do not follow the numeric values, which is why MergeLarger cannot be used: for
    // vascularity 104 comes after 105, so a stored 104 wins over an analysed 105.
    static const std::vector<int> kVascularityOrder = {103, 105, 104};
    static const std::vector<int> kEchoOrder = {31, 35, 33, 34, 36, 32};
    static const std::vector<int> kPosteriorOrder = {38, 37, 39, 40};
    merged.nVascularity =
        MergeByOrder(analysis.nVascularity, ReadChoice(p_db, kVascularity, n_side, n_mass), kVascularityOrder);
    merged.nEchoPattern =
        MergeByOrder(analysis.nEchoPattern, ReadChoice(p_db, kEchoPattern, n_side, n_mass), kEchoOrder);
    merged.nPosteriorFeatures =
        MergeByOrder(analysis.nPosteriorFeatures, ReadChoice(p_db, kPosterior, n_side, n_mass), kPosteriorOrder);

    merged.vecMargins = MergeList(kMargin, analysis.vecMargins, p_db, n_side, n_mass, b_use_analysis_lists);
    merged.vecCalcifications =
        MergeList(kCalcifications, analysis.vecCalcifications, p_db, n_side, n_mass, b_use_analysis_lists);

    int n_probability = -1;
    // A failed read resets the value to -1, so it cannot exceed a real likelihood in the maximum
    // below. The edited mark plays no part for this finding.
    if (p_db == nullptr ||
        !UBreastAnalysisItemV2::GetAnalysisItemFromDB(Item(kProbability), p_db, Side(n_side), Mass(n_mass),
                                                      n_probability, BreastAnalysisItem()))
        n_probability = -1;
    merged.nLikelihood = std::max(analysis.nLikelihood, n_probability);
    return merged;
}

void FillValueCombo(UComboBox* p_combo, const std::vector<int>& vec_values, int n_current)
{
    if (p_combo == nullptr)
        return;
    p_combo->Clear();
    int n_selected = -1;
    for (size_t i = 0; i < vec_values.size(); ++i)
    {
        const std::string str_caption = GetAnalysisItemValueName(static_cast<BREAST_ANAYLSIS_VALUE>(vec_values[i]));
        // The selection below uses the loop index as the row, so rows have to keep the order of
        // vec_values. The value itself is stored as the row's data.
        p_combo->InsertString(str_caption.c_str(), -1, vec_values[i]);
        if (vec_values[i] == n_current)
            n_selected = static_cast<int>(i);
    }
    // The box's own selection clamps to a row: leave it as the clearing
    // left it when no row has the value.
    if (n_selected >= 0)
        p_combo->SetCurSel(n_selected);
}

std::vector<int> MergeMultiValues(int n_item, const std::vector<int>& vec_analysis, const std::vector<int>& vec_stored)
{
    // The starting range is empty, so any item other than margins and calcifications yields an
    // empty list.
    int n_low = 0;
    int n_high = -1;
    if (n_item == kMargin)
    {
        n_low = 26;
        n_high = 30;
    }
    else if (n_item == kCalcifications)
    {
        n_low = 100;
        n_high = 102;
    }
    std::vector<int> vec_values;
    // Values outside the range, including -1, are dropped. Margins 28 and 27 from the analysis
    // with 27 and 30 stored give 27, 28, 30.
    for (const std::vector<int>* p_list : {&vec_analysis, &vec_stored})
        for (int n_value : *p_list)
            if (n_value >= n_low && n_value <= n_high)
                vec_values.push_back(n_value);
    std::sort(vec_values.begin(), vec_values.end());
    vec_values.erase(std::unique(vec_values.begin(), vec_values.end()), vec_values.end());
    // Margin 26 excludes the others: 26 and 28 together give only 26.
    if (std::find(vec_values.begin(), vec_values.end(), 26) != vec_values.end())
        return {26};
    return vec_values;
}

bool ReadQualifiedValue(UDBMeasManage* p_store, int32_t n_item_id, float& f_out, const std::string& str_qualifier)
{
    if (p_store == nullptr)
        return false;
    std::vector<UMeasDBData> vec_rows;
    if (!p_store->GetDataById(n_item_id, &vec_rows))
        return false;
    bool b_found = false;
    for (const UMeasDBData& row : vec_rows)
    {
        // The qualifier has to match the whole string. When several rows match, the last one stays
        // in f_out; when none does, f_out is not touched and keeps the caller's default.
        if (row.GetQualifier() != str_qualifier)
            continue;
        f_out = row.GetFloatValue();
        b_found = true;
    }
    return b_found;
}

std::vector<float> ReadMassSize(int n_side, int n_mass)
{
    std::vector<float> vec_size = {0.0F, 0.0F, 0.0F};
    // The interface reports a missing store.
    UDBMeasManage* p_store = CurrentStore();
    const UDBInterface db(p_store);
    // This return also protects the direct uses of p_store in the loop.
    if (db.GetDataSource() == nullptr)
        return vec_size;
    // A side other than 1 or 2 searches for rows with an empty qualifier.
    const std::string str_qualifier = n_side == 1 ? "Loc=Left" : (n_side == 2 ? "Loc=Right" : "");
    // The result is in the order L, W, H; the formatters index it that way.
    static const std::array<const char*, 3> kSuffixes = {".L", ".W", ".H"};
    for (size_t i = 0; i < kSuffixes.size(); ++i)
    {
        const int32_t n_id = MassItemId(n_mass, kSuffixes[i]);
        // A size that is not defined or not measured keeps its 0, so the result has three entries
        // in any case.
        if (n_id > 0 && p_store->HasMeasDataById(n_id))
            ReadQualifiedValue(p_store, n_id, vec_size[i], str_qualifier);
    }
    return vec_size;
}

int ReadMassPosition(int n_side, int n_mass)
{
    UDBInterface db(CurrentStore());
    if (db.GetDataSource() == nullptr)
        return 0;
    const int32_t n_id = MassItemId(n_mass, ".Position");
    if (n_id <= 0)
        return 0;
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_LOC, n_side);
    UDBFloatData data;
    db.GetMeasValueByIndex(data, n_id, 0, &qualifier);
    if (!data.HasValue())
        return 0;
    // The fraction is cut off, and 0 is also the answer for a missing store, item or value.
    return static_cast<int>(data.GetValue());
}

std::string FormatMassSize(const std::vector<float>& vec_size_mm)
{
    // Missing entries count as 0, so a short list can be passed.
    const auto at = [&vec_size_mm](size_t i) { return i < vec_size_mm.size() ? vec_size_mm[i] : 0.0F; };
    char sz_text[128];
    // The text order is L, H, W, hence the indexes 0, 2, 1. Sizes 12.34, 8 and 5 mm give "1.23 x
    // 0.50 x 0.80 (cm)".
    std::snprintf(sz_text, sizeof(sz_text), "%.2f %s %.2f %s %.2f %s", ShownCentimetres(at(0)), "x",
                  ShownCentimetres(at(2)), "x", ShownCentimetres(at(1)), "(cm)");
    return sz_text;
}

std::string FormatMassPosition(int n_hour)
{
    char sz_text[32];
    std::snprintf(sz_text, sizeof(sz_text), "%s%d%s", "", n_hour, ":00");
    return sz_text;
}

bool ValueListsDiffer(const std::vector<int>& vec_a, const std::vector<int>& vec_b)
{
    std::vector<int> a;
    std::vector<int> b;
    // -1 means no value and is left out, so a list holding only -1 equals an empty one. The rest
    // is compared in order: 27, 28 differs from 28, 27.
    std::copy_if(vec_a.begin(), vec_a.end(), std::back_inserter(a), [](int n) { return n != -1; });
    std::copy_if(vec_b.begin(), vec_b.end(), std::back_inserter(b), [](int n) { return n != -1; });
    return a != b;
}

int AssessmentRowOfCategory(int n_category)
{
    // The two ranges overlap in one row: 67 and 68 both give row 5. The ends are 63 in row 1 and
    // 72 in row 9.
    if (n_category >= 63 && n_category <= 67)
        return n_category - 62;
    if (n_category >= 68 && n_category <= 72)
        return n_category - 63;
    return -1;
}

int CategoryOfAssessmentRow(int n_row)
{
    if (n_row <= 0)
        return -1;
    // Row 4 gives 66 and row 5 gives 68. Category 67 therefore does not survive a round trip
    // through AssessmentRowOfCategory; it comes back as 68.
    if (n_row <= 4)
        return n_row + 62;
    return n_row + 63;
}

uint32_t AssessmentRowColour(int n_row)
{
    // In terms of AssessmentRowOfCategory these rows are categories 64 to 66, the next group is 67
    // to 71, and row 9 is 72. Row 1 and anything outside the list get the default.
    if (n_row >= 2 && n_row <= 4)
        return 0x4EF449;
    if (n_row >= 5 && n_row <= 8)
        return 0xF09037;
    if (n_row == 9)
        return 0xFC1717;
    return 0xFFFFFF;
}

int CategoryToButtonIndex(int n_category)
{
    // The index is the assessment row less one, so 67 and 68 share button 4 and 72 is button 8.
    // Changes to the row mapping have to be repeated here.
    if (n_category >= 63 && n_category <= 67)
        return n_category - 63;
    if (n_category >= 68 && n_category <= 72)
        return n_category - 64;
    return -1;
}

std::string FormatMassTitle(int n_side, int n_mass, const std::string& str_gap)
{
    // Every side other than 1 is titled as right. The key is a local string because data() then
    // gives a writable buffer.
    std::string str_key = n_side == 1 ? "Left Mass" : "Right Mass";
    const char* sz_title = NLSTranslate(str_key.data());
    // The position is read from the store on each call. Side 1, mass 2 and position 10 give "Left
    // Mass2", the gap and "10:00" if the translation equals the key; without a stored position the
    // end is "0:00".
    return std::string(sz_title != nullptr ? sz_title : "") + std::to_string(n_mass) + str_gap +
           std::to_string(ReadMassPosition(n_side, n_mass)) + ":00";
}

std::string FormatTouchMassSize(const std::vector<float>& vec_size_mm)
{
    const auto at = [&vec_size_mm](size_t i) { return i < vec_size_mm.size() ? vec_size_mm[i] : 0.0F; };
    char sz_text[128];
    // The order is that of FormatMassSize, but the separators bring their own blanks, so two
    // blanks stand on each side of the "x".
    std::snprintf(sz_text, sizeof(sz_text), "%.2f %s %.2f %s %.2f %s", ShownCentimetres(at(0)), " x ",
                  ShownCentimetres(at(2)), " x ", ShownCentimetres(at(1)), "(cm)");
    return sz_text;
}

void FormatMassTitleAndSize(int n_side, int n_mass, std::string& str_title, std::string& str_size)
{
    // Both outputs are overwritten, and both are read from the current store for the same side and
    // mass.
    str_title = FormatMassTitle(n_side, n_mass, "     ");
    str_size = FormatTouchMassSize(ReadMassSize(n_side, n_mass));
}
