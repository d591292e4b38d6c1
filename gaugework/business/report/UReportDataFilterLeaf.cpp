// Leaf items of the report: one measurement item and one qualifier filled
// from the store, their display names and value texts.

#include "UReportDataFilterBase.h"

#include "UAvgGACalcManager.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UCalcItemNameSynthesizer.h"
#include "UCardiacPedZScoreParam.h"
#include "UDBData.h"
#include "UDBInterface.h"
#include "UDataBase.h"
#include "UEFWDefManager.h"
#include "UEFWGPFormulaInfo.h"
#include "UException.h"
#include "UHCCACCDefManager.h"
#include "UMeasDBData.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasRegionMng.h"
#include "UMeasResultConvertor.h"
#include "UMeasRptDataConvertor.h"
#include "UMeasZuvavirAccessor.h"
#include "UOBACCFormulaInfo.h"
#include "UOBFWFormulaInfo.h"
#include "UOBFormulaNameTable.h"
#include "UOBHCCFormulaInfo.h"
#include "UParseReportTemplate.h"
#include "UReportGrpItems.h"
#include "UReportMeasItem.h"
#include "UReportTemplate.h"
#include "USystemPresetProvider.h"
#include "UUnivMeasData.h"
#include "UZScoreParamHolder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <map>

namespace
{
// Result indexes of the value texts.
constexpr int32_t kIndexValueFirst = 1;
constexpr int32_t kIndexValueLast = 6;
constexpr int32_t kIndexFinal = 52;
constexpr int32_t kIndexAverage = 54;
constexpr int32_t kIndexGA = 57;
constexpr int32_t kIndexAvgGAMember = 58;
constexpr int32_t kIndexSD = 59;
constexpr int32_t kIndexEDD = 61;
constexpr int32_t kIndexFormula = 62;
constexpr int32_t kIndexPercentile = 64;
constexpr int32_t kIndexName = 75;
constexpr int32_t kIndexZBPD = 93;
constexpr int32_t kIndexZFL = 94;
constexpr int32_t kIndexZGA = 95;
constexpr int32_t kIndexPedZFirst = 96;
constexpr int32_t kIndexPedZLast = 97;

// Item types written here.
constexpr int32_t kTypeFormula = 3;
constexpr int32_t kTypeNoFormula = 5;
constexpr int32_t kTypeFetalWeight = 6;
constexpr int32_t kTypeCalculated = 9;
constexpr int32_t kTypeFetalWeightGA = 11;

// GetMaxSaveTimesOnPath answers with one of these two numbers, and a calculated obstetric item
// takes the short one as soon as one of its variables has it.
constexpr int32_t kMaxSaveShort = 3;
constexpr int32_t kMaxSaveLong = 6;
constexpr int32_t kSingleResults = 6;
constexpr int32_t kCheckListDataType = 13;
constexpr int32_t kRegionCardiac = 2;
constexpr int32_t kMethodAverage = 1;
constexpr int32_t kDatingNone = 5;

constexpr int32_t kEFW1 = 100034;
constexpr int32_t kEFW2 = 112434;
// Ids of the GA rows that accompany a fetal weight. GetMeasData turns a request for their final
// value into the GA result of the matching fetal weight.
constexpr int32_t kEFW1GA = 38040;
constexpr int32_t kEFW2GA = 38041;
constexpr int32_t kEFW1ClinicalGP = 112435;
constexpr int32_t kEFW1UltrasoundGP = 112437;
constexpr int32_t kEFW2ClinicalGP = 112439;
constexpr int32_t kEFW2UltrasoundGP = 112441;
constexpr int32_t kHCcItem = 110559;
constexpr int32_t kACcItem = 114884;
constexpr int32_t kNoFormulaGAItems[] = {110520, 110529, 110530};
constexpr int32_t kHipTypeItem = 100039;
constexpr int32_t kGAItem = 100216;
constexpr int32_t kVasRatioItems[] = {112358, 118176};

// Obstetric formula preset questions.
constexpr int32_t kMsgGPFormula = 26421;
constexpr int32_t kMsgShowEFWGA = 26423;
constexpr int32_t kMsgItemShown = 26427;
constexpr int32_t kMsgGADefaultFormula = 5463;
constexpr int kTagGPType = 1025;

constexpr int32_t kParamRegion = 1;
constexpr int32_t kParamSide = 2;
constexpr int32_t kParamFetus = 4;
constexpr int32_t kParamStoredQualifierA = 19;
constexpr int32_t kParamStoredQualifierB = 20;

constexpr int32_t kChangeRecalculate = 4;
constexpr int32_t kRecordObstetric = 7;

template <size_t N>
bool Contains(const int32_t (&a_ids)[N], int32_t n_id)
{
    return std::find(std::begin(a_ids), std::end(a_ids), n_id) != std::end(a_ids);
}

bool IsEFW(int32_t n_id)
{
    return n_id == kEFW1 || n_id == kEFW2;
}

UBaseMeasItemDefEx* ItemDef(int32_t n_id)
{
    return UMeasDefManagerEx::GetInstance()->GetItemById(n_id);
}

bool IsOBRegion(int32_t n_region)
{
    return UMeasRegionMng::IsOBAppRegion(n_region);
}

bool IsOBItem(const UBaseMeasItemDefEx* p_item)
{
    return p_item != nullptr && IsOBRegion(p_item->getParameter(kParamRegion));
}

bool IsCardiacItem(const UBaseMeasItemDefEx* p_item)
{
    return p_item != nullptr && p_item->getParameter(kParamRegion) == kRegionCardiac;
}

bool HasDefaultGAFormula(int32_t n_id)
{
    // The answer to this question is the address of a text, not a number, so it is cast back to a
    // pointer. Null and an empty text both mean that the item has no default formula.
    const auto* sz_formula = reinterpret_cast<const char*>(
        static_cast<intptr_t>(UReportDataFilterBase::AskObFormulaPreset(kMsgGADefaultFormula, n_id)));
    return sz_formula != nullptr && sz_formula[0] != '\0';
}

std::string GPFormulaName()
{
    const auto n_answer = static_cast<int32_t>(UReportDataFilterBase::AskObFormulaPreset(kMsgGPFormula, 0));
    // The name may be null for an answer without a formula; the caption then gets an empty text.
    const char* sz_name = UEFWGPFormulaInfo::GetFormulaName(static_cast<UEFWGPFormulaType>(n_answer));
    return sz_name != nullptr ? sz_name : "";
}

std::string UltrasoundAgeName()
{
    return UReportDataFilterBase::Translate(UAvgGACalcManager::GetInstance()->GetUAType() != 0 ? "AUA" : "CUA");
}

// The third column of the corrected-circumference table row whose formula
// key is the text, when that row has a GA formula; empty otherwise.
template <size_t N>
std::string CircumferenceAuthor(const UOBAuthorFormulaName (&a_rows)[N], const std::string& str_key)
{
    for (const UOBAuthorFormulaName& row : a_rows)
    {
        if (str_key != row.szName)
            continue;
        const char* sz_ga = UHCCACCDefManager::GetGAFormulaId(row.szId);
        // The search ends at the first row with this key, even if that row has no GA formula and
        // the result is empty.
        return (sz_ga != nullptr && sz_ga[0] != '\0') ? row.szAuthor : "";
    }
    return std::string();
}

// The whole number shown for a heart rate text: rounded half up; " " for
// a text that is no number in the int range.
std::string HeartRateText(const std::string& str_value)
{
    // Adding 0.5 and cutting off the fraction does the rounding: "72.5" becomes 73.0 and then
    // "73", "72.4" becomes 72.9 and then "72".
    const double d_value = std::strtod(str_value.c_str(), nullptr) + 0.5;
    // The range is tested before the cast, because casting a double outside the int range is
    // undefined. The negated form also catches NaN, for which both comparisons are false.
    if (!(d_value > -2147483648.0 && d_value < 2147483648.0))
        return " ";
    return std::to_string(static_cast<int32_t>(d_value));
}
} // namespace

// Lists the qualifiers under which a definition can have results. The id may name an item or an
// operation; items are tried first. New entries are appended, so what the caller already has in
// the list stays.
void UReportDataFilterBase::GetDefQualifierList(int32_t n_def_id, std::vector<UMeasQualifier>& lst)
{
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    const UBaseMeasItemDefEx* p_item = p_defs->GetItemById(n_def_id);
    const UBaseMeasOpDef* p_op = p_item == nullptr ? p_defs->GetOpItemById(n_def_id) : nullptr;
    const UMeasDAGNode* p_def = p_item != nullptr ? static_cast<const UMeasDAGNode*>(p_item) : p_op;
    if (p_def == nullptr)
    {
        UException::Assert("p_item", "", __FILE__, __LINE__);
        return;
    }
    // Each fetus's list is made on its own: the position and pole splits
    // act on the whole list they are given.
    const auto compose = [p_item, p_op](int32_t n_fetus, std::vector<UMeasQualifier>& vec_out) {
        std::vector<UMeasQualifier> vec_one;
        if (p_item != nullptr)
            UParseReportTemplate::ComposeItemQualifier(p_item, n_fetus, vec_one);
        else
            UParseReportTemplate::ComposeOpQualifier(p_op, n_fetus, vec_one);
        vec_out.insert(vec_out.end(), vec_one.begin(), vec_one.end());
    };
    // With split fetuses, a definition that depends on the fetus gets one set for each number from
    // 1 to m_nFetusNum. Everything else is composed once for the current fetus.
    if (m_bSplitFetus && IsOBReport() && p_def->getParameter(kParamFetus) == 1)
    {
        for (int32_t n_fetus = 1; n_fetus <= m_nFetusNum; ++n_fetus)
            compose(n_fetus, lst);
        return;
    }
    compose(m_eCurFetus, lst);
}

// Makes the report line of one item under one qualifier and adds it to the group, or adds nothing
// when the item is absent, switched off or without a value in the short report. The qualifier of
// the caller can be rewritten on the way, see the stored qualifiers below.
void UReportDataFilterBase::AddMeasLeafItem(UReportGrpItems* p_group, const UBaseMeasItemDefEx* p_meas_item,
                                            UMeasQualifier* p_qualifier, bool, bool b_ask_display)
{
    if (p_meas_item == nullptr || p_group == nullptr || p_qualifier == nullptr || m_pDBInterface == nullptr)
    {
        UException::Assert("p_meas_item", "", __FILE__, __LINE__);
        return;
    }
    const int32_t n_id = p_meas_item->GetNodeId();
    // These four items can be hidden by the obstetric preset, so the preset is asked before the
    // store is read.
    if ((IsEFW(n_id) || n_id == kHCcItem || n_id == kACcItem) && AskObFormulaPreset(kMsgItemShown, n_id) == 0)
        return;

    // Presence and the report display switch.
    UDataBase* p_store = m_pDBInterface->GetDataSource();
    std::vector<UMeasDBData> vec_records;
    bool b_present = false;
    // This item lives in the patient data, not among the measurement records. Its presence is read
    // from there, with -1 for "not entered", and vec_records stays empty.
    if (std::string(p_meas_item->GetCaption()) == Translate("RAP"))
    {
        UMeasPatientInfoDataDef info;
        if (p_store != nullptr)
            p_store->GetPatientInfo(info);
        int32_t n_value = -1;
        int32_t n_unit = 0;
        info.GetItemValueById(n_id, n_value, n_unit);
        b_present = n_value != -1;
    }
    else if (p_store != nullptr && p_store->GetDataList(vec_records, n_id, p_qualifier))
    {
        b_present = true;
        // In an obstetric report a stored item is shown without asking the display switch, unless
        // the caller wants it asked or the item is one of the two ratio items. In other reports
        // the switch decides.
        if (!IsOBReport() || b_ask_display || Contains(kVasRatioItems, n_id))
            b_present = m_pDBInterface->IsItemDisplayInReport(n_id);
    }
    if (!b_present)
        return;

    // Held by a unique_ptr because the method can still leave early; the group takes ownership at
    // the release near the end.
    auto p_item = std::make_unique<UReportMeasItem>(n_id);
    if (UMeasDefFacade::IsKeenVTIHR(n_id) && p_store != nullptr)
    {
        const UMeasQualifier empty;
        std::vector<UMeasDBData> vec_rates;
        p_store->GetDataList(vec_rates, n_id, &empty);
        // The heart rates form a header row: an empty cell in front, one cell for each record and
        // an empty cell behind. Three records make five cells, and a record that cannot be read
        // still fills its cell with a blank so that the columns stay aligned.
        p_item->AddHeaderData(std::string());
        for (const UMeasDBData& record : vec_rates)
        {
            UMeasDBData data;
            if (p_store->GetDataByIndex(data, n_id, &empty, record.m_nIndex))
                p_item->AddHeaderData(HeartRateText(data.m_strValue));
            else
                p_item->AddHeaderData(" ");
        }
        p_item->AddHeaderData(std::string());
    }
    if (IsOBItem(p_meas_item))
    {
        std::vector<std::string> vec_names;
        // A first choice of the type. The calculated type, the fetal weight type and the extra
        // parameters can each replace it further down, so those steps must stay behind this one.
        p_item->SetItemType(p_item->GetAllFormulaString(n_id, vec_names) != 0 ? kTypeFormula : kTypeNoFormula);
    }
    p_item->SetMaxSaveTimes(GetMaxSaveTimesById(n_id));
    std::string str_unit;
    UMeasRptDataConvertor(m_pDBInterface, p_qualifier, GetPercentileBand()).GetItemUnit(n_id, str_unit);
    p_item->SetUnit(str_unit);

    const UMeasQualifier* p_group_qualifier = p_group->GetMeasQualifier();
    const bool b_group_qualified = p_group_qualifier != nullptr && !p_group_qualifier->GetQualifier().empty();

    // For such items the qualifier comes from the first stored record instead of the definition.
    // It is written into the caller's object, so the name and the values read below use it too. If
    // the text cannot be parsed, the qualifier is reset to an empty one.
    if (p_meas_item->HasParameter(kParamStoredQualifierA) || p_meas_item->HasParameter(kParamStoredQualifierB))
    {
        p_qualifier->SetQualifierString(vec_records.empty() ? std::string() : vec_records.front().m_strQualifier);
        if (!p_qualifier->ParseQualifierString())
        {
            p_qualifier->SetQualifierString(std::string());
            p_qualifier->ParseQualifierString();
        }
    }
    p_item->SetCaption(GetMeasData(n_id, kIndexName, p_qualifier, false, false));

    // The paediatric table takes precedence: an item found there does not get the three obstetric
    // Z-scores.
    if (UCardiacPedZScoreParam::Instance()->Query(n_id) != nullptr)
    {
        p_item->SetHasPedCardiZScore(true);
        p_item->SetCardiPedZScore(GetMeasData(n_id, kIndexPedZFirst, p_qualifier, !b_group_qualified, false));
    }
    else if (UZScoreParamHolder::Instance()->HasParam(n_id))
    {
        p_item->SetHasOBZScore(true);
        // Overrides the number set from GetMaxSaveTimesById above, whatever it was.
        p_item->SetMaxSaveTimes(kMaxSaveShort);
        p_item->SetZScoreFL(GetMeasData(n_id, kIndexZFL, p_qualifier, !b_group_qualified, false));
        p_item->SetZScoreBPD(GetMeasData(n_id, kIndexZBPD, p_qualifier, !b_group_qualified, false));
        p_item->SetZScoreGA(GetMeasData(n_id, kIndexZGA, p_qualifier, !b_group_qualified, false));
    }

    std::string str_value = GetMeasData(n_id, kIndexFinal, p_qualifier, !b_group_qualified, false);
    // Without a value the short report drops the line, and the unique_ptr frees the item. The
    // detailed report goes on and shows the line with empty cells.
    if (str_value.empty() && !m_bDetail)
        return;
    if (IsCardiacItem(p_meas_item) && !str_value.empty())
        AppendEMINCAStudyValue(str_value, n_id);
    p_item->SetFinalValue(str_value);
    // The item gets a qualifier object of its own, parsed from the text, so it does not point into
    // the list of the caller.
    p_item->SetMeasQualifier(new UMeasQualifier(ParsedQualifier(p_qualifier->GetQualifier())));
    UMeasQualifier* p_own = p_item->GetMeasQualifier();
    p_item->SetMeasMeanMethod(m_pDBInterface->GetRptDisplayMethod(n_id, p_own));

    if (p_meas_item->GetDataType() != kCheckListDataType)
    {
        // Starts at 0, so a detailed report without any record still gets one placeholder, at
        // index 0.
        int32_t n_highest = 0;
        for (const UMeasDBData& record : vec_records)
            n_highest = std::max(n_highest, record.m_nIndex);
        for (int32_t k = 0; k < kSingleResults; ++k)
        {
            // Results are placed by their stored index and not by their position in the list, so a
            // deleted measurement leaves its gap.
            auto it = std::find_if(vec_records.begin(), vec_records.end(),
                                   [k](const UMeasDBData& record) { return record.m_nIndex == k; });
            if (it != vec_records.end())
            {
                p_item->SetResultItem(*it);
            }
            else if (m_bDetail && k <= n_highest)
            {
                UMeasDBData placeholder;
                placeholder.m_nItemId = n_id;
                placeholder.m_nIndex = k;
                placeholder.m_strValue.clear();
                placeholder.m_nValidFlag = 0;
                p_item->SetResultItem(placeholder);
            }
        }
    }
    // A calculated item shows the mean method of its definition, which replaces the display method
    // set above.
    if (p_meas_item->IsCalcItem() && !UMeasDefFacade::IsSimpsionFakeCalcRst(n_id))
    {
        p_item->SetItemType(kTypeCalculated);
        p_item->SetMeasMeanMethod(p_meas_item->GetMeasMethod());
    }
    // Comes after the calculated type so that a fetal weight keeps its own type. The caption is
    // read again because it may now carry the side and position words when the group does not show
    // them.
    if (IsEFW(n_id))
    {
        p_item->SetCaption(GetMeasData(n_id, kIndexName, p_qualifier, !b_group_qualified, false));
        p_item->SetItemType(kTypeFetalWeight);
    }
    // Has to follow the type choices above: for an item with a formula it sets the formula type
    // once more.
    SetOBItemExtraParam(p_item.get(), p_own, b_group_qualified);
    if (UMeasDefFacade::IsVasInstanceMeasOp(p_group->GetId()))
        p_group->SetInseparableFlag(true);
    p_item->SetLRProperty(p_meas_item->getParameter(kParamSide) != -1);
    p_group->AddItem(p_item.release());
    // Called after the fetal weight itself was added, so the GA and percentile rows stand below
    // it.
    if (IsEFW(n_id))
        AddFetalWeightCompanions(p_group, n_id, p_qualifier, b_group_qualified);
}

// Adds up to three rows for a fetal weight: its GA, the percentile by clinical dating and the
// percentile by ultrasound age. Each depends on a preset, and the percentile rows also on a usable
// value.
void UReportDataFilterBase::AddFetalWeightCompanions(UReportGrpItems* p_group, int32_t n_efw_id,
                                                     UMeasQualifier* p_qualifier, bool b_group_qualified)
{
    const bool b_first = n_efw_id == kEFW1;
    if (AskObFormulaPreset(kMsgShowEFWGA, 0) != 0)
    {
        const int32_t n_ga_id = b_first ? kEFW1GA : kEFW2GA;
        auto* p_ga = new UReportMeasItem(n_ga_id);
        p_ga->SetMaxSaveTimes(GetMaxSaveTimesById(n_ga_id));
        p_ga->SetItemType(kTypeFetalWeightGA);
        p_ga->SetCaption(Translate(b_first ? "EFW1-GA" : "EFW2-GA"));
        p_ga->SetMeasQualifier(new UMeasQualifier(ParsedQualifier(p_qualifier->GetQualifier())));
        // The display method is looked up under the id of the fetal weight, whose choice the GA
        // row follows.
        p_ga->SetMeasMeanMethod(m_pDBInterface->GetRptDisplayMethod(n_efw_id, p_ga->GetMeasQualifier()));
        p_ga->SetFinalValue(GetMeasData(n_ga_id, kIndexFinal, p_qualifier, !b_group_qualified, false));
        SetOBItemExtraParam(p_ga, p_ga->GetMeasQualifier(), b_group_qualified);
        p_group->AddItem(p_ga);
    }
    const int32_t n_clinical = b_first ? kEFW1ClinicalGP : kEFW2ClinicalGP;
    const int32_t n_ultrasound = b_first ? kEFW1UltrasoundGP : kEFW2UltrasoundGP;
    // Starts at 0, so the clinical row is the one considered if the preset delivers nothing. 0
    // selects the clinical row, 1 the ultrasound row and 2 both.
    int32_t n_gp_type = 0;
    unsigned n_size = sizeof(n_gp_type);
    USystemPresetProvider().GetValueByTag(kTagGPType, &n_gp_type, &n_size);

    // Dependent results follow the fetal weight before they are read.
    if (UDataBase* p_store = m_pDBInterface->GetDataSource())
    {
        UUnivMeasData changed;
        changed.m_nItemParam = kRecordObstetric;
        changed.m_nItemId = n_efw_id;
        changed.m_strQualifier = p_qualifier->GetQualifier();
        p_store->HandleDataChanged(&changed, kChangeRecalculate);
    }
    UDBFloatData clinical_avg;
    UDBFloatData ultrasound_avg;
    m_pDBInterface->GetMeasValueByMethod(clinical_avg, n_clinical, p_qualifier,
                                         static_cast<UMeasMeanMethod>(kMethodAverage));
    m_pDBInterface->GetMeasValueByMethod(ultrasound_avg, n_ultrasound, p_qualifier,
                                         static_cast<UMeasMeanMethod>(kMethodAverage));
    const std::string str_clinical = GetMeasData(n_clinical, kIndexFinal, p_qualifier, false, false);
    const std::string str_ultrasound = GetMeasData(n_ultrasound, kIndexFinal, p_qualifier, false, false);
    UBaseMeasItemDefEx* p_clinical = ItemDef(n_clinical);
    // The number is tested as well as the text, because GetMeasData can return "?" for a missing
    // calculated value, and that text is not empty.
    if (clinical_avg.HasValue() && clinical_avg.GetValue() > 0.0F && !str_clinical.empty() &&
        (n_gp_type == 0 || n_gp_type == 2) && p_clinical != nullptr)
    {
        CreatPercentileRptItem(p_group, p_clinical, p_qualifier, b_group_qualified, str_clinical);
    }
    UBaseMeasItemDefEx* p_ultrasound = ItemDef(n_ultrasound);
    if (ultrasound_avg.HasValue() && ultrasound_avg.GetValue() > 0.0F && !str_ultrasound.empty() &&
        (n_gp_type == 1 || n_gp_type == 2) && p_ultrasound != nullptr)
    {
        auto* p_gp = new UReportMeasItem(n_ultrasound);
        p_gp->SetMaxSaveTimes(GetMaxSaveTimesById(n_ultrasound));
        p_gp->SetItemType(kTypeFetalWeight);
        p_gp->SetMeasQualifier(new UMeasQualifier(ParsedQualifier(p_qualifier->GetQualifier())));
        // The caption names the age it rests on and the percentile formula, in the form
        // "name(AUA)(formula)" or "name(CUA)(formula)".
        p_gp->SetCaption(std::string(p_ultrasound->GetCaptionWithoutPrefix()) + "(" + UltrasoundAgeName() + ")" +
                         "(" + GPFormulaName() + ")");
        p_gp->SetMeasMeanMethod(m_pDBInterface->GetRptDisplayMethod(n_ultrasound, p_gp->GetMeasQualifier()));
        p_gp->SetFinalValue(str_ultrasound);
        SetOBItemExtraParam(p_gp, p_qualifier, b_group_qualified);
        p_group->AddItem(p_gp);
    }
}

// Makes the percentile row for the clinical dating. The value text is read by the caller, which
// has already made sure that it is usable, so it is taken over unchanged.
void UReportDataFilterBase::CreatPercentileRptItem(UReportGrpItems* p_group, const UBaseMeasItemDefEx* p_item,
                                                   UMeasQualifier* p_qualifier, bool b_group_has_qualifier,
                                                   std::string str_value)
{
    if (p_group == nullptr || p_item == nullptr || p_qualifier == nullptr)
        return;
    const int32_t n_id = p_item->GetNodeId();
    auto* p_gp = new UReportMeasItem(n_id);
    p_gp->SetMaxSaveTimes(GetMaxSaveTimesById(n_id));
    p_gp->SetFinalValue(str_value);
    p_gp->SetItemType(kTypeFetalWeight);
    p_gp->SetMeasQualifier(new UMeasQualifier(ParsedQualifier(p_qualifier->GetQualifier())));
    const int32_t n_dating = GetOBEDDType();
    std::string str_caption = p_item->GetCaption();
    if (n_dating != kDatingNone)
        str_caption += "(" + GetGAAndEDDItemStringFromType(n_dating) + ")" + "(" + GPFormulaName() + ")";
    p_gp->SetCaption(str_caption);
    SetOBItemExtraParam(p_gp, p_gp->GetMeasQualifier(), b_group_has_qualifier);
    p_group->AddItem(p_gp);
}

// Reads the way the pregnancy was dated from the patient data of the host. Without an accessor the
// answer is whatever a fresh patient record holds.
int32_t UReportDataFilterBase::GetOBEDDType()
{
    UMeasPatientInfoDataDef info;
    if (UMeasZuvavirAccessor* p_host = UMeasZuvavirAccessorMng::Instance()->GetAccessor())
        p_host->GetPatientInfo(m_nPatientId, m_nExamId, m_nThirdId, &info);
    return static_cast<int32_t>(info.m_eGAInputType);
}

// Asks the same preset question as GPFormulaName, so the percentile is calculated with the formula
// that the caption names.
int32_t UReportDataFilterBase::GetPercentileBand() const
{
    return static_cast<int32_t>(AskObFormulaPreset(kMsgGPFormula, 0));
}

// Single entry for the texts of an item: the index selects the value, GA, SD, formula, percentile,
// Z-score or name. The text comes from the convertor in most cases, and this method adds units,
// labels and readable formula names.
std::string UReportDataFilterBase::GetMeasData(int32_t n_item_id, int32_t n_index, UMeasQualifier* p_qualifier,
                                               bool b_with_words, bool b_keep_empty)
{
    if (n_item_id < 1)
        UException::Assert("meas_id > 0", "", __FILE__, __LINE__);
    // The GA rows have no final value of their own. Id 38040 with index 52 becomes id 100034 with
    // index 57, so the GA of the first fetal weight is returned.
    if ((n_item_id == kEFW1GA || n_item_id == kEFW2GA) && n_index == kIndexFinal)
    {
        n_index = kIndexGA;
        n_item_id = n_item_id == kEFW1GA ? kEFW1 : kEFW2;
    }
    UMeasRptDataConvertor convertor(m_pDBInterface, p_qualifier, GetPercentileBand());
    std::string str_text;
    // Writes into the shared str_text as well as returning it; several cases below call it for
    // that effect and go on with str_text.
    const auto converted = [&convertor, &str_text](int32_t n_kind, int32_t n_id) {
        convertor.GetItemStringValue(n_kind, n_id, str_text);
        return str_text;
    };
    if (n_index >= kIndexValueFirst && n_index <= kIndexValueLast)
        return converted(n_index, n_item_id);
    switch (n_index)
    {
    case kIndexFinal:
    {
        const UBaseMeasItemDefEx* p_item = ItemDef(n_item_id);
        int32_t n_op = 0;
        // Measured items and the two special kinds of result have a final value of their own.
        // Calculated items are read through the average instead.
        if ((p_item != nullptr && p_item->IsMeasItem()) || UMeasDefFacade::GetVelResult2InstanceOpId(n_item_id, n_op) ||
            UMeasDefFacade::IsSimpsionFakeCalcRst(n_item_id))
        {
            converted(kIndexFinal, n_item_id);
            // Leaves before the unit is added, so a missing measurement gives an empty text and
            // not a lone unit. AddMeasLeafItem relies on this to drop the line.
            if (str_text.empty())
                return str_text;
        }
        else
        {
            converted(kIndexAverage, n_item_id);
            const bool b_html = m_pReportTemplate != nullptr && m_pReportTemplate->IsHtmlReportTemplate();
            // The question mark marks a calculated item that could not be computed. HTML reports
            // and callers that want to keep empties get the empty text.
            if (str_text.empty() && !b_html && !b_keep_empty)
                str_text = "?";
        }
        if (!str_text.empty())
        {
            std::string str_unit;
            convertor.GetItemUnit(n_item_id, str_unit);
            str_text += str_unit;
        }
        return str_text;
    }
    case kIndexGA:
    case kIndexSD:
    case kIndexEDD:
    case kIndexFormula:
    case kIndexPercentile:
    {
        // The SD of a fetal weight has its own routine in the convertor, so it is taken out before
        // the general path.
        if (IsEFW(n_item_id) && n_index == kIndexSD)
        {
            convertor.GetEFWSdResultStr(str_text, n_item_id, p_qualifier);
            return str_text;
        }
        if ((n_item_id == kEFW1GA || n_item_id == kEFW2GA) && n_index == kIndexSD)
            n_item_id = n_item_id == kEFW1GA ? kEFW1 : kEFW2;
        converted(n_index, n_item_id);
        // For the formula index the text is still a key. Below it is turned into a readable name
        // for the fetal weights and the two corrected circumferences; other items show the key as
        // it is.
        if (str_text.empty() || n_index != kIndexFormula)
            return str_text;
        if (IsEFW(n_item_id))
        {
            const char* sz_name = UOBFWFormulaInfo::GetParamName(str_text.c_str());
            return sz_name != nullptr ? sz_name : "";
        }
        if (n_item_id == kHCcItem)
            return CircumferenceAuthor(UOBHCCFormulaInfo::m_hccNamePairs, str_text);
        if (n_item_id == kACcItem)
            return CircumferenceAuthor(UOBACCFormulaInfo::m_accNamePairs, str_text);
        return str_text;
    }
    case kIndexAvgGAMember:
    {
        UAvgGACalcManager* p_avg = UAvgGACalcManager::GetInstance();
        // The list is set up before each look-up, so the answer does not rest on an earlier call.
        // It is returned as the text "true" or "false".
        p_avg->InitAvgCalcList();
        const std::vector<int32_t>& vec_list = p_avg->GetAvgCalcList();
        return std::find(vec_list.begin(), vec_list.end(), n_item_id) != vec_list.end() ? "true" : "false";
    }
    case kIndexName:
        return GetMeasItemName(n_item_id, p_qualifier, b_with_words);
    case kIndexZBPD:
    case kIndexZFL:
    case kIndexZGA:
    {
        converted(n_index, n_item_id);
        // The label tells the three scores apart in the short report; the detailed report shows
        // the bare number. The index picks the label, for example 94 - 93 = 1 for "Z-FL", so the
        // constants and the labels must keep the same order.
        if (!str_text.empty() && !m_bDetail)
        {
            static constexpr const char* kLabels[] = {"Z-BPD", "Z-FL", "Z-GA"};
            str_text += std::string("(") + kLabels[n_index - kIndexZBPD] + ")";
        }
        return str_text;
    }
    case kIndexPedZFirst:
    case kIndexPedZLast:
    {
        // The paediatric score is read with an empty qualifier, whatever qualifier the caller
        // passed.
        UMeasQualifier empty;
        UMeasRptDataConvertor(m_pDBInterface, &empty, GetPercentileBand()).GetItemStringValue(n_index, n_item_id,
                                                                                               str_text);
        return str_text;
    }
    default:
        UException::Assert("false", "", __FILE__, __LINE__);
        return std::string();
    }
}

// Builds a name in three layers: optional words for side, distance and pole in front, the caption
// in the middle, and a suffix that depends on the kind of item.
std::string UReportDataFilterBase::GetMeasItemName(int32_t n_item_id, UMeasQualifier* p_qualifier, bool b_with_words)
{
    std::string str_prefix;
    if (b_with_words && p_qualifier != nullptr)
    {
        // Adds the translated word and a blank; null stands for a category value without a word.
        // Right, middle and upper pole together give "Right Mid U-Pole " before the name.
        const auto word = [&str_prefix](const char* sz_word) {
            if (sz_word != nullptr)
                str_prefix += Translate(sz_word) + " ";
        };
        const int32_t n_loc = p_qualifier->GetValueByCategory(QUAL_LOC);
        word(n_loc == 2 ? "Right" : n_loc == 1 ? "Left" : nullptr);
        static constexpr const char* kDist[] = {nullptr, "Far", "Mid", "Prox", nullptr};
        const int32_t n_dist = p_qualifier->GetValueByCategory(QUAL_DIST);
        // Distance 4 is a permitted value but has no word, so its table entry is null like that of
        // 0.
        word(n_dist >= 1 && n_dist <= 4 ? kDist[n_dist] : nullptr);
        static constexpr const char* kPole[] = {nullptr, "U-Pole", "M-Pole", "L-Pole"};
        const int32_t n_pole = p_qualifier->GetValueByCategory(QUAL_POLE);
        word(n_pole >= 1 && n_pole <= 3 ? kPole[n_pole] : nullptr);
    }
    // These three names are fixed texts. They are answered before the definition is looked up, so
    // they do not depend on one being found.
    if (n_item_id == kGAItem)
        return str_prefix + Translate("GA");
    if (n_item_id == kEFW1GA)
        return str_prefix + Translate("EFW1-GA");
    if (n_item_id == kEFW2GA)
        return str_prefix + Translate("EFW2-GA");
    UBaseMeasItemDefEx* p_item = ItemDef(n_item_id);
    if (p_item == nullptr)
    {
        UException::Assert("p_item", "", __FILE__, __LINE__);
        return str_prefix;
    }
    std::string str_base = p_item->GetCaptionWithoutPrefix();
    if (n_item_id == kEFW1ClinicalGP || n_item_id == kEFW2ClinicalGP)
    {
        int32_t n_dating = kDatingNone;
        // The database interface is preferred as the source of the dating; the host accessor is
        // the fallback when there is none.
        if (m_pDBInterface != nullptr)
        {
            UMeasPatientInfoDataDef info;
            m_pDBInterface->GetPatientBasicData(info);
            n_dating = static_cast<int32_t>(info.m_eGAInputType);
        }
        else
        {
            n_dating = GetOBEDDType();
        }
        if (n_dating != kDatingNone)
            str_base += "(" + GetGAAndEDDItemStringFromType(n_dating) + ")";
        str_base += "(" + GPFormulaName() + ")";
    }
    else if (n_item_id == kEFW1UltrasoundGP || n_item_id == kEFW2UltrasoundGP)
    {
        str_base += "(" + UltrasoundAgeName() + ")(" + GPFormulaName() + ")";
    }
    else if (UMeasDefFacade::IsAFICalcItem(n_item_id))
    {
        std::vector<UGUID> vec_guids;
        // The number in brackets is how many measurements went into the result: four stored ones
        // give "(4)".
        if (m_pDBInterface != nullptr && m_pDBInterface->GetMeasGuidList(n_item_id, p_qualifier, 0, vec_guids))
            str_base += "(" + std::to_string(vec_guids.size()) + ")";
    }
    else if (UMeasDefFacade::IsKeenPevlicCMPRTItem(n_item_id) && p_qualifier != nullptr)
    {
        switch (p_qualifier->GetPositionPropertyQualifier())
        {
        case 28:
            str_base += "(R)";
            break;
        case 21:
            str_base += "(Va)";
            break;
        case 29:
            str_base += "(C)";
            break;
        default:
            break;
        }
    }
    // Here the caption is rebuilt completely from the two variables of the ratio, so what was put
    // together above is replaced.
    if (Contains(kVasRatioItems, n_item_id))
    {
        str_base = p_item->GetCaption();
        GetVasRatioResultCaption(str_base, p_item, p_qualifier != nullptr ? p_qualifier->GetQualifier() : "");
    }
    else if (m_pDBInterface != nullptr)
    {
        // When a result keeps a record of the measurements it was computed from, their qualifiers
        // go into the name. The cast gives null for an item that is not calculated, which then
        // shows its plain caption.
        UDBStrData ref;
        m_pDBInterface->GetRefDataInfo(ref, n_item_id, p_qualifier);
        if (ref.HasValue())
        {
            std::map<int32_t, UMeasQualifier> map_refs;
            UMeasResultConvertor::GetRefInfoFromStr(ref.GetValue(), map_refs);
            str_base = p_item->GetCaption();
            if (auto* p_calc = dynamic_cast<UCalcItemDefEx*>(p_item))
                UCalcItemNameSynthesizer::AppendQual2CalcName(str_base, p_calc, map_refs);
        }
    }
    return str_prefix + str_base;
}

// Names a ratio by its two parts and the place each was measured at, in the form "A(Mid)/B(Prox)"
// for the conditions 2 and 3.
void UReportDataFilterBase::GetVasRatioResultCaption(std::string& str_caption, const UBaseMeasItemDefEx* p_item,
                                                     const std::string& str_qualifier)
{
    if (p_item == nullptr)
        return;
    const int32_t n_id = p_item->GetNodeId();
    int32_t n_first = -1;
    int32_t n_second = -1;
    int32_t n_preset_first = -1;
    int32_t n_preset_second = -1;
    UMeasPresetInfoAccessor* p_preset = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    if (p_preset != nullptr)
        p_preset->GetVasRatioRefItemCond(n_id, n_preset_first, n_preset_second);
    // The condition stored with the result wins over the preset, separately for each part. If
    // neither source knows it, the value stays -1 and the part is shown without brackets.
    if (m_pDBInterface == nullptr || !m_pDBInterface->GetVasRatioRefItemCond(n_id, str_qualifier, n_first, true))
        n_first = n_preset_first;
    if (m_pDBInterface == nullptr || !m_pDBInterface->GetVasRatioRefItemCond(n_id, str_qualifier, n_second, false))
        n_second = n_preset_second;
    const auto part = [](int32_t n_condition) {
        static constexpr const char* kWords[] = {nullptr, "Far#1", "Mid", "Prox", "None", "Max", "SupraRenal", "Renal"};
        // Checked before the table is used, since -1 is a regular input here. An empty translation
        // also leaves the brackets out.
        if (n_condition < 1 || n_condition > 7)
            return std::string();
        const std::string str_word = Translate(kWords[n_condition]);
        return str_word.empty() ? str_word : "(" + str_word + ")";
    };
    auto* p_calc = dynamic_cast<UCalcItemDefEx*>(ItemDef(n_id));
    std::string str_rebuilt;
    const int32_t n_count = p_calc != nullptr ? p_calc->GetVariableCount() : 0;
    // Just the first two variables take part; the slash is written together with the first.
    for (int32_t i = 0; i < n_count && i < 2; ++i)
    {
        const UBaseMeasItemDefEx* p_var = ItemDef(p_calc->GetVariableByIndex(i).GetId());
        if (p_var == nullptr)
        {
            UException::Assert("p_var", "", __FILE__, __LINE__);
            continue;
        }
        const std::string str_prefix = Translate(p_var->GetPrefixName());
        if (i == 0)
            str_rebuilt += str_prefix + part(n_first) + "/";
        else
            str_rebuilt += str_prefix + part(n_second);
    }
    str_caption = str_rebuilt;
}

// Fills in the columns beside the value. The tests run from the most special kind to the most
// general one, and each match returns, so an item gets one set of extras.
void UReportDataFilterBase::SetOBItemExtraParam(UReportMeasItem* p_item, UMeasQualifier* p_qualifier,
                                                bool b_group_has_qualifier)
{
    if (p_item == nullptr)
        return;
    const int32_t n_id = p_item->GetId();
    const bool b_words = !b_group_has_qualifier;
    const auto value = [&](int32_t n_index) { return GetMeasData(n_id, n_index, p_qualifier, b_words, false); };
    const UBaseMeasItemDefEx* p_def = ItemDef(n_id);
    const bool b_qualifies = IsOBItem(p_def) || n_id == kEFW1GA || n_id == kEFW2GA;
    // The full set for an item with a GA formula. It also sets the type, replacing whatever type
    // the caller chose before.
    const auto formula_extras = [&]() {
        p_item->SetItemType(kTypeFormula);
        p_item->SetFormula(value(kIndexFormula));
        p_item->SetPercent(value(kIndexPercentile));
        p_item->SetGA(value(kIndexGA));
        p_item->SetIsAVGGAItem(value(kIndexAvgGAMember));
        p_item->SetSD(value(kIndexSD));
    };
    if (b_qualifies)
    {
        // Fetal weights and their GA rows take the formula and SD alone and keep the type set by
        // the caller.
        if (IsEFW(n_id) || n_id == kEFW1GA || n_id == kEFW2GA)
        {
            p_item->SetFormula(value(kIndexFormula));
            p_item->SetSD(value(kIndexSD));
            return;
        }
        // The corrected circumferences get the full set without a check for a default formula, and
        // their method is hidden.
        if (n_id == kHCcItem || n_id == kACcItem)
        {
            p_item->SetMethodDisplayFlag(false);
            formula_extras();
            return;
        }
        if (IsMeasItemHasFormula(n_id))
        {
            formula_extras();
            return;
        }
        if (IsMeasItemHasZScore(n_id))
        {
            p_item->SetZScoreBPD(value(kIndexZBPD));
            p_item->SetZScoreFL(value(kIndexZFL));
            p_item->SetZScoreGA(value(kIndexZGA));
            return;
        }
        if (IsMeasItemNoFormulaHasGA(n_id))
        {
            p_item->SetPercent(value(kIndexPercentile));
            return;
        }
    }
    // Reached by items that matched none of the obstetric cases above.
    if (IsCardiacItem(p_def) && IsMeasItemHasCardiPedZScore(n_id))
        p_item->SetCardiPedZScore(value(kIndexPedZFirst));
}

int32_t UReportDataFilterBase::GetMaxSaveTimesById(int32_t n_item_id)
{
    std::vector<int32_t> vec_path;
    return GetMaxSaveTimesOnPath(n_item_id, vec_path);
}

// Answers 3 or 6. An obstetric measurement has 3 if it is a qualified one, and a calculation has 3
// as soon as one of its variables has, since the search goes down through nested calculations.
// vec_path holds the calculations being worked on.
int32_t UReportDataFilterBase::GetMaxSaveTimesOnPath(int32_t n_item_id, std::vector<int32_t>& vec_path)
{
    UBaseMeasItemDefEx* p_item = ItemDef(n_item_id);
    // A definition whose variables lead back to an item on the path has no
    // answer of its own: it keeps the default.
    if (p_item == nullptr || std::find(vec_path.begin(), vec_path.end(), n_item_id) != vec_path.end())
        return kMaxSaveLong;
    int32_t n_times = kMaxSaveLong;
    if (IsOBItem(p_item))
    {
        if (p_item->IsMeasItem())
        {
            if (UMeasDefFacade::IsQualifiedOBMeasItem(n_item_id))
                n_times = kMaxSaveShort;
        }
        else if (p_item->IsCalcItem())
        {
            if (auto* p_calc = dynamic_cast<UCalcItemDefEx*>(p_item))
            {
                // The id is on the path just while its variables are examined and is taken off
                // again afterwards. A variable shared by two branches is therefore examined twice
                // and not mistaken for a loop.
                vec_path.push_back(n_item_id);
                const int32_t n_count = p_calc->GetVariableCount();
                for (int32_t i = 0; i < n_count; ++i)
                {
                    if (GetMaxSaveTimesOnPath(p_calc->GetVariableByIndex(i).GetId(), vec_path) == kMaxSaveShort)
                    {
                        n_times = kMaxSaveShort;
                        break;
                    }
                }
                vec_path.pop_back();
            }
        }
    }
    // Applies to items of every region, after the obstetric rules, and can just lower the number.
    if (n_item_id == kHipTypeItem || p_item->getParameter(kParamSide) > 0)
        n_times = kMaxSaveShort;
    return n_times;
}

bool UReportDataFilterBase::IsMeasItemHasFormula(int32_t n_item_id)
{
    return IsOBItem(ItemDef(n_item_id)) && HasDefaultGAFormula(n_item_id);
}

// Excludes items with a default GA formula, so this test and IsMeasItemHasFormula are not both
// true for one item.
bool UReportDataFilterBase::IsMeasItemHasZScore(int32_t n_item_id)
{
    const UBaseMeasItemDefEx* p_item = ItemDef(n_item_id);
    return p_item != nullptr && p_item->IsMeasItem() && IsOBItem(p_item) && !HasDefaultGAFormula(n_item_id) &&
           m_pDBInterface != nullptr && UZScoreParamHolder::Instance()->HasParam(n_item_id);
}

bool UReportDataFilterBase::IsMeasItemHasCardiPedZScore(int32_t n_item_id)
{
    const UBaseMeasItemDefEx* p_item = ItemDef(n_item_id);
    return p_item != nullptr && p_item->IsMeasItem() && IsCardiacItem(p_item) && m_pDBInterface != nullptr &&
           UCardiacPedZScoreParam::Instance()->Query(n_item_id) != nullptr;
}

bool UReportDataFilterBase::IsMeasItemNoFormulaHasGA(int32_t n_item_id)
{
    return Contains(kNoFormulaGAItems, n_item_id);
}

void UReportDataFilterBase::AppendEMINCAStudyValue(std::string&, int32_t)
{
    // What a cardiac value would gain from the patient's sex and age is not
    // settled; the value is shown as stored.
}

void UReportDataFilterBase::AddBaseItem(UReportGrpItems* p_group, const UBaseMeasItemDefEx* p_meas_item,
                                        UMeasQualifier* p_qualifier)
{
    AddMeasLeafItem(p_group, p_meas_item, p_qualifier, true, false);
}

// Adds the item once for each qualifier of its definition and collects the fetus numbers that
// occur, each once.
void UReportDataFilterBase::AddBaseItem(UReportGrpItems* p_group, const UBaseMeasItemDefEx* p_meas_item,
                                        std::vector<int>& vec_fetus)
{
    if (p_meas_item == nullptr || p_group == nullptr)
    {
        UException::Assert("p_meas_item", "", __FILE__, __LINE__);
        return;
    }
    std::vector<UMeasQualifier> vec_qualifiers;
    GetDefQualifierList(p_meas_item->GetNodeId(), vec_qualifiers);
    std::vector<UMeasQualifier> vec_recorded;
    for (UMeasQualifier& qualifier : vec_qualifiers)
    {
        AddMeasLeafItem(p_group, p_meas_item, &qualifier, true, false);
        // Compares the qualifiers noted so far with the items in the group to see whether the call
        // added one. In a group that starts empty, the first line makes it 0 against 1 and is
        // noted; if the second qualifier adds nothing, it is 1 against 1 and is skipped.
        if (static_cast<int32_t>(vec_recorded.size()) >= ItemCount(p_group) ||
            qualifier.GetQualifier().empty())
        {
            continue;
        }
        vec_recorded.push_back(qualifier);
        const int n_fetus = qualifier.GetFetusQualifier();
        if (n_fetus > 0 && std::find(vec_fetus.begin(), vec_fetus.end(), n_fetus) == vec_fetus.end())
            vec_fetus.push_back(n_fetus);
    }
    // A single qualifier needs no columns, so the group gets the list from two upwards.
    if (vec_recorded.size() > 1)
        p_group->SetGrpQualiferList(vec_recorded);
}

// Makes one sub-group for each qualifier of the operation and fills it with the given results.
// Sub-groups without data are freed again.
void UReportDataFilterBase::AddResultDataItem(UReportGrpItems* p_group, const UBaseMeasOpDef* p_op,
                                              std::vector<int>& vec_result_ids)
{
    if (p_group == nullptr || p_op == nullptr)
        return;
    static constexpr int32_t kOpCustom = 1;
    static constexpr int32_t kOpMeasurement = 2;
    static constexpr int32_t kOpPseudo = 16;
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    const UBaseMeasOpDef* p_owner = p_defs->GetOpItemById(p_group->GetId());
    std::vector<UMeasQualifier> vec_qualifiers;
    GetDefQualifierList(p_op->GetNodeId(), vec_qualifiers);
    for (const UMeasQualifier& qualifier : vec_qualifiers)
    {
        auto* p_sub = new UReportGrpItems(p_group->GetGroupType(), p_op->GetNodeId());
        p_sub->SetMeasQualifier(new UMeasQualifier(qualifier));
        // The full name already leads with the prefix; other operations show
        // their caption alone.
        if ((p_op->GetOpType() & (kOpMeasurement | kOpCustom | kOpPseudo)) != 0)
            p_sub->SetCaption(p_op->GetFullName());
        else
            p_sub->SetCaption(p_op->GetCaption());
        for (int n_result : vec_result_ids)
        {
            UBaseMeasItemDefEx* p_item = p_defs->GetItemById(n_result);
            // Unknown ids are passed over, and this one result is left out by its unique name.
            if (p_item == nullptr || std::string(p_item->GetUniqueName()) == "VAS.ICA.CCAPS")
                continue;
            // Custom means bit 1 set and bit 8 clear: type 1 or 3 qualifies, type 9 does not. Such
            // a result is left out when the group belongs to an operation that is not custom
            // itself; without an owning operation it stays.
            const bool b_custom = (p_item->GetType() & 1) != 0 && (p_item->GetType() & 8) == 0;
            if (b_custom && p_owner != nullptr && (p_owner->GetOpType() & kOpCustom) == 0)
                continue;
            // Passes the sub-group's own qualifier, so a stored qualifier found for the item also
            // changes that of the sub-group. The last argument makes the display switch count in
            // obstetric reports as well.
            AddMeasLeafItem(p_sub, p_item, p_sub->GetMeasQualifier(), true, true);
        }
        if (!p_sub->HasData())
        {
            delete p_sub;
            continue;
        }
        // Read before the hand-over to the group, while the sub-group still belongs to this
        // method.
        if (!p_sub->GetMeasQualifier()->GetQualifier().empty())
            p_group->GetGrpQualifierList() = {*p_sub->GetMeasQualifier()};
        p_group->AddItem(p_sub);
    }
}
