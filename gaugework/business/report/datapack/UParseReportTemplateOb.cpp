// Obstetric data of an item node: GA, formulas, normal range, percentiles,
// fetal z-scores, the EFW extras, and the fetus score group.

#include "UParseReportTemplate.h"

#include "UAvgGACalcManager.h"
#include "UBaseMeasItemDefEx.h"
#include "UDBData.h"
#include "UDBInterface.h"
#include "UDataBase.h"
#include "UDataFormatTool.h"
#include "UEFWGPFormulaInfo.h"
#include "UException.h"
#include "UFBPDataHandler.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasReportData.h"
#include "UMeasRptDataConvertor.h"
#include "UOBACCFormulaInfo.h"
#include "UOBFWFormulaInfo.h"
#include "UOBHCCFormulaInfo.h"
#include "UObAuthorList.h"
#include "UObMeasDefToolV2.h"
#include "UReportDataFilterBase.h"
#include "UReportDataManagerV2.h"
#include "UStrConvertor.h"
#include "UZScoreParamHolder.h"

#include <cstdlib>

namespace
{
constexpr int32_t kEFW2 = 112434;
constexpr int32_t kHCc = 110559;
constexpr int32_t kACc = 114884;
constexpr int32_t kEFW1GANode = 38040;
constexpr int32_t kEFW2GANode = 38041;
constexpr int32_t kValidState = MEAS_DATA_IN_RANGE;
constexpr int32_t kDayUnit = 4;
constexpr int32_t kGAUnitNone = 5;

// KIND_CALC_METHOD and KIND_OB_CALC must match the values CreateItemNode stores, since
// FillObItemData switches on them. The others are set here and replace the first kind.
enum ObKind : int32_t
{
    KIND_CALC_METHOD = 3,
    KIND_OB_CALC = 4,
    KIND_OB_GA = 5,
    KIND_EFW = 6,
    KIND_EFW_PERCENTILE = 7,
    KIND_ZSCORE = 8,
    KIND_OB_CALC_GA = 10,
    KIND_OB_METHOD_GA = 11,
    KIND_FETUS_SCORE = 18
};

// The buffer starts zeroed, so the result is an empty string if nothing is written into it. The
// day count is narrowed to short and must fit in that type.
std::string WeekDayText(int32_t n_days)
{
    char sz_text[32] = {};
    UStrConvertor::BuildWeekDay(static_cast<short>(n_days), sz_text);
    return sz_text;
}

// A node beside an EFW node: same level, parent and qualifier.
UMeasReportData* MakeSibling(UMeasReportData* p_node, int32_t n_id, int32_t n_kind, const std::string& str_qualifier)
{
    auto* p_sibling = new UMeasReportData();
    p_sibling->SetMeasItemType(n_kind);
    p_sibling->SetMeasId(n_id);
    // Siblings have no saved values of their own, just a caption, a value and properties.
    p_sibling->SetMaxSavedTimes(0);
    p_sibling->SetNodeType(0);
    p_sibling->SetLevel(p_node->GetLevel());
    p_sibling->SetParentId(p_node->GetParentId());
    p_sibling->SetQualifier(str_qualifier);
    // Without a parent the sibling joins no tree, and the returned pointer is the one link to it.
    if (UMeasReportData* p_parent = p_node->GetParent())
    {
        p_sibling->SetParent(p_parent);
        p_parent->AddSubItem(p_sibling);
    }
    return p_sibling;
}

// Puts ";" between names and none at the ends: two names give "a;b", an empty list gives an empty
// string.
std::string JoinNames(const std::vector<std::string>& vec_names)
{
    std::string str_out;
    for (size_t i = 0; i < vec_names.size(); ++i)
    {
        if (i > 0)
            str_out += ";";
        str_out += vec_names[i];
    }
    return str_out;
}
} // namespace

// Returns the translated author names as one joined string, or an empty string when the author
// list cannot be read.
std::string UParseReportTemplate::GetGAFormulaList(int32_t n_item_id)
{
    UObAuthorList authors;
    if (!UDBInterface::GetGAAuthorList(n_item_id, authors))
        return std::string();
    std::vector<std::string> vec_names;
    for (int32_t i = 0; i < authors.nCount; ++i)
        vec_names.push_back(Translate(authors.arrAuthors[i].szAuthorName));
    return JoinNames(vec_names);
}

// Works in stages, each of which may end it: without a GA formula only the z-scores are tried, and
// a left or right item without data is marked invalid. What gets past both receives formula, GA,
// range and percentile. It changes kind and saved count, so it has to run before FillIndexValues.
void UParseReportTemplate::FillObItemData(UMeasReportData* p_node, UMeasQualifier* p_qualifier)
{
    if (p_node == nullptr)
    {
        UException::Assert("p_ob_data", "", __FILE__, __LINE__);
        return;
    }
    if (m_pDBInterface == nullptr)
        return;
    const int32_t n_id = p_node->GetMeasId();
    UMeasQualifier qual_node(p_node->GetQualifier());
    qual_node.ParseQualifierString();
    // The caller's qualifier is preferred; the one parsed from the node stands in when the caller
    // passed null.
    UMeasQualifier* p_query = p_qualifier != nullptr ? p_qualifier : &qual_node;

    UDBStrData formula;
    m_pDBInterface->GetGAFormula(formula, n_id, p_query);
    // The formula text itself is not used here. Its presence decides whether the item is treated
    // as one that yields a gestational age.
    if (!formula.HasValue())
    {
        if (UZScoreParamHolder::Instance()->HasParam(n_id))
        {
            p_node->SetMeasItemType(KIND_ZSCORE);
            UMeasRptDataConvertor convertor(m_pDBInterface, p_query, m_nFWGPFormula);
            // Each property name is paired with the index the convertor needs to find that score.
            // The property is added even when the text comes back empty.
            static constexpr std::pair<const char*, int32_t> kZScores[] = {
                {"ZSCORE_BPD", 93}, {"ZSCORE_FL", 94}, {"ZSCORE_GA", 95}};
            for (const auto& [sz_key, n_index] : kZScores)
            {
                std::string str_value;
                convertor.GetItemStringValue(n_index, n_id, str_value);
                p_node->AddProperty(sz_key, str_value);
            }
        }
        return;
    }

    // Three saved values is the rule for items with a GA formula. The calculated kind in the
    // switch below sets it back to 0, so this line must come first.
    p_node->SetMaxSavedTimes(3);
    // Maps the kind set by CreateItemNode to its counterpart with a GA: 4 becomes 10, 3 becomes
    // 11, and the rest become 5.
    switch (p_node->GetMeasItemType())
    {
    case KIND_OB_CALC:
        p_node->SetMeasItemType(KIND_OB_CALC_GA);
        p_node->SetMaxSavedTimes(0);
        break;
    case KIND_CALC_METHOD:
        p_node->SetMeasItemType(KIND_OB_METHOD_GA);
        break;
    default:
        p_node->SetMeasItemType(KIND_OB_GA);
        break;
    }

    // CreateItemNode sets this mark when the qualifier has a location. It is taken off here, and
    // the parent is checked for being a duplicate of this item.
    if (p_node->HasProperty("HasLeftRight"))
    {
        p_node->RemoveProperty("HasLeftRight");
        if (UMeasReportData* p_parent = p_node->GetParent())
            HideDuplicateParent(p_parent, n_id);
        if (!HasReportData(n_id, p_qualifier))
        {
            // The node stays in the tree with this mark, and the formula, GA and percentile
            // properties below are not added.
            p_node->AddProperty("InvalidNode", "yes");
            return;
        }
    }

    std::string str_formula;
    if (IsEFWItem(n_id))
        m_pDBInterface->GetEFWFormulaName(n_id, p_query, str_formula);
    else if (n_id == kHCc || n_id == kACc)
        m_pDBInterface->GetHCCACCFormulaName(n_id, p_query, str_formula);
    else
        m_pDBInterface->GetMeasFormulaName(n_id, p_query, str_formula);
    // For these two items the stored formula name is swapped for its display name. If none is
    // found, the stored name is kept.
    if (n_id == kHCc || n_id == kACc)
    {
        const char* sz_display = n_id == kHCc ? UOBHCCFormulaInfo::GetParamName(str_formula.c_str())
                                              : UOBACCFormulaInfo::GetParamName(str_formula.c_str());
        if (sz_display != nullptr)
            str_formula = sz_display;
    }
    p_node->AddProperty("CurrentFormula", str_formula);
    // HCc and ACc offer just the formula in use, so the list equals the current formula; other
    // items list their GA authors.
    p_node->AddProperty("FormulaList", (n_id == kHCc || n_id == kACc) ? str_formula : GetGAFormulaList(n_id));

    UDBIntData ga;
    // The GA is read with the item's own display method, so it belongs to the same final value
    // that the node shows.
    m_pDBInterface->GetGAValueByMethod(ga, n_id, p_query, m_pDBInterface->GetRptDisplayMethod(n_id, p_query));
    const bool b_ga_valid = ga.GetFlag() == kValidState;
    // The property is present even without a valid GA and is then empty.
    p_node->AddProperty("GAValue", b_ga_valid ? WeekDayText(ga.GetValue()) : std::string());
    if (UAvgGACalcManager::GetInstance()->IsAvgGaCalcItem(n_id))
        p_node->AddProperty("IsCalcAua", "yes");

    std::string str_deviation;
    if (b_ga_valid)
    {
        UMeasPatientInfoDataDef info;
        m_pDBInterface->GetPatientBasicData(info);
        UDBDateData edd;
        info.GetBBTEDDDate(edd);
        // The range needs both a valid GA and a valid due date. When both are there, ObSD is added
        // even if no usable deviation is found, and is then empty.
        if (edd.GetFlag() == kValidState)
        {
            UDBFloatData sd;
            m_pDBInterface->GetSdData(sd, n_id, &qual_node);
            std::string str_range;
            const float f_sd = sd.GetValue();
            // The number below is unpacked as two day counts, so it is accepted only as a positive
            // value within the limit and in the day unit.
            if (sd.HasValue() && f_sd > 1e-6f && f_sd < 17990.000001f && sd.GetUnit() == kDayUnit)
            {
                // One number holds both deviations: the low byte is the upper one, the next byte
                // the lower one. For 1806, which is 7 * 256 + 14, upper is 14 and lower is 7. With
                // a GA of 140 days the range runs from 133 to 154 days, and the deviation text is
                // "+14d".
                const auto n_bits = static_cast<uint32_t>(static_cast<int64_t>(f_sd));
                const int32_t n_upper = static_cast<int8_t>(n_bits & 0xFF);
                const int32_t n_lower = static_cast<int8_t>((n_bits >> 8) & 0xFF);
                str_range = WeekDayText(ga.GetValue() - n_lower) + "-" + WeekDayText(ga.GetValue() + n_upper);
                // Equal deviations get the special sign character, unequal ones a "+"; in both
                // cases the number shown is the upper one.
                str_deviation = (n_lower == n_upper ? std::string(1, '\x06') : std::string("+")) +
                                std::to_string(n_upper) + "d";
            }
            p_node->AddProperty("ObSD", str_range);
        }
    }
    // Added on this path even when no deviation was found, with empty text.
    p_node->AddProperty("UpperLowerSD", ToUtf8(str_deviation));

    UDBFloatData percent;
    int32_t n_sd_type = 0;
    // The call also returns the type of the percentile in n_sd_type, which the formatter needs to
    // write the number in the right form.
    m_pDBInterface->GetGrowPercent(percent, n_sd_type, n_id, &qual_node);
    std::string str_percent;
    UDataFormatTool::FormatSDPercent2String(percent.GetValue(), n_sd_type, str_percent, true);
    p_node->AddProperty("ObPercent", str_percent);
}

// Turns the node into an EFW node and appends the extra nodes to vec_extra. They are already in
// the tree, but the caller passes them on after the EFW node itself, so this method must not do
// so.
void UParseReportTemplate::FillEFWItemData(UMeasReportData* p_node, UMeasQualifier* p_qualifier,
                                           std::vector<UMeasReportData*>& vec_extra)
{
    if (p_node == nullptr)
    {
        UException::Assert("p_efw_node", "", __FILE__, __LINE__);
        return;
    }
    const int32_t n_id = p_node->GetMeasId();
    UMeasQualifier qual_node(p_node->GetQualifier());
    qual_node.ParseQualifierString();
    UMeasQualifier* p_query = p_qualifier != nullptr ? p_qualifier : &qual_node;
    p_node->SetMeasItemType(KIND_EFW);
    p_node->SetMaxSavedTimes(0);

    std::vector<std::string> vec_names;
    // Next() runs before each read, the first included, so the iterator has to be advanced before
    // a name can be taken from it.
    for (UOBFWFormulaInfo::Iterator it; it.Next();)
        vec_names.emplace_back(it.NameWithParam());
    p_node->AddProperty("FormulaList", JoinNames(vec_names));
    // The formula list needs no database, so it is already on the node at this point; all that
    // follows does need one.
    if (m_pDBInterface == nullptr)
        return;
    std::string str_formula;
    m_pDBInterface->GetEFWFormulaName(n_id, &qual_node, str_formula);
    const char* sz_display = UOBFWFormulaInfo::GetParamName(str_formula.c_str());
    // The stored name is looked up to get the display name. An unknown name leaves the property
    // empty instead of showing the raw text.
    p_node->AddProperty("CurrentFormula", sz_display != nullptr ? sz_display : "");
    std::string str_sd;
    UMeasRptDataConvertor(m_pDBInterface, &qual_node, m_nFWGPFormula).GetEFWSdResultStr(str_sd, n_id, &qual_node);
    p_node->AddProperty("ObSD", ToUtf8(str_sd));

    if (m_bFWGADisplay)
    {
        const bool b_efw2 = n_id == kEFW2;
        // The gestational age of the weight becomes a node of its own, with a fixed id that
        // differs between EFW1 and EFW2.
        UMeasReportData* p_ga = MakeSibling(p_node, b_efw2 ? kEFW2GANode : kEFW1GANode, KIND_EFW,
                                            p_node->GetQualifier());
        p_ga->SetCaption(Translate(b_efw2 ? "EFW2-GA" : "EFW1-GA"));
        UDBIntData ga;
        // Value and formulas are asked for with the id of the EFW item, not with the id of the new
        // GA node.
        m_pDBInterface->GetGAValueByMethod(ga, n_id, p_query, m_pDBInterface->GetRptDisplayMethod(n_id, p_query));
        p_ga->SetFinalValue(ga.GetFlag() == kValidState ? WeekDayText(ga.GetValue()) : std::string());
        p_ga->AddProperty("FormulaList", GetGAFormulaList(n_id));
        std::string str_ga_formula;
        m_pDBInterface->GetMeasFormulaName(n_id, &qual_node, str_ga_formula);
        p_ga->AddProperty("CurrentFormula", str_ga_formula);
        vec_extra.push_back(p_ga);
    }
    AddEFWGrowthPercentNodes(p_node, p_qualifier, vec_extra);
}

// Adds the percentile and growth nodes for the weight. It uses p_node and m_pDBInterface
// unchecked; FillEFWItemData has tested both before the call.
void UParseReportTemplate::AddEFWGrowthPercentNodes(UMeasReportData* p_node, UMeasQualifier* p_qualifier,
                                                    std::vector<UMeasReportData*>& vec_extra)
{
    const bool b_efw2 = p_node->GetMeasId() == kEFW2;
    // EFW1 and EFW2 have separate result items, so both ids must come from the same choice.
    const int32_t n_percentile = b_efw2 ? 112439 : 112435;
    const int32_t n_growth = b_efw2 ? 112441 : 112437;
    UDBFloatData percentile;
    UDBFloatData growth;
    m_pDBInterface->GetMeasValueByMethod(percentile, n_percentile, p_qualifier, MEAN_USE_AVERAGE);
    m_pDBInterface->GetMeasValueByMethod(growth, n_growth, p_qualifier, MEAN_USE_AVERAGE);
    const std::string str_growth = GetItemValueText(p_qualifier, n_growth);
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    UBaseMeasItemDefEx* p_percentile = p_defs->GetItemById(n_percentile);
    // m_nFWGPType selects what is shown: 0 the percentile, 1 the growth value, 2 both. A result
    // that is missing or not above 0 adds no node.
    if (percentile.HasValue() && percentile.GetValue() > 0 && (m_nFWGPType == 0 || m_nFWGPType == 2) &&
        p_percentile != nullptr)
        AddEFWPercentileNode(p_node, p_percentile, vec_extra);
    UBaseMeasItemDefEx* p_growth = p_defs->GetItemById(n_growth);
    if (growth.HasValue() && growth.GetValue() > 0 && (m_nFWGPType == 1 || m_nFWGPType == 2) && p_growth != nullptr)
    {
        UMeasReportData* p_extra = MakeSibling(p_node, n_growth, KIND_EFW_PERCENTILE,
                                               p_qualifier != nullptr ? p_qualifier->GetQualifier() : std::string());
        const bool b_aua = UAvgGACalcManager::GetInstance()->GetUAType() != 0;
        const char* sz_formula = UEFWGPFormulaInfo::GetFormulaName(static_cast<UEFWGPFormulaType>(m_nFWGPFormula));
        // The caption is put together from the item name, the age source and the formula, such as
        // "Name(AUA)(Formula)". A missing formula name leaves the last brackets empty.
        p_extra->SetCaption(std::string(p_growth->GetCaptionWithoutPrefix()) + "(" + Translate(b_aua ? "AUA" : "CUA") +
                            ")(" + (sz_formula != nullptr ? sz_formula : "") + ")");
        p_extra->SetFinalValue(str_growth);
        vec_extra.push_back(p_extra);
    }
}

// Creates the percentile node beside the EFW node, with the same qualifier. The caller has already
// checked that p_percentile is not null.
void UParseReportTemplate::AddEFWPercentileNode(UMeasReportData* p_node, UBaseMeasItemDefEx* p_percentile,
                                                std::vector<UMeasReportData*>& vec_extra)
{
    UMeasReportData* p_extra =
        MakeSibling(p_node, p_percentile->GetNodeId(), KIND_EFW_PERCENTILE, p_node->GetQualifier());
    const OBEDDTYPE e_unit = m_pRptDataMng->GetGAAndEDDItemUnit();
    std::string str_caption = p_percentile->GetCaption();
    // The age source and the formula are added to the caption together; with kGAUnitNone the plain
    // item caption stands alone.
    if (e_unit != kGAUnitNone)
    {
        const char* sz_formula = UEFWGPFormulaInfo::GetFormulaName(static_cast<UEFWGPFormulaType>(m_nFWGPFormula));
        str_caption += "(" + UReportDataFilterBase::GetGAAndEDDItemStringFromType(e_unit) + ")(" +
                       (sz_formula != nullptr ? sz_formula : "") + ")";
    }
    p_extra->SetCaption(str_caption);
    vec_extra.push_back(p_extra);
}

// Returns the value with its unit, or "?" without a unit when there is no value text.
std::string UParseReportTemplate::GetItemValueText(UMeasQualifier* p_qualifier, int32_t n_item_id)
{
    // The convertor works on a copy, so the caller's qualifier cannot be changed, and a null
    // pointer becomes an empty qualifier.
    UMeasQualifier copy(p_qualifier != nullptr ? *p_qualifier : UMeasQualifier());
    UMeasRptDataConvertor convertor(m_pDBInterface, &copy, m_nFWGPFormula);
    std::string str_value;
    convertor.GetItemStringValue(54, n_item_id, str_value);
    if (str_value.empty())
        return "?";
    std::string str_unit;
    convertor.GetItemUnit(n_item_id, str_unit);
    return str_value + str_unit;
}

// Collects the scores of the current fetus into one group with a row for each stored answer.
void UParseReportTemplate::ParseFetusScore()
{
    if (m_pDBInterface == nullptr || m_pDBInterface->GetDataSource() == nullptr)
        return;
    // The group lives on the stack and its rows point back to it, so it has to be passed on before
    // this method returns.
    UMeasReportData group;
    group.SetLevel(1);
    group.SetNodeType(UMeasReportData::s_nGroupNode);
    group.SetMeasItemType(KIND_FETUS_SCORE);
    group.AddProperty("FetusScoreProperty", "GROUP");
    group.SetCaption(Translate("Fetus Score"));
    std::vector<int> vec_items;
    UObMeasDefToolV2::FillFetusScoreItem(vec_items);
    UMeasQualifier qualifier;
    // The fetus number is the one category set here, so each item is looked up by its id and the
    // current fetus.
    qualifier.SetValueByCategory(QUAL_FETUS, m_pRptDataMng->GetCurFetus());
    const std::string str_qualifier = qualifier.CreateQualifierString();
    for (int n_item : vec_items)
    {
        std::string str_answer;
        // An item without a stored answer gets no row, which keeps it apart from an item that was
        // scored 0.
        if (!m_pDBInterface->GetDataSource()->GetAnalysisData(str_answer, std::to_string(n_item), str_qualifier))
            continue;
        // The answer is stored as text. Leading digits are read, and text without a number counts
        // as 0.
        const int32_t n_score = static_cast<int32_t>(std::strtol(str_answer.c_str(), nullptr, 10));
        auto* p_row = new UMeasReportData();
        p_row->SetLevel(group.GetLevel() + 1);
        p_row->SetNodeType(0);
        p_row->SetMeasItemType(KIND_FETUS_SCORE);
        const char* sz_caption = UFBPDataHandler::GetFetusScoreString(n_item);
        p_row->SetCaption(sz_caption != nullptr ? sz_caption : "");
        p_row->SetFinalValue(std::to_string(n_score));
        // The note depends on both item and score. It goes into the same property that holds
        // "GROUP" on the group node, so that value tells the group from its rows.
        const char* sz_note = UFBPDataHandler::GetNoteIdFormFBPGrade(n_item, n_score);
        p_row->AddProperty("FetusScoreProperty", ToUtf8(sz_note != nullptr ? sz_note : ""));
        p_row->SetParent(&group);
        group.AddSubItem(p_row);
    }
    // With no answers at all, nothing is sent and the report gets no empty heading.
    if (group.GetCountOfSubItems() > 0)
        NotifyReportData(&group);
}
