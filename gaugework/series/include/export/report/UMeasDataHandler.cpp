/*
 * Reads, writes and clears the cells of a patient report. A cell is addressed by item, tag and
 * qualifier text; the report module on display, the tag and the kind of item decide which store
 * call serves it. Writes of measured values and checklists are noted in m_vtEditInfo, which
 * EndReportEdit hands to the sync controller and then empties. ClearMeasDataByTemplate blocks the
 * values of sub-reports until StartParseReportTemplate lifts the block. The elastography
 * statistics are cached in m_pElasStatisData and dropped when a write or a row deletion may have
 * changed them.
 */
#include "UMeasDataHandler.h"

#include "UAssignedDataRptProvider.h"
#include "UAvgGACalcManager.h"
#include "UBaseMeasItemDefEx.h"
#include "UCheckListValue.h"
#include "UClearMeasDataByTemplateProxy.h"
#include "UDataBase.h"
#include "UDBData.h"
#include "UDBInterface.h"
#include "UEFWDefManager.h"
#include "UElasStatisRptData.h"
#include "UEMDefine.h"
#include "UEnvironmentConfig.h"
#include "UException.h"
#include "UMail.h"
#include "UObject.h"
#include "UMeasBasicUtils.h"
#include "UMeasDataInfo.h"
#include "UMeasDBAssignData.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasDependentGraph.h"
#include "UMeasEExportXMLWriter.h"
#include "UMeasImgInterface.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasOpResultTools.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasQualifier.h"
#include "UMeasRecords.h"
#include "UMeasReportDataForApp.h"
#include "UMeasRptDataConvertor.h"
#include "UModifyMeasMethodByTemplateProxy.h"
#include "UHCCACCDefManager.h"
#include "UOBACCFormulaInfo.h"
#include "UOBFWFormulaInfo.h"
#include "UOBHCCFormulaInfo.h"
#include "UOwnerOnlyFiles.h"
#include "UReportDataFilterBase.h"
#include "UReportDataManagerV2.h"
#include "UReportSyncController.h"
#include "UReportTemplate.h"
#include "URptMeasDataUtility.h"
#include "UStrConvertor.h"
#include "UUnitConverter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr int kMeasManagerId = 2471;
constexpr int kObFormulaServiceId = 2475;
constexpr int kMsgSetAvgGA = 26314;
constexpr int kMsgEFWDisplayFlag = 26427;

// These numbers repeat the tags of UMeasDataElementTag, such as 65 for the comment and 51 for the
// method, and have to stay equal to them, or a cell would reach the wrong branch. Tag 54 has no
// counterpart there.
constexpr int kTagComment = 65;
constexpr int kTagMethod = 51;
constexpr int kTagFinal = 52;
constexpr int kTagByFirstMethod = 54;
constexpr int kTagGA = 57;
constexpr int kTagAvgGA = 58;
constexpr int kTagSD = 59;
constexpr int kTagFormula = 62;
constexpr int kTagPartOne = 105;
constexpr int kTagPartTwo = 106;
constexpr int kTagRatioNume = 107;
constexpr int kTagRatioDenomi = 108;

constexpr int kChecklistType = 13;
// Bit 8 of a checklist value, just above the low byte that holds the checklist type. SaveChecklist
// sets it when no other option is left.
constexpr uint32_t kChecklistNone = 256;
// A pseudo item: GetMeasValueStr answers it from the composite mean, and SaveItemValue turns it
// away because it is negative.
constexpr int kIMTComposite = -2003;
constexpr int kFollicleItems[] = {131853, 131854};
// Paired by position with UEFWDefManager::m_sEFWItemId. EFWItemOf runs to s_nEFWItemNum, so this
// table needs at least that many entries.
constexpr int kGAByEFW[] = {38040, 38041};

// Modules outside this set are sub-reports. Their values can be blocked after a clear, and 4, 7,
// 8, 10 and 11 have readers and writers of their own; other numbers share the ordinary path.
bool IsMainModule(int n_module) { return n_module == 1 || n_module == 5 || n_module == 6; }

bool IsAssignedItem(int n_item) { return UAssignedDataRptProvider::IsAssignedData(n_item); }

// The EFW item a GA-by-EFW item stands for; the item itself otherwise.
int EFWItemOf(int n_item)
{
    // The position links the two tables: 38040 gives m_sEFWItemId[0] and 38041 gives
    // m_sEFWItemId[1].
    for (int i = 0; i < UEFWDefManager::s_nEFWItemNum; ++i)
    {
        if (kGAByEFW[i] == n_item)
            return UEFWDefManager::m_sEFWItemId[i];
    }
    return n_item;
}

bool IsEFWItem(int n_item)
{
    return std::find(std::begin(UEFWDefManager::m_sEFWItemId), std::end(UEFWDefManager::m_sEFWItemId), n_item) !=
           std::end(UEFWDefManager::m_sEFWItemId);
}

UBaseMeasItemDefEx* ItemDef(int n_item) { return UMeasDefManagerEx::GetInstance()->GetItemById(n_item); }

// The part of a compound item a tag reads (-1 for an item that is none),
// or the item for any other tag; the tag then counts as the first value.
int MapCompound(int n_item, int& n_tag)
{
    if (n_tag != kTagPartOne && n_tag != kTagPartTwo)
        return n_item;
    const auto parts = UReportDataFilterBase::GetCMPRCompanionIds(n_item);
    const int n_part = n_tag == kTagPartOne ? parts.first : parts.second;
    // The tag is a reference, so the caller's tag changes too. A caller that still needs the tag
    // as asked has to save it first, as GetMeasValueStr does.
    n_tag = 1;
    return n_part;
}

std::string Decimals(double d_value, int n_decimals)
{
    // snprintf ends the text within the buffer. The largest float has 39 digits before the point,
    // so with sign, point and six decimals it takes 47 characters.
    char sz_buffer[64];
    std::snprintf(sz_buffer, sizeof(sz_buffer), "%.*f", n_decimals, d_value);
    return sz_buffer;
}

std::string Translate(const char* sz_key) { return UReportDataFilterBase::Translate(sz_key); }

// The author of the row of a corrected circumference table whose formula
// name is the text, when that row's formula has a GA formula; else empty.
template <size_t N>
std::string AuthorOfFormula(const UOBAuthorFormulaName (&rows)[N], const std::string& str_name)
{
    for (const UOBAuthorFormulaName& row : rows)
    {
        if (str_name == row.szName)
        {
            // The first row with the name decides: when its formula has no GA formula the result
            // is empty, and no later row is tried.
            const char* sz_ga = UHCCACCDefManager::GetGAFormulaId(row.szId);
            return sz_ga != nullptr && sz_ga[0] != '\0' ? row.szAuthor : "";
        }
    }
    return std::string();
}

// The vessel-ratio position captions by position 1 to 7.
constexpr const char* kRatioCaptions[] = {"Far#1", "Mid", "Prox", "None", "Max", "SupraRenal", "Renal"};

// The number a cell's text holds: a trailing mark ("*" anywhere after the
// first character drops the last one), else 0.
float ParseCellNumber(std::string str_text)
{
    // "12.5*" becomes "12.5". A lone "*" is kept and gives 0 below, because no number can be read
    // from it.
    if (str_text.size() > 1 && str_text.find('*', 1) != std::string::npos)
        str_text.pop_back();
    errno = 0;
    char* p_end = nullptr;
    const double d_value = std::strtod(str_text.c_str(), &p_end);
    // A text without a leading number, a number out of range and an infinite or undefined one all
    // give 0. What follows the number is ignored, so "12.5mm" gives 12.5.
    if (p_end == str_text.c_str() || errno == ERANGE || !std::isfinite(d_value))
        return 0.0F;
    return static_cast<float>(d_value);
}

// The text cut to at most the bytes without splitting a UTF-8 character.
std::string CutUtf8(const std::string& str_text, size_t n_max)
{
    if (str_text.size() <= n_max)
        return str_text;
    size_t n_cut = n_max;
    // A byte of the form 10xxxxxx continues a character. When the first byte to be dropped is one,
    // the cut moves back to the byte that starts the character, so the whole character goes. With
    // a limit of 4 and a three-byte character at offsets 3 to 5, the cut moves from 4 to 3.
    while (n_cut > 0 && (static_cast<unsigned char>(str_text[n_cut]) & 0xC0) == 0x80)
        --n_cut;
    return str_text.substr(0, n_cut);
}
} // namespace

// The database interface is borrowed from the report data manager and is not deleted here. It can
// be missing, so GetMeasValueStr and SaveMeasValue test it again before use.
UMeasDataHandler::UMeasDataHandler(bool b_mini_rpt) : URptDataHandlerBase(b_mini_rpt)
{
    if (UReportDataManagerV2* p_manager = GetReportDataManager())
    {
        m_pDBInterface = p_manager->GetDBInterface();
        p_manager->SetMiniRptFlag(b_mini_rpt);
    }
    if (m_pDBInterface == nullptr)
        UException::Assert("m_pDBInterface", "", __FILE__, __LINE__);
}

// These two objects belong to the handler: StartParseReportTemplate makes the first and
// ReadElastography the second. Either may be null, which delete accepts.
UMeasDataHandler::~UMeasDataHandler()
{
    delete m_pReportData;
    delete m_pElasStatisData;
}

// Without a manager the answer is 1, a main module, so no sub-report branch is taken.
int UMeasDataHandler::DisplayModule()
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    return p_manager != nullptr ? p_manager->GetCurDisplayReportModule() : 1;
}

// Gives the key of the diagnosis text: the id for emergency and IVF templates, the name for
// others, and an empty text without a template. Reading, saving and clearing the text all take the
// key from here; a key built differently in one of them would miss the text the others stored.
std::string UMeasDataHandler::ReportKey()
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    const UReportTemplate* p_template = p_manager != nullptr ? p_manager->GetCurReportTemplate() : nullptr;
    if (p_template == nullptr)
        return std::string();
    if (UEMDefine::IsEMRptTemplateId(p_template->GetId()) || std::strcmp(p_template->GetId(), "IVFReportTemplate") == 0)
        return p_template->GetId();
    return p_template->GetName();
}

// Item and tag are taken by value, so mapping a compound tag here leaves the caller's pair alone.
// An assigned item has one edit flag whatever the tag. For other items tags 1 to 6 ask for index 0
// to 5, a compound tag counts as 1, and a tag such as the final value reports false.
bool UMeasDataHandler::IsValueEdited(int n_item, int n_tag, UMeasQualifier& qualifier)
{
    if (IsAssignedItem(n_item))
    {
        UReportDataManagerV2* p_manager = GetReportDataManager();
        UAssignedDataRptProvider* p_assigned = p_manager != nullptr ? p_manager->GetAssignedData() : nullptr;
        UMeasDBAssignData data;
        return p_assigned != nullptr && p_assigned->GetData(n_item, data) && data.GetData().m_bEdit;
    }
    n_item = MapCompound(n_item, n_tag);
    if (n_tag < 1 || n_tag > 6)
        return false;
    return m_pDBInterface->GetEditField(n_item, n_tag - 1, &qualifier);
}

// Puts the cell's text in str_text and returns whether the value was edited. The tests run from
// special to general: comment, sub-report, GA by fetal weight, assigned item, compound part, IMT
// mean and last the store. Some paths without a value, such as the IMT mean, leave str_text as it
// came in, so a caller should pass it empty.
bool UMeasDataHandler::GetMeasValueStr(int n_item, int n_tag, const std::string& str_qualifier, std::string& str_text)
{
    // Answered before the interface is tested, because GetDiagnoseValue tests it itself.
    if (n_tag == kTagComment)
    {
        str_text = GetDiagnoseValue();
        return false;
    }
    if (m_pDBInterface == nullptr)
    {
        str_text.clear();
        return false;
    }
    UMeasQualifier qualifier(str_qualifier);
    qualifier.ParseQualifierString();
    const int n_module = DisplayModule();
    if (!IsMainModule(n_module))
    {
        // Set by ClearMeasDataByTemplate: until the template is parsed again, sub-report cells
        // read as blank.
        if (m_bSubRptValueBlocked)
        {
            str_text.clear();
            return false;
        }
        if (n_module == 4)
        {
            ReadVesselQuality(n_item, n_tag, qualifier, str_text);
            return IsValueEdited(n_item, n_tag, qualifier);
        }
        // Modules 7 and 8 show the LSM and TSM statistics, 10 and 11 the STQ and STEQ ones.
        if (n_module == 7 || n_module == 8 || n_module == 10 || n_module == 11)
        {
            ReadElastography(n_item, n_tag, n_module, str_text);
            return IsValueEdited(n_item, n_tag, qualifier);
        }
    }
    // Item and tag are rewritten below, while the edit flag at the end is asked for the cell as it
    // was addressed.
    const int n_asked_item = n_item;
    const int n_asked_tag = n_tag;
    // The final value of such an item is the GA that belongs to the fetal weight, so item 38040
    // with tag 52 is read as the first weight item with tag 57.
    if ((n_item == kGAByEFW[0] || n_item == kGAByEFW[1]) && n_tag == kTagFinal)
    {
        n_item = EFWItemOf(n_item);
        n_tag = kTagGA;
    }
    if (IsAssignedItem(n_item))
    {
        UReportDataManagerV2* p_manager = GetReportDataManager();
        if (UAssignedDataRptProvider* p_assigned = p_manager != nullptr ? p_manager->GetAssignedData() : nullptr)
            p_assigned->GetDataStrValue(n_item, str_text);
        return IsValueEdited(n_item, n_tag, qualifier);
    }
    n_item = MapCompound(n_item, n_tag);
    if (n_item == kIMTComposite)
    {
        const float f_mean = m_pDBInterface->GetIMTCompositeMean();
        // The limit lies just under zero so that a mean of 0 still shows, as "0.00mm". A lower
        // number counts as no value and leaves str_text alone.
        if (f_mean > -0.001F)
            str_text = Decimals(f_mean, 2) + "mm";
        return IsValueEdited(n_item, n_tag, qualifier);
    }
    ReadStoreValue(n_item, n_tag, qualifier, str_text);
    // n_item already is the part here, so the flag is asked for the part's first value.
    if (n_asked_tag == kTagPartOne || n_asked_tag == kTagPartTwo)
        return IsValueEdited(n_item, 1, qualifier);
    return IsValueEdited(n_asked_item, n_asked_tag, qualifier);
}

// Turns one stored value into cell text. Tags 1 to 6 name a value at index tag - 1, apart from
// checklists and RIMT arrays, where they pick an option or an element. Higher tags select a
// derived text, and an unknown tag gives an empty one. The database interface is used unchecked,
// so the caller has to test it, as GetMeasValueStr does.
void UMeasDataHandler::ReadStoreValue(int n_item, int n_tag, UMeasQualifier& qualifier, std::string& str_text)
{
    UMeasRptDataConvertor convertor(m_pDBInterface, &qualifier, 0);
    const UBaseMeasItemDefEx* p_item = ItemDef(n_item);
    if (n_tag >= 1 && n_tag <= 6)
    {
        if (p_item != nullptr && p_item->GetDataType() == kChecklistType)
        {
            UDBFloatData stored;
            m_pDBInterface->GetMeasValueByIndex(stored, n_item, 0, &qualifier);
            str_text.clear();
            if (!stored.HasValue())
                return;
            // A checklist is one number at index 0: the low byte is its type, the bits above it
            // are the chosen options. The tag picks the option from the type's list, so if the
            // second option is 512, tag 2 shows "1" when that bit is set. A tag beyond the list
            // stays blank.
            const auto n_mask = static_cast<uint32_t>(stored.GetValue());
            const std::vector<int> options = UCheckListValue::GetChecklistsByType(static_cast<int>(n_mask & 0xFF));
            if (static_cast<size_t>(n_tag - 1) < options.size())
            {
                const auto n_option = static_cast<uint32_t>(options[n_tag - 1]);
                if ((n_mask & n_option) == n_option)
                    str_text = "1";
            }
            return;
        }
        if (UMeasDefFacade::IsRIMTMaxArrayItem(n_item))
        {
            // The final value of this item is a text that holds a list of numbers. The tag picks
            // one of them, and a list too short for the tag gives a blank cell.
            UDBStrData raw;
            m_pDBInterface->GetFinalMeasValue(raw, n_item, &qualifier);
            std::vector<float> values;
            str_text.clear();
            if (raw.HasValue() && UMeasBasicUtils::GetFloatArrFromStr(raw.GetValue(), values) &&
                static_cast<size_t>(n_tag - 1) < values.size())
                str_text = Decimals(values[n_tag - 1], 3);
            return;
        }
        if (UMeasDefFacade::IsRIMTItem(n_item))
        {
            UDBFloatData value;
            m_pDBInterface->GetMeasValueByIndex(value, n_item, n_tag - 1, &qualifier);
            str_text.clear();
            if (value.HasValue())
                str_text = Decimals(value.GetValue(), UMeasDefFacade::IsRIMTROILengthItem(n_item) ? 1 : 3);
            return;
        }
        convertor.GetItemStringValue(n_tag, n_item, str_text);
        return;
    }
    switch (n_tag)
    {
    case 93:
    case 94:
    case 95:
        convertor.GetItemStringValue(n_tag, n_item, str_text);
        return;
    case kTagMethod:
        str_text = GetRptItemMethodCaption(n_item, m_pDBInterface, &qualifier);
        return;
    case kTagFinal:
    {
        int32_t n_op = -1;
        // An item is read with tag 52 when its type has the measured bit or one of the two facade
        // tests accepts it. For the rest the convertor is asked with tag 54 instead.
        const bool b_measured = (p_item != nullptr && (p_item->GetType() & UBaseMeasItemDefEx::ITEM_MEAS) != 0) ||
                                UMeasDefFacade::GetVelResult2InstanceOpId(n_item, n_op) ||
                                UMeasDefFacade::IsSimpsionFakeCalcRst(n_item);
        convertor.GetItemStringValue(b_measured ? kTagFinal : kTagByFirstMethod, n_item, str_text);
        std::string str_unit;
        // The unit goes only behind a value, so a cell without one does not show a bare unit.
        if (!str_text.empty() && convertor.GetItemUnit(n_item, str_unit))
            str_text += str_unit;
        return;
    }
    case kTagGA:
    case kTagSD:
    case 61:
    case kTagFormula:
    case 64:
    {
        // The weight items have an SD text of their own. The test comes before the mapping below,
        // so a GA-by-weight item is mapped to its weight item but still read through the general
        // convertor.
        if (n_tag == kTagSD && IsEFWItem(n_item))
        {
            convertor.GetEFWSdResultStr(str_text, n_item, &qualifier);
            return;
        }
        if (n_tag == kTagSD)
            n_item = EFWItemOf(n_item);
        convertor.GetItemStringValue(n_tag, n_item, str_text);
        if (str_text.empty() || n_tag != kTagFormula)
            return;
        // The convertor's formula text is not what the cell shows: a weight item shows the
        // parameter name, and the two corrected circumference items show the author. A formula
        // without such a name leaves the cell blank.
        if (IsEFWItem(n_item))
        {
            const char* sz_name = UOBFWFormulaInfo::GetParamName(str_text.c_str());
            str_text = sz_name != nullptr ? sz_name : "";
        }
        else if (n_item == UHCCACCDefManager::s_nHCcItemId)
        {
            str_text = AuthorOfFormula(UOBHCCFormulaInfo::m_hccNamePairs, str_text);
        }
        else if (n_item == UHCCACCDefManager::s_nACcItemId)
        {
            str_text = AuthorOfFormula(UOBACCFormulaInfo::m_accNamePairs, str_text);
        }
        return;
    }
    case kTagAvgGA:
    {
        // The list is set up again before it is asked, so the cell follows the current choice. The
        // text is a fixed mark, present when the item counts in the average GA.
        UAvgGACalcManager* p_avg = UAvgGACalcManager::GetInstance();
        p_avg->InitAvgCalcList();
        str_text = p_avg->IsAvgGaCalcItem(n_item) ? "\xE2\x8A\x9A" : "";
        return;
    }
    case 96:
    case 97:
    {
        // These two tags are read with an empty qualifier, so the cell's own qualifier has no
        // effect on them.
        UMeasQualifier empty;
        UMeasRptDataConvertor(m_pDBInterface, &empty, 0).GetItemStringValue(n_tag, n_item, str_text);
        return;
    }
    case kTagRatioNume:
    case kTagRatioDenomi:
        ReadVesselRatio(n_item, n_tag, qualifier, str_text);
        return;
    default:
        str_text.clear();
        return;
    }
}

// Finds the position of the ratio's numerator or denominator and shows its caption. A choice
// stored for this item and qualifier comes first, and the preset is asked when there is none.
void UMeasDataHandler::ReadVesselRatio(int n_item, int n_tag, UMeasQualifier& qualifier, std::string& str_text)
{
    int32_t n_position = -1;
    if (!m_pDBInterface->GetVasRatioRefItemCond(n_item, qualifier.CreateQualifierString(), n_position,
                                                n_tag == kTagRatioNume))
    {
        int32_t n_nume = -1;
        int32_t n_denomi = -1;
        if (UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor())
            p_preset->GetVasRatioRefItemCond(n_item, n_nume, n_denomi);
        n_position = n_tag == kTagRatioNume ? n_nume : n_denomi;
    }
    // Positions count from 1 and the caption table from 0, so position 2 gives "Mid". The -1 that
    // remains when neither source knows a position gives an empty text.
    str_text = n_position >= 1 && n_position <= 7 ? Translate(kRatioCaptions[n_position - 1]) : std::string();
}

void UMeasDataHandler::ReadVesselQuality(int n_item, int n_tag, UMeasQualifier& qualifier, std::string& str_text)
{
    if (n_item >= 115993 && n_item <= 116000)
    {
        UDBFloatData value;
        m_pDBInterface->GetQASValueByIndex(value, n_item, n_tag - 1, &qualifier);
        str_text.clear();
        if (!value.HasValue())
            return;
        // Decimals and unit depend on the item. A stored 412.4 shows as "412" for 115993 and as
        // "412um" for 115994, and a stored 5.25 shows as "5.250mm" for 115998.
        if (n_item <= 115995)
            str_text = Decimals(value.GetValue(), 0) + (n_item == 115993 ? "" : "um");
        else if (n_item == 115996 || n_item == 116000)
            str_text = Decimals(value.GetValue(), 1) + "mm";
        else
            str_text = Decimals(value.GetValue(), 3) + (n_item == 115997 ? "" : "mm");
        return;
    }
    // These two pseudo items have a ready text under the final-value tag. When it is missing or
    // empty, str_text stays unchanged.
    if ((n_item == -2001 || n_item == -2002) && n_tag == kTagFinal)
    {
        UDBStrData data;
        if (n_item == -2001)
            m_pDBInterface->GetQASHardnessCoeffData(data, &qualifier);
        else
            m_pDBInterface->GetQASPWVData(data, &qualifier);
        if (data.HasValue() && data.GetValue()[0] != '\0')
            str_text = data.GetValue();
    }
}

// Serves pseudo items: -2016 to -2010 are statistics cells, -2018 is the display type and -2019
// the lesion number. For the statistics the tag is the data type of a row, not the index of a
// value.
void UMeasDataHandler::ReadElastography(int n_item, int n_tag, int n_module, std::string& str_text)
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    if (p_manager == nullptr)
        return;
    const UReportTemplate* p_template = p_manager->GetCurReportTemplate();
    const bool b_lsm = n_module == 7 || n_module == 8;
    if (n_item >= -2016 && n_item <= -2010)
    {
        // The STQ and STEQ statistics need the mode type of the template; the LSM and TSM ones do
        // without it.
        if (!b_lsm && p_template == nullptr)
            return;
        // Reading this item fetches the statistics anew, and the cells read after it share that
        // set.
        if (n_item == -2011)
            DropElasStatistics();
        // The cache holds a single set and does not remember its module, lesion or mode. Code that
        // changes one of these has to call DropElasStatistics, or the cells would show the figures
        // of the earlier choice.
        if (m_pElasStatisData == nullptr)
        {
            m_pElasStatisData = new UElasStatisRptData();
            if (b_lsm)
                m_pDBInterface->GetLSMStatisData(*m_pElasStatisData, n_module == 7 ? ELAS_REPORT_LSM : ELAS_REPORT_TSM);
            else if (n_module == 10)
                m_pDBInterface->GetSTQStatisData_STEQ(ELAS_REPORT_STQ, *m_pElasStatisData,
                                                      p_manager->GetCurSTQRptLesion(), p_template->GetSTQModeType());
            else
                m_pDBInterface->GetSTQStatisData_STEQ(ELAS_REPORT_STEQ, *m_pElasStatisData,
                                                      p_manager->GetCurSTEQRptLesion(), p_template->GetSTEQModeType());
        }
        // The statistics kind is the report's display type (Mean, Max, Min,
        // SD); a report with one shows its figures with two decimals.
        const bool b_kind = ElasDisplayType(n_module) != 0;
        for (const UElasStatisRowData& row : m_pElasStatisData->m_vRows)
        {
            if (row.m_eDataType == n_tag)
            {
                str_text = UMeasRptDataConvertor::GetElasStaticsStrValue(n_item, &row, b_kind);
                return;
            }
        }
        return;
    }
    if (n_item == -2018)
    {
        str_text = UMeasRptDataConvertor::GetElasDispTypeStr(ElasDisplayType(n_module));
    }
    else if (n_item == -2019 && (n_module == 10 || n_module == 11))
    {
        str_text = std::to_string(n_module == 10 ? p_manager->GetCurSTQRptLesion() : p_manager->GetCurSTEQRptLesion());
    }
}

// Gives 0 without a manager and, outside modules 7 and 8, without a template; ReadElastography
// takes 0 as no statistics kind. A module other than 7, 8 and 10 is treated as STEQ, so the caller
// has to pass an elastography module.
int UMeasDataHandler::ElasDisplayType(int n_module)
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    const UReportTemplate* p_template = p_manager != nullptr ? p_manager->GetCurReportTemplate() : nullptr;
    if (p_manager == nullptr)
        return 0;
    if (n_module == 7 || n_module == 8)
        return m_pDBInterface->GetLSMRptDislayType(n_module == 7 ? ELAS_REPORT_LSM : ELAS_REPORT_TSM);
    if (p_template == nullptr)
        return 0;
    if (n_module == 10)
        return m_pDBInterface->GetSTQRptDislayType_STEQ(ELAS_REPORT_STQ, p_manager->GetCurSTQRptLesion(),
                                                        p_template->GetSTQModeType());
    return m_pDBInterface->GetSTQRptDislayType_STEQ(ELAS_REPORT_STEQ, p_manager->GetCurSTEQRptLesion(),
                                                    p_template->GetSTEQModeType());
}

// Hands the text to the writer for the cell. The order of the tests matters: a sub-report takes
// the write first, then the tag decides, and the kind of item counts last. A formula or method
// cell of an assigned item is therefore written as a formula or method.
void UMeasDataHandler::SaveMeasValue(int n_item, int n_tag, const std::string& str_qualifier,
                                     const std::string& str_text)
{
    // Taken before the length test, because a comment may be longer than a cell value and has its
    // own limit in SaveDiagnoseValue.
    if (n_tag == kTagComment)
    {
        SaveDiagnoseValue(str_text);
        return;
    }
    if (m_pDBInterface == nullptr)
        return;
    // Longer texts are no cell values: refused whole.
    if (str_text.size() > s_nMaxValueText)
    {
        UException::Assert("str_text.size() <= 255", "", __FILE__, __LINE__);
        return;
    }
    UMeasQualifier qualifier(str_qualifier);
    qualifier.ParseQualifierString();
    const int n_module = DisplayModule();
    if (!IsMainModule(n_module))
    {
        // Other sub-reports, such as module 2, go on to the ordinary writers below.
        if (n_module == 4 || n_module == 7 || n_module == 8 || n_module == 10 || n_module == 11)
        {
            WriteSubReport(n_module, n_item, n_tag, qualifier, str_text);
            return;
        }
    }
    if (n_tag == kTagFormula)
    {
        SaveGAFormula(n_item, qualifier, str_text);
        return;
    }
    if (n_tag == kTagMethod)
    {
        SaveValueMethod(n_item, qualifier, str_text);
        return;
    }
    if (n_tag == kTagAvgGA)
    {
        UAvgGACalcManager* p_avg = UAvgGACalcManager::GetInstance();
        // The text is a switch here: "true" joins the item to the average, and any other text
        // takes it out.
        if (str_text == "true")
            p_avg->SetItemJoinToAvgGaCalc(n_item);
        else
            p_avg->RemoveItemFromAvgGaCalcItem(n_item);
        // The store's address travels in the message as a plain number, widened through intptr_t
        // so that no bit of the pointer is lost.
        UObject sender(nullptr, 0);
        sender.SendSyncMessage(kMeasManagerId, kMsgSetAvgGA, 0,
                               static_cast<long long>(reinterpret_cast<intptr_t>(m_pDBInterface->GetDataSource())));
        return;
    }
    if (n_tag == kTagRatioNume || n_tag == kTagRatioDenomi)
    {
        SaveVesselRatio(n_item, n_tag, str_qualifier, str_text);
        return;
    }
    const UBaseMeasItemDefEx* p_item = ItemDef(n_item);
    if (p_item != nullptr && p_item->GetDataType() == kChecklistType && n_tag >= 1 && n_tag <= 6)
    {
        // The text is not passed on: a write to a checklist cell toggles the option, whatever the
        // text says.
        SaveChecklist(n_item, n_tag, qualifier);
        return;
    }
    if (IsAssignedItem(n_item))
    {
        SaveAssignedResult(n_item, str_text);
        return;
    }
    SaveItemValue(n_item, n_tag, qualifier, str_text);
}

// Takes all writes of modules 4, 7, 8, 10 and 11 except the comment. An item that is not named
// here changes nothing in the store.
void UMeasDataHandler::WriteSubReport(int n_module, int n_item, int n_tag, UMeasQualifier& qualifier,
                                      const std::string& str_text)
{
    if (n_module == 4)
    {
        if (n_item != 115993 && n_item != 115997)
            return;
        // An empty text deletes the value. A text without a number is not empty and is stored as
        // 0, the result of ParseCellNumber.
        if (str_text.empty())
        {
            m_pDBInterface->DeleteQASData(n_item, n_tag - 1, &qualifier);
            return;
        }
        UDBFloatData data;
        data.SetValue(ParseCellNumber(str_text));
        data.SetFlag(MEAS_DATA_HAS_VALUE);
        m_pDBInterface->SaveQASData(n_item, n_tag - 1, &qualifier, data, true);
        return;
    }
    // Display type, calculation flags and lesion all shape the statistics, so the cached set goes
    // before one of them changes and the next read fetches a new one.
    DropElasStatistics();
    UReportDataManagerV2* p_manager = GetReportDataManager();
    if (n_module == 7 || n_module == 8)
    {
        const ElasReportDataType e_type = n_module == 7 ? ELAS_REPORT_LSM : ELAS_REPORT_TSM;
        // -2018 carries the caption of a display type. For -2017 the tag is passed on with the
        // flag, which "1" sets and any other text clears.
        if (n_item == -2018)
            m_pDBInterface->SaveLSMRptDisplayType(
                static_cast<ElasRptDisplayType>(UMeasRptDataConvertor::GetElasDispTypeEnum(str_text)), e_type);
        else if (n_item == -2017)
            m_pDBInterface->SaveLSMCalcFlagData(n_tag, str_text == "1", e_type);
        return;
    }
    const UReportTemplate* p_template = p_manager != nullptr ? p_manager->GetCurReportTemplate() : nullptr;
    if (p_template == nullptr)
        return;
    const bool b_stq = n_module == 10;
    const ElasReportDataType e_type = b_stq ? ELAS_REPORT_STQ : ELAS_REPORT_STEQ;
    const int32_t n_mode = b_stq ? p_template->GetSTQModeType() : p_template->GetSTEQModeType();
    if (n_item == -2018)
    {
        m_pDBInterface->SaveSTQRptDisplayType_STEQ(
            e_type, static_cast<ElasRptDisplayType>(UMeasRptDataConvertor::GetElasDispTypeEnum(str_text)), n_mode);
    }
    else if (n_item == -2019)
    {
        // The lesion is kept in the report data manager, not in the store. A text without a number
        // selects lesion 0.
        const int32_t n_lesion = static_cast<int32_t>(ParseCellNumber(str_text));
        if (b_stq)
            p_manager->SetCurSTQRptLesion(n_lesion);
        else
            p_manager->SetCurSTEQRptLesion(n_lesion);
    }
    else if (n_item == -2017)
    {
        // The flag belongs to the lesion on display, so a write to -2019 changes which lesion
        // later flag writes reach.
        const int32_t n_lesion = b_stq ? p_manager->GetCurSTQRptLesion() : p_manager->GetCurSTEQRptLesion();
        m_pDBInterface->SaveSTQCalcFlagData_STEQ(e_type, n_tag, str_text == "1", n_lesion, n_mode);
    }
}

// Toggles the option at the tag's place in the checklist mask. The whole list is one value at
// index 0, so the edit record uses index 0 for each of its cells.
void UMeasDataHandler::SaveChecklist(int n_item, int n_tag, UMeasQualifier& qualifier)
{
    UEditMeasDataInfo edit = MakeEditRecord(n_item, 0, qualifier);
    UDBFloatData stored;
    m_pDBInterface->GetMeasValueByIndex(stored, n_item, 0, &qualifier);
    // The type of the list is in the stored number itself. Without a stored value the options are
    // unknown and nothing is saved, yet the edit is still recorded.
    if (stored.HasValue())
    {
        auto n_mask = static_cast<uint32_t>(stored.GetValue());
        const std::vector<int> options = UCheckListValue::GetChecklistsByType(static_cast<int>(n_mask & 0xFF));
        if (static_cast<size_t>(n_tag - 1) < options.size())
        {
            const auto n_option = static_cast<uint32_t>(options[n_tag - 1]);
            if ((n_mask & n_option) != n_option)
            {
                // None and the other options exclude each other. With type 3 and option 512 the
                // mask is 515; choosing None gives 259, and choosing 512 again gives back 515.
                n_mask |= n_option;
                if (n_option == kChecklistNone)
                    n_mask = (n_mask & 0xFF) | kChecklistNone;
                else
                    n_mask &= ~kChecklistNone;
            }
            else if (n_option != kChecklistNone)
            {
                // When the last option goes, None takes its place: 515 first becomes 3 and, with
                // no valid value left, 259. None itself does not react to a second click.
                n_mask &= ~n_option;
                if (UCheckListValue(n_mask).GetValidValues().empty())
                    n_mask |= kChecklistNone;
            }
            UDBFloatData data;
            // The mask is stored as a float, which holds whole numbers exactly up to 2 to the
            // power of 24. An option bit above that range could cost the low bits that hold the
            // type.
            data.SetValue(static_cast<float>(n_mask));
            data.SetUnit(stored.GetUnit());
            data.SetFlag(MEAS_DATA_HAS_VALUE);
            m_pDBInterface->SaveFloatMeasValue(data, n_item, 0, &qualifier, false, -1);
        }
    }
    RecordEdit(edit);
}

// Saves the formula chosen by its name and has the dependent values follow. A weight item changes
// the weight formula, the dependency graph and, in a pregnancy, the calculated value; any other
// item saves its GA formula and reports the change to the store.
void UMeasDataHandler::SaveGAFormula(int n_item, UMeasQualifier& qualifier, const std::string& str_name)
{
    // A GA by fetal weight keeps a GA formula under its weight item; only
    // the weight items themselves change the weight formula.
    const int n_efw_item = EFWItemOf(n_item);
    // Asked of n_item, not of the mapped item: the mapped one would make a GA-by-weight cell count
    // as a weight item and change the weight formula.
    const bool b_efw = IsEFWItem(n_item);
    if (n_item == 110559 || n_item == 114884)
        return;
    std::string str_id;
    if (b_efw)
    {
        // The text may be a name that GetEFWName translates; if it does not know it, the text
        // itself is looked up. An unknown name ends as an empty id.
        const char* sz_name = UOBFWFormulaInfo::GetEFWName(str_name.c_str());
        const char* sz_id = UOBFWFormulaInfo::GetIdByName(sz_name != nullptr ? sz_name : str_name.c_str());
        str_id = sz_id != nullptr ? sz_id : "";
    }
    else
    {
        str_id = UDBInterface::CutText(URptMeasDataUtility::GetMeasFormulaIdFromName(n_efw_item, str_name));
    }
    UDataBase* p_store = m_pDBInterface->GetDataSource();
    if (b_efw)
    {
        UObject sender(nullptr, 0);
        const long long n_flag = sender.SendSyncMessage(kObFormulaServiceId, kMsgEFWDisplayFlag, 0, n_efw_item);
        UEFWDefManager::GetInstance()->SetEFWFormula(n_efw_item, str_id.c_str(), n_flag != 0);
        // Runs after SetEFWFormula, so the graph is set up with the new formula in place.
        if (UMeasDependentGraph* p_graph = UMeasDependentGraphManager::GetInstance()->GetMeasDependentGraph(7))
            p_graph->Init(7);
    }
    const int n_save_item = n_efw_item;
    // The choice is saved for fetuses 1 to 4 alike. Each round works on a copy, so the caller's
    // qualifier keeps its own fetus for the record below.
    for (int n_fetus = 1; n_fetus <= 4; ++n_fetus)
    {
        UMeasQualifier fetus = qualifier;
        fetus.SetValueByCategory(QUAL_FETUS, n_fetus);
        m_pDBInterface->SaveFormula(str_id, n_save_item, &fetus,
                                    static_cast<UMeasFormulaType>(UEFWDefManager::IsEFWResult(n_item) ? 2 : 1));
    }
    if (p_store == nullptr)
        return;
    if (b_efw)
    {
        UMeasPatientInfoDataDef info;
        m_pDBInterface->GetPatientBasicData(info);
        // Without a gestation on record the formula is saved but no weight is recalculated.
        if (info.m_nGestation >= 1)
            p_store->ReCalcItemValue(n_efw_item);
        return;
    }
    // This record reports a change of formula, so it names the item and the qualifier and carries
    // no value.
    UUnivMeasData record;
    record.m_nItemParam = 7;
    record.m_nItemId = n_efw_item;
    record.m_strQualifier = qualifier.CreateQualifierString();
    p_store->HandleDataChanged(&record, 4);
}

void UMeasDataHandler::SaveValueMethod(int n_item, UMeasQualifier& qualifier, const std::string& str_text)
{
    // The captions are compared as they stand here, without translation, unlike those in
    // SaveVesselRatio. "*" is accepted, but since it names no single method nothing is saved for
    // it.
    const std::pair<const char*, int> captions[] = {{"Last", 0}, {"Avg", 1}, {"Max", 2}, {"Min", 3}, {"*", 4}};
    int n_method = -1;
    for (const auto& caption : captions)
    {
        if (str_text == caption.first)
            n_method = caption.second;
    }
    // An unknown caption is asserted and then treated as 0, the same as "Last".
    if (n_method < 0)
    {
        UException::Assert("false", "", __FILE__, __LINE__);
        n_method = 0;
    }
    if (n_method != 4 && m_pDBInterface->GetDataSource() != nullptr)
        m_pDBInterface->GetDataSource()->SaveMeasMethod(n_item, &qualifier, static_cast<UMeasMeanMethod>(n_method));
}

void UMeasDataHandler::SaveVesselRatio(int n_item, int n_tag, const std::string& str_qualifier,
                                       const std::string& str_text)
{
    // The reverse of kRatioCaptions: each number is the caption's place there plus one, so "Renal"
    // in the last place gives 7. Both tables have to change together, or a saved position would
    // read back under another caption. The order here decides when two captions have the same
    // translation, because the first match is kept.
    const std::pair<const char*, int> order[] = {{"Far#1", 1}, {"SupraRenal", 6}, {"Renal", 7}, {"Mid", 2},
                                                 {"Prox", 3},  {"None", 4},       {"Max", 5}};
    // 8 remains for an unknown caption. It lies past the last position, so ReadVesselRatio shows
    // it as an empty text.
    int n_position = 8;
    bool b_found = false;
    for (const auto& caption : order)
    {
        if (!b_found && str_text == Translate(caption.first))
        {
            n_position = caption.second;
            b_found = true;
        }
    }
    if (!b_found)
        UException::Assert("false", "", __FILE__, __LINE__);
    if (n_tag == kTagRatioNume)
        m_pDBInterface->SaveVasRatioRefItemCond(n_item, str_qualifier, n_position, -1, true);
    else
        m_pDBInterface->SaveVasRatioRefItemCond(n_item, str_qualifier, -1, n_position, true);
}

void UMeasDataHandler::SaveAssignedResult(int n_item, const std::string& str_text)
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    UAssignedDataRptProvider* p_assigned = p_manager != nullptr ? p_manager->GetAssignedData() : nullptr;
    UMeasDBAssignData entry;
    // Only an existing entry can be edited: its unit and its other fields are taken over from it.
    if (p_assigned == nullptr || !p_assigned->GetData(n_item, entry))
        return;
    UMeasDBAssignData::Data data = entry.GetData();
    if (UStrConvertor::IsBlankString(str_text.c_str()))
    {
        // A blank clears the value, but the entry stays and is marked as edited like any other
        // change.
        data.m_strValue.clear();
    }
    else
    {
        const float f_value = ParseCellNumber(str_text);
        const UnitType e_unit = data.m_nUnit;
        // The number has to fit the range of its unit. With a range of 0 to 100 and one digit,
        // "42.37" is kept as "42.4" and "250" as "?".
        if (f_value >= UUnitConverter::GetMinValue(e_unit) && f_value <= UUnitConverter::GetMaxValue(e_unit))
            data.m_strValue = Decimals(f_value, UUnitConverter::GetUnitDigits(e_unit));
        else
            data.m_strValue = "?";
    }
    // This is the flag IsValueEdited returns for an assigned item.
    data.m_bEdit = true;
    UMeasDBAssignData updated(data);
    if (m_pDBInterface->GetDataSource() != nullptr)
        m_pDBInterface->GetDataSource()->SaveAssignedData(updated);
    // The cells read from the provider, not from the store, so it has to receive the new entry as
    // well.
    p_assigned->SetData(n_item, updated);
}

// Starts an edit record with what identifies a value: item, index from 0, qualifier text, GUID and
// scan mode. It carries no value yet; FillValue adds one. Item, index and qualifier are also what
// RecordEdit compares, so they must be filled the same way for each edit of a cell.
UEditMeasDataInfo UMeasDataHandler::MakeEditRecord(int n_item, int n_index, UMeasQualifier& qualifier)
{
    UEditMeasDataInfo edit;
    UUnivMeasData& record = edit.m_MeasData;
    const UBaseMeasItemDefEx* p_item = ItemDef(n_item);
    record.m_nItemParam = p_item != nullptr ? p_item->getParameter(1) : 18;
    m_pDBInterface->GetControllerGuid(record.m_uid, n_item, n_index, &qualifier);
    record.m_nItemId = n_item;
    record.m_strQualifier = qualifier.CreateQualifierString();
    record.m_nMeasSequence = n_index;
    m_pDBInterface->GetScanModeValue(record.m_nScanMode, n_item, n_index, &qualifier);
    record.m_nEdited = 1;
    return edit;
}

// Adds the typed value to the record in the kind and unit of the item. On false no entry was
// added, and the caller must not save the record.
bool UMeasDataHandler::FillValue(UEditMeasDataInfo& edit, int n_item, const std::string& str_text)
{
    UUnivMeasData& record = edit.m_MeasData;
    const UBaseMeasItemDefEx* p_item = ItemDef(n_item);
    const bool b_blank = UStrConvertor::IsBlankString(str_text.c_str());
    float f_value = b_blank ? 0.0F : ParseCellNumber(str_text);
    // A typed-in systolic pressure is a whole number, as its own input
    // keeps it.
    if (p_item != nullptr && p_item->IsSPInputItem())
    {
        // trunc cuts toward zero, so 120.7 becomes 120 and is not rounded up.
        f_value = std::trunc(f_value);
    }
    UnitType e_unit = m_pDBInterface->GetDataUnit(n_item);
    // A unit outside category 0 gives way to the user unit of the item, if the item has a
    // definition.
    if (!UUnitConverter::BelongToUnitCat(e_unit, 0) && p_item != nullptr)
        e_unit = p_item->GetUserUnit();
    int32_t n_flag = 0;
    // A blank keeps the flag at 0, which makes the record invalid, and SaveItemValue handles it as
    // a deletion. An item without a definition has no range to test against and gets 3.
    if (!b_blank)
        n_flag = p_item != nullptr ? p_item->GetDataValidFlag(f_value, e_unit) : 3;
    record.m_bValid = n_flag != 0;
    const int32_t n_type = p_item != nullptr ? p_item->GetDataType() : 0;
    UResultDataItem entry;
    // Type 0 fills the float and type 7 the whole number, where 12.9 becomes 12. The type given to
    // Make has to match the field that is filled.
    if (n_type == 0)
    {
        entry = UResultDataItem::Make(0, e_unit, 0, n_flag);
        entry.m_value.fValue = f_value;
    }
    else if (n_type == 7)
    {
        entry = UResultDataItem::Make(0, e_unit, 7, n_flag);
        entry.m_value.nValue = static_cast<int32_t>(f_value);
    }
    else
    {
        // A value of another kind cannot be typed into a cell: saving an
        // empty entry would overwrite the stored value.
        UException::Assert("false", "", __FILE__, __LINE__);
        return false;
    }
    record.m_vecData.push_back(entry);
    return true;
}

// Saves a typed value of an ordinary item and records the edit. The record is built first, then
// RAP is turned to the patient data, and the rest goes to the store, with extra deletions when the
// text is blank.
void UMeasDataHandler::SaveItemValue(int n_item, int n_tag, UMeasQualifier& qualifier, const std::string& str_text)
{
    n_item = MapCompound(n_item, n_tag);
    // Computed tags such as the final value cannot be typed in. The -1 that MapCompound gives for
    // an item without parts ends here too, as do the negative pseudo items.
    if (n_tag < 1 || n_tag > 6 || n_item < 0)
        return;
    const int n_index = n_tag - 1;
    UEditMeasDataInfo edit = MakeEditRecord(n_item, n_index, qualifier);
    std::vector<UGUID> vec_guids;
    if (UMeasDefFacade::IsSimpsionFakeCalcRst(n_item))
        m_pDBInterface->GetMeasGuidList(n_item, &qualifier, n_index, vec_guids);
    edit.m_MeasData.m_vecSubUID = vec_guids;
    if (!FillValue(edit, n_item, str_text))
        return;
    const UBaseMeasItemDefEx* p_item = ItemDef(n_item);
    // RAP is recognised by its translated caption, not by its id. It is kept with the patient
    // data, so it does not go through SaveData.
    if (p_item != nullptr && Translate("RAP") == p_item->GetCaption())
    {
        int32_t n_before = 0;
        int32_t n_unit = 0;
        // Read before the new value is set below, because the edit record takes the value from
        // before this write.
        m_pDBInterface->GetPatientInfoById(n_item, n_before, n_unit);
        const bool b_blank = UStrConvertor::IsBlankString(str_text.c_str()) || !edit.m_MeasData.m_bValid;
        // A blank or invalid text sets -1, otherwise the whole part is kept: "10.6" gives 10.
        m_pDBInterface->SetPatientInfoById(
            n_item, b_blank ? -1 : static_cast<int32_t>(ParseCellNumber(str_text)));
        // front() is valid because FillValue adds an entry before it returns true.
        UResultDataItem& entry = edit.m_MeasData.m_vecData.front();
        entry.m_nValueType = 7;
        entry.m_nUnit = n_unit;
        entry.m_value.nValue = n_before;
        RecordEdit(edit);
        return;
    }
    UDataBase* p_store = m_pDBInterface->GetDataSource();
    // Without a store nothing is saved, and no edit is recorded either.
    if (p_store == nullptr)
        return;
    // SaveData gets a pointer it may write through, so it works on a copy and the record in edit
    // stays as built. The related ids go into edit, where GetEditRelaId finds them.
    UUnivMeasData record = edit.m_MeasData;
    const bool b_calc = !UMeasDefFacade::IsSimpsionInterimRst(n_item);
    p_store->SaveData(&record, b_calc, &edit.m_vecRelaId);
    if (UStrConvertor::IsBlankString(str_text.c_str()))
    {
        if (UMeasDefFacade::IsKeenPFUTAResult(n_item))
        {
            DeleteUTASource(edit.m_MeasData, b_calc);
        }
        // The IMT report has worksheet data of its own, which has to learn of the deletion as
        // well.
        if (DisplayModule() == 2)
        {
            m_pDBInterface->HandleIMTWorksheetDataDeleted(n_item, n_index, &qualifier);
        }
    }
    RecordEdit(edit);
}

void UMeasDataHandler::DeleteUTASource(const UUnivMeasData& record, bool b_calc)
{
    // The result is derived from its source item: a deleted result whose
    // source stays would come back with the next calculation.
    int32_t n_source = -1;
    if (!UMeasDefFacade::GetKeenPFUTASourceItem(record.m_nItemId, n_source))
    {
        // Without a source a copy would be a row of no item: nothing is
        // saved.
        UException::Assert("false", "", __FILE__, __LINE__);
        return;
    }
    // The copy keeps qualifier, index and invalid value and changes just the item, so the same
    // deletion reaches the source. The store is used unchecked, because SaveItemValue has tested
    // it.
    UUnivMeasData copy = record;
    copy.m_nItemId = n_source;
    std::vector<int32_t> vec_related;
    m_pDBInterface->GetDataSource()->SaveData(&copy, b_calc, &vec_related);
}

// Keeps at most one record for an item, index and qualifier text. A further edit of the same cell
// leaves the first record in place, and a record that is not marked as edited takes the matching
// one out.
void UMeasDataHandler::RecordEdit(const UEditMeasDataInfo& edit)
{
    const UUnivMeasData& record = edit.m_MeasData;
    auto it = std::find_if(m_vtEditInfo.begin(), m_vtEditInfo.end(), [&record](const UEditMeasDataInfo& e) {
        return e.m_MeasData.m_nItemId == record.m_nItemId && e.m_MeasData.m_nMeasSequence == record.m_nMeasSequence &&
               e.m_MeasData.m_strQualifier == record.m_strQualifier;
    });
    if (record.m_nEdited != 0)
    {
        if (it == m_vtEditInfo.end())
            m_vtEditInfo.push_back(edit);
    }
    else if (it != m_vtEditInfo.end())
    {
        m_vtEditInfo.erase(it);
    }
}

// Exchanges the follicle values of two qualifiers. Going through SaveMeasValue gives both sides
// the same unit handling and edit records as typed values.
void UMeasDataHandler::SwapFLCMeasValue(std::string& str_qualifier_a, std::string& str_qualifier_b)
{
    if (m_pDBInterface == nullptr)
        return;
    for (int n_item : kFollicleItems)
    {
        // Both texts are read before either is written; otherwise the second write would put back
        // what the first one had just stored.
        std::string str_texts[2];
        const std::string* qualifiers[2] = {&str_qualifier_a, &str_qualifier_b};
        for (int i = 0; i < 2; ++i)
        {
            UMeasQualifier qualifier(*qualifiers[i]);
            qualifier.ParseQualifierString();
            UDBFloatData value;
            m_pDBInterface->GetMeasValueByIndex(value, n_item, 0, &qualifier);
            // A missing value crosses over as "0.000000", so it arrives on the other side as 0 and
            // not as a blank.
            str_texts[i] = Decimals(value.HasValue() ? value.GetValue() : 0.0F, 6);
        }
        SaveMeasValue(n_item, 1, str_qualifier_a, str_texts[1]);
        SaveMeasValue(n_item, 1, str_qualifier_b, str_texts[0]);
    }
}

void UMeasDataHandler::GetEditRelaId(int n_item, std::vector<int>& vec_related)
{
    vec_related.clear();
    for (const UEditMeasDataInfo& edit : m_vtEditInfo)
    {
        // One item can have several records, for different indexes and qualifiers, so the ids of
        // all of them are joined and may repeat.
        if (edit.m_MeasData.m_nItemId == n_item)
            vec_related.insert(vec_related.end(), edit.m_vecRelaId.begin(), edit.m_vecRelaId.end());
    }
}

std::string UMeasDataHandler::GetDiagnoseValue()
{
    if (m_pDBInterface == nullptr)
        return std::string();
    UDBStrData data;
    const std::string str_key = ReportKey();
    m_pDBInterface->GetDiagnoseData(0, data, str_key.c_str());
    // A text of blanks alone counts as no diagnosis.
    if (!data.HasValue() || UStrConvertor::IsBlankString(data.GetValue()))
        return std::string();
    return data.GetValue();
}

void UMeasDataHandler::SaveDiagnoseValue(const std::string& str_text)
{
    if (m_pDBInterface == nullptr)
        return;
    UDBStrData data;
    // A long diagnosis is cut at a character boundary and saved, while a cell value that is too
    // long is refused.
    data.SetValue(CutUtf8(str_text, s_nMaxDiagnoseBytes));
    data.SetFlag(MEAS_DATA_HAS_VALUE);
    const std::string str_key = ReportKey();
    m_pDBInterface->SaveDiagnoseValue(data, 0, str_key.c_str());
}

namespace
{
// The stored number of an emergency-medicine entry: its item offset by the
// template's base; -1 for a template that is no EM template.
int EMNumber(const UReportTemplate* p_template, int n_item)
{
    // A result of 0 or more also means that the template is not null, which GetEMData and
    // SaveEMData rely on when they use it after their test.
    if (p_template == nullptr)
        return -1;
    // The base is added to the item: item 5 of EM_FAST gives 2005, and item 1 of EM_OB gives 2100.
    const std::pair<const char*, int> bases[] = {
        {"EM_FAST", 2000}, {"EM_OB", 2099}, {"EM_ABD", 2199}, {"EM_SF", 2299}, {"EM_VAS", 2399}};
    for (const auto& base : bases)
    {
        if (std::strcmp(p_template->GetId(), base.first) == 0)
            return n_item + base.second;
    }
    return -1;
}

// The range of items 1 to 5 of EM_OB, as 2099 + 1 is 2100 and 2099 + 5 is 2104. These numbers are
// stored by fetus.
constexpr int kEMFetusFirst = 2100;
constexpr int kEMFetusLast = 2104;
} // namespace

void UMeasDataHandler::GetEMData(int n_item, int& n_value, int)
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    // Set first, so each early return gives the caller 0.
    n_value = 0;
    if (p_manager == nullptr || m_pDBInterface == nullptr)
        return;
    const UReportTemplate* p_template = p_manager->GetCurReportTemplate();
    const int n_number = EMNumber(p_template, n_item);
    if (n_number < 0)
        return;
    int n_fetus = 0;
    // A template of region 7 uses the current fetus as it is; the others know just fetus or no
    // fetus. Fetus 3 stays 3 in region 7, becomes 1 elsewhere, and 0 stays 0. SaveEMData has to
    // follow the same rule, or a value would be stored under one fetus and sought under another.
    if (n_number >= kEMFetusFirst && n_number <= kEMFetusLast)
        n_fetus = p_template->GetAppRegion() == 7 ? p_manager->GetCurFetus() : (p_manager->GetCurFetus() > 0 ? 1 : 0);
    m_pDBInterface->LoadDataForEM(n_number, n_fetus, n_value);
}

void UMeasDataHandler::SaveEMData(int n_item, int n_value, int)
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    if (p_manager == nullptr || m_pDBInterface == nullptr || m_pDBInterface->GetDataSource() == nullptr)
        return;
    const UReportTemplate* p_template = p_manager->GetCurReportTemplate();
    const int n_number = EMNumber(p_template, n_item);
    if (n_number < 0)
        return;
    // Stays empty for numbers outside the fetal range, so those values belong to no fetus.
    UMeasQualifier qualifier;
    if (n_number >= kEMFetusFirst && n_number <= kEMFetusLast)
        qualifier.SetValueByCategory(
            QUAL_FETUS, p_template->GetAppRegion() == 7 ? p_manager->GetCurFetus() : (p_manager->GetCurFetus() > 0 ? 1 : 0));
    m_pDBInterface->GetDataSource()->SaveAnalysisData(std::to_string(n_value), std::to_string(n_number),
                                                      qualifier.CreateQualifierString());
}

// ---- Report-level operations ----

namespace
{
constexpr int kMeasLayerId = 2469;
constexpr int kMeasPresetServiceId = 2478;
constexpr int kMsgNotifyManager = 26349;
constexpr int kMsgLayerReload = 26346;
constexpr int kMsgManagerReloadA = 26264;
constexpr int kMsgManagerReloadB = 26333;
constexpr int kMsgManagerReloadC = 26204;
constexpr int kMsgManagerEditEnd = 26305;
constexpr int kMsgTemplateGroups = 26437;
constexpr int kMsgGroupItems = 26439;
constexpr int kMsgFindGroup = 26441;
constexpr int kMsgFindItem = 26442;

long long AddressOf(const void* p) { return static_cast<long long>(reinterpret_cast<intptr_t>(p)); }

// The reverse of AddressOf, for replies that carry a pointer as a number. Nothing checks the type,
// so T has to be what the receiver really points to.
template <typename T>
T* PointerOf(long long n_result)
{
    return reinterpret_cast<T*>(static_cast<intptr_t>(n_result));
}

bool IsFetusTemplate(const UReportTemplate* p_template)
{
    const int n_header = p_template->GetPatInfoHeaderType();
    return n_header == 7 || (n_header >= 10 && n_header <= 14);
}
} // namespace

// Begins a new pass over a template. The interface is taken from the manager again, the block on
// sub-report values is lifted, and the old report data object makes way for a new one.
void UMeasDataHandler::StartParseReportTemplate()
{
    if (UReportDataManagerV2* p_manager = GetReportDataManager())
        m_pDBInterface = p_manager->GetDBInterface();
    m_bSubRptValueBlocked = false;
    delete m_pReportData;
    m_pReportData = new UMeasReportDataForApp(GetReportDataManager());
    m_pReportData->StartParseReportTemplate();
}

void UMeasDataHandler::EndMeasDataThread()
{
    // Without a report data object or its data pack there is no work to end.
    if (m_pReportData != nullptr && m_pReportData->GetDataPack() != nullptr)
        m_pReportData->EndMeasDataThread();
}

void UMeasDataHandler::StopImageAutoPlay()
{
    if (UMeasImgInterface* p_image = UMeasImgInterfaceMng::GetInstance()->GetImgInterface())
        p_image->TryToStopAutoPlay();
}

void UMeasDataHandler::NotifyMeasManager()
{
    UMail sender;
    sender.PostMessage(kMeasManagerId, kMsgNotifyManager, 0, 0);
}

// Closes an editing session. With b_save the other parts of the program take over the changes,
// either by a full reload after a clear or edit by edit; the measurement manager is notified in
// both cases, and also without saving.
void UMeasDataHandler::EndReportEdit(bool b_save)
{
    if (b_save)
    {
        UObject sender(nullptr, 0);
        // After a clear the list of single edits does not describe all that changed, so layer and
        // manager are told to reload and the edits are not handed over.
        if (m_bDataCleared)
        {
            sender.SendSyncMessage(kMeasLayerId, kMsgLayerReload, 0, 0);
            sender.SendSyncMessage(kMeasManagerId, kMsgManagerReloadA, 0, 0);
            sender.SendSyncMessage(kMeasManagerId, kMsgManagerReloadB, 0, 0);
            sender.SendSyncMessage(kMeasManagerId, kMsgManagerReloadC, 0, 0);
            m_bDataCleared = false;
        }
        else
        {
            // The layer's result window takes the edits (26310), then the
            // rulers follow them.
            UReportSyncController::OnReportDataChange(m_vtEditInfo);
            UReportDataManagerV2* p_manager = GetReportDataManager();
            if (UAssignedDataRptProvider* p_assigned = p_manager != nullptr ? p_manager->GetAssignedData() : nullptr)
            {
                // Assigned results are not in m_vtEditInfo, because SaveAssignedResult marks them
                // in the provider, so they are collected from there.
                std::vector<UMeasDBAssignData> vec_edited;
                p_assigned->GetEditedDataList(vec_edited);
                UReportSyncController::OnAssignDataChange(vec_edited);
            }
        }
        // Emptied after the hand-over above; earlier, the sync controller would receive no edits.
        m_vtEditInfo.clear();
        sender.SendSyncMessage(kMeasManagerId, kMsgManagerEditEnd, 0, 0);
    }
    NotifyMeasManager();
}

void UMeasDataHandler::HandleAllDataMethodChanged(int n_method)
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    // The method is changed for main modules alone; in a sub-report the call does nothing.
    if (p_manager == nullptr || !IsMainModule(p_manager->GetCurDisplayReportModule()))
        return;
    if (n_method > MEAN_USE_MIN)
        UException::Assert("e_method >= MEAN_USE_LATEST && e_method <= MEAN_USE_MIN", "", __FILE__, __LINE__);
    UModifyMeasMethodByTemplateProxy proxy(p_manager->GetDBInterface(), p_manager->GetCurReportTemplate(),
                                           p_manager->GetCurFetus(), n_method,
                                           p_manager->GetCurDisplayReportModule());
    proxy.Execute();
}

// Clears what the current report shows, in three steps: the measured values of a main module, the
// diagnosis text, and the data that belongs to the module. The two flags at the end make
// EndReportEdit reload everything and keep sub-report cells blank until the next parse.
void UMeasDataHandler::ClearMeasDataByTemplate()
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    if (p_manager == nullptr || m_pDBInterface == nullptr)
        return;
    UReportTemplate* p_template = p_manager->GetCurReportTemplate();
    const int n_module = p_manager->GetCurDisplayReportModule();
    if (IsMainModule(n_module))
    {
        UClearMeasDataByTemplateProxy proxy(p_template, p_manager->GetDBInterface(), p_manager->GetCurFetus(),
                                            n_module);
        proxy.Execute();
        // A valid record from the proxy is a change to RAP, noted like the one SaveItemValue
        // makes.
        if (proxy.GetRAPRecord().m_bValid)
        {
            UEditMeasDataInfo edit;
            edit.m_MeasData = proxy.GetRAPRecord();
            RecordEdit(edit);
        }
    }
    UDataBase* p_store = m_pDBInterface->GetDataSource();
    if (p_store != nullptr)
    {
        UMeasDataInfo info;
        info.m_nCategory = 18;
        // The GUID field carries the report key here, the same one under which SaveDiagnoseValue
        // stored the text.
        info.m_strMeasGUID = ReportKey();
        p_store->ClearDiagnoseDataItem(&info);
    }
    switch (n_module)
    {
    case 1:
        // Findings, analysis items and assigned results are cleared in module 1 alone, not in the
        // other main modules 5 and 6.
        ClearTemplateFindings();
        // The breast ranges are cleared when the template shows the breast analysis, the thyroid
        // range in each case.
        ClearAnalysisItems(p_template != nullptr && p_template->BreastAnalysisVisible(),
                           p_template != nullptr && p_template->BreastAnalysisVisible(), true);
        if (UAssignedDataRptProvider* p_assigned = p_manager->GetAssignedData())
            p_assigned->ClearData();
        break;
    case 2:
        m_pDBInterface->ClearAllIMTData();
        if (p_store != nullptr)
            p_store->ClearAssignedData(UAssignedDataRptProvider::s_szIMTTemplateKey);
        break;
    case 3:
        m_pDBInterface->ClearAllQIMTData(-1);
        break;
    case 4:
        m_pDBInterface->ClearAllQASData();
        break;
    case 7:
        m_pDBInterface->ClearAllLSMData(ELAS_REPORT_LSM);
        break;
    case 8:
        m_pDBInterface->ClearAllLSMData(ELAS_REPORT_TSM);
        break;
    case 10:
    case 11:
        // The STQ or STEQ data goes for the template's mode type. The arguments given as -1 are
        // narrowed in HandleRowDatDeleted, which names the row and the lesion.
        if (p_store != nullptr && p_template != nullptr)
            p_store->ClearElasSpecRptData(n_module == 10 ? ELAS_REPORT_STQ : ELAS_REPORT_STEQ, -1, -1,
                                          n_module == 10 ? p_template->GetSTQModeType()
                                                         : p_template->GetSTEQModeType(),
                                          -1, -1);
        break;
    default:
        break;
    }
    m_bDataCleared = true;
    m_bSubRptValueBlocked = true;
}

// Walks from the template to its finding groups and on to their items, asking the preset service
// by message at each step, and clears the stored finding of each item. A step without a reply is
// skipped and the walk goes on. The manager is used unchecked, because the caller has tested it.
void UMeasDataHandler::ClearTemplateFindings()
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    const UReportTemplate* p_template = p_manager->GetCurReportTemplate();
    if (p_template == nullptr)
        return;
    const int n_fetus = p_manager->GetCurFetus();
    UObject sender(nullptr, 0);
    // Kept in a local string because the message carries the address of its text, which has to
    // stay valid during the call.
    const std::string str_id = p_template->GetId();
    const auto* p_groups = PointerOf<const std::vector<UGUID>>(
        sender.SendSyncMessage(kMeasPresetServiceId, kMsgTemplateGroups, 0, AddressOf(str_id.c_str())));
    if (p_groups != nullptr)
    {
        for (const UGUID& group_id : *p_groups)
        {
            const auto* p_group = PointerOf<const UMeasFindGroupDef>(
                sender.SendSyncMessage(kMeasPresetServiceId, kMsgFindGroup, 0, AddressOf(&group_id)));
            if (p_group == nullptr)
                continue;
            const auto* p_items = PointerOf<const std::vector<UGUID>>(
                sender.SendSyncMessage(kMeasPresetServiceId, kMsgGroupItems, 0, AddressOf(&p_group->m_Data.guidId)));
            if (p_items == nullptr)
                continue;
            for (const UGUID& item_id : *p_items)
            {
                const auto* p_item = PointerOf<const UMeasFindItemDef>(
                    sender.SendSyncMessage(kMeasPresetServiceId, kMsgFindItem, 0, AddressOf(&item_id)));
                if (p_item == nullptr)
                    continue;
                // Made anew for each item, so the fetus or side of one item does not reach the
                // next.
                UMeasQualifier qualifier;
                if (p_item->m_Data.bHasMultiFetus)
                    qualifier.SetValueByCategory(QUAL_FETUS, n_fetus);
                if (p_item->m_Data.bHasLeftRight)
                {
                    // A finding with sides has a row for each, and the qualifier has to name the
                    // side to reach it.
                    for (int n_side : {1, 2})
                    {
                        qualifier.SetValueByCategory(QUAL_LOC, n_side);
                        m_pDBInterface->ClearFindDataItem(p_item->m_Data.guidId, qualifier.CreateQualifierString());
                    }
                }
                else
                {
                    m_pDBInterface->ClearFindDataItem(p_item->m_Data.guidId, qualifier.CreateQualifierString());
                }
            }
        }
    }
    // Fetus templates also have the finding list cleared by the qualifier of the fetus alone,
    // without naming an item.
    if (IsFetusTemplate(p_template) && m_pDBInterface->GetDataSource() != nullptr)
    {
        UMeasQualifier fetus;
        fetus.SetValueByCategory(QUAL_FETUS, n_fetus);
        UMeasDataInfo info;
        info.m_nCategory = 18;
        info.m_strQualifier = fetus.CreateQualifierString();
        m_pDBInterface->GetDataSource()->ClearFindDataList_Int(&info);
    }
}

void UMeasDataHandler::ClearAnalysisItems(bool b_breast, bool b_further_breast, bool b_thyroid)
{
    UDataBase* p_store = m_pDBInterface->GetDataSource();
    if (p_store == nullptr)
        return;
    // Clears each item of a range, both ends included, for sides 1 and 2 and, with b_masses, for
    // masses 1 to 10. The range 9000 to 9011 thus takes 12 x 2 x 10 = 240 calls.
    const auto clear_range = [p_store](int n_first, int n_last, bool b_masses) {
        for (int n_item = n_first; n_item <= n_last; ++n_item)
        {
            for (int n_side : {1, 2})
            {
                UMeasQualifier qualifier;
                qualifier.SetValueByCategory(QUAL_LOC, n_side);
                if (!b_masses)
                {
                    p_store->ClearAnalysisData(std::to_string(n_item), qualifier.CreateQualifierString());
                    continue;
                }
                for (int n_mass = 1; n_mass <= 10; ++n_mass)
                {
                    qualifier.SetValueByCategory(QUAL_MASS_NO, n_mass);
                    p_store->ClearAnalysisData(std::to_string(n_item), qualifier.CreateQualifierString());
                }
            }
        }
    };
    if (b_breast)
    {
        clear_range(9000, 9011, true);
        clear_range(9012, 9013, false);
    }
    if (b_further_breast)
    {
        // Items 9060 and 9061 lie in this range and are cleared again below without a mass number,
        // because a row with a mass number and one without it have different qualifiers.
        clear_range(9044, 9062, true);
        clear_range(9060, 9060, false);
        clear_range(9030, 9043, false);
        clear_range(9061, 9061, false);
    }
    if (b_thyroid)
    {
        for (int n_item = 9550; n_item <= 9555; ++n_item)
        {
            for (int n_mass = 1; n_mass <= 10; ++n_mass)
            {
                for (int n_property : {15, 14, 30})
                {
                    // Built anew for each combination, so no earlier property remains in it. The
                    // loops make 6 x 10 x 3 = 180 calls.
                    UMeasQualifier qualifier;
                    qualifier.SetValueByCategory(QUAL_POSITION, 31);
                    qualifier.SetValueByCategory(QUAL_MASS_NO, n_mass);
                    qualifier.SetPositionPropertyQualifier(n_property);
                    p_store->ClearAnalysisData(std::to_string(n_item), qualifier.CreateQualifierString());
                }
            }
        }
    }
}

// Clears the data of the first template of region 1, whatever template is current.
// ClearMeasDataByTemplate works on the current template, so this one is switched in for the call
// and the former one is set back afterwards.
void UMeasDataHandler::ClearGeneralTemplateData()
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    if (p_manager == nullptr)
        return;
    // Copied as text, because the current template changes below and its id is needed to return to
    // it.
    const std::string str_before =
        p_manager->GetCurReportTemplate() != nullptr ? p_manager->GetCurReportTemplate()->GetId() : std::string();
    for (UReportTemplate* p_template : p_manager->GetReportTemplateItemList())
    {
        if (p_template->GetAppRegion() == 1)
        {
            // If no template of region 1 exists, the current one stays and is the one that is
            // cleared.
            p_manager->SetCurReportTemplate(p_template->GetId());
            break;
        }
    }
    ClearMeasDataByTemplate();
    if (!str_before.empty())
        p_manager->SetCurReportTemplate(str_before);
}

namespace
{
// Gives the key of the picture list. Unlike ReportKey it also uses the id for the IMT and LST
// templates, so the two functions cannot stand in for each other without losing sight of stored
// lists.
std::string PictureKey(const UReportTemplate* p_template)
{
    if (p_template == nullptr)
        return std::string();
    const char* sz_id = p_template->GetId();
    if (UEMDefine::IsEMRptTemplateId(sz_id) || std::strcmp(sz_id, "IMTReportTemplate") == 0 ||
        std::strcmp(sz_id, "IVFReportTemplate") == 0 || std::strcmp(sz_id, "LSTReportTemplate") == 0)
        return sz_id;
    return p_template->GetName();
}
} // namespace

bool UMeasDataHandler::SaveRptUltraPicList(std::vector<std::string>& vec_pictures)
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    if (p_manager == nullptr || m_pDBInterface == nullptr)
        return false;
    const std::string str_key = PictureKey(p_manager->GetCurReportTemplate());
    return m_pDBInterface->SaveRptUltraPicList(&vec_pictures, str_key.c_str());
}

void UMeasDataHandler::GetRptUltraPicList(std::vector<std::string>& vec_pictures)
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    if (p_manager == nullptr || m_pDBInterface == nullptr)
        return;
    const std::string str_key = PictureKey(p_manager->GetCurReportTemplate());
    m_pDBInterface->GetRptUltraPicList(&vec_pictures, str_key.c_str());
}

// Removes one row of a sub-report, by the rules of the module on display. The cached elastography
// statistics are dropped at the end in each case, since they may include the row.
void UMeasDataHandler::HandleRowDatDeleted(int n_item, const std::string& str_qualifier, int n_row)
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    if (p_manager != nullptr && m_pDBInterface != nullptr)
    {
        UMeasQualifier qualifier(str_qualifier);
        qualifier.ParseQualifierString();
        const UReportTemplate* p_template = p_manager->GetCurReportTemplate();
        UDataBase* p_store = m_pDBInterface->GetDataSource();
        switch (p_manager->GetCurDisplayReportModule())
        {
        case 2:
        {
            std::vector<int32_t> vec_results;
            // A row of this report spans all results of the item, so each of them loses its value.
            // Rows count from 1 and stored values from 0: row 3 clears index 2.
            UMeasOpResultTools::GetAllResultList(n_item, vec_results);
            for (int32_t n_result : vec_results)
            {
                UEditMeasDataInfo edit;
                edit.m_MeasData.m_nItemId = n_result;
                edit.m_MeasData.m_nMeasSequence = n_row - 1;
                edit.m_MeasData.m_strQualifier = qualifier.CreateQualifierString();
                // Read before ClearDataItem below removes the value the GUID belongs to.
                m_pDBInterface->GetControllerGuid(edit.m_MeasData.m_uid, n_result, n_row - 1, &qualifier);
                edit.m_MeasData.m_nEdited = 1;
                // Edited but not valid: this is how the record tells of a deletion.
                edit.m_MeasData.m_bValid = false;
                RecordEdit(edit);
                if (p_store != nullptr)
                {
                    UMeasDataInfo info;
                    info.m_nCategory = 18;
                    info.m_nItemId = n_result;
                    info.m_nIndex = n_row - 1;
                    info.m_strQualifier = qualifier.CreateQualifierString();
                    p_store->ClearDataItem(&info);
                }
            }
            break;
        }
        case 3:
            m_pDBInterface->ClearAllQIMTData(n_item);
            break;
        case 7:
            // The row is named by n_item here, which is passed as the index; n_row is not used.
            m_pDBInterface->ClearLSMDataByIndex(n_item, ELAS_REPORT_LSM);
            break;
        case 8:
            m_pDBInterface->ClearLSMDataByIndex(n_item, ELAS_REPORT_TSM);
            break;
        case 10:
        case 11:
        {
            const bool b_stq = p_manager->GetCurDisplayReportModule() == 10;
            if (p_store != nullptr && p_template != nullptr)
                p_store->ClearElasSpecRptData(b_stq ? ELAS_REPORT_STQ : ELAS_REPORT_STEQ, -1, n_item,
                                              b_stq ? p_template->GetSTQModeType() : p_template->GetSTEQModeType(),
                                              b_stq ? p_manager->GetCurSTQRptLesion()
                                                    : p_manager->GetCurSTEQRptLesion(),
                                              -1);
            break;
        }
        default:
            break;
        }
    }
    DropElasStatistics();
}

void UMeasDataHandler::DropElasStatistics()
{
    delete m_pElasStatisData;
    // The null makes ReadElastography fetch a new set and keeps the destructor from deleting the
    // old one twice.
    m_pElasStatisData = nullptr;
}

// Writes the elastography data of the current report to a file. It returns false before touching
// str_file when there is no manager, no data, no folder location or no folder.
bool UMeasDataHandler::PrepareElasExportData(std::string& str_file)
{
    UReportDataManagerV2* p_manager = GetReportDataManager();
    if (p_manager == nullptr)
        return false;
    UMeasEExportXMLWriter writer(p_manager->GetCurReportTemplate(), p_manager->GetDBInterface(),
                                 p_manager->GetSeriesIndex(),
                                 static_cast<UPatientArchives*>(p_manager->GetPatientArchives()));
    if (!writer.HasData())
        return false;
    const char* sz_folder = UEnvironmentConfig::GetInstance()->GetLocation("ElasExportXmlTempDir", true);
    if (sz_folder == nullptr || sz_folder[0] == '\0')
        return false;
    // The document names the patient: the folders made for it are the
    // owner's alone, as the file is.
    if (!UOwnerOnlyFiles::MakeFolders(sz_folder))
        return false;
    const std::string str_path = std::string(sz_folder) + "/ElasData.xml";
    const bool b_written = writer.WriteToXML(str_path);
    // Set even when the writing failed, so the caller has to go by the return value and not by the
    // path.
    str_file = str_path;
    return b_written;
}
