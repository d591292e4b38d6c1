/*
 * Stores the thyroid nodule findings as text under an item code and a qualifier of position and
 * nodule, and turns stored codes into captions for report rows. The reading overloads build on one
 * another: GetItemFromDB fetches the text, the plain list overload maps the position, parses the
 * text and fails on an empty result, and the other three take their answer from that list. Saving
 * packs value and mark and files them under the same mapped position, so that reading finds them
 * again. Nothing is kept between calls except constant caption tables.
 */
#include "UThyroidAnalysisItemV2.h"

#include "UAnalysisItemText.h"

#include "UDBInterface.h"
#include "UDataBase.h"
#include "UException.h"
#include "UMeasQualifier.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>

namespace
{
using analysis_item_text::kPackedAbove;
using analysis_item_text::Translated;
constexpr const char* kSourceFile = "series/src/include/export/report/UThyroidAnalysisItem";
// Value 0 with the mark also packs to 1, so this list has its meaning only together with the
// echogenic foci item. Packed foci codes cannot collide with it: code 14 is stored as 14 x 65536 =
// 917504, or 917505 with the mark.
constexpr int kNoFociList = 1;

// Left, right and isthmus by their position numbers 0, 1 and 2.
QUAL_POSITION_PROPERTY_ENUM MapPosition(QUAL_POSITION_PROPERTY_ENUM e_position)
{
    // A position that is already mapped falls through to the default and stays as it is, so
    // mapping twice does no harm.
    switch (static_cast<int32_t>(e_position))
    {
    case 0:
        return QUAL_POSITION_PROPERTY_LEFT;
    case 1:
        return QUAL_POSITION_PROPERTY_RIGHT;
    case 2:
        return QUAL_POSITION_PROPERTY_THMUS;
    default:
        return e_position;
    }
}

using analysis_item_text::UpperHalf;

const std::map<int, const char*>& ReportItemKeys()
{
    static const std::map<int, const char*> s_map = {
        {9117, "Findings"}, {9118, "Nodul"},  {9500, "Right Thyroid#02"}, {9501, "Left Thyroid#02"},
        {9502, "Thmus Page"}, {9503, "Nodul1"}, {9504, "Nodul2"}, {9505, "Nodul3"}, {9506, "Nodul4"},
        {9507, "Nodul5"}, {9508, "Nodul6"}, {9509, "Nodul7"}, {9510, "Nodul8"}, {9511, "Nodul9"},
        {9512, "Nodul0"}, {9513, "Analysis of Nodul(es):"},
    };
    return s_map;
}

// One numbering runs through all findings: 0 to 3 composition, 4 to 7 echogenicity, 8 and 9 shape,
// 10 to 13 margin, 14 to 17 echogenic foci. A caption can therefore be found from the code alone,
// without the item.
const std::map<int, const char*>& ValueKeys()
{
    static const std::map<int, const char*> s_map = {
        {0, "Cystic or almost completely cystic"},
        {1, "Spongiform"},
        {2, "Mixed cystic and solid"},
        {3, "Solid or almost completely solid"},
        {4, "Anechoic"},
        {5, "Hyperechoic or isoechoic"},
        {6, "Hypoechoic"},
        {7, "Very hypoechoic"},
        {8, "Wider-than-tall"},
        {9, "Taller-than-wide"},
        {10, "Smooth"},
        {11, "Ill-defined"},
        {12, "Lobulated or irregular"},
        {13, "Extra-thyroidal extension"},
        {14, "None or large comet-tail artifacts"},
        {15, "Macrocalcifications"},
        {16, "Peripheral (rim) calcifications"},
        {17, "Punctate echogenic foci"},
    };
    return s_map;
}

// The key of a stored finding: the thyroid position group, the position
// (taken as given) and the nodule number.
UMeasQualifier KeyQualifier(int n_position, int n_nodule)
{
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_POSITION, QUAL_POSITION_THYROID);
    // No mapping here: an entry saved for position 0 is filed under the left property and is not
    // found under a plain 0. Callers holding a position number must run it through MapPosition
    // first.
    qualifier.SetPositionPropertyQualifier(n_position);
    qualifier.SetValueByCategory(QUAL_MASS_NO, n_nodule);
    return qualifier;
}
using analysis_item_text::MarkOf;

// Row names: the report items 9501 to 9513, else the finding items.
std::string RowName(int n_item)
{
    if (n_item >= 9501 && n_item <= 9513)
        return GetAnalysisRptItemName(static_cast<THYROID_ANALYSIS_RPTITEM>(n_item));
    return GetAnalysisItemName(static_cast<THYROID_ANAYLSIS_ITEM>(n_item));
}
} // namespace

bool UThyroidAnalysisItemV2::GetAnalysisItemFromDB(THYROID_ANAYLSIS_ITEM e_item, UDBInterface* p_db,
                                                   QUAL_POSITION_PROPERTY_ENUM e_position, QUAL_MASSNO_ENUM e_nodule,
                                                   std::vector<int>& vec_out)
{
    std::string str_text;
    if (!GetItemFromDB(e_item, p_db, MapPosition(e_position), e_nodule, str_text))
        return false;
    std::vector<int> vec_values = ParserItemStrToValues(str_text);
    // Stored text can hold no numbers at all, for example a lone ";". Failing here is what lets
    // the other overloads call front() without a check of their own.
    if (vec_values.empty())
        return false;
    vec_out = std::move(vec_values);
    return true;
}

bool UThyroidAnalysisItemV2::GetAnalysisItemFromDB(THYROID_ANAYLSIS_ITEM e_item, UDBInterface* p_db,
                                                   QUAL_POSITION_PROPERTY_ENUM e_position, QUAL_MASSNO_ENUM e_nodule,
                                                   std::vector<int>& vec_out, bool& b_mark)
{
    std::vector<int> vec_packed;
    if (!GetAnalysisItemFromDB(e_item, p_db, e_position, e_nodule, vec_packed))
        return false;
    // Has to come before the decoding: the upper half of 1 is 0, so the list would otherwise come
    // back as value 0 instead of as no foci.
    if (e_item == THYROID_ANAYLSIS_ECHOGENIC_FOCI && vec_packed == std::vector<int>{kNoFociList})
    {
        b_mark = true;
        vec_out.clear();
        return true;
    }
    for (int n_packed : vec_packed)
        vec_out.push_back(UpperHalf(n_packed));
    // One mark stands for the whole list, since saving packs the same mark into each foci value.
    b_mark = MarkOf(vec_packed.front());
    return true;
}

bool UThyroidAnalysisItemV2::GetAnalysisItemFromDB(THYROID_ANAYLSIS_ITEM e_item, UDBInterface* p_db,
                                                   QUAL_POSITION_PROPERTY_ENUM e_position, QUAL_MASSNO_ENUM e_nodule,
                                                   int& n_out)
{
    std::vector<int> vec_packed;
    if (!GetAnalysisItemFromDB(e_item, p_db, e_position, e_nodule, vec_packed))
        return false;
    n_out = vec_packed.front();
    return true;
}

bool UThyroidAnalysisItemV2::GetAnalysisItemFromDB(THYROID_ANAYLSIS_ITEM e_item, UDBInterface* p_db,
                                                   QUAL_POSITION_PROPERTY_ENUM e_position, QUAL_MASSNO_ENUM e_nodule,
                                                   int& n_out, bool& b_mark)
{
    std::vector<int> vec_packed;
    if (!GetAnalysisItemFromDB(e_item, p_db, e_position, e_nodule, vec_packed))
        return false;
    // There is no single value to return here, so false does not prove that nothing is stored. The
    // list overload with the mark tells the two cases apart.
    if (e_item == THYROID_ANAYLSIS_ECHOGENIC_FOCI && vec_packed == std::vector<int>{kNoFociList})
        return false;
    // Not UpperHalf as in the list overload: a stored 65535 has to read -1, while its upper half
    // is 0.
    n_out = analysis_item_text::DecodedValue(vec_packed.front());
    b_mark = MarkOf(vec_packed.front());
    return true;
}

bool UThyroidAnalysisItemV2::GetItemFromDB(THYROID_ANAYLSIS_ITEM e_item, UDBInterface* p_db,
                                           QUAL_POSITION_PROPERTY_ENUM e_position, QUAL_MASSNO_ENUM e_nodule,
                                           std::string& str_out)
{
    return analysis_item_text::ReadStoredText(p_db, e_item, KeyQualifier(e_position, e_nodule).GetQualifier(),
                                              kSourceFile, str_out);
}

bool UThyroidAnalysisItemV2::SaveAnalysisItemToDB(THYROID_ANAYLSIS_ITEM e_item, UDBInterface* p_db,
                                                  QUAL_POSITION_PROPERTY_ENUM e_position, QUAL_MASSNO_ENUM e_nodule,
                                                  std::vector<int> vec_values, bool b_mark)
{
    // Other items are stored as given and b_mark has no effect on them. Their values must arrive
    // packed if the decoding overloads are to read them: the upper half of a plain 5 is 0.
    if (e_item == THYROID_ANAYLSIS_ECHOGENIC_FOCI)
    {
        for (int& n_value : vec_values)
            n_value = analysis_item_text::Pack(n_value, b_mark);
        // Comes after the packing loop, because the 1 must be stored bare; packed with the mark it
        // would become 65537 and no longer be recognised on reading.
        if (vec_values.empty() && b_mark)
            vec_values = {kNoFociList};
    }
    UMeasQualifier qualifier = KeyQualifier(MapPosition(e_position), e_nodule);
    return analysis_item_text::SaveValues(p_db, e_item, qualifier, vec_values, kSourceFile);
}

bool UThyroidAnalysisItemV2::SaveAnalysisItemFromDB(THYROID_ANAYLSIS_ITEM e_item, UDBInterface* p_db,
                                                    QUAL_POSITION_PROPERTY_ENUM e_position, QUAL_MASSNO_ENUM e_nodule,
                                                    int n_value, bool b_mark)
{
    UMeasQualifier qualifier = KeyQualifier(MapPosition(e_position), e_nodule);
    // Value 16 with the mark is stored as 16 x 65536 + 1 = 1048577.
    return analysis_item_text::SaveValues(p_db, e_item, qualifier, {analysis_item_text::Pack(n_value, b_mark)},
                                          kSourceFile);
}

bool UThyroidAnalysisItemV2::ClearAllAnalysisItemFromDB(QUAL_POSITION_PROPERTY_ENUM e_position,
                                                        QUAL_MASSNO_ENUM e_nodule)
{
    // The position is mapped as in the save methods, so the entries they wrote are the ones
    // removed.
    return analysis_item_text::ClearItems(9550, 9555, KeyQualifier(MapPosition(e_position), e_nodule).GetQualifier());
}

std::string UThyroidAnalysisItemV2::GetRptItemValueFromDBItem(int n_item, UDBInterface* p_db,
                                                              UMeasQualifier* p_qualifier)
{
    std::vector<int> vec_values;
    // The caller's qualifier is passed on as it is; position numbers are not mapped on this path.
    if (!analysis_item_text::StoredFindValues(p_db, n_item, p_qualifier, vec_values))
        return std::string();
    return TransValuesToNameStr(vec_values);
}

std::vector<int> UThyroidAnalysisItemV2::ParserItemStrToValues(const std::string& str_text)
{
    return analysis_item_text::ParseValues(str_text);
}

std::string GetAnalysisItemValueName(THYROID_ANAYLSIS_VALUE e_value, bool b_packed)
{
    int n_code = static_cast<int>(e_value);
    // Plain codes end at 17 and the smallest packed value above 0 is 65536, so the threshold
    // separates them. Example: 393217 has the upper half 6, "Hypoechoic".
    if (n_code > kPackedAbove)
        n_code = UpperHalf(n_code);
    else if (n_code == 1 && b_packed)
        n_code = 0;
    return analysis_item_text::CaptionIn(ValueKeys(), n_code);
}

std::string GetAnalysisItemName(THYROID_ANAYLSIS_ITEM e_item)
{
    // Item 9555 is cleared with the others but has no name here and gives an empty string.
    switch (static_cast<int>(e_item))
    {
    case 9550:
        return Translated("composition");
    case 9551:
        return Translated("Echogenicity");
    case 9552:
        return Translated("Shape");
    case 9553:
        return Translated("Margin");
    case 9554:
        return Translated("Echogenic Foci");
    default:
        return std::string();
    }
}

std::string GetAnalysisRptItemName(THYROID_ANALYSIS_RPTITEM e_item)
{
    return analysis_item_text::CaptionIn(ReportItemKeys(), static_cast<int>(e_item));
}

std::string UThyroidAnalysisItemV2::GetRptItemName(int n_id)
{
    if (n_id > 0)
        return GetAnalysisRptItemName(static_cast<THYROID_ANALYSIS_RPTITEM>(n_id));
    int n_item = 0;
    int n_position = 0;
    int n_nodule = 0;
    // Echogenicity (9551) at position 1 for nodule 3 has the row id -9551103. Only the item part
    // matters for the name; position and nodule are split off and dropped.
    analysis_item_text::SplitTempItemId(n_id, n_item, n_position, n_nodule);
    return RowName(n_item);
}

std::string UThyroidAnalysisItemV2::GetRptItemNameFromDBItem(int n_item)
{
    return RowName(n_item);
}

std::string UThyroidAnalysisItemV2::GetRptItemValue(int n_id, UDBInterface* p_db)
{
    if (n_id >= 1)
        return GetAnalysisRptItemName(static_cast<THYROID_ANALYSIS_RPTITEM>(n_id));
    int n_item = 0;
    int n_position = 0;
    int n_nodule = 0;
    analysis_item_text::SplitTempItemId(n_id, n_item, n_position, n_nodule);
    // A row id has room for one position digit, since 15 x 100 would carry into the item number.
    // It therefore holds the small position numbers, which must be mapped before the lookup.
    const QUAL_POSITION_PROPERTY_ENUM e_position = MapPosition(static_cast<QUAL_POSITION_PROPERTY_ENUM>(n_position));
    std::string str_text;
    // A row id without a nodule number is looked up with -1, not with 0.
    if (!analysis_item_text::FetchRowText(
            p_db, n_item, KeyQualifier(e_position, n_nodule > 0 ? n_nodule : -1).GetQualifier(), str_text))
        return std::string();
    return TransValuesToNameStr(ParserItemStrToValues(str_text));
}

std::string UThyroidAnalysisItemV2::TransValuesToNameStr(const std::vector<int>& vec_values)
{
    return analysis_item_text::JoinCaptions(vec_values, [](int n_code) {
        // The codes come straight from storage, so the packed flag is set: 917504 and 1048577 give
        // the captions of 14 and 16, and a bare 1 gives that of 0.
        return GetAnalysisItemValueName(static_cast<THYROID_ANAYLSIS_VALUE>(n_code), true);
    });
}
