/*
 * Turns the stored measurements of an exam into flat UDcmSRMeasInfo records for a DICOM structured
 * report. GetMeasDataForDicom has the main task refresh the obstetric tables, sorts the stored
 * rows into records keyed by item id and qualifier text, completes each record through
 * AnalyseRecord, and finally appends records that match no single row: the ages per fetus and the
 * follicle counts. The steps of AnalyseRecord depend on their order, because later ones read the
 * GA formula or formula id that earlier ones stored. A lookup that finds nothing generally leaves
 * its fields as they were.
 */
#include "UMeasDcmInterface.h"

#include "CStringFunctions.h"
#include "NLSTranslate.h"
#include "OSFunctions.h"
#include "OSMessagePipe.h"
#include "RudevUrudev.h"
#include "UAvgGACalcManager.h"
#include "UBaseMeasItemDefEx.h"
#include "UCUACalcMng.h"
#include "UCardiacPedZScoreParam.h"
#include "UCheckListValue.h"
#include "UCuaAuaCalculator.h"
#include "UDataBase.h"
#include "UDataBaseDataStrategy.h"
#include "UDataFormatTool.h"
#include "UEFWDefManager.h"
#include "UEFWGPFormulaInfo.h"
#include "UEvent.h"
#include "UException.h"
#include "UGACalculator.h"
#include "UGACalculatorMng.h"
#include "UHCCACCDefManager.h"
#include "UMeasBasicUtils.h"
#include "UMeasDBAnalysis.h"
#include "UMeasDBData.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasQualifier.h"
#include "UMeasResultConvertor.h"
#include "UMessage.h"
#include "UOBACCFormulaInfo.h"
#include "UOBFWFormulaInfo.h"
#include "UOBHCCFormulaInfo.h"
#include "UOBTableManager.h"
#include "UObAuthorList.h"
#include "UObject.h"
#include "UStrConvertor.h"
#include "UStrLogItem.h"
#include "UStringArray.h"
#include "USysLog.h"
#include "UUnitConverter.h"
#include "UVarTable.h"
#include "UZScoreParamHolder.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace
{
namespace dcm_sr
{
constexpr const char* kLogger = "zuvavir.gaugework";

// Texts of stored formulas and special data longer than this are cut.
constexpr size_t kMaxStoredText = 1031;

// Stored formula kinds of the data source.
constexpr int32_t kFormulaEFW = 2;
constexpr int32_t kFormulaEFWGrowth = 3;
constexpr int32_t kFormulaHCCACC = 4;

constexpr int32_t kEFWItem = 100034;
constexpr int32_t kEFWItem2 = 112434;
constexpr int32_t kEFWGrowthItem = 112435;
constexpr int32_t kEFWPercentItem = 112437;
constexpr int32_t kEFW2GrowthItem = 112439;
constexpr int32_t kEFW2PercentItem = 112441;
constexpr int32_t kHCcItem = UHCCACCDefManager::s_nHCcItemId;
constexpr int32_t kACcItem = UHCCACCDefManager::s_nACcItemId;

// The unit a result starts with before a value is read, and the unit given to the follicle counts.
constexpr UnitType kNoUnit = 13000;
// Given as the scan mode of a measurement without a final row.
constexpr int32_t kNoScanMode = -1;
constexpr UnitType kDays = 21000;
// Differs from the 0, 1 and 2 that final values carry as their flag, so a count can be told apart
// from them.
constexpr int32_t kFollicleCountFlag = 3;
// Serial numbers 1 to 16 own one bit each. GetFollicNum masks with 0xFFFF, which is the same
// width, so the two must change together.
constexpr int32_t kFollicleBits = 16;

// The Simpson biplane interim results are no report values.
constexpr const char* kSimpsonItems[] = {"CAR.Simpson.BP.rd2i", "CAR.Simpson.BP.rs2i", "CAR.Simpson.BP.rd4i",
                                         "CAR.Simpson.BP.rs4i"};
// Items whose scan mode is not reported.
constexpr int32_t kNoScanModeItems[] = {113342, 113352, 113362, 114871};
// Ids of the EFW growth-percentile analyser.
constexpr int32_t kEFWGrowthRecords[] = {112435, 112437, 112439, 112441, -100035, -100034, -112435, -112434};

// The list only refers to its strings' array. That array lives as long as the table because the
// table is brace-initialised at namespace scope; an entry copied out of a shorter-lived object
// would be left with a dangling list.
struct GPAuthor
{
    const char* szAuthor;
    std::initializer_list<const char*> formulas;
};
const GPAuthor kGPAuthors[] = {
    {"Hadlock",
     {"OB.BPD_Hadlock", "OB.HC_Hadlock", "OB.AC_Hadlock", "OB.FL_Hadlock", "OB.HCc_Hadlock", "OB.ACc_Hadlock"}},
    {"Jeanty",
     {"OB.RAD_Jeanty", "OB.FIB_Jeanty", "OB.FL_Jeanty", "OB.HC_Jeanty", "OB.HUM_Jeanty", "OB.OFD_Jeanty",
      "OB.Tibia_Jeanty", "OB.Ulna_Jeanty", "OB.HCc_Jeanty"}},
    {"CFEF(2000)", {"OB.BPD_CFEF_2000", "OB.HC_CFEF_2000", "OB.AC_CFEF_2000", "OB.FL_CFEF_2000", "OB.TAD_CFEF_2000"}},
    {"CFEF(2006)",
     {"OB.BPD_CFEF_2006", "OB.HC_CFEF_2006", "OB.AC_CFEF_2006", "OB.FL_CFEF_2006", "OB.HCc_CFEF_2006",
      "OB.ACc_CFEF_2006"}},
};

// T is deduced from the array and from the value, so both must have exactly the same type; a long
// searched in an int32_t array does not compile.
template <class T, size_t N>
bool Contains(const T (&values)[N], T value)
{
    return std::find(std::begin(values), std::end(values), value) != std::end(values);
}

bool IsEFWItem(int32_t n_id) { return n_id == kEFWItem || n_id == kEFWItem2; }
bool IsHCCACCItem(int32_t n_id) { return n_id == kHCcItem || n_id == kACcItem; }
// Application regions of the obstetric packages (human and veterinary).
bool IsObRegion(int32_t n_region) { return n_region == 7 || (n_region >= 10 && n_region <= 14); }

UBaseMeasItemDefEx* ItemOf(int32_t n_id) { return UMeasDefManagerEx::GetInstance()->GetItemById(n_id); }

// Stored numbers are outside input: a value beyond the int range (or not a
// number) must not reach a conversion whose result is undefined.
int32_t Truncate(double d_value)
{
    // NaN fails every ordered comparison, so it would slip past both limits below and reach the
    // cast. In-range values lose their fraction towards zero: 12.9 gives 12 and -12.9 gives -12.
    if (std::isnan(d_value))
        return 0;
    if (d_value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (d_value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(d_value);
}

// Measures first and prints second, so that no value is cut by a fixed buffer. The extra character
// is room for the terminating null and is removed again. 12.5 becomes "12.500000"; a caller that
// wants "12.5" applies TrimFloatZero afterwards.
std::string FormatFloat(float f_value)
{
    const double d_value = static_cast<double>(f_value);
    const int n_length = std::snprintf(nullptr, 0, "%f", d_value);
    if (n_length <= 0)
        return {};
    std::string str_text(static_cast<size_t>(n_length) + 1, '\0');
    std::snprintf(str_text.data(), str_text.size(), "%f", d_value);
    str_text.resize(static_cast<size_t>(n_length));
    return str_text;
}

std::string FormatInt(int32_t n_value) { return std::to_string(n_value); }

// The stored number is a set of check marks held in a float, so it goes through Truncate to an
// integer before it is read; the valid entries come back joined by semicolons.
std::string CheckListText(double d_value)
{
    return UCheckListValue(static_cast<uint32_t>(Truncate(d_value))).GetStrForValidValues(";");
}

// The caption of a custom item, the unique name of any other.
std::string NameOf(UBaseMeasItemDefEx* p_item)
{
    if ((p_item->GetType() & UBaseMeasItemDefEx::ITEM_CUSTOM) != 0)
        return p_item->GetCaption();
    return UMeasDefManagerEx::GetInstance()->GetMeasItemUniquename(p_item);
}

// Equal texts, or equal once both are turned to upper case.
bool EqualIgnoringCase(const std::string& a, const std::string& b) { return Stricmp(a.c_str(), b.c_str()) == 0; }

// Stops at the count or at the capacity of the author array, whichever comes first, so a count
// larger than the array cannot lead past its end. The comparison ignores case.
bool AnyAuthorMatches(const UObAuthorDesc* p_list, int32_t n_count, const std::string& str_formula)
{
    for (int32_t i = 0; i < n_count && i < UObAuthorList::s_nMaxAuthors; ++i)
    {
        if (EqualIgnoringCase(p_list[i].szAuthorId, str_formula))
            return true;
    }
    return false;
}

// The token appended for the source of the patient's gestational age.
const char* GATokenOf(int32_t n_kind)
{
    // A kind outside this list gives an empty text, not null, so the result can be stored as a
    // string directly.
    switch (n_kind)
    {
    case OBEDD_LMP: return "SR_PAT_GA_LMP";
    case OBEDD_IVF: return "SR_PAT_IVF";
    case OBEDD_PRV: return "SR_PAT_PRV";
    case OBEDD_BBT: return "SR_PAT_GA_BBT";
    case OBEDD_EDD: return "SR_PAT_GA_EDD";
    case OBEDD_DOC: return "SR_PAT_DOC";
    default: return "";
    }
}

// Callers still return or skip the entry after calling this, so none of them relies on the report
// ending the call.
void Assert(const char* sz_condition) { UException::Assert(sz_condition, "", __FILE__, __LINE__); }

// The composite-age parameter selection as it was when made; put back on
// every way out.
class CUASelectionKeeper
{
public:
    // Copies the enable marks of the static parameter list, which is shared by the whole process
    // and not owned by this object.
    CUASelectionKeeper()
    {
        for (int32_t i = 0; i < UCUACalcMng::ALL_CUA_PARAM; ++i)
            m_arrEnable[i] = UCUACalcMng::m_arrParamList[i].nEnable;
    }
    ~CUASelectionKeeper()
    {
        for (int32_t i = 0; i < UCUACalcMng::ALL_CUA_PARAM; ++i)
            UCUACalcMng::m_arrParamList[i].nEnable = m_arrEnable[i];
    }
    // A copy would write the marks back a second time, possibly over a selection made after the
    // first object had gone.
    CUASelectionKeeper(const CUASelectionKeeper&) = delete;
    CUASelectionKeeper& operator=(const CUASelectionKeeper&) = delete;

private:
    int32_t m_arrEnable[UCUACalcMng::ALL_CUA_PARAM] = {};
};
} // namespace dcm_sr
} // namespace

UMeasDcmInterface::UMeasDcmInterface(UDataBase* p_store) : UDBInterface(p_store) {}

void UMeasDcmInterface::GetAllFindData(std::vector<UMeasDBAnalysis>& vec_rows)
{
    // Without a data source the caller's rows stay as they are.
    if (UDataBase* p_store = GetDataSource())
        p_store->GetAllFindData(&vec_rows);
}

bool UMeasDcmInterface::GetAllRptTallywayFile(std::vector<std::string>& vec_first, std::vector<std::string>& vec_second)
{
    UDataBase* p_store = GetDataSource();
    return p_store != nullptr && p_store->GetRptTallywayFile(vec_first, vec_second, "*");
}

// ---- The walk -------------------------------------------------------------

void UMeasDcmInterface::GetMeasDataForDicom(int32_t n_fetus_count, std::vector<UDcmSRMeasInfo>& vec_records)
{
    // Must come before any formula or percentile lookup below, as those use the obstetric tables.
    // It runs even when there turns out to be no data source.
    RefreshObTablesFromMainTask();
    UDataBase* p_store = GetDataSource();
    if (p_store == nullptr)
        return;

    std::vector<UMeasDBData> vec_rows;
    p_store->GetAllMeasData(&vec_rows);
    RecordIndex index;
    // Records the caller passed in take part as well: a row with the same id and qualifier is
    // written into them instead of starting a new one. Of two records with equal keys the first
    // keeps the index entry.
    for (size_t i = 0; i < vec_records.size(); ++i)
        index.emplace(std::make_pair(vec_records[i].m_nItemId, CreateQualifier(vec_records[i])), i);
    for (const UMeasDBData& row : vec_rows)
    {
        // Drops rows of a fetus beyond the count and rows whose item has no definition. The
        // analysers need that definition and would otherwise assert on it.
        if (!IsValidFetusData(n_fetus_count, row.GetQualifier()) || dcm_sr::ItemOf(row.GetItemId()) == nullptr)
            continue;
        if (UMeasDefFacade::IsUniqueNameMatched(row.GetItemId(), dcm_sr::kSimpsonItems,
                                                static_cast<int32_t>(std::size(dcm_sr::kSimpsonItems))))
            continue;
        // A position is used because a new record may make the vector reallocate, which would
        // invalidate a reference kept from an earlier row.
        const size_t n_record = FindDcmSRMeasInfo(vec_records, index, row.GetItemId(), row.GetQualifier());
        AnalyseMeasValue(row, vec_records[n_record]);
    }

    // Built once here; AnalyseRecord only asks this list for each record. The loop starts after
    // all rows are placed, since the value type depends on which result slots are filled.
    UAvgGACalcManager::GetInstance()->InitAvgCalcList();
    for (UDcmSRMeasInfo& record : vec_records)
        AnalyseRecord(record);
    // Both calls append finished records. They follow the loop so that these summaries are not
    // themselves analysed as measured items, and so that the vector does not grow while it is
    // being iterated.
    AnalyseAUACUAInfo(n_fetus_count, vec_records);
    AnalyseFollicleNum(vec_records);
}

void UMeasDcmInterface::RefreshObTablesFromMainTask()
{
    // On the main task, waiting for an answer from the main task would never end.
    if (OS_Current_Task_Id() == RudevUrudev::GetMainTaskThreadID())
        return;
    // Without the preset object nobody would ever set the event.
    if (!UObject::IsObjectExistent(s_nFormulaPresetObjectId))
    {
        USysLog::Instance()->Warn(dcm_sr::kLogger,
                                  UStrLogItem("SR export: no OB formula preset object %d to answer %d; the export "
                                              "goes on with the obstetric tables as they are",
                                              s_nFormulaPresetObjectId, s_nMsgCollectSRData));
        return;
    }
    void* p_pipe = RudevUrudev::GetPipeInfoToMainTask();
    // The event lives on this stack and the message carries only its address as a number. The
    // function therefore must not return between a successful send and the answer.
    UOperationSystem::UEvent event(false, false);
    UMessage record = MakeMessage(nullptr, 0, s_nMsgCollectSRData, 0,
                                  static_cast<long long>(reinterpret_cast<std::intptr_t>(&event)));
    record.Receiver = 0;
    // A record that never reaches the main task would never be answered.
    if (p_pipe == nullptr || OS_Send_To_Pipe(p_pipe, &record, static_cast<int>(sizeof(record)), 0) != 0)
    {
        USysLog::Instance()->Warn(dcm_sr::kLogger,
                                  UStrLogItem("SR export: message %d cannot reach the main task; the export goes on "
                                              "with the obstetric tables as they are",
                                              s_nMsgCollectSRData));
        return;
    }
    // The wait gets the largest 32-bit argument for that reason: leaving early would let the main
    // task set an event that no longer exists.
    if (event.WaitFor(0xFFFFFFFFu) == 0)
        event.Clear();
}

// A qualifier that names no fetus belongs to the exam as a whole and passes for any count. One
// that names a fetus must contain the text of one of the fetuses 1 to n_fetus_count: with a count
// of 2, a row of the third fetus is rejected, and with a count of 0 every row naming a fetus is.
bool UMeasDcmInterface::IsValidFetusData(int32_t n_fetus_count, const std::string& str_qualifier)
{
    if (str_qualifier.find("Fetus=") == std::string::npos)
        return true;
    for (int32_t n_fetus = 1; n_fetus <= n_fetus_count; ++n_fetus)
    {
        UMeasQualifier fetus;
        // Past the last fetus the category has no text to look for.
        if (!fetus.SetValueByCategory(QUAL_FETUS, n_fetus))
            break;
        if (str_qualifier.find(fetus.CreateQualifierString()) != std::string::npos)
            return true;
    }
    return false;
}

// Returns the position of the record for the item and qualifier, creating and initialising one at
// the end when the index has none. The index must describe the same vector; since records are only
// appended, positions handed out earlier stay valid.
size_t UMeasDcmInterface::FindDcmSRMeasInfo(std::vector<UDcmSRMeasInfo>& vec_records, RecordIndex& index,
                                            int32_t n_item_id, const std::string& str_qualifier)
{
    const auto found = index.find(std::make_pair(n_item_id, str_qualifier));
    if (found != index.end())
        return found->second;
    vec_records.emplace_back();
    const size_t n_new = vec_records.size() - 1;
    InitRecord(vec_records[n_new], n_item_id, str_qualifier);
    // The record is found again by its rebuilt text, which differs from the
    // row's when the row holds a category the record does not carry; an
    // earlier record with the same rebuilt text keeps the key.
    index.emplace(std::make_pair(n_item_id, CreateQualifier(vec_records[n_new])), n_new);
    return n_new;
}

// Fills what follows from the item definition and the qualifier alone; values come later from
// AnalyseMeasValue. An id without a definition leaves a record with just its id.
void UMeasDcmInterface::InitRecord(UDcmSRMeasInfo& record, int32_t n_item_id, const std::string& str_qualifier)
{
    record.m_nItemId = n_item_id;
    UBaseMeasItemDefEx* p_item = dcm_sr::ItemOf(n_item_id);
    if (p_item == nullptr)
    {
        dcm_sr::Assert("p_item");
        return;
    }
    const int32_t n_type = p_item->GetType();
    if ((n_type & UBaseMeasItemDefEx::ITEM_CUSTOM) != 0)
        record.m_nItemFlags |= UDcmSRMeasInfo::ITEM_FLAG_CUSTOM;
    record.m_strUniqueName = dcm_sr::NameOf(p_item);
    record.m_strItemName = record.m_strUniqueName;
    // Measured wins when a type carries both bits, so a record gets at most one of the two flags.
    if ((n_type & UBaseMeasItemDefEx::ITEM_MEAS) != 0)
        record.m_nItemFlags |= UDcmSRMeasInfo::ITEM_FLAG_MEAS;
    else if ((n_type & UBaseMeasItemDefEx::ITEM_CALC) != 0)
        record.m_nItemFlags |= UDcmSRMeasInfo::ITEM_FLAG_CALC;
    // The same parameter decides in AnalyseRecord whether the item belongs to an obstetric region.
    record.m_nRegion = p_item->getParameter(1);

    // The text has to be parsed before categories can be read from it. Only the eight categories
    // below are kept, and CreateQualifier writes back these same eight; a new category must be
    // added in both places.
    UMeasQualifier qualifier(str_qualifier);
    qualifier.ParseQualifierString();
    record.m_eFetusType = qualifier.GetValueByCategory(QUAL_FETUS);
    record.m_eDistType = qualifier.GetValueByCategory(QUAL_DIST);
    record.m_eLeftRightType = qualifier.GetValueByCategory(QUAL_LOC);
    record.m_eAngleType = qualifier.GetValueByCategory(QUAL_ANGLE);
    record.m_eWallType = qualifier.GetValueByCategory(QUAL_WALL);
    record.m_ePoleType = qualifier.GetValueByCategory(QUAL_POLE);
    record.m_ePositionType = qualifier.GetValueByCategory(QUAL_POSITION);
    record.m_ePositionProperty = qualifier.GetValueByCategory(QUAL_POSITION_PROPERTY);

    // For a mass item the last sub-item holds the figure wanted here. It is looked up under the
    // record's own qualifier, so this has to come after the qualifier fields are set, and its
    // fraction is dropped.
    std::vector<int32_t> vec_sub_items;
    if (UMeasDefFacade::IsMassMeasItem(n_item_id, vec_sub_items) && !vec_sub_items.empty())
    {
        UMeasQualifier record_qualifier(CreateQualifier(record));
        record_qualifier.ParseQualifierString();
        UDBFloatData value;
        GetMeasValueByMethod(value, vec_sub_items.back(), &record_qualifier, MEAN_USE_RESULT_0);
        if (value.HasValue())
            record.m_nMassValue = dcm_sr::Truncate(value.GetValue());
    }
}

// The inverse of the qualifier part of InitRecord. The resulting text serves as the index key and
// as the source for every later store lookup, so a changed category or spelling here would make
// records miss their stored rows.
std::string UMeasDcmInterface::CreateQualifier(const UDcmSRMeasInfo& record)
{
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_FETUS, record.m_eFetusType);
    qualifier.SetValueByCategory(QUAL_DIST, record.m_eDistType);
    qualifier.SetValueByCategory(QUAL_LOC, record.m_eLeftRightType);
    qualifier.SetValueByCategory(QUAL_ANGLE, record.m_eAngleType);
    qualifier.SetValueByCategory(QUAL_WALL, record.m_eWallType);
    qualifier.SetValueByCategory(QUAL_POLE, record.m_ePoleType);
    qualifier.SetValueByCategory(QUAL_POSITION, record.m_ePositionType);
    qualifier.SetPositionPropertyQualifier(record.m_ePositionProperty);
    return qualifier.CreateQualifierString();
}

// Writes one stored row into the record. Slot 0 is the final value and the single results follow
// it, so index -1 goes to slot 0, index 0 to slot 1 and index 2 to slot 3. A row outside the slots
// is ignored, and a second row for the same slot replaces the first.
void UMeasDcmInterface::AnalyseMeasValue(const UMeasDBData& row, UDcmSRMeasInfo& record)
{
    const int32_t n_slot = row.GetIndex() + 1;
    if (n_slot < 0 || n_slot >= UDcmSRMeasInfo::VALUE_SLOTS)
        return;
    UBaseMeasItemDefEx* p_item = dcm_sr::ItemOf(row.GetItemId());
    if (p_item == nullptr)
    {
        dcm_sr::Assert("NULL != p_item");
        return;
    }
    const auto slot = static_cast<size_t>(n_slot);
    const UnitType e_user_unit = p_item->GetUserUnit();
    // Converted once to the user's unit; the unit stored below is that same unit, so number and
    // unit agree.
    const float f_value = UUnitConverter::Convert(row.GetUnit(), row.GetFloatValue(), e_user_unit);
    std::string& str_text = record.m_strValues[slot];
    switch (row.GetValueType())
    {
    case 0:
        // The hip type is a code shown as a text, so its number is turned into that text instead
        // of being printed.
        str_text = row.GetItemId() == s_nHipTypeItemId
                       ? UMeasBasicUtils::GetHipTypeString(dcm_sr::Truncate(f_value))
                       : dcm_sr::FormatFloat(f_value);
        break;
    case 1:
    case 5:
    case 7: str_text = dcm_sr::FormatInt(dcm_sr::Truncate(f_value)); break;
    case 2:
    case 3:
    case 4:
    case 15: str_text = row.GetValueStr(); break;
    // Uses the number as stored and not f_value, because a set of check marks must not go through
    // a unit conversion.
    case 13: str_text = dcm_sr::CheckListText(row.GetFloatValue()); break;
    // An unknown type leaves the text alone, while flag, unit and scan mode are still set below.
    default: dcm_sr::Assert("false"); break;
    }
    record.m_nValidFlags[slot] = row.GetValidFlag();
    record.m_eUnits[slot] = e_user_unit;
    record.m_nScanModes[slot] = dcm_sr::Contains(dcm_sr::kNoScanModeItems, row.GetItemId()) ? 0 : row.GetScanMode();
}

// Completes one record after all its rows are in. AnalyseGAFormulaInfo must precede
// AnalyseFormulaTypeInfo, which classifies the GA formula it stored, and AnalyseEFWFormulaInfo
// must precede AnalyseRelativeItemInfo, which searches by the stored formula id.
// AnalyseHCCACCFormulaInfo may replace the formula name set by the GA step.
void UMeasDcmInterface::AnalyseRecord(UDcmSRMeasInfo& record)
{
    const int32_t n_id = record.m_nItemId;
    AnalyseRptFinalValueInfo(record);
    record.m_nValueType = 1;
    // Slot 0 is skipped because it holds the final value: the type is 1 when there is only that,
    // and 2 as soon as one single result has a text.
    if (std::any_of(record.m_strValues.begin() + 1, record.m_strValues.end(),
                    [](const std::string& str_value) { return !str_value.empty(); }))
        record.m_nValueType = 2;
    AnalyseCalcMethodInfo(record);
    AnalyseRefItemQualifier(record);
    UBaseMeasItemDefEx* p_item = dcm_sr::ItemOf(n_id);
    if (p_item != nullptr && dcm_sr::IsObRegion(p_item->getParameter(1)))
        AnalyseGAFormulaInfo(record);
    AnalyseFormulaTypeInfo(record);
    if (dcm_sr::IsEFWItem(n_id))
        AnalyseEFWFormulaInfo(record);
    if (dcm_sr::IsHCCACCItem(n_id))
        AnalyseHCCACCFormulaInfo(record);
    if (dcm_sr::Contains(dcm_sr::kEFWGrowthRecords, n_id))
        AnalyseEFWGPFormulaInfo(record);
    record.m_bJoinAvgGA = UAvgGACalcManager::GetInstance()->IsAvgGaCalcItem(n_id);
    AnalyseGPFormulaInfo(record);
    if (p_item != nullptr && p_item->IsCalcItem())
        AnalyseRelativeItemInfo(record);
    if (UZScoreParamHolder::Instance()->HasParam(n_id))
        AnalyseZScoreInfo(record);
    if (UCardiacPedZScoreParam::Instance()->HasParam(n_id))
        AnalysePedZScoreInfo(record);
    // Stays last, because for a custom calculation it clears the formula id and puts its own
    // formula text in place of what earlier steps stored.
    AnalyseCustomInfo(record);
}

// ---- Formulas and methods ---------------------------------------------------

namespace
{
namespace dcm_sr
{
// Goes through the text form and parses it back, so lookups see the same qualifier the index uses.
UMeasQualifier QualifierOf(const UDcmSRMeasInfo& record)
{
    UMeasQualifier qualifier(UMeasDcmInterface::CreateQualifier(record));
    qualifier.ParseQualifierString();
    return qualifier;
}
} // namespace dcm_sr
} // namespace

// Growth and percentile items share the gestational age formula of the weight they derive from:
// 112435 and 112437 give 100034, 112439 and 112441 give 112434. Any other id comes back unchanged.
int32_t UMeasDcmInterface::GetEfwFromEfwPercent(int32_t n_item_id)
{
    switch (n_item_id)
    {
    case dcm_sr::kEFWGrowthItem:
    case dcm_sr::kEFWPercentItem: return dcm_sr::kEFWItem;
    case dcm_sr::kEFW2GrowthItem:
    case dcm_sr::kEFW2PercentItem: return dcm_sr::kEFWItem2;
    default: return n_item_id;
    }
}

// Returns false and leaves str_formula untouched when there is no data source or no stored formula
// of that kind. A found text is cut to kMaxStoredText before it is handed out.
bool UMeasDcmInterface::ReadStoredFormula(std::string& str_formula, int32_t n_item_id, const UMeasQualifier& qualifier,
                                          int32_t n_kind)
{
    UDataBase* p_store = GetDataSource();
    std::string str_stored;
    if (p_store == nullptr || !p_store->GetFormula(str_stored, n_item_id, &qualifier, n_kind))
        return false;
    str_formula = CutText(str_stored, dcm_sr::kMaxStoredText);
    return true;
}

// Picks the name lookup that fits the item's family; the weight and corrected circumference items
// have their own.
void UMeasDcmInterface::GetAnalyserFormulaName(int32_t n_item_id, UMeasQualifier& qualifier, std::string& str_name)
{
    if (dcm_sr::IsEFWItem(n_item_id))
        GetEFWFormulaName(n_item_id, &qualifier, str_name);
    else if (dcm_sr::IsHCCACCItem(n_item_id))
        GetHCCACCFormulaName(n_item_id, &qualifier, str_name);
    else
        GetMeasFormulaName(n_item_id, &qualifier, str_name);
}

void UMeasDcmInterface::AnalyseGAFormulaInfo(UDcmSRMeasInfo& record)
{
    const int32_t n_id = GetEfwFromEfwPercent(record.m_nItemId);
    UMeasQualifier qualifier = dcm_sr::QualifierOf(record);
    UDBStrData formula;
    GetGAFormula(formula, n_id, &qualifier);
    // Without a formula there is no age to report, so name, days and deviation all stay unset.
    if (!formula.HasValue())
        return;
    record.m_strGAFormula = formula.GetValue();
    std::string str_name;
    if (dcm_sr::IsHCCACCItem(n_id))
        GetHCCACCFormulaName(n_id, &qualifier, str_name);
    else
        GetMeasFormulaName(n_id, &qualifier, str_name);
    record.m_strFormulaName = str_name;

    // The age is taken by the display method chosen for the report, so it belongs to the same
    // result as the value shown.
    UDBIntData ga;
    GetGAValueByMethod(ga, n_id, &qualifier, GetDataSource()->GetRptDisplayMethod(n_id, &qualifier));
    if (ga.HasValue())
        record.m_strGADays = dcm_sr::FormatInt(ga.GetValue());

    UDBFloatData sd;
    GetSdData(sd, n_id, &qualifier);
    if (sd.HasValue())
        SplitGASD(sd.GetValue(), record.m_strSDHighPart, record.m_strSDLowPart);
}

// One number carries two signed bytes, the high part in the upper and the low part in the lower.
// 2041 is 0x07F9: the upper byte 0x07 gives "7" and the lower byte 0xF9, read as signed, gives
// "-7". The int8_t casts are what keep negative parts negative.
void UMeasDcmInterface::SplitGASD(float f_sd, std::string& str_high, std::string& str_low)
{
    const auto n_packed = static_cast<int16_t>(dcm_sr::Truncate(f_sd));
    str_high = dcm_sr::FormatInt(static_cast<int8_t>(n_packed >> 8));
    str_low = dcm_sr::FormatInt(static_cast<int8_t>(n_packed & 0xFF));
    TrimFloatZero(str_high);
    TrimFloatZero(str_low);
}

void UMeasDcmInterface::AnalyseEFWFormulaInfo(UDcmSRMeasInfo& record)
{
    UMeasQualifier qualifier = dcm_sr::QualifierOf(record);
    std::string str_formula;
    if (!ReadStoredFormula(str_formula, record.m_nItemId, qualifier, dcm_sr::kFormulaEFW))
        return;
    record.m_pCalculateFormulaID = str_formula;
    std::string str_name;
    GetAnalyserFormulaName(record.m_nItemId, qualifier, str_name);
    const char* sz_caption = UOBFWFormulaInfo::GetParamName(str_name.c_str());
    // The lookup may return null, which must not be assigned to a std::string.
    record.m_strFormulaText = sz_caption != nullptr ? sz_caption : "";
    record.m_nHasFormulaInfo = 1;
}

void UMeasDcmInterface::AnalyseHCCACCFormulaInfo(UDcmSRMeasInfo& record)
{
    const int32_t n_id = record.m_nItemId;
    UMeasQualifier qualifier = dcm_sr::QualifierOf(record);
    std::string str_formula;
    if (!ReadStoredFormula(str_formula, n_id, qualifier, dcm_sr::kFormulaHCCACC))
        return;
    record.m_pCalculateFormulaID = str_formula;
    std::string str_name;
    GetAnalyserFormulaName(n_id, qualifier, str_name);
    if (!str_name.empty() && dcm_sr::IsHCCACCItem(n_id))
    {
        const bool b_head = n_id == dcm_sr::kHCcItem;
        const UOBAuthorFormulaName* p_rows = b_head ? UOBHCCFormulaInfo::m_hccNamePairs : UOBACCFormulaInfo::m_accNamePairs;
        const int32_t n_rows = b_head ? UOBHCCFormulaInfo::m_nhccSize : UOBACCFormulaInfo::m_naccSize;
        // Searches the author table of the item at hand by exact name; the end pointer means that
        // no author matches.
        const UOBAuthorFormulaName* p_row = std::find_if(
            p_rows, p_rows + n_rows, [&](const UOBAuthorFormulaName& row) { return str_name == row.szName; });
        if (p_row != p_rows + n_rows)
        {
            // The author replaces the formula name only when the row's formula also has a
            // gestational age formula. Otherwise the name set by AnalyseGAFormulaInfo stays.
            const char* sz_ga_formula = UHCCACCDefManager::GetGAFormulaId(p_row->szId);
            if (sz_ga_formula != nullptr && sz_ga_formula[0] != '\0')
                record.m_strFormulaName = p_row->szAuthor;
        }
    }
    record.m_nHasFormulaInfo = 1;
}

void UMeasDcmInterface::AnalyseEFWGPFormulaInfo(UDcmSRMeasInfo& record)
{
    UMeasQualifier qualifier = dcm_sr::QualifierOf(record);
    std::string str_formula;
    // All ids in kEFWGrowthRecords read the formula stored under the one growth item, not under
    // their own id.
    if (!ReadStoredFormula(str_formula, dcm_sr::kEFWGrowthItem, qualifier, dcm_sr::kFormulaEFWGrowth))
        return;
    int32_t n_formula = -1;
    // The stored text is a number, and std::from_chars, unlike atoi, does not skip leading blanks.
    // " 3" is read as 3; a text without a leading number, or one too large for an int, ends as -1.
    const char* sz_begin = str_formula.c_str();
    const char* sz_digits = sz_begin + std::strspn(sz_begin, " \t");
    if (std::from_chars(sz_digits, sz_begin + str_formula.size(), n_formula).ec != std::errc())
        n_formula = -1;
    const auto e_formula = static_cast<UEFWGPFormulaType>(n_formula);
    record.m_pCalculateFormulaID = UEFWGPFormulaInfo::GetFormulaID(e_formula);
    record.m_strFormulaText = UEFWGPFormulaInfo::GetFormulaName(e_formula);
    record.m_nHasFormulaInfo = 1;
}

void UMeasDcmInterface::AnalyseGPFormulaInfo(UDcmSRMeasInfo& record)
{
    record.m_nGPState = 0;
    const int32_t n_id = record.m_nItemId;
    // Percentiles are worked out for measured items and the two corrected circumferences only;
    // other records leave with state 0.
    if (!record.IsMeasItem() && !dcm_sr::IsHCCACCItem(n_id))
        return;
    bool b_mapped = false;
    // The first entry for the item decides, even when its author id is empty. In that case
    // b_mapped stays false and no percentile is looked up.
    for (const UOBTableManager::GPMapEntry& entry : UOBTableManager::m_obGpMap)
    {
        if (entry.nMeasId == n_id)
        {
            record.m_strGPFormula = entry.strAuthorId;
            b_mapped = !entry.strAuthorId.empty();
            break;
        }
    }
    // Translates the formula id to the author's display name by exact comparison. An id in none of
    // the lists leaves the author unset but does not stop the percentile.
    for (const dcm_sr::GPAuthor& author : dcm_sr::kGPAuthors)
    {
        if (std::any_of(author.formulas.begin(), author.formulas.end(),
                        [&](const char* sz_formula) { return record.m_strGPFormula == sz_formula; }))
        {
            record.m_strGPAuthor = author.szAuthor;
            break;
        }
    }
    // Without a growth formula of the item, or without the GA calculator,
    // there is no percentile: the store is not asked.
    if (!b_mapped || UGACalculatorMng::GetInstance()->GetCalculator() == nullptr)
        return;
    UMeasQualifier qualifier = dcm_sr::QualifierOf(record);
    UDBFloatData percent;
    int32_t n_sd_kind = -1;
    // Also reports the kind of figure it found in n_sd_kind, which the formatter needs to write
    // the number properly.
    GetGrowPercent(percent, n_sd_kind, n_id, &qualifier);
    if (percent.HasValue())
    {
        std::string str_percent;
        UDataFormatTool::FormatSDPercent2String(percent.GetValue(), n_sd_kind, str_percent, false);
        record.m_strGPPercent = str_percent;
    }
}

// Classifies the GA formula stored by AnalyseGAFormulaInfo: 0 when the tables list it as an
// author, 1 when it is only among the custom formulas. When neither list has it, or there is no
// calculator or table library, the field is left as it was.
void UMeasDcmInterface::AnalyseFormulaTypeInfo(UDcmSRMeasInfo& record)
{
    const int32_t n_id = GetEfwFromEfwPercent(record.m_nItemId);
    UGACalculator* p_calculator = UGACalculatorMng::GetInstance()->GetCalculator();
    if (p_calculator == nullptr)
        return;
    UOBTableManager* p_tables = p_calculator->GetObTableLib();
    if (p_tables == nullptr)
        return;
    UObAuthorList authors;
    // Both calls receive the same count and array, so they work on one shared list. The author
    // lists are searched first, which makes 0 win when a formula is in both.
    p_tables->GetVetAuthor(n_id, authors.nCount, authors.arrAuthors);
    p_tables->GetAuthorListFromGACustomTable(n_id, authors.nCount, authors.arrAuthors);
    if (dcm_sr::AnyAuthorMatches(authors.arrAuthors, authors.nCount, record.m_strGAFormula))
    {
        record.m_nFormulaType = 0;
        return;
    }
    UObAuthorList formulas;
    p_tables->GetObCustomFormulaList(1, n_id, formulas.nCount, formulas.arrAuthors, false);
    if (dcm_sr::AnyAuthorMatches(formulas.arrAuthors, formulas.nCount, record.m_strGAFormula))
        record.m_nFormulaType = 1;
}

void UMeasDcmInterface::AnalyseCalcMethodInfo(UDcmSRMeasInfo& record)
{
    UBaseMeasItemDefEx* p_item = dcm_sr::ItemOf(record.m_nItemId);
    if (p_item == nullptr)
    {
        dcm_sr::Assert("p_item");
        return;
    }
    if (p_item->IsMeasItem())
    {
        UMeasQualifier qualifier = dcm_sr::QualifierOf(record);
        const int32_t n_method = GetDataSource()->GetRptDisplayMethod(record.m_nItemId, &qualifier);
        // The check guards the arithmetic below, which relies on the order of the MEAN_USE
        // constants: from the latest to the minimum the code is the constant plus one, and
        // everything after that becomes 7.
        if (n_method < MEAN_USE_LATEST || n_method > MEAN_USE_NONE)
        {
            dcm_sr::Assert("false");
            return;
        }
        // Last, average, maximum and minimum have codes of their own; a
        // single chosen result is code 7.
        record.m_nCalcMethod = n_method <= MEAN_USE_MIN ? n_method + 1 : 7;
        return;
    }
    if (p_item->IsCalcItem())
    {
        // Calculated items do not use the display method; their own method 0 is reported as 6 and
        // 1 as 5, codes that keep clear of the single-result code 7.
        const int32_t n_method = static_cast<UCalcItemDefEx*>(p_item)->GetCalcMethod();
        if (n_method == 0)
            record.m_nCalcMethod = 6;
        else if (n_method == 1)
            record.m_nCalcMethod = 5;
        else
            dcm_sr::Assert("false");
        return;
    }
    dcm_sr::Assert("false");
}

// Lists the names of the items a calculated value is derived from. Each name is built by NameOf,
// as the records' own names are, so a reader can match a source to its record.
void UMeasDcmInterface::AnalyseRelativeItemInfo(UDcmSRMeasInfo& record)
{
    int32_t n_id = record.m_nItemId;
    if (dcm_sr::IsEFWItem(n_id))
    {
        if (record.m_pCalculateFormulaID.empty())
            dcm_sr::Assert("!meas_info.m_pCalculateFormulaID.empty()");
        // A weight item can be calculated by several formulas, so its own variables do not say
        // which were used. The formula id leads to the result item of that formula, and the
        // variables are read from there. An unknown formula id ends the step with no names added.
        const UEFWDefDescription* p_end = UEFWDefManager::m_sEFWDefDescription + UEFWDefManager::s_nEFWDefNum;
        const UEFWDefDescription* p_row =
            std::find_if(UEFWDefManager::m_sEFWDefDescription, p_end, [&](const UEFWDefDescription& row) {
                return dcm_sr::EqualIgnoringCase(row.szFormulaId, record.m_pCalculateFormulaID);
            });
        if (p_row == p_end)
            return;
        n_id = p_row->nResultItemId;
    }
    UBaseMeasItemDefEx* p_item = dcm_sr::ItemOf(n_id);
    if (p_item == nullptr)
    {
        dcm_sr::Assert("p_item");
        return;
    }
    if (p_item->IsCalcItem())
    {
        auto* p_calc = static_cast<UCalcItemDefEx*>(p_item);
        const int32_t n_count = p_calc->GetVariableCount();
        for (int32_t i = 0; i < n_count; ++i)
        {
            // A variable whose definition is gone is left out silently, so the list can be shorter
            // than the variable count.
            if (UBaseMeasItemDefEx* p_variable = dcm_sr::ItemOf(p_calc->GetVariableByIndex(i).GetId()))
                record.m_vecRelativeItems.push_back(dcm_sr::NameOf(p_variable));
        }
    }
    if (n_id == dcm_sr::kEFWGrowthItem || n_id == dcm_sr::kEFW2GrowthItem)
    {
        UMeasPatientInfoDataDef info;
        if (UDataBase* p_store = GetDataSource())
            p_store->GetPatientInfo(info);
        // A growth value depends on the patient's age, so the source of that age is listed as
        // well. The entry is empty when the input type is not one GATokenOf knows.
        record.m_vecRelativeItems.emplace_back(dcm_sr::GATokenOf(info.m_eGAInputType));
    }
    // The names are the unique names that AnalyseAUACUAInfo gives to its two age records, so the
    // percentile points at one of those; the texts must stay equal in both places.
    if (n_id == dcm_sr::kEFWPercentItem || n_id == dcm_sr::kEFW2PercentItem)
        record.m_vecRelativeItems.emplace_back(UAvgGACalcManager::GetInstance()->GetUAType() != UOB_UA_CUA ? "SR_GA"
                                                                                                          : "SR_CUA");
}

void UMeasDcmInterface::AnalyseJoinGACalcInfo(UDcmSRMeasInfo& record)
{
    // Builds the list itself, so it can be called for a single record, whereas AnalyseRecord
    // relies on the list built once before its loop.
    UAvgGACalcManager* p_manager = UAvgGACalcManager::GetInstance();
    p_manager->InitAvgCalcList();
    record.m_bJoinAvgGA = p_manager->IsAvgGaCalcItem(record.m_nItemId);
}

// ---- Final values, scores and derived records ------------------------------

void UMeasDcmInterface::TrimFloatZero(std::string& str_text)
{
    if (str_text.find('.') == std::string::npos)
        return;
    // The check for a point comes first so that whole numbers keep their zeros: "100" stays "100",
    // "12.500000" becomes "12.5", and "12.000000" first becomes "12." and then loses the point
    // too.
    const size_t n_last = str_text.find_last_not_of('0');
    str_text.erase(n_last + 1);
    if (!str_text.empty() && str_text.back() == '.')
        str_text.pop_back();
}

// Puts the reported result into slot 0. Measured items go through GetRptMeasItemFinalValueStr;
// calculated ones are read by the display method and formatted with all six decimals.
void UMeasDcmInterface::AnalyseRptFinalValueInfo(UDcmSRMeasInfo& record)
{
    UBaseMeasItemDefEx* p_item = dcm_sr::ItemOf(record.m_nItemId);
    if (p_item == nullptr)
    {
        dcm_sr::Assert("p_item");
        return;
    }
    UMeasQualifier qualifier = dcm_sr::QualifierOf(record);
    if (p_item->IsMeasItem())
    {
        std::string str_text;
        UnitType e_unit = dcm_sr::kNoUnit;
        int32_t n_flag = 0;
        int32_t n_scan_mode = 0;
        GetRptMeasItemFinalValueStr(record.m_nItemId, qualifier, str_text, e_unit, n_flag, n_scan_mode);
        // Without a final value the earlier text, unit and scan mode of slot 0 stay in place, and
        // only the flag of 0 tells that there is none. Readers must look at the flag first.
        if (n_flag != 0)
        {
            record.m_strValues[0] = str_text;
            record.m_eUnits[0] = e_unit;
            record.m_nScanModes[0] = n_scan_mode;
        }
        record.m_nValidFlags[0] = n_flag;
        return;
    }
    if (p_item->IsCalcItem())
    {
        UDataBase* p_store = GetDataSource();
        UMeasDBData row;
        if (!p_store->GetDataByMethod(row, record.m_nItemId, &qualifier,
                                      p_store->GetRptDisplayMethod(record.m_nItemId, &qualifier)))
        {
            record.m_nValidFlags[0] = 0;
            return;
        }
        const UnitType e_user_unit = p_item->GetUserUnit();
        record.m_strValues[0] =
            dcm_sr::FormatFloat(UUnitConverter::Convert(row.GetUnit(), row.GetFloatValue(), e_user_unit));
        record.m_eUnits[0] = e_user_unit;
        record.m_nValidFlags[0] = row.GetValidFlag();
        record.m_nScanModes[0] = row.GetScanMode();
    }
}

// Works out text, unit, flag and scan mode of a measured item's final value. The flag is 0 for no
// value, 2 for a value in range and 1 for any other. An id that is not a measured item leaves all
// outputs untouched, so the caller must initialise them.
void UMeasDcmInterface::GetRptMeasItemFinalValueStr(int32_t n_item_id, UMeasQualifier& qualifier,
                                                    std::string& str_text, UnitType& e_unit, int32_t& n_valid_flag,
                                                    int32_t& n_scan_mode)
{
    UBaseMeasItemDefEx* p_item = dcm_sr::ItemOf(n_item_id);
    if (p_item == nullptr || !p_item->IsMeasItem())
        return;
    // The final row gives both the final scan mode and the final value (what
    // GetFinalScanMode and GetFinalMeasValue would each read again).
    UMeasDBData final_row;
    const bool b_final_row = GetFinalMeasData(final_row, n_item_id, &qualifier);
    n_scan_mode = b_final_row ? final_row.GetScanMode() : dcm_sr::kNoScanMode;
    auto flag_of = [](int32_t n_stored) { return n_stored == MEAS_DATA_IN_RANGE ? 2 : 1; };
    switch (p_item->GetDataType())
    {
    case 7:
    {
        UDBIntData rate;
        // The rate is read by the display method as an integer, and its own unit is passed on
        // without conversion.
        GetHRValueByMethod(rate, n_item_id, 0, &qualifier, GetDataSource()->GetRptDisplayMethod(n_item_id, &qualifier));
        if (!rate.HasValue())
        {
            n_valid_flag = 0;
            return;
        }
        n_valid_flag = flag_of(rate.GetFlag());
        e_unit = rate.GetUnit();
        str_text = dcm_sr::FormatInt(rate.GetValue());
        return;
    }
    case 13:
    {
        UDBFloatData checks;
        // Check marks are taken from the first result; no display method such as an average is
        // applied to them.
        GetMeasValueByIndex(checks, n_item_id, 0, &qualifier);
        if (!checks.HasValue())
        {
            n_valid_flag = 0;
            return;
        }
        n_valid_flag = flag_of(checks.GetFlag());
        e_unit = checks.GetUnit();
        str_text = dcm_sr::CheckListText(checks.GetValue());
        return;
    }
    default: break;
    }
    float f_value = 0.0f;
    UnitType e_value_unit = dcm_sr::kNoUnit;
    // This pressure is recognised by its caption in the current language, so both sides of the
    // comparison must come from the same translation. Its value is taken from the patient
    // information and not from a measured row.
    if (std::strcmp(p_item->GetCaption(), NLSTranslate(const_cast<char*>("RAP"))) == 0)
    {
        int32_t n_pressure = -1;
        int32_t n_unit = dcm_sr::kNoUnit;
        GetPatientInfoById(n_item_id, n_pressure, n_unit);
        // -1 means that no pressure was found. Any other number counts as in range, since no range
        // flag comes with it.
        if (n_pressure == -1)
        {
            n_valid_flag = 0;
            return;
        }
        n_valid_flag = 2;
        f_value = static_cast<float>(n_pressure);
        e_value_unit = n_unit;
    }
    else
    {
        UDBFloatData value;
        if (b_final_row)
            CopyRowValue(value, final_row);
        if (!value.HasValue())
        {
            n_valid_flag = 0;
            return;
        }
        n_valid_flag = flag_of(value.GetFlag());
        f_value = value.GetValue();
        e_value_unit = value.GetUnit();
    }
    // Both branches end here with a value and its own unit, and the conversion to the user's unit
    // is done once for both.
    e_unit = p_item->GetUserUnit();
    str_text = dcm_sr::FormatFloat(UUnitConverter::Convert(e_value_unit, f_value, e_unit));
    TrimFloatZero(str_text);
}

void UMeasDcmInterface::AnalyseZScoreInfo(UDcmSRMeasInfo& record)
{
    UMeasQualifier qualifier = dcm_sr::QualifierOf(record);
    // Pairs each reference with the field that receives its score, so a further reference needs
    // only one more row here and the loop stays the same.
    const std::pair<UZScoreDataItemType, std::string UDcmSRMeasInfo::*> scores[] = {
        {ZSCORE_REF_BPD, &UDcmSRMeasInfo::m_strZScoreBPD},
        {ZSCORE_REF_FL, &UDcmSRMeasInfo::m_strZScoreFL},
        {ZSCORE_REF_GA, &UDcmSRMeasInfo::m_strZScoreGA},
    };
    for (const auto& score : scores)
    {
        UDBFloatData z;
        // Scores are based on the average of the results, whatever display method the report uses
        // for the item.
        GetZScoreValue(z, record.m_nItemId, MEAN_USE_AVERAGE, score.first, &qualifier);
        if (z.HasValue())
            record.*score.second = UStrConvertor::fToChar2(z.GetValue(), 2);
    }
}

void UMeasDcmInterface::AnalysePedZScoreInfo(UDcmSRMeasInfo& record)
{
    // An empty qualifier is passed on purpose: the score is looked up without the record's fetus,
    // side or other categories.
    UMeasQualifier none;
    UDBFloatData z;
    GetCardiPedZScoreValueByFinalData(z, record.m_nItemId, &none);
    if (z.HasValue())
        record.m_strPedZScore = UStrConvertor::fToChar2(z.GetValue(), 2);
}

// Appends up to two records per fetus: the plain mean of the ages of the averaging items, and the
// composite age from the regression over all parameters that have a value. Fetuses are numbered
// from 1, and a count of 0 appends nothing.
void UMeasDcmInterface::AnalyseAUACUAInfo(int32_t n_fetus_count, std::vector<UDcmSRMeasInfo>& vec_records)
{
    std::vector<int32_t> vec_age_items;
    for (const char* sz_name : UAvgGACalcManager::s_aAvgItemName)
    {
        if (UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemByUniqueName(sz_name))
            vec_age_items.push_back(p_item->GetNodeId());
    }
    // GetCUA works on the shared parameter selection, which the loop below switches on completely.
    // The user's own selection must come back on every way out, including an exception.
    const dcm_sr::CUASelectionKeeper keep_selection;
    UDataBaseDataStrategy strategy;
    strategy.SetDataSource(GetDataSource());
    UCuaAuaCalculator calculator(&strategy);

    for (int32_t n_fetus = 1; n_fetus <= n_fetus_count; ++n_fetus)
    {
        UMeasQualifier fetus;
        fetus.SetValueByCategory(QUAL_FETUS, n_fetus);
        fetus.CreateQualifierString();

        int32_t n_sum = 0;
        int32_t n_count = 0;
        for (int32_t n_id : vec_age_items)
        {
            UDBIntData ga;
            calculator.GetGAValueByFinalData(ga, n_id, &fetus);
            // Ages outside the valid range and ages of zero stay out of both sum and count, so
            // they cannot pull the mean down.
            if (ga.GetFlag() == MEAS_DATA_IN_RANGE && ga.GetValue() > 0)
            {
                n_sum += ga.GetValue();
                ++n_count;
            }
        }
        if (n_count >= 1)
        {
            UDcmSRMeasInfo aua;
            aua.m_nItemId = s_nAUARecordId;
            aua.m_strUniqueName = "SR_GA";
            aua.m_strItemName = "AUA";
            aua.m_eFetusType = n_fetus;
            aua.m_nValueType = 1;
            // Whole days, fraction dropped: ages of 141 and 144 sum to 285 and give 142. The
            // enclosing check on n_count also keeps this from dividing by zero.
            aua.m_strValues[0] = dcm_sr::FormatInt(n_sum / n_count);
            aua.m_eUnits[0] = dcm_sr::kDays;
            aua.m_nValidFlags[0] = 2;
            aua.m_pCalculateFormulaID = "AUA_FORMULA_ID";
            aua.m_nHasFormulaInfo = 1;
            GetListForAvgGA(&fetus, vec_age_items, aua.m_vecRelativeItems);
            vec_records.push_back(std::move(aua));
        }

        // Repeated for each fetus, so that every one starts from the full selection whatever the
        // calls for the previous one left behind.
        for (const UCUAParam& param : UCUACalcMng::m_arrParamList)
            UCUACalcMng::SetParamAttr(param.szUniqueName, true);
        UDBIntData cua;
        calculator.GetCUA(cua, &fetus);
        // Only this fetus lacks a composite age; the mean appended above stays, and the next fetus
        // is still tried.
        if (cua.GetFlag() == MEAS_DATA_NO_VALUE)
            continue;
        UDcmSRMeasInfo record;
        record.m_nItemId = s_nCUARecordId;
        record.m_strUniqueName = "SR_CUA";
        record.m_strItemName = "CUA";
        record.m_eFetusType = n_fetus;
        record.m_nValueType = 1;
        record.m_strValues[0] = dcm_sr::FormatInt(cua.GetValue());
        record.m_eUnits[0] = dcm_sr::kDays;
        record.m_nValidFlags[0] = cua.GetFlag() == MEAS_DATA_IN_RANGE ? 2 : 1;
        record.m_pCalculateFormulaID = "CUA_FORMULA_ID";
        record.m_nHasFormulaInfo = 1;
        UStringArray arr_params;
        // Read after GetCUA, so the list describes the parameters of the calculation just made.
        // The formula text and the related items below are both taken from it.
        UCUACalcMng::GetCUAParamList(arr_params);
        UVarTable vars;
        calculator.FillCUAVarTable(vars, arr_params, &fetus);
        const char* sz_formula = UCUACalcMng::GetCUAFormual(arr_params);
        record.m_strFormulaText = sz_formula != nullptr ? sz_formula : "";
        for (int32_t i = 0; i < arr_params.size(); ++i)
        {
            // Parameters that are no measurement items of their own are left out, as no record
            // could match them.
            if (UMeasDefManagerEx::GetInstance()->GetItemByUniqueName(arr_params[i]) != nullptr)
                record.m_vecRelativeItems.emplace_back(arr_params[i]);
        }
        vec_records.push_back(std::move(record));
    }
}

// Reads the number between the first digit and the last dot of the item name: "GYN.Follicle12.D"
// gives 12. A name without a digit gives -1. A name with no dot after its first digit, such as
// "GYN.Follicle12", gives 0, as does a number too large for an int. Callers treat everything below
// 1 as no serial number.
int32_t UMeasDcmInterface::GetFollicleSerialNum(const std::string& str_name)
{
    const size_t n_first_digit = str_name.find_first_of("0123456789");
    if (n_first_digit == std::string::npos)
        return -1;
    const size_t n_last_dot = str_name.rfind('.');
    if (n_last_dot == std::string::npos || n_last_dot < n_first_digit)
        return 0;
    int32_t n_number = 0;
    const char* sz_begin = str_name.data() + n_first_digit;
    if (std::from_chars(sz_begin, str_name.data() + n_last_dot, n_number).ec != std::errc())
        return 0;
    return n_number;
}

int32_t UMeasDcmInterface::GetFollicNum(int32_t n_mask)
{
    // Counts the set bits, one per follicle. The cast to unsigned is required by std::popcount,
    // and the mask keeps to the 16 bits in use.
    return std::popcount(static_cast<uint32_t>(n_mask) & 0xFFFFu);
}

void UMeasDcmInterface::AnalyseFollicleNum(std::vector<UDcmSRMeasInfo>& vec_records)
{
    int32_t n_manual_left = 0;
    int32_t n_manual_right = 0;
    int32_t n_auto_left = 0;
    int32_t n_auto_right = 0;
    // Sets bit n-1 for serial number n and returns false, with both masks unchanged, when n is not
    // within 1 to 16. Several records of one follicle set the same bit, so serials 1, 3 and 3 give
    // the mask 5 and a count of 2. Any side other than left goes to the right mask.
    auto mark = [](const UDcmSRMeasInfo& record, int32_t& n_left, int32_t& n_right) {
        const int32_t n_serial = GetFollicleSerialNum(record.m_strItemName);
        if (n_serial < 1 || n_serial > dcm_sr::kFollicleBits)
            return false;
        (record.m_eLeftRightType == QUAL_LOC_LEFT ? n_left : n_right) |= 1 << (n_serial - 1);
        return true;
    };
    for (const UDcmSRMeasInfo& record : vec_records)
    {
        if (record.m_strItemName.find("GYN.Follicle") != std::string::npos &&
            !mark(record, n_manual_left, n_manual_right))
            continue;
        if (record.m_strItemName.find("GYN.AutoFollicle") != std::string::npos)
            mark(record, n_auto_left, n_auto_right);
    }
    // The masks are complete at this point. Appending starts only after the loop over the records,
    // because push_back would invalidate its iterators.
    const std::pair<const char*, int32_t> counts[] = {
        {"Measured.Left.Follicle.Num", GetFollicNum(n_manual_left)},
        {"Measured.Right.Follicle.Num", GetFollicNum(n_manual_right)},
        {"Measured.Left.KeenFollicle.Num", GetFollicNum(n_auto_left)},
        {"Measured.Right.KeenFollicle.Num", GetFollicNum(n_auto_right)},
    };
    for (const auto& count : counts)
    {
        // A count of zero gets no record, so a missing record stands for no follicles on that
        // side.
        if (count.second <= 0)
            continue;
        UDcmSRMeasInfo record;
        record.m_strUniqueName = count.first;
        record.m_nValueType = 1;
        record.m_strValues[0] = dcm_sr::FormatInt(count.second);
        record.m_eUnits[0] = dcm_sr::kNoUnit;
        record.m_nValidFlags[0] = dcm_sr::kFollicleCountFlag;
        vec_records.push_back(std::move(record));
    }
}

// Replaces each variable token by its caption in square brackets: "A+B" with A as Left and B as
// Right gives "[Left]+[Right]". When two tokens fit at the same place, the one listed first is
// taken.
std::string UMeasDcmInterface::ExpandCustomFormula(const std::string& str_expression,
                                                   const std::vector<std::pair<std::string, std::string>>& vec_tokens)
{
    // One pass over the expression as written: a caption put in is never
    // searched again, so a token inside a caption stays as it is.
    std::string str_text;
    size_t n_pos = 0;
    while (n_pos < str_expression.size())
    {
        // An empty token would match everywhere and advance the position by nothing, so the loop
        // would never end. Near the end of the expression compare simply takes the shorter rest,
        // which then does not match.
        const auto token = std::find_if(vec_tokens.begin(), vec_tokens.end(), [&](const auto& ref) {
            return !ref.first.empty() && str_expression.compare(n_pos, ref.first.size(), ref.first) == 0;
        });
        if (token == vec_tokens.end())
        {
            str_text += str_expression[n_pos++];
            continue;
        }
        str_text += "[" + token->second + "]";
        n_pos += token->first.size();
    }
    return str_text;
}

// Copies the custom data of any custom item, but builds a formula text for calculated ones only.
// Both the record's flag and the definition must say calculated, since the cast below depends on
// the definition.
void UMeasDcmInterface::AnalyseCustomInfo(UDcmSRMeasInfo& record)
{
    if (!record.IsCustom())
        return;
    UBaseMeasItemDefEx* p_item = dcm_sr::ItemOf(record.m_nItemId);
    if (p_item == nullptr)
        return;
    p_item->GetCustomData(record.m_mapCustomData);
    if (!record.IsCalcItem() || !p_item->IsCalcItem())
        return;
    auto* p_calc = static_cast<UCalcItemDefEx*>(p_item);
    // A custom formula is described by its written text, so an id stored by an earlier step must
    // not remain beside it.
    record.m_pCalculateFormulaID.clear();
    const UFormulaDefEx* p_formula = p_calc->GetFormulaDef();
    const std::string str_expression = p_formula != nullptr ? p_formula->GetFormulaStr() : "";
    std::vector<std::pair<std::string, std::string>> vec_tokens;
    const int32_t n_count = p_calc->GetVariableCount();
    for (int32_t i = 0; i < n_count; ++i)
    {
        const UMeasDefStructApp::FormulaRefItem ref = p_calc->GetRefItemByIndex(i);
        UBaseMeasItemDefEx* p_variable = dcm_sr::ItemOf(ref.nItemId);
        if (p_variable == nullptr)
        {
            dcm_sr::Assert("p_itemVar");
            continue;
        }
        // A variable the expression does not mention is reported and skipped; the others are still
        // replaced.
        if (ref.strVarName.empty() || str_expression.find(ref.strVarName) == std::string::npos)
        {
            dcm_sr::Assert("std::string::npos != pos");
            continue;
        }
        vec_tokens.emplace_back(ref.strVarName, p_variable->GetCaption());
    }
    record.m_strFormulaText = ExpandCustomFormula(str_expression, vec_tokens);
    record.m_nHasFormulaInfo = 1;
}

// Applies to the vessel ratio item only. It adds one child record for each measurement the ratio
// was built from, so the report can say at which place each of them was taken.
void UMeasDcmInterface::AnalyseRefItemQualifier(UDcmSRMeasInfo& record)
{
    if (record.m_nItemId != s_nVesselRatioItemId)
        return;
    // The stored reference text is kept per side, so without a side there is nothing to look it up
    // by.
    if (record.m_eLeftRightType == QUAL_LOC_UNDEF)
    {
        dcm_sr::Assert("meas_info.m_eLeftRightType != LOC_UNDEF");
        return;
    }
    // The lookup uses a qualifier with the side alone; the record's full text may hold further
    // categories and would be a different key.
    UMeasQualifier side;
    side.SetValueByCategory(QUAL_LOC, record.m_eLeftRightType);
    const std::string str_side = side.CreateQualifierString();
    std::string str_special;
    UDataBase* p_store = GetDataSource();
    if (p_store == nullptr ||
        !p_store->GetSpecialData(str_special, record.m_nItemId, str_side.c_str(), 0, MEAS_APPEND_INFO_1))
        return;
    std::map<int32_t, UMeasQualifier> map_refs;
    // Each entry maps a referenced item to its own qualifier. Being a std::map, it yields the
    // children in ascending order of item id and at most one child per item.
    UMeasResultConvertor::GetRefInfoFromStr(CutText(str_special, dcm_sr::kMaxStoredText), map_refs);
    for (const auto& [n_ref_id, ref_qualifier] : map_refs)
    {
        UDcmSRMeasInfo child;
        child.m_nItemId = n_ref_id;
        if (UBaseMeasItemDefEx* p_ref = dcm_sr::ItemOf(n_ref_id))
            child.m_strUniqueName = UMeasDefManagerEx::GetInstance()->GetMeasItemUniquename(p_ref);
        else
            dcm_sr::Assert("p_item");
        // The side comes from the ratio record, under which the text was stored, and only the
        // distance is taken from the reference. The children hold no values and do not pass
        // through AnalyseRecord.
        child.m_eLeftRightType = record.m_eLeftRightType;
        child.m_eDistType = ref_qualifier.GetValueByCategory(QUAL_DIST);
        record.m_vecRefItems.push_back(std::move(child));
    }
}
