/*
 * Converts breast findings between their stored text, integer codes and translated captions. Reads
 * fetch the text by side and mass, parse it into numbers and then, depending on the overload,
 * decode them; saves encode where needed and all end in SaveValues. Some items are stored packed
 * as value x 65536 + edited mark, others plain, so a value must be read with the overload that
 * matches how it was saved. The report methods work on negative row ids that hold item, side and
 * mass in one number.
 */
#include "UBreastAnalysisItemV2.h"

#include "UAnalysisItemText.h"

#include "UDBInterface.h"
#include "UDataBase.h"
#include "UException.h"
#include "UMeasQualifier.h"

#include <array>
#include <map>

namespace
{
using analysis_item_text::kPackedAbove;
using analysis_item_text::Translated;
constexpr const char* kSourceFile = "series/src/include/export/report/UBreastAnalysisItemV2";

// Holds translation keys, not display texts: a suffix such as "#1" is part of the key and must
// stay, or another key would be looked up. Captions repeat ("Shape" stands for 9037 and 9044), so
// a name cannot be turned back into an item.
const std::map<int, const char*>& ItemKeys()
{
    static const std::map<int, const char*> s_map = {
        {9030, "Tissue composition"},
        {9031, "Simple cyst"},
        {9032, "Clustered microcysts"},
        {9033, "Complicated cyst"},
        {9034, "Mass in or on skin"},
        {9035, "Foreign body including implants"},
        {9036, "Lymph nodes - intramammary"},
        {9037, "Shape"},
        {9038, "Cortical thickening"},
        {9039, "Margin"},
        {9040, "Hilar compression or displacement"},
        {9041, "Vascular abnormalities"},
        {9042, "Postsurgical fluid collection"},
        {9043, "Fat necrosis"},
        {9044, "Shape"},
        {9045, "Orientation"},
        {9046, "Margin"},
        {9047, "Echo pattern"},
        {9048, "Posterior features"},
        {9049, "Calcifications"},
        {9050, "Calcifications Location"},
        {9051, "Calcifications Morphology"},
        {9052, "Architectural distortion"},
        {9053, "Duct changes"},
        {9054, "Skin changes"},
        {9055, "Edema"},
        {9056, "Vascularity#1"},
        {9057, "Flow abundance"},
        {9058, "Distribution"},
        {9059, "Elasticity assessment"},
        {9060, "ASSESSMENT CATEGORIES"},
        {9061, "Calcifications"},
        {9062, "Vascularity#1"},
    };
    return s_map;
}

// Sub-items shown indented under their item.
bool IsIndented(int n_item) { return n_item == 9050 || n_item == 9051 || n_item == 9057 || n_item == 9058; }

// The mass rows run in step with their numbers: 9102 is "Mass1" and 9111 is "Mass10".
const std::map<int, const char*>& ReportItemKeys()
{
    static const std::map<int, const char*> s_map = {
        {9100, "Right Breast#01"}, {9101, "Left Breast#01"},        {9102, "Mass1"},
        {9103, "Mass2"},           {9104, "Mass3"},                 {9105, "Mass4"},
        {9106, "Mass5"},           {9107, "Mass6"},                 {9108, "Mass7"},
        {9109, "Mass8"},           {9110, "Mass9"},                 {9111, "Mass10"},
        {9112, "Analysis of Mass(es):"},
        {9113, "Associated features"},
        {9114, "Special Cases"},
        {9115, "Lymph nodes - axillary"},
        {9116, "Assessment Category"},
        {9117, "Findings"},
        {9118, "Mass"},
    };
    return s_map;
}

// The position in this array is the value code that gets stored, so entries must not be inserted,
// removed or reordered: existing data would change meaning. Equal captions are separate codes, for
// example "Oval" at 9 for the first shape item and at 21 for the second.
constexpr std::array<const char*, 73> kValueKeys = {
    "Homogeneous background echotexture - fat",
    "Homogeneous background echotexture - fibroglandular",
    "Heterogeneous background echotexture",
    "Simple cyst",
    "Clustered microcysts",
    "Complicated cyst",
    "Mass in or on skin",
    "Foreign body including implants",
    "Lymph nodes - intramammary",
    "Oval",
    "Round",
    "Irregular#2",
    "Uniform, concentric",
    "Focal#1",
    "Circumscribed",
    "Not circumscribed",
    "Hilar compression or displacement",
    "AVMs(arteriovenous malformations/pseudoaneurysms)",
    "Mondor disease",
    "Postsurgical fluid collection",
    "Fat necrosis",
    "Oval",
    "Round",
    "Irregular#2",
    "Parallel#1",
    "Not parallel",
    "Circumscribed",
    "Indistinct",
    "Angular",
    "Microlobulated",
    "Spiculated",
    "Anechoic",
    "Hyperechoic",
    "Complex cystic and solid",
    "Hypoechoic",
    "Isoechoic",
    "Heterogeneous",
    "No posterior features",
    "Enhancement",
    "Shadowing#1",
    "Combined pattern",
    "Absent#1",
    "Present#1",
    "Calcifications in a mass",
    "Calcifications outside of a mass",
    "Intraductal calcifications",
    "Macrocalcifications",
    "Microcalcifications",
    "Architectural distortion",
    "Duct changes",
    "Skin thickening",
    "Skin retraction",
    "Edema",
    "Absent#2",
    "Present#2",
    "Little#1",
    "Moderate#1",
    "Abundant#1",
    "Internal vascularity",
    "Vessels in rim",
    "Soft#1",
    "Intermediate",
    "Hard#1",
    "Category 0: Incomplete - Need Additional Imaging Evaluation",
    "Category 1: Negative",
    "Category 2: Benign",
    "Category 3: Probably Benign",
    "Category 4: Suspicious",
    "Category 4A: Low suspicion for malignancy",
    "Category 4B: Moderate suspicion for malignancy",
    "Category 4C: High suspicion for malignancy",
    "Category 5: Highly Suggestive of Malignancy",
    "Category 6: Known Biopsy-Proven Malignancy",
};
// Captions for the codes from 100 up, again by position: 103 is index 3, "Absent#2". They repeat
// texts of the main table under codes of their own, used by items 9061 and 9062.
constexpr std::array<const char*, 6> kHighValueKeys = {
    "Calcifications in a mass", "Calcifications outside of a mass", "Intraductal calcifications",
    "Absent#2",                 "Internal vascularity",             "Vessels in rim",
};
constexpr int kHighValueFirst = 100;

// Accepts plain and packed codes alike. Plain codes end at 105 and the smallest packed code of a
// value from 1 up is 65536, so the limit separates them: 4456449 (68 x 65536 + 1) gives 68. A
// packed -1 is negative, stays as it is and ends up without a caption.
int Unpacked(int n_code) { return n_code > kPackedAbove ? analysis_item_text::UpperHalf(n_code) : n_code; }

// The key of a stored finding: the side, then the mass number.
UMeasQualifier KeyQualifier(int n_side, int n_mass)
{
    // Reads, saves and clearing all build their key here; a change in one place only would make
    // stored findings unreachable.
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_LOC, n_side);
    qualifier.SetValueByCategory(QUAL_MASS_NO, n_mass);
    return qualifier;
}

// Lists of these two items carry the mark in each element; kPlainListItem below is a list too, but
// is stored without packing.
bool IsPackedList(int n_item) { return n_item == BREAST_ANAYLSIS_MARGIN || n_item == BREAST_ANAYLSIS_CALCIFICATIONS; }
constexpr int kPlainListItem = 9054;
// The packed list of "none" chosen by the user.
const std::vector<int> kNoneList = {1};

// The assessment's subcategories 4A to 4C are shown under their category 4.
std::string WithAssessmentCategory(int n_item, const std::vector<int>& vec_values, const std::string& str_value)
{
    if (n_item != BREAST_ANAYLSIS_ASSESSMENT)
        return str_value;
    // Codes are unpacked first because the assessment is stored packed. For 69 the result is the
    // caption of category 4, two spaces, then the caption of 4B. The category is put in front
    // once, at the first match.
    for (int n_code : vec_values)
    {
        const int n_value = Unpacked(n_code);
        if (n_value == 68 || n_value == 69 || n_value == 70)
            return GetAnalysisItemValueName(BREAST_CATEGORY_4) + "  " + str_value;
    }
    return str_value;
}

// The mass caption: the one "%d" of the translated "Mass%d" replaced by
// the number. The translation is data, never a format.
std::string MassCaption(int n_mass)
{
    std::string str_caption = Translated("Mass%d");
    const size_t n_mark = str_caption.find("%d");
    // A translation without the placeholder is shown as it is, without a number.
    if (n_mark != std::string::npos)
        str_caption.replace(n_mark, 2, std::to_string(n_mass));
    return str_caption;
}

// Row names of 9060 (the mass), the report items 9100 to 9116 and the
// finding items.
std::string RowName(int n_item, int n_mass)
{
    // Has to come before the general lookup: assessment rows are listed per mass, so they are
    // named after the mass and not "ASSESSMENT CATEGORIES".
    if (n_item == BREAST_ANAYLSIS_ASSESSMENT)
        return MassCaption(n_mass);
    if (n_item >= 9100 && n_item <= 9116)
        return GetAnalysisRptItemName(static_cast<BREAST_ANALYSIS_RPTITEM>(n_item));
    return GetAnalysisItemName(static_cast<BREAST_ANAYLSIS_ITEM>(n_item));
}
} // namespace

std::string GetAnalysisItemValueName(BREAST_ANAYLSIS_VALUE e_value)
{
    // Takes codes as stored, so callers need not unpack. Codes outside both tables, such as -1, 73
    // to 99 or 106, give an empty text.
    const int n_code = Unpacked(static_cast<int>(e_value));
    if (n_code >= 0 && n_code < static_cast<int>(kValueKeys.size()))
        return Translated(kValueKeys[static_cast<size_t>(n_code)]);
    if (n_code >= kHighValueFirst && n_code < kHighValueFirst + static_cast<int>(kHighValueKeys.size()))
        return Translated(kHighValueKeys[static_cast<size_t>(n_code - kHighValueFirst)]);
    return std::string();
}

std::string GetAnalysisItemName(BREAST_ANAYLSIS_ITEM e_item)
{
    // An unknown item gives an empty text without the indent, so callers can test the result for
    // emptiness.
    const auto it = ItemKeys().find(static_cast<int>(e_item));
    if (it == ItemKeys().end())
        return std::string();
    // The indent is layout, not text: it is not translated.
    return (IsIndented(it->first) ? std::string("  ") : std::string()) + Translated(it->second);
}

std::string GetAnalysisRptItemName(BREAST_ANALYSIS_RPTITEM e_item)
{
    return analysis_item_text::CaptionIn(ReportItemKeys(), static_cast<int>(e_item));
}

// The choices for an item, in the order listed; an item that is not in the table has none. Each
// list starts with -1, which has no caption. The codes are plain, so packing is left to the save
// methods.
std::vector<BREAST_ANAYLSIS_VALUE> GetBreastAnaylsisItemAvaiableValues(BREAST_ANAYLSIS_ITEM e_item)
{
    // Items 9056 and 9062 offer the same three captions under different codes, 53, 58, 59 and 103,
    // 104, 105, so a code of one is not a valid choice of the other.
    static const std::map<int, std::vector<int>> s_values = {
        {9044, {-1, 21, 22, 23}},
        {9045, {-1, 24, 25}},
        {9046, {-1, 26, 27, 28, 29, 30}},
        {9047, {-1, 31, 32, 33, 34, 35, 36}},
        {9048, {-1, 37, 38, 39, 40}},
        {9054, {-1, 50, 51}},
        {9056, {-1, 53, 58, 59}},
        {9059, {-1, 60, 61, 62}},
        // Category 4 is offered through its subcategories only.
        {9060, {-1, 63, 64, 65, 66, 68, 69, 70, 71, 72}},
        {9061, {-1, 100, 101, 102}},
        {9062, {-1, 103, 104, 105}},
    };
    std::vector<BREAST_ANAYLSIS_VALUE> vec_values;
    const auto it = s_values.find(static_cast<int>(e_item));
    if (it != s_values.end())
        for (int n_value : it->second)
            vec_values.push_back(static_cast<BREAST_ANAYLSIS_VALUE>(n_value));
    return vec_values;
}

// Single values stored with the edited mark: 24 for item 9045 is kept as 24 x 65536 + 1 = 1572865.
// Reads and saves both ask this method, and UAnalyzeDataHandler uses it to choose the overload.
// Adding or removing an item changes how its already stored numbers are read.
bool UBreastAnalysisItemV2::IsPackedSingleItem(int n_item)
{
    return n_item == 9044 || n_item == 9045 || n_item == 9047 || n_item == 9048 || n_item == 9060 || n_item == 9062;
}

bool UBreastAnalysisItemV2::GetItemFromDB(BREAST_ANAYLSIS_ITEM e_item, UDBInterface* p_db, QUAL_LOC_ENUM e_side,
                                          QUAL_MASSNO_ENUM e_mass, std::string& str_out)
{
    return analysis_item_text::ReadStoredText(p_db, e_item, KeyQualifier(e_side, e_mass).GetQualifier(), kSourceFile,
                                              str_out);
}

bool UBreastAnalysisItemV2::GetItemNameStrFromDB(BREAST_ANAYLSIS_ITEM e_item, UDBInterface* p_db,
                                                 QUAL_LOC_ENUM e_side, QUAL_MASSNO_ENUM e_mass, std::string& str_out)
{
    std::string str_text;
    const bool b_found = GetItemFromDB(e_item, p_db, e_side, e_mass, str_text);
    // The output is always overwritten: where nothing is stored it becomes empty, unlike
    // GetItemFromDB, which leaves it alone.
    str_out = TransValuesToNameStr(ParserItemStrToValues(b_found ? str_text : std::string()));
    return b_found;
}

// The basic read beneath the other overloads: numbers as stored, with no decoding. True guarantees
// at least one value, which is why the callers below may use front() without a test; on false
// vec_out is unchanged.
bool UBreastAnalysisItemV2::GetAnalysisItemFromDB(BREAST_ANAYLSIS_ITEM e_item, UDBInterface* p_db,
                                                  QUAL_LOC_ENUM e_side, QUAL_MASSNO_ENUM e_mass,
                                                  std::vector<int>& vec_out)
{
    std::string str_text;
    if (!GetItemFromDB(e_item, p_db, e_side, e_mass, str_text))
        return false;
    std::vector<int> vec_values = ParserItemStrToValues(str_text);
    // A text without a number, such as ";;", counts as nothing stored.
    if (vec_values.empty())
        return false;
    vec_out = std::move(vec_values);
    return true;
}

// The unnamed tag parameter only selects the overload; the result is the undecoded list.
bool UBreastAnalysisItemV2::GetAnalysisItemFromDB(BREAST_ANAYLSIS_ITEM e_item, UDBInterface* p_db,
                                                  QUAL_LOC_ENUM e_side, QUAL_MASSNO_ENUM e_mass,
                                                  std::vector<int>& vec_out, BreastAnalysisItemList)
{
    return GetAnalysisItemFromDB(e_item, p_db, e_side, e_mass, vec_out);
}

// Decodes the packed lists and reports the mark. Values are appended to vec_out, so it should come
// in empty, and b_mark is set only for packed lists, so the caller must initialise it.
bool UBreastAnalysisItemV2::GetAnalysisItemFromDB(BREAST_ANAYLSIS_ITEM e_item, UDBInterface* p_db,
                                                  QUAL_LOC_ENUM e_side, QUAL_MASSNO_ENUM e_mass,
                                                  std::vector<int>& vec_out, bool& b_mark)
{
    std::vector<int> vec_stored;
    if (!GetAnalysisItemFromDB(e_item, p_db, e_side, e_mass, vec_stored))
        return false;
    if (IsPackedList(e_item))
    {
        // Must be tested before unpacking, which would turn the 1 into a value 0. Since 1 is also
        // what Pack gives for value 0 with the mark, a list holding only code 0 cannot be told
        // from "none".
        if (vec_stored == kNoneList)
        {
            b_mark = true;
            vec_out.clear();
            return true;
        }
        for (int n_packed : vec_stored)
            vec_out.push_back(analysis_item_text::UpperHalf(n_packed));
        // The first element speaks for the whole list, as the save gives every element the same
        // mark. Codes 26 and 27 saved as edited are 1703937 and 1769473, and come back as 26, 27
        // and true.
        b_mark = analysis_item_text::MarkOf(vec_stored.front());
    }
    else if (e_item == kPlainListItem)
        vec_out.insert(vec_out.end(), vec_stored.begin(), vec_stored.end());
    // True says only that something is stored: for an item that is neither a packed list nor the
    // plain list, nothing was added to vec_out.
    return true;
}

// Returns the first stored number undecoded. For packed items it still contains the mark; the
// overload with b_mark removes it.
bool UBreastAnalysisItemV2::GetAnalysisItemFromDB(BREAST_ANAYLSIS_ITEM e_item, UDBInterface* p_db,
                                                  QUAL_LOC_ENUM e_side, QUAL_MASSNO_ENUM e_mass, int& n_out,
                                                  BreastAnalysisItem)
{
    std::vector<int> vec_stored;
    if (!GetAnalysisItemFromDB(e_item, p_db, e_side, e_mass, vec_stored))
        return false;
    n_out = vec_stored.front();
    return true;
}

bool UBreastAnalysisItemV2::GetAnalysisItemFromDB(BREAST_ANAYLSIS_ITEM e_item, UDBInterface* p_db,
                                                  QUAL_LOC_ENUM e_side, QUAL_MASSNO_ENUM e_mass, int& n_out,
                                                  bool& b_mark)
{
    // Reset at once, so the mark is defined on each exit, unlike in the list overload.
    b_mark = false;
    std::vector<int> vec_stored;
    if (!GetAnalysisItemFromDB(e_item, p_db, e_side, e_mass, vec_stored))
        return false;
    // A single value cannot express "none", so this answers false where the list overload answers
    // true with an empty list.
    if (IsPackedList(e_item) && vec_stored == kNoneList)
        return false;
    if (IsPackedSingleItem(e_item))
    {
        // Decoding brings -1 back from the upper half 65535; the plain upper half would return
        // 65535 itself.
        n_out = analysis_item_text::DecodedValue(vec_stored.front());
        b_mark = analysis_item_text::MarkOf(vec_stored.front());
    }
    else
        n_out = vec_stored.front();
    return true;
}

// The common end of the save overloads. Nothing is encoded here, so the values must already have
// their stored form; an empty list takes the item out of the store.
bool UBreastAnalysisItemV2::SaveValues(BREAST_ANAYLSIS_ITEM e_item, UDBInterface* p_db, QUAL_LOC_ENUM e_side,
                                       QUAL_MASSNO_ENUM e_mass, const std::vector<int>& vec_values)
{
    UMeasQualifier qualifier = KeyQualifier(e_side, e_mass);
    return analysis_item_text::SaveValues(p_db, e_item, qualifier, vec_values, kSourceFile);
}

// Takes the list by value because it is packed in place. For items that are not packed lists the
// mark has no effect and the numbers are stored as given.
bool UBreastAnalysisItemV2::SaveAnalysisItemToDB(BREAST_ANAYLSIS_ITEM e_item, UDBInterface* p_db,
                                                 QUAL_LOC_ENUM e_side, QUAL_MASSNO_ENUM e_mass,
                                                 std::vector<int> vec_values, bool b_mark)
{
    if (IsPackedList(e_item))
    {
        for (int& n_value : vec_values)
            n_value = analysis_item_text::Pack(n_value, b_mark);
        // Comes after the packing loop on purpose: packed itself, the 1 would become 65537 and no
        // longer match kNoneList on reading. An empty list without the mark stays empty and
        // removes the item.
        if (vec_values.empty() && b_mark)
            vec_values = kNoneList;
    }
    return SaveValues(e_item, p_db, e_side, e_mass, vec_values);
}

// Stores the numbers untouched, even for packed lists, so a caller using this for such an item
// must pass packed codes.
bool UBreastAnalysisItemV2::SaveAnalysisItemToDB(BREAST_ANAYLSIS_ITEM e_item, UDBInterface* p_db,
                                                 QUAL_LOC_ENUM e_side, QUAL_MASSNO_ENUM e_mass,
                                                 std::vector<int> vec_values)
{
    return SaveValues(e_item, p_db, e_side, e_mass, vec_values);
}

bool UBreastAnalysisItemV2::SaveAnalysisItemToDB(BREAST_ANAYLSIS_ITEM e_item, UDBInterface* p_db,
                                                 QUAL_LOC_ENUM e_side, QUAL_MASSNO_ENUM e_mass,
                                                 std::vector<int> vec_values, BreastAnalysisItemList)
{
    return SaveValues(e_item, p_db, e_side, e_mass, vec_values);
}

bool UBreastAnalysisItemV2::SaveAnalysisItemToDB(BREAST_ANAYLSIS_ITEM e_item, UDBInterface* p_db,
                                                 QUAL_LOC_ENUM e_side, QUAL_MASSNO_ENUM e_mass, int n_value,
                                                 bool b_mark)
{
    // The mark is kept for packed single items only. A marked -1 becomes -65535 in the store, and
    // the decoding read returns it as -1 with the mark set.
    const int n_stored = IsPackedSingleItem(e_item) ? analysis_item_text::Pack(n_value, b_mark) : n_value;
    return SaveValues(e_item, p_db, e_side, e_mass, {n_stored});
}

bool UBreastAnalysisItemV2::SaveAnalysisItemToDB(BREAST_ANAYLSIS_ITEM e_item, UDBInterface* p_db,
                                                 QUAL_LOC_ENUM e_side, QUAL_MASSNO_ENUM e_mass, int n_value)
{
    // The braces make a list of one element holding n_value; parentheses around it would ask for a
    // vector of n_value zeros.
    return SaveValues(e_item, p_db, e_side, e_mass, {n_value});
}

bool UBreastAnalysisItemV2::SaveAnalysisItemToDB(BREAST_ANAYLSIS_ITEM e_item, UDBInterface* p_db,
                                                 QUAL_LOC_ENUM e_side, QUAL_MASSNO_ENUM e_mass, int n_value,
                                                 BreastAnalysisItem)
{
    return SaveValues(e_item, p_db, e_side, e_mass, {n_value});
}

// Clears the mass items 9044 to 9062 of one side and mass; 9030 to 9043 stay. It works on the open
// exam's store, not on a query interface passed in, and answers true even when no exam is open.
bool UBreastAnalysisItemV2::ClearAllAnalysisItemFromDB(QUAL_LOC_ENUM e_side, QUAL_MASSNO_ENUM e_mass)
{
    return analysis_item_text::ClearItems(9044, 9062, KeyQualifier(e_side, e_mass).GetQualifier());
}

std::string UBreastAnalysisItemV2::GetRptItemName(int n_id)
{
    // Positive ids are fixed report captions; negative ones pack a finding and must be split
    // first. An id of 0 splits into item 0, which has no name.
    if (n_id > 0)
        return GetAnalysisRptItemName(static_cast<BREAST_ANALYSIS_RPTITEM>(n_id));
    int n_item = 0;
    int n_side = 0;
    int n_mass = 0;
    ResloveTempBreastItemId(n_id, n_item, n_side, n_mass);
    return RowName(n_item, n_mass);
}

// For callers that already hold item and mass separately; gives the same name as the packed row id
// would.
std::string UBreastAnalysisItemV2::GetRptItemNameFromDBItem(int n_item, int n_mass)
{
    return RowName(n_item, n_mass);
}

// True for findings whose item caption is also the caption of a value: 9031 and value 3 both read
// "Simple cyst". Positive ids are fixed captions and never count.
bool UBreastAnalysisItemV2::IsCheckRptItem(int n_id)
{
    if (n_id > 0)
        return false;
    int n_item = 0;
    int n_side = 0;
    int n_mass = 0;
    ResloveTempBreastItemId(n_id, n_item, n_side, n_mass);
    switch (n_item)
    {
    case 9031:
    case 9032:
    case 9033:
    case 9034:
    case 9035:
    case 9036:
    case 9040:
    case 9042:
    case 9043:
    case 9052:
    case 9053:
    case 9055:
        return true;
    default:
        return false;
    }
}

std::string UBreastAnalysisItemV2::GetRptItemValue(int n_id, UDBInterface* p_db)
{
    // A fixed report row has no stored value, so its caption is returned in place of one.
    if (n_id >= 1)
        return GetAnalysisRptItemName(static_cast<BREAST_ANALYSIS_RPTITEM>(n_id));
    int n_item = 0;
    int n_side = 0;
    int n_mass = 0;
    ResloveTempBreastItemId(n_id, n_item, n_side, n_mass);
    std::string str_text;
    // A row id with number 00 belongs to no mass and is looked up with mass number -1. Row
    // -9036100 thus reads item 9036 on side 1 with mass -1.
    if (!analysis_item_text::FetchRowText(p_db, n_item, KeyQualifier(n_side, n_mass > 0 ? n_mass : -1).GetQualifier(),
                                          str_text))
        return std::string();
    const std::vector<int> vec_values = ParserItemStrToValues(str_text);
    return WithAssessmentCategory(n_item, vec_values, TransValuesToNameStr(vec_values));
}

// Like GetRptItemValue, but with the item and a ready qualifier from the caller, so no row id is
// split and no mass number is replaced. The text is empty when nothing is stored.
std::string UBreastAnalysisItemV2::GetRptItemValueFromDBItem(int n_item, UDBInterface* p_db,
                                                             UMeasQualifier* p_qualifier)
{
    std::vector<int> vec_values;
    if (!analysis_item_text::StoredFindValues(p_db, n_item, p_qualifier, vec_values))
        return std::string();
    return WithAssessmentCategory(n_item, vec_values, TransValuesToNameStr(vec_values));
}

std::string UBreastAnalysisItemV2::TransValuesToNameStr(const std::vector<int>& vec_values)
{
    // Each code may be packed or plain, as the caption lookup unpacks it. Codes 21 and 22 give the
    // two captions "Oval" and "Round" joined by a comma, each translated on its own.
    return analysis_item_text::JoinCaptions(
        vec_values, [](int n_code) { return GetAnalysisItemValueName(static_cast<BREAST_ANAYLSIS_VALUE>(n_code)); });
}

std::vector<int> UBreastAnalysisItemV2::ParserItemStrToValues(const std::string& str_text)
{
    return analysis_item_text::ParseValues(str_text);
}

// Row -9044203 gives item 9044, side 2 and mass 3. The side has one decimal digit and the mass
// two, so a mass number above 99 would spill into the side.
void UBreastAnalysisItemV2::ResloveTempBreastItemId(int n_id, int& n_item, int& n_side, int& n_mass)
{
    analysis_item_text::SplitTempItemId(n_id, n_item, n_side, n_mass);
}
