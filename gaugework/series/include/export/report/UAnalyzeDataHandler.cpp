/*
 * Maps report requests, given as keys, kind numbers and plain ints, onto the query interface, its
 * data store or the breast and thyroid item classes. The methods that touch stored values first
 * ask CurrentDB() for the interface and give up when it is null, so a call without a manager does
 * nothing. Definition data take another path: synchronous messages to the preset service, whose
 * answers are addresses of its objects. The save methods hand values on as they are called;
 * SaveAnalyzeData and CancelAnalyzeData afterwards only end the surrounding transaction.
 */
#include "UAnalyzeDataHandler.h"

#include "NLSTranslate.h"
#include "UAnalyzeDataPrivate.h"
#include "UBreastAnalysisItemV2.h"
#include "UDBData.h"
#include "UDBInterface.h"
#include "UDataBase.h"
#include "UException.h"
#include "UFBPDataHandler.h"
#include "UFindDataHolder.h"
#include "UMeasDefManagerEx.h"
#include "UMeasQualifier.h"
#include "UMeasRecords.h"
#include "UObject.h"
#include "UReportDataManagerV2.h"
#include "UReportTemplate.h"
#include "UStrConvertor.h"
#include "UThyroidAnalysisItemV2.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace
{
constexpr const char* kSourceFile = "series/src/include/export/report/UAnalyzeDataHandler";
constexpr int kPresetService = 2478;
// Each message has its own answer type, which the callers below name as T: a list of ids for the
// first two, a single definition for the last two.
constexpr int kMsgTemplateFindGroups = 26437;
constexpr int kMsgGroupItems = 26439;
constexpr int kMsgFindGroup = 26441;
constexpr int kMsgFindItem = 26442;
// Compared with std::string::size(), so it counts bytes: a text with multi-byte characters reaches
// it with fewer characters than the number suggests.
constexpr size_t kMaxFindText = UDBStrData::MAX_LENGTH;

// Payload and answer both travel as 64-bit integers, so the compiler cannot check them. The caller
// must name the T that belongs to n_msg and pass the payload that message expects. An answer of 0
// becomes a null pointer, which callers test; the object behind the pointer is not freed here.
template <typename T>
const T* AskPresetService(int n_msg, const void* p_payload)
{
    UObject sender;
    const int64_t n_answer =
        sender.SendSyncMessage(kPresetService, n_msg, 0, static_cast<int64_t>(reinterpret_cast<intptr_t>(p_payload)));
    return reinterpret_cast<const T*>(static_cast<intptr_t>(n_answer));
}

// The qualifier of a key: the text as given when it parses, else the
// text rebuilt from what the parse obtained (nothing).
UMeasQualifier KeyQualifier(const std::string& str_text)
{
    UMeasQualifier qualifier(str_text);
    // The parse result is not tested, so a malformed key raises no error here and the lookup
    // simply runs with whatever qualifier came out.
    qualifier.ParseQualifierString();
    return qualifier;
}

// The leading decimal number of a text, held within 32 bits.
int LeadingNumber(const std::string& str_text)
{
    // strtoll stops at the first character that is no digit and saturates at its own limits, so
    // "12abc" gives 12, "abc" gives 0 and "99999999999" ends at 2147483647 after the clamp.
    const long long n_value = std::strtoll(str_text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(n_value, INT32_MIN, INT32_MAX));
}

// A stored integer written with decimal digits only: 0 for the empty text,
// -1 for a text with any other character (a sign or blank too) or too large
// a number.
int DigitsOnly(const std::string& str_text)
{
    long long n_value = 0;
    for (const char c : str_text)
    {
        if (c < '0' || c > '9')
            return -1;
        // The limit is tested after each digit, so the 64-bit sum cannot overflow however long the
        // text is. "2147483648" stands at 214748364 before its last digit, then passes the limit
        // and gives -1.
        n_value = n_value * 10 + (c - '0');
        if (n_value > INT32_MAX)
            return -1;
    }
    return static_cast<int>(n_value);
}

// A measured position cut toward zero; 0 for no value or one that is no
// whole number of int range.
int TruncatedPosition(const UDBFloatData& data)
{
    if (!data.HasValue())
        return 0;
    // Cutting goes toward zero on both sides: 3.9 gives 3 and -3.9 gives -3.
    const double d_value = std::trunc(static_cast<double>(data.GetValue()));
    // Converting a double outside the int range is undefined in C++, so the test must come before
    // the cast. The isfinite part is needed for NaN, which would slip through both comparisons.
    if (!std::isfinite(d_value) || d_value < INT32_MIN || d_value > INT32_MAX)
        return 0;
    return static_cast<int>(d_value);
}

// The item's option lines, trimmed, up to the first empty one.
std::vector<std::string> OptionLines(const std::string& str_options)
{
    std::vector<std::string> vec_lines;
    size_t n_start = 0;
    // With <= the loop runs once more when the text ends in a line feed: for "a\n" the second
    // round starts at 2, finds an empty line and stops. For "a\nb" the start moves 0, 2, 4 and the
    // condition ends the loop.
    while (n_start <= str_options.size())
    {
        size_t n_end = str_options.find('\n', n_start);
        if (n_end == std::string::npos)
            n_end = str_options.size();
        std::string str_line = str_options.substr(n_start, n_end - n_start);
        // The carriage return is in the set so that lines ending in "\r\n" compare equal to the
        // plain option text.
        const size_t n_first = str_line.find_first_not_of(" \t\r\n\v\f");
        // A line of blanks only counts as empty too, and ends the list even when more options
        // follow it.
        if (n_first == std::string::npos)
            break;
        str_line = str_line.substr(n_first, str_line.find_last_not_of(" \t\r\n\v\f") - n_first + 1);
        vec_lines.push_back(str_line);
        n_start = n_end + 1;
    }
    return vec_lines;
}
} // namespace

UAnalyzeDataHandler::UAnalyzeDataHandler(UReportDataManagerV2* p_manager, UAnalyzeDataPrivate* p_context)
    : m_pContext(p_context), m_pReportDataManager(p_manager)
{
}

UAnalyzeDataHandler::~UAnalyzeDataHandler()
{
    // Only the context is owned; the manager is left alone. The header merely forward declares
    // UAnalyzeDataPrivate, so the delete has to stay where the full type is included, or its
    // destructor would not run.
    delete m_pContext;
    m_pContext = nullptr;
}

// Asked anew on each call and not kept, so a change of the current manager takes effect with the
// next read or save.
UDBInterface* UAnalyzeDataHandler::CurrentDB()
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    return p_manager != nullptr ? p_manager->GetDBInterface() : nullptr;
}

// Leaves str_value as it was when there is no interface or the stored text is blank, so a caller
// can preset a default. GetFindDataValueByType relies on this after clearing its output.
void UAnalyzeDataHandler::GetFindDataValue(const std::string& str_key, int, const std::string& str_qualifier,
                                           std::string& str_value)
{
    UDBInterface* p_db = CurrentDB();
    if (p_db == nullptr)
        return;
    const UMeasQualifier qualifier = KeyQualifier(str_qualifier);
    std::string str_find_key = str_key;
    UDBStrData data;
    p_db->GetStrFindData(data, str_find_key, &qualifier);
    if (!UStrConvertor::IsBlankString(data.GetValue()))
        str_value = data.GetValue();
}

void UAnalyzeDataHandler::SaveFindDataValue(const std::string& str_key, int, const std::string& str_qualifier,
                                            const std::string& str_value)
{
    UDBInterface* p_db = CurrentDB();
    // The store is tested as well as the interface because the text is written straight to it.
    // This comes before the length test, so an overlong text is reported only when there is
    // somewhere to store it.
    if (p_db == nullptr || p_db->GetDataSource() == nullptr)
        return;
    // A cut text would store something the user did not write.
    if (str_value.size() > kMaxFindText)
    {
        UException::Assert("str_value.size() <= 1024", "find text too long, not stored", kSourceFile, __LINE__);
        return;
    }
    p_db->GetDataSource()->SaveAnalysisData(str_value, str_key, KeyQualifier(str_qualifier).GetQualifier());
}

// Writes two of the three kinds: texts go to the data store, integers through the interface's
// score data. Another kind, the profile grade included, is dropped without a report, while the
// matching read asserts on kinds it does not know.
void UAnalyzeDataHandler::SaveFindDataValueByType(const std::string& str_key, int n_kind,
                                                  const std::string& str_qualifier, const std::string& str_value)
{
    UDBInterface* p_db = CurrentDB();
    if (p_db == nullptr)
        return;
    if (n_kind == s_nKindText)
    {
        SaveFindDataValue(str_key, 0, str_qualifier, str_value);
        return;
    }
    if (n_kind != s_nKindInteger)
        return;
    // A blank text leaves this object as constructed, with neither value nor flag set, which keeps
    // "nothing entered" apart from an entered 0.
    UDBIntData data;
    if (!UStrConvertor::IsBlankString(str_value.c_str()))
    {
        data.SetValue(LeadingNumber(str_value));
        data.SetFlag(MEAS_DATA_IN_RANGE);
    }
    UMeasQualifier qualifier = KeyQualifier(str_qualifier);
    // The key is reduced to its leading number here, so a key without leading digits addresses
    // item 0.
    p_db->SaveFetusScoreData(data, LeadingNumber(str_key), &qualifier);
}

void UAnalyzeDataHandler::GetFindDataValueByType(const std::string& str_key, int n_kind,
                                                 const std::string& str_qualifier, std::string& str_value)
{
    // Cleared before the first exit, so a missing interface, an unknown kind or a failed read all
    // leave an empty text and not the caller's previous one.
    str_value.clear();
    UDBInterface* p_db = CurrentDB();
    if (p_db == nullptr)
        return;
    if (n_kind == s_nKindText)
    {
        GetFindDataValue(str_key, 0, str_qualifier, str_value);
        return;
    }
    if (n_kind != s_nKindInteger && n_kind != s_nKindProfileGrade)
    {
        UException::Assert("false", "", kSourceFile, __LINE__);
        return;
    }
    // The key is turned into a number and back for the lookup, which normalises it: "007" is
    // looked up as "7".
    const int n_item = LeadingNumber(str_key);
    std::string str_stored;
    if (p_db->GetDataSource() == nullptr ||
        !p_db->GetDataSource()->GetAnalysisData(str_stored, std::to_string(n_item),
                                                KeyQualifier(str_qualifier).GetQualifier()))
        return;
    // The strict parse shows in the result: a stored empty text is answered as "0", a stored "-5"
    // or "4 " as "-1".
    const int n_number = DigitsOnly(str_stored);
    if (n_kind == s_nKindInteger)
    {
        str_value = std::to_string(n_number);
        return;
    }
    // The grade depends on both the item and the stored number. A null answer leaves the text
    // empty, since std::string must not be assigned a null pointer.
    const char* sz_note = UFBPDataHandler::GetNoteIdFormFBPGrade(n_item, n_number);
    if (sz_note != nullptr)
        str_value = sz_note;
}

UFindPageData* UAnalyzeDataHandler::GetFindPageData()
{
    // Both levels can be missing, because the constructor accepts a null context.
    if (m_pContext == nullptr || m_pContext->m_pFindHolder == nullptr)
        return nullptr;
    return m_pContext->m_pFindHolder->GetFindPageData();
}

// Walks from the current template to its find groups, their items and the items' option lines, and
// stops at the first match. Without a manager, a template or the group list the answer is false; a
// single group or item the service cannot resolve is skipped and the search goes on.
bool UAnalyzeDataHandler::InitAnalyzeData(const std::string& str_text)
{
    if (m_pReportDataManager == nullptr || m_pReportDataManager->GetCurReportTemplate() == nullptr)
        return false;
    // Kept in a local string because the message carries only the address of its characters, which
    // must stay valid during the call.
    const std::string str_template_id = m_pReportDataManager->GetCurReportTemplate()->GetId();
    const auto* p_group_ids = AskPresetService<std::vector<UGUID>>(kMsgTemplateFindGroups, str_template_id.c_str());
    if (p_group_ids == nullptr)
        return false;
    for (const UGUID& group_id : *p_group_ids)
    {
        const auto* p_group = AskPresetService<UMeasFindGroupDef>(kMsgFindGroup, &group_id);
        if (p_group == nullptr)
            continue;
        const auto* p_item_ids = AskPresetService<std::vector<UGUID>>(kMsgGroupItems, &p_group->m_Data.guidId);
        if (p_item_ids == nullptr)
            continue;
        for (const UGUID& item_id : *p_item_ids)
        {
            const auto* p_item = AskPresetService<UMeasFindItemDef>(kMsgFindItem, &item_id);
            if (p_item == nullptr)
                continue;
            // The lines are copies, so handing NLSTranslate a writable buffer cannot alter the
            // definition. The comparison is with the translation, so the same str_text may match
            // in one language and not in another.
            for (std::string& str_line : OptionLines(p_item->m_Data.strValue))
                if (str_text == NLSTranslate(str_line.data()))
                    return true;
        }
    }
    return false;
}

void UAnalyzeDataHandler::SaveAnalyzeData()
{
    CommitTransaction();
}

void UAnalyzeDataHandler::CancelAnalyzeData()
{
    RollBack();
}

// The mark is fetched only to select the decoding overload, then dropped. For a packed list that
// overload appends, so pass an empty vector. True with nothing added is possible, for instance
// when the user chose "none".
bool UAnalyzeDataHandler::GetAnalysisItem(int n_item, int n_side, int n_mass, std::vector<int>& vec_values)
{
    UDBInterface* p_db = CurrentDB();
    if (p_db == nullptr)
        return false;
    bool b_mark = false;
    return UBreastAnalysisItemV2::GetAnalysisItemFromDB(static_cast<BREAST_ANAYLSIS_ITEM>(n_item), p_db,
                                                        static_cast<QUAL_LOC_ENUM>(n_side),
                                                        static_cast<QUAL_MASSNO_ENUM>(n_mass), vec_values, b_mark);
}

bool UAnalyzeDataHandler::GetAnalysisItem(int n_item, int n_side, int n_mass, int& n_value)
{
    UDBInterface* p_db = CurrentDB();
    if (p_db == nullptr)
        return false;
    const auto e_item = static_cast<BREAST_ANAYLSIS_ITEM>(n_item);
    const auto e_side = static_cast<QUAL_LOC_ENUM>(n_side);
    const auto e_mass = static_cast<QUAL_MASSNO_ENUM>(n_mass);
    // Packed items must be decoded to give back the plain value code. The tag argument in the
    // other call selects the overload that returns the first stored number unchanged.
    if (UBreastAnalysisItemV2::IsPackedSingleItem(n_item))
    {
        bool b_mark = false;
        return UBreastAnalysisItemV2::GetAnalysisItemFromDB(e_item, p_db, e_side, e_mass, n_value, b_mark);
    }
    return UBreastAnalysisItemV2::GetAnalysisItemFromDB(e_item, p_db, e_side, e_mass, n_value, BreastAnalysisItem());
}

// Saves from here always carry the edited mark. For a packed list this makes an empty vector mean
// "none chosen", stored as the text "1"; for the other items an empty vector removes the stored
// value.
bool UAnalyzeDataHandler::SaveAnalysisItem(int n_item, int n_side, int n_mass, const std::vector<int>& vec_values)
{
    UDBInterface* p_db = CurrentDB();
    if (p_db == nullptr)
        return false;
    return UBreastAnalysisItemV2::SaveAnalysisItemToDB(static_cast<BREAST_ANAYLSIS_ITEM>(n_item), p_db,
                                                       static_cast<QUAL_LOC_ENUM>(n_side),
                                                       static_cast<QUAL_MASSNO_ENUM>(n_mass), vec_values, true);
}

bool UAnalyzeDataHandler::SaveAnalysisItem(int n_item, int n_side, int n_mass, int n_value)
{
    UDBInterface* p_db = CurrentDB();
    if (p_db == nullptr)
        return false;
    const auto e_item = static_cast<BREAST_ANAYLSIS_ITEM>(n_item);
    const auto e_side = static_cast<QUAL_LOC_ENUM>(n_side);
    const auto e_mass = static_cast<QUAL_MASSNO_ENUM>(n_mass);
    if (UBreastAnalysisItemV2::IsPackedSingleItem(n_item))
        return UBreastAnalysisItemV2::SaveAnalysisItemToDB(e_item, p_db, e_side, e_mass, n_value, true);
    // The margin is stored as a packed list even for one value, so the value is wrapped in a
    // vector to reach the list overload. Value 26 is thus stored as 26 x 65536 + 1 = 1703937,
    // which the list read turns back into 26.
    if (e_item == BREAST_ANAYLSIS_MARGIN)
        return UBreastAnalysisItemV2::SaveAnalysisItemToDB(e_item, p_db, e_side, e_mass, std::vector<int>{n_value},
                                                           true);
    return UBreastAnalysisItemV2::SaveAnalysisItemToDB(e_item, p_db, e_side, e_mass, n_value);
}

// Unlike the breast methods, the thyroid ones make no distinction by item here;
// UThyroidAnalysisItemV2 receives the item as given. The mark it reports is dropped.
bool UAnalyzeDataHandler::GetThyroidAnalysisItem(int n_item, int n_position, int n_nodule,
                                                 std::vector<int>& vec_values)
{
    UDBInterface* p_db = CurrentDB();
    if (p_db == nullptr)
        return false;
    bool b_mark = false;
    return UThyroidAnalysisItemV2::GetAnalysisItemFromDB(
        static_cast<THYROID_ANAYLSIS_ITEM>(n_item), p_db, static_cast<QUAL_POSITION_PROPERTY_ENUM>(n_position),
        static_cast<QUAL_MASSNO_ENUM>(n_nodule), vec_values, b_mark);
}

bool UAnalyzeDataHandler::GetThyroidAnalysisItem(int n_item, int n_position, int n_nodule, int& n_value)
{
    UDBInterface* p_db = CurrentDB();
    if (p_db == nullptr)
        return false;
    bool b_mark = false;
    return UThyroidAnalysisItemV2::GetAnalysisItemFromDB(
        static_cast<THYROID_ANAYLSIS_ITEM>(n_item), p_db, static_cast<QUAL_POSITION_PROPERTY_ENUM>(n_position),
        static_cast<QUAL_MASSNO_ENUM>(n_nodule), n_value, b_mark);
}

bool UAnalyzeDataHandler::SaveThyroidAnalysisItem(int n_item, int n_position, int n_nodule,
                                                  const std::vector<int>& vec_values)
{
    UDBInterface* p_db = CurrentDB();
    if (p_db == nullptr)
        return false;
    return UThyroidAnalysisItemV2::SaveAnalysisItemToDB(
        static_cast<THYROID_ANAYLSIS_ITEM>(n_item), p_db, static_cast<QUAL_POSITION_PROPERTY_ENUM>(n_position),
        static_cast<QUAL_MASSNO_ENUM>(n_nodule), vec_values, true);
}

// The final true is the edited mark, as in the list save, so single values written from here count
// as edited too.
bool UAnalyzeDataHandler::SaveThyroidAnalysisItem(int n_item, int n_position, int n_nodule, int n_value)
{
    UDBInterface* p_db = CurrentDB();
    if (p_db == nullptr)
        return false;
    return UThyroidAnalysisItemV2::SaveAnalysisItemFromDB(
        static_cast<THYROID_ANAYLSIS_ITEM>(n_item), p_db, static_cast<QUAL_POSITION_PROPERTY_ENUM>(n_position),
        static_cast<QUAL_MASSNO_ENUM>(n_nodule), n_value, true);
}

// Finds the measurement by its unique name, for example "SML.Breast.Mass.2.Position" for number 2,
// and reads its values 0 to 2. On false the three outputs are untouched. True means only that the
// measurement is defined: with nothing measured all three are 0.
bool UAnalyzeDataHandler::GetMassPositionInfo(int n_location, int n_number, int& n_first, int& n_second,
                                              int& n_third, bool b_breast)
{
    UMeasQualifier qualifier;
    std::string str_name;
    if (b_breast)
    {
        qualifier.SetValueByCategory(QUAL_LOC, n_location);
        str_name = "SML.Breast.Mass." + std::to_string(n_number) + ".Position";
    }
    else
    {
        // A nodule needs two settings where a mass needs one: the position category is fixed to
        // the thyroid, and n_location goes into the position property.
        qualifier.SetValueByCategory(QUAL_POSITION, QUAL_POSITION_THYROID);
        qualifier.SetPositionPropertyQualifier(n_location);
        str_name = "SML.Thyroid.Nodule." + std::to_string(n_number) + ".Position";
    }
    const int32_t n_id = UMeasDefManagerEx::GetInstance()->GetIdByUniqueName(str_name);
    UDBInterface* p_db = CurrentDB();
    // A negative id means that the name is not defined, for instance for a number beyond the
    // defined ones.
    if (p_db == nullptr || n_id < 0)
        return false;
    int* p_outputs[] = {&n_first, &n_second, &n_third};
    for (int i = 0; i < 3; ++i)
    {
        // Created inside the loop so that a value read for one index cannot linger when the next
        // one has none.
        UDBFloatData data;
        p_db->GetMeasValueByIndex(data, n_id, i, &qualifier);
        *p_outputs[i] = TruncatedPosition(data);
    }
    return true;
}
