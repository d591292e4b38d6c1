/*
 * Builds lookup tables for the breast report once and turns stored index texts into readable
 * captions. The constructor fills three maps keyed by id: items with their value captions,
 * translated titles and untranslated names. GetItemValueText finds the item and, depending on its
 * id, reads the stored text as one index, a separated list, an index with further indexes in
 * parentheses, or free text. The small helpers above the constructor do the splitting and the
 * bounds checks. Since stored texts hold positions, the order of the value captions in the tables
 * is part of the data format.
 */
#include "UBreastAnalysisItemTool.h"

#include "NLSTranslate.h"
#include "UException.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace
{
// These ids get their own treatment in GetItemValueText because their stored text can be more than
// a single index.
constexpr int32_t kContourMargin = 9001;
constexpr int32_t kEchoInside = 9004;
constexpr int32_t kPosteriorEcho = 9005;
constexpr int32_t kVascularity = 9006;
constexpr int32_t kCalcifications = 9010;
constexpr int32_t kAssessmentText = 9013;
// A free text longer than this is shown as stored.
constexpr size_t kMaxFreeTextLength = 1023;

std::string Translate(const char* sz_text)
{
    // The copy is made because data() of a non-const string gives the writable buffer passed on
    // here. It also serves as the result when no translation comes back.
    std::string str_copy = sz_text;
    const char* sz_translated = NLSTranslate(str_copy.data());
    return sz_translated != nullptr ? std::string(sz_translated) : str_copy;
}

// The caption of a value index; the empty caption for an index the entry
// does not have.
std::string Caption(const UAnalysisItemDesc& item, int n_index)
{
    // The negative test comes first, as a negative index cast to size_t would become a huge
    // number.
    if (n_index < 0 || static_cast<size_t>(n_index) >= item.vecValues.size())
        return std::string();
    return item.vecValues[static_cast<size_t>(n_index)];
}

// The index is read from the leading decimal digits (0 for none); an
// out-of-range number stays out of range.
std::string CaptionOf(const UAnalysisItemDesc& item, const std::string& str_index)
{
    const long n_index = std::strtol(str_index.c_str(), nullptr, 10);
    // Clamping before the narrowing cast matters where long has 64 bits: 4294967296 cast directly
    // would usually become 0 and show the first caption. Clamped, it becomes INT32_MAX, which no
    // entry has, and shows as empty. Negative numbers all become -1.
    return Caption(item, static_cast<int>(std::clamp<long>(n_index, -1, INT32_MAX)));
}

// The pieces of the text between the separators, empty ones kept.
std::vector<std::string> Split(const std::string& str_text, char c_separator)
{
    std::vector<std::string> vec_pieces;
    size_t n_start = 0;
    for (;;)
    {
        const size_t n_end = str_text.find(c_separator, n_start);
        // At the last piece n_end is npos, and the huge count makes substr take the rest of the
        // text. "1;;2" gives "1", "" and "2"; an empty text gives one empty piece, so the result
        // has at least one element.
        vec_pieces.push_back(str_text.substr(n_start, n_end - n_start));
        if (n_end == std::string::npos)
            return vec_pieces;
        n_start = n_end + 1;
    }
}

// Each index replaced by its caption, the separators kept.
std::string CaptionList(const UAnalysisItemDesc& item, const std::string& str_text, char c_separator)
{
    std::string str_out;
    bool b_first = true;
    for (const std::string& str_piece : Split(str_text, c_separator))
    {
        // A flag is used rather than a test for an empty str_out, because the first caption can
        // itself be empty. For item 9001 the text "9;0" gives ";Sharp"; testing str_out would lose
        // the separator.
        if (!b_first)
            str_out += c_separator;
        b_first = false;
        str_out += CaptionOf(item, str_piece);
    }
    return str_out;
}

// A row only lives inside the constructor: an initializer_list refers to its array without owning
// it, so the texts are copied into strings before the table goes out of scope.
struct BiradsRow
{
    int32_t nId;
    const char* szCaption;
    const char* szName; // null: the caption
    std::initializer_list<const char*> values;
};

struct SecondGroupRow
{
    int32_t nId;
    const char* szCaption;
    std::initializer_list<const char*> values;
};
} // namespace

UBreastAnalysisItemTool* UBreastAnalysisItemTool::GetInstance()
{
    // The instance is created on the first call and lives until the program ends, so pointers
    // returned by GetTitle stay usable meanwhile.
    static UBreastAnalysisItemTool s_instance;
    return &s_instance;
}

UBreastAnalysisItemTool::~UBreastAnalysisItemTool() = default;

UBreastAnalysisItemTool::UBreastAnalysisItemTool()
{
    // The position of a value is what gets stored, so values may be appended but not reordered:
    // index 2 of item 9044 means "Irregular". The captions of this group are kept as written here,
    // without a call to Translate.
    const BiradsRow birads[] = {
        {9030, "Tissue composition", nullptr,
         {"Homogeneous background echotexture fat", "Homogeneous background echotexture fibroglandular",
          "Heterogeneous background echotexture"}},
        {9031, "Simple cyst", nullptr, {}},
        {9032, "Clustered", nullptr, {}},
        {9034, "Mass in || on skin", "Mass", {}},
        {9035, "Foreign body", nullptr, {}},
        {9036, "Lymphnodes intramammary", "Lymphnodes", {}},
        {9038, "Lymphnodes thickening", nullptr, {"Uniform, concentric", "Focal"}},
        {9040, "Lymphnodes hilar", nullptr, {}},
        {9041, "Specialcaese Vascular", nullptr,
         {"AVMs (arteriovenous malformations/pseudoaneurysms)", "Mondor disease"}},
        {9042, "Postsurgical Fluid", nullptr, {}},
        {9043, "Fat necrosis", nullptr, {}},
        {9044, "Shape", nullptr, {"Oval", "Round", "Irregular"}},
        {9045, "Orientation", nullptr, {"Parallel", "Not parallel"}},
        {9046, "Margin", nullptr, {"Circumscribed", "Indistinct", "Angular", "Microlobulated", "Spiculated"}},
        {9047, "Echopattern", nullptr,
         {"Anechoic", "Hyperechoic", "Complex cystic and solid", "Hypoechoic", "Isoechoic", "Heterogeneous"}},
        {9049, "Clacifications", nullptr,
         {"Calcifications in a mass", "Calcifications outside of a mass", "Intraductal calcifications"}},
        {9052, "Arch Distortion", nullptr, {"Architectural distortion"}},
        {9053, "Duct Changes", nullptr, {"Duct Changes"}},
        {9054, "Skin changes", nullptr, {"Skin changes", "Skin thickening", "Skin retraction"}},
        {9055, "Edema", nullptr, {"Edema"}},
        {9056, "Vascularity", nullptr, {"Absent", "Internal Vascularity", "Vessels in rim"}},
        {9059, "Elas", nullptr, {}},
        {9060, "Assessment", nullptr, {"Soft", "Intermediate", "Hard"}},
    };
    for (const BiradsRow& row : birads)
    {
        UAnalysisItemDesc item;
        item.nId = row.nId;
        item.strCaption = row.szCaption;
        // Where caption and name differ the row gives both, as for 9034 with the caption "Mass in
        // || on skin" and the name "Mass".
        item.strName = row.szName != nullptr ? row.szName : row.szCaption;
        item.vecValues.assign(row.values.begin(), row.values.end());
        m_mapItems[row.nId] = item;
    }

    // This group uses ids 9000 to 9013, apart from the 9030 to 9060 of the first, so neither group
    // overwrites entries of the other in m_mapItems.
    const SecondGroupRow second[] = {
        {9000, "Shape", {"Round,oval", "Irregular"}},
        {9001, "Contour & Margin", {"Sharp", "Indistinct", "Smooth", "Spiculated,angulated"}},
        {9002, "Capsule", {"Seen", "Not seen"}},
        {9003, "Height/Width", {"< 1", ">= 1"}},
        {9004, "Echo Inside(to fat)", {"Uniform", "Nonuniform", "Anechoic", "Isoechoic", "Hyperechoic", "Hypoechoic"}},
        {9005, "Posterior Echo", {"No change", "Enhancement", "Shadowing", "Side shadow"}},
        {9006, "Vascularity", {"No#02", "Little", "Abundant", "Regular", "Irregular"}},
        {9007, "RI", {"< 0.70", ">= 0.70"}},
        {9008, "Surrounding Tissue", {"Normal", "Abnormal"}},
        {9009, "Elasticity", {"Soft", "Hard"}},
        {9010, "Calcifications", {"Macrocalcifications", "Microcalcifications"}},
        {9011, "Multiple Homogeneous Masses", {"Yes#03", "No#03"}},
        {9012, "Lymph Nodes", {"Normal", "Suspect"}},
        {9013, "Assessment", {}},
    };
    for (const SecondGroupRow& row : second)
    {
        UAnalysisItemDesc item;
        item.nId = row.nId;
        item.strCaption = Translate(row.szCaption);
        // The name keeps the untranslated text, so it does not depend on the language, unlike the
        // caption.
        item.strName = row.szCaption;
        for (const char* sz_value : row.values)
            item.vecValues.push_back(Translate(sz_value));
        m_mapItems[row.nId] = item;
    }

    const std::pair<int32_t, const char*> titles[] = {
        {9100, "Right Breast#01"},
        {9101, "Left Breast#01"},
        {9112, "Analysis of Mass(es):"},
        {9113, "Associated features"},
        {9114, "Special cases"},
        {9115, "Lymph nodes - axillary"},
        {9116, "BI-RADS ASSESSMENT CATEGORIES"},
        {9117, "Findings"},
        {9118, "Mass"},
        {9030, "Tissue composition"},
        {9061, "Calcifications"},
        {9041, "Vascular abnormalities"},
    };
    for (const auto& [n_id, sz_title] : titles)
        m_mapTitles[n_id] = Translate(sz_title);
    // The ten masses take ids 9102 to 9111, exactly the gap between 9101 and 9112. An eleventh
    // would overwrite the title of 9112, and the same holds for the names below.
    for (int32_t n = 1; n <= 10; ++n)
        m_mapTitles[9101 + n] = Translate(("Mass" + std::to_string(n)).c_str());

    // These names are independent of strName in m_mapItems and can differ from it: 9034 is
    // "Mass_in_or_on_skin" here but "Mass" there. Some ids, such as 9033, have a name but no item
    // entry.
    const std::pair<int32_t, const char*> names[] = {
        {9100, "Right Breast"},
        {9101, "Left Breast"},
        {9112, "Analysis of Mass(es):"},
        {9113, "Associated features"},
        {9114, "Special Cases"},
        {9115, "Speical Case Lymph"},
        {9116, "Assessment Categories"},
        {9117, "Findings"},
        {9118, "Mass"},
        {9030, "Tissue composition"},
        {9061, "Calcifications"},
        {9041, "Vascular abnormalities"},
        {9031, "Simple_Cyst"},
        {9032, "Clustered microcysts"},
        {9034, "Mass_in_or_on_skin"},
        {9035, "Foreign body"},
        {9036, "Lymphnodes intramammary"},
        {9033, "Complicated cyst"},
        {9037, "Lymphnodes Shape"},
        {9038, "Lymphnodes thickening"},
        {9039, "Lymphnodes Margin"},
        {9040, "Lymphnodes hilar"},
        {9042, "Postsurgical Fluid"},
        {9043, "Fat necrosis"},
        {9044, "Shape"},
        {9045, "Orientation"},
        {9046, "Margin"},
        {9047, "Echopattern"},
        {9048, "Posterior Features"},
        {9049, "Clacifications"},
        {9050, ""},
        {9051, ""},
        {9052, "Arch Distortion"},
        {9053, "Duct Changes"},
        {9054, "Skin changes"},
        {9055, "Edema"},
        {9056, "Vascularity"},
        {9057, ""},
        {9058, ""},
        {9059, "Elas"},
        {9060, "Assessment"},
        {9062, "ASSOCIATED VASCULARITY"},
        {9063, "MALIGNANT POSSIBLY"},
    };
    for (const auto& [n_id, sz_name] : names)
        m_mapNames[n_id] = sz_name;
    for (int32_t n = 1; n <= 10; ++n)
        m_mapNames[9101 + n] = "Mass" + std::to_string(n);
}

const char* UBreastAnalysisItemTool::GetTitle(int32_t n_id) const
{
    const auto it = m_mapTitles.find(n_id);
    // The pointer refers to the string inside the map, which needs no copy because the map does
    // not change after construction.
    return it != m_mapTitles.end() ? it->second.c_str() : nullptr;
}

void UBreastAnalysisItemTool::GetItemValueText(int32_t n_item_id, std::string& str_text) const
{
    const auto it = m_mapItems.find(n_item_id);
    const UAnalysisItemDesc* pItem = it != m_mapItems.end() ? &it->second : nullptr;
    ZUF_ASSERT(pItem);
    if (pItem == nullptr)
        return;
    const UAnalysisItemDesc& item = *pItem;
    switch (n_item_id)
    {
    case kContourMargin:
    case kPosteriorEcho:
        // For 9001 the text "0;2" becomes "Sharp;Smooth". Without a ";" the text is a single index
        // and is handled after the switch.
        if (str_text.find(';') != std::string::npos)
        {
            str_text = CaptionList(item, str_text, ';');
            return;
        }
        break;
    case kEchoInside:
    case kVascularity:
    {
        // N(a,b,...) and N(M): the index, then indexes in parentheses.
        const size_t n_open = str_text.find('(');
        // A text without parentheses is a plain index and takes the common path at the end.
        if (n_open == std::string::npos)
            break;
        std::string str_inner = str_text.substr(n_open + 1);
        const size_t n_close = str_inner.find(')');
        if (n_close != std::string::npos)
            str_inner.erase(n_close);
        // For 9004 the text "1(2,5)" becomes "Nonuniform(Anechoic,Hypoechoic)", and for 9006
        // "2(3)" becomes "Abundant(Regular)". Both parts use the same caption list. Text after the
        // closing parenthesis is dropped; if that parenthesis is missing, everything after the
        // opening one counts as the list.
        str_text = CaptionOf(item, str_text.substr(0, n_open)) + "(" + CaptionList(item, str_inner, ',') + ")";
        return;
    }
    case kCalcifications:
        // The item has just two values, so a comma is taken to mean both. They are shown in table
        // order without reading the numbers: "1,0" gives the same text as "0,1".
        if (str_text.find(',') != std::string::npos)
        {
            str_text = Caption(item, 0) + "," + Caption(item, 1);
            return;
        }
        break;
    case kAssessmentText:
        if (str_text.size() <= kMaxFreeTextLength)
        {
            for (char& c : str_text)
            {
                if (c == '\n')
                    c = ' ';
            }
        }
        // This item has no value captions, so falling through to CaptionOf would replace the
        // user's text with an empty caption.
        return;
    default:
        break;
    }
    str_text = CaptionOf(item, str_text);
}
