/*
 * Converts patient codes to texts and back by their position in constant tables. Forward lookups
 * check the number and return a table text or its translation; reverse lookups scan with strcmp
 * and give the position back, or -1 for a null or unknown text. Fetus numbers start at 1, metric
 * indices at 0. The text of GetFetusIdentifier is translated and so does not lead back through
 * GetFetusID.
 */
#include "UMeasPatientTools.h"

#include "NLSTranslate.h"
#include "UException.h"
#include "UMeasConfig.h"

#include <array>
#include <cstring>

namespace
{
constexpr const char* kSourceFile = "business/report/obsterics/UMeasPatientTools";

struct GenderRow
{
    const char* szName;
    const char* szVetName;
};
// Only the first column is shown by the report; the second is the
// veterinary wording of the same row.
constexpr std::array<GenderRow, 2> kGenderName = {{{"Male", "Male_Vet"}, {"Female", "Female_Vet"}}};

struct FetusRow
{
    const char* szIdentifier;
    const char* szFlag;
};
// Row order is the code: fetus n stands at index n - 1, so the rows may not be reordered.
constexpr std::array<FetusRow, UMeasPatientTools::FetusNum> kFetusTable = {{
    {"A", "Fetus A"}, {"B", "Fetus B"}, {"C", "Fetus C"}, {"D", "Fetus D"}, {"E", "Fetus E"},
    {"F", "Fetus F"}, {"G", "Fetus G"}, {"H", "Fetus H"}, {"I", "Fetus I"}, {"J", "Fetus J"},
    {"K", "Fetus K"}, {"L", "Fetus L"}, {"M", "Fetus M"}, {"N", "Fetus N"}, {"O", "Fetus O"},
}};

const char* Tr(const char* sz_key) { return NLSTranslate(const_cast<char*>(sz_key)); }

constexpr std::array<const char*, UMeasPatientTools::MetricNum> kMetricTable = {"E", "Cs", "G"};
constexpr int kMetricCs = 1;
constexpr int kMetricG = 2;

// The row of fetus 1 to 15; null (reported) for any other number.
const FetusRow* FetusRowOf(int n_fetus)
{
    const int n_index = n_fetus - 1;
    if (!(0 <= n_index && n_index < UMeasPatientTools::FetusNum))
    {
        UException::Assert("0 <= index && index < FetusNum", "", kSourceFile, __LINE__);
        return nullptr;
    }
    return &kFetusTable[static_cast<size_t>(n_index)];
}
} // namespace

const char* UMeasPatientTools::GetGenderString(Gender e_gender)
{
    // The enum can hold values outside its two names, such as -1, so the number is tested before
    // it serves as an index.
    const int n_gender = static_cast<int>(e_gender);
    if (n_gender == GENDER_MALE || n_gender == GENDER_FEMALE)
        return Tr(kGenderName[static_cast<size_t>(n_gender)].szName);
    return Tr("Unknown");
}

const char* UMeasPatientTools::GetFetusIdentifier(int n_fetus)
{
    const FetusRow* p_row = FetusRowOf(n_fetus);
    return p_row != nullptr ? Tr(p_row->szIdentifier) : nullptr;
}

const char* UMeasPatientTools::GetFetusFlag(int n_fetus)
{
    const FetusRow* p_row = FetusRowOf(n_fetus);
    return p_row != nullptr ? p_row->szFlag : nullptr;
}

int UMeasPatientTools::GetFetusID(const char* sz_flag)
{
    if (sz_flag == nullptr)
        return -1;
    // Undoes GetFetusFlag, which hands out the same untranslated text: "Fetus C" is found at i = 2
    // and gives 3.
    for (size_t i = 0; i < kFetusTable.size(); ++i)
        if (std::strcmp(kFetusTable[i].szFlag, sz_flag) == 0)
            return static_cast<int>(i) + 1;
    return -1;
}

const char* UMeasPatientTools::GetMetricFlag(int n_index)
{
    if (!(0 <= n_index && n_index < MetricNum))
    {
        UException::Assert("0 <= index && index < MetricNum", "", kSourceFile, __LINE__);
        return nullptr;
    }
    return kMetricTable[static_cast<size_t>(n_index)];
}

int UMeasPatientTools::GetMetricID(const char* sz_flag)
{
    if (sz_flag == nullptr)
        return -1;
    for (size_t i = 0; i < kMetricTable.size(); ++i)
        if (std::strcmp(kMetricTable[i], sz_flag) == 0)
            return static_cast<int>(i);
    return -1;
}

int UMeasPatientTools::GetMetricTypeByIndex(int n_index)
{
    // Without the pack, 1 becomes 2. Other numbers pass through unchecked, even 7, for which
    // GetMetricFlag would then report and return null.
    if (n_index == kMetricCs && !UMeasConfig::Instance()->IsPackAvailable("SW STE CS"))
        return kMetricG;
    return n_index;
}
