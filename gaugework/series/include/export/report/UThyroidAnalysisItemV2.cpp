#include "UThyroidAnalysisItemV2.h"

#include "UDBInterface.h"
#include "UDataBase.h"
#include "UException.h"
#include "UMeasQualifier.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace
{
constexpr const char* kSourceFile = "series/src/include/export/report/UThyroidAnalysisItem";
constexpr int kNoFociList = 1;

// Left, right and isthmus by their position numbers 0, 1 and 2.
QUAL_POSITION_PROPERTY_ENUM MapPosition(QUAL_POSITION_PROPERTY_ENUM e_position)
{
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

int UpperHalf(int n_packed) { return static_cast<int>(static_cast<uint32_t>(n_packed) >> 16); }
bool MarkOf(int n_packed) { return (n_packed & 0xFFFF) == 1; }

// Leading decimal digits (0 for none); a damaged text's out-of-range
// number is held at the nearest 32-bit value.
int LeadingNumber(const std::string& str_piece)
{
    const long n_value = std::strtol(str_piece.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(n_value, INT32_MIN, INT32_MAX));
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
    if (e_item == THYROID_ANAYLSIS_ECHOGENIC_FOCI && vec_packed == std::vector<int>{kNoFociList})
    {
        b_mark = true;
        vec_out.clear();
        return true;
    }
    for (int n_packed : vec_packed)
        vec_out.push_back(UpperHalf(n_packed));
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
    if (e_item == THYROID_ANAYLSIS_ECHOGENIC_FOCI && vec_packed == std::vector<int>{kNoFociList})
        return false;
    const int n_value = UpperHalf(vec_packed.front());
    n_out = n_value == 0xFFFF ? -1 : n_value;
    b_mark = MarkOf(vec_packed.front());
    return true;
}

bool UThyroidAnalysisItemV2::GetItemFromDB(THYROID_ANAYLSIS_ITEM e_item, UDBInterface* p_db,
                                           QUAL_POSITION_PROPERTY_ENUM e_position, QUAL_MASSNO_ENUM e_nodule,
                                           std::string& str_out)
{
    if (p_db == nullptr)
    {
        UException::Assert("pDataHandler != NULL", "", kSourceFile, __LINE__);
        return false;
    }
    UDataBase* p_store = p_db->GetDataSource();
    if (p_store == nullptr)
        return false;
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_POSITION, QUAL_POSITION_THYROID);
    qualifier.SetPositionPropertyQualifier(e_position);
    qualifier.SetValueByCategory(QUAL_MASS_NO, e_nodule);
    const std::string str_qualifier = qualifier.GetQualifier();
    if (!p_store->HasFindData_Int(e_item, str_qualifier))
        return false;
    std::string str_text;
    if (!p_store->GetAnalysisData(str_text, std::to_string(e_item), str_qualifier))
        return false;
    str_out = str_text;
    return true;
}

std::vector<int> UThyroidAnalysisItemV2::ParserItemStrToValues(const std::string& str_text)
{
    std::vector<int> vec_values;
    size_t n_start = 0;
    while (n_start <= str_text.size())
    {
        size_t n_end = str_text.find(';', n_start);
        if (n_end == std::string::npos)
            n_end = str_text.size();
        if (n_end > n_start)
            vec_values.push_back(LeadingNumber(str_text.substr(n_start, n_end - n_start)));
        n_start = n_end + 1;
    }
    return vec_values;
}
