#include "UBreastAnalysisItemV2.h"

#include "UAnalysisItemText.h"

#include "NLSTranslate.h"
#include "UDBInterface.h"
#include "UDataBase.h"
#include "UException.h"
#include "UMeasQualifier.h"

#include <array>
#include <cstdio>
#include <map>

namespace
{
constexpr const char* kSourceFile = "series/src/include/export/report/UBreastAnalysisItemV2";
constexpr int kPackedAbove = 10000;

std::string Translate(const std::string& str_key)
{
    std::string str_copy = str_key;
    const char* sz_text = NLSTranslate(str_copy.data());
    return sz_text != nullptr ? std::string(sz_text) : str_key;
}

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
constexpr std::array<const char*, 6> kHighValueKeys = {
    "Calcifications in a mass", "Calcifications outside of a mass", "Intraductal calcifications",
    "Absent#2",                 "Internal vascularity",             "Vessels in rim",
};
constexpr int kHighValueFirst = 100;

int Unpacked(int n_code) { return n_code > kPackedAbove ? analysis_item_text::UpperHalf(n_code) : n_code; }

// The key of a stored finding: the side, then the mass number.
std::string KeyQualifier(int n_side, int n_mass)
{
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_LOC, n_side);
    qualifier.SetValueByCategory(QUAL_MASS_NO, n_mass);
    return qualifier.GetQualifier();
}
} // namespace

std::string GetAnalysisItemValueName(BREAST_ANAYLSIS_VALUE e_value)
{
    const int n_code = Unpacked(static_cast<int>(e_value));
    if (n_code >= 0 && n_code < static_cast<int>(kValueKeys.size()))
        return Translate(kValueKeys[static_cast<size_t>(n_code)]);
    if (n_code >= kHighValueFirst && n_code < kHighValueFirst + static_cast<int>(kHighValueKeys.size()))
        return Translate(kHighValueKeys[static_cast<size_t>(n_code - kHighValueFirst)]);
    return std::string();
}

std::string GetAnalysisItemName(BREAST_ANAYLSIS_ITEM e_item)
{
    const auto it = ItemKeys().find(static_cast<int>(e_item));
    if (it == ItemKeys().end())
        return std::string();
    // The indent is layout, not text: it is not translated.
    return (IsIndented(it->first) ? std::string("  ") : std::string()) + Translate(it->second);
}

std::string GetAnalysisRptItemName(BREAST_ANALYSIS_RPTITEM e_item)
{
    const auto it = ReportItemKeys().find(static_cast<int>(e_item));
    return it == ReportItemKeys().end() ? std::string() : Translate(it->second);
}

bool UBreastAnalysisItemV2::GetAnalysisItemFromDB(BREAST_ANAYLSIS_ITEM e_item, UDBInterface* p_db,
                                                  QUAL_LOC_ENUM e_side, QUAL_MASSNO_ENUM e_mass,
                                                  std::vector<int>& vec_out)
{
    std::string str_text;
    if (!GetItemFromDB(e_item, p_db, e_side, e_mass, str_text))
        return false;
    std::vector<int> vec_values = ParserItemStrToValues(str_text);
    if (vec_values.empty())
        return false;
    vec_out = std::move(vec_values);
    return true;
}

std::string UBreastAnalysisItemV2::GetRptItemName(int n_id)
{
    if (n_id > 0)
        return GetAnalysisRptItemName(static_cast<BREAST_ANALYSIS_RPTITEM>(n_id));
    int n_item = 0;
    int n_side = 0;
    int n_mass = 0;
    ResloveTempBreastItemId(n_id, n_item, n_side, n_mass);
    if (n_item == BREAST_ANAYLSIS_ASSESSMENT)
    {
        const std::string str_format = Translate("Mass%d");
        char sz_name[256] = {};
        // The translated key is a format with one number; a translation
        // that is not is shown as it stands.
        if (str_format.find('%') == std::string::npos || str_format.find('%') != str_format.rfind('%') ||
            str_format.find("%d") == std::string::npos)
            return str_format;
        std::snprintf(sz_name, sizeof(sz_name), str_format.c_str(), n_mass);
        return sz_name;
    }
    if (n_item >= 9100 && n_item <= 9116)
        return GetAnalysisRptItemName(static_cast<BREAST_ANALYSIS_RPTITEM>(n_item));
    return GetAnalysisItemName(static_cast<BREAST_ANAYLSIS_ITEM>(n_item));
}

std::string UBreastAnalysisItemV2::GetRptItemValue(int n_id, UDBInterface* p_db)
{
    if (n_id >= 1)
        return GetAnalysisRptItemName(static_cast<BREAST_ANALYSIS_RPTITEM>(n_id));
    int n_item = 0;
    int n_side = 0;
    int n_mass = 0;
    ResloveTempBreastItemId(n_id, n_item, n_side, n_mass);
    std::string str_text;
    if (!analysis_item_text::FetchRowText(p_db, n_item, KeyQualifier(n_side, n_mass > 0 ? n_mass : -1), str_text))
        return std::string();
    const std::vector<int> vec_values = ParserItemStrToValues(str_text);
    std::string str_value = TransValuesToNameStr(vec_values);
    if (n_item == BREAST_ANAYLSIS_ASSESSMENT)
    {
        for (int n_code : vec_values)
        {
            const int n_value = Unpacked(n_code);
            // The subcategories 4A to 4C are shown under their category 4.
            if (n_value == 68 || n_value == 69 || n_value == 70)
            {
                str_value = GetAnalysisItemValueName(BREAST_CATEGORY_4) + "  " + str_value;
                break;
            }
        }
    }
    return str_value;
}

std::string UBreastAnalysisItemV2::TransValuesToNameStr(const std::vector<int>& vec_values)
{
    return analysis_item_text::JoinCaptions(
        vec_values, [](int n_code) { return GetAnalysisItemValueName(static_cast<BREAST_ANAYLSIS_VALUE>(n_code)); });
}

bool UBreastAnalysisItemV2::GetItemFromDB(BREAST_ANAYLSIS_ITEM e_item, UDBInterface* p_db, QUAL_LOC_ENUM e_side,
                                          QUAL_MASSNO_ENUM e_mass, std::string& str_out)
{
    return analysis_item_text::ReadStoredText(p_db, e_item, KeyQualifier(e_side, e_mass), kSourceFile, str_out);
}

std::vector<int> UBreastAnalysisItemV2::ParserItemStrToValues(const std::string& str_text)
{
    return analysis_item_text::ParseValues(str_text);
}

void UBreastAnalysisItemV2::ResloveTempBreastItemId(int n_id, int& n_item, int& n_side, int& n_mass)
{
    analysis_item_text::SplitTempItemId(n_id, n_item, n_side, n_mass);
}
