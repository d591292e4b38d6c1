// The leaf node of one measurement item under one qualifier: its kind,
// caption, value text, saved values and editing rules.

#include "UParseReportTemplate.h"

#include "RudevUrudev.h"
#include "UBaseMeasItemDefEx.h"
#include "UCardiacPedZScoreParam.h"
#include "UCheckListValue.h"
#include "UDBData.h"
#include "UDBInterface.h"
#include "UDataBase.h"
#include "UDataFormatTool.h"
#include "UException.h"
#include "UFontDescriptor.h"
#include "UMeasDBData.h"
#include "UMeasDataCachePool.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasQualInfoWrapper.h"
#include "UMeasReportData.h"
#include "UMeasRptDataConvertor.h"
#include "UUnitConverter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace
{
// A line is broken once its measured width reaches this limit, so a line of several tokens stays
// at 900 or less.
constexpr int32_t kBLineLineLimit = 901;
constexpr int32_t kLocRight = 2;
constexpr int32_t kParamKind = 1;
constexpr int32_t kKindOB = 7;
constexpr int32_t kKindCardiac = 2;
constexpr int32_t kDataTypeChecklist = 13;
constexpr int32_t kDataTypeText = 7;

// These values are stored on the node as plain integers and read again by later steps.
// UParseReportTemplateOb.cpp repeats KIND_CALC_METHOD and KIND_OB_CALC in its own enum and
// switches on them, so the numbers must stay equal in both places.
enum ItemKind : int32_t
{
    KIND_MEASURED = 1,
    KIND_CALC_PLAIN = 2,
    KIND_CALC_METHOD = 3,
    KIND_OB_CALC = 4,
    KIND_AF = 9,
    KIND_CARDIAC_ZSCORE = 12,
    KIND_CHECKLIST = 13,
    KIND_CMPR = 14,
    KIND_BLINE_SUM = 15,
    KIND_VAS_RATIO = 34,
    KIND_AFI_CALC = 38
};

// Without a system font every text measures 0, so BreakBLineTokens finds nothing too wide and
// returns one unbroken line.
int32_t TextWidth(const std::string& str_text)
{
    UFontDescriptor* p_font = RudevUrudev::GetSystemFont();
    return p_font != nullptr ? p_font->GetStringDim(str_text.c_str()).width : 0;
}

bool AbsoluteVelocitySetting()
{
    UMeasPresetInfoAccessor* p_accessor = UMeasPresetInfoAccessorMng::Instance()->GetAccessor();
    return p_accessor != nullptr && p_accessor->IsShowVelocityABS();
}
} // namespace

// Cuts the text after each comma, then packs the pieces greedily into lines. A piece is never
// split, so one that is wider than the limit on its own still gets a whole line. Empty text gives
// no lines.
std::vector<std::string> UParseReportTemplate::BreakBLineTokens(const std::string& str_text, int32_t n_limit)
{
    std::vector<std::string> vec_tokens;
    size_t n_start = 0;
    // The <= lets a text that ends in a comma take one more turn, which adds an empty last token.
    // That token changes nothing when the lines are joined.
    while (n_start <= str_text.size())
    {
        const size_t n_comma = str_text.find(',', n_start);
        if (n_comma == std::string::npos)
        {
            vec_tokens.push_back(str_text.substr(n_start));
            break;
        }
        // The comma stays with the token before it: "a,b" gives "a," and "b", so joining the lines
        // restores the text exactly.
        vec_tokens.push_back(str_text.substr(n_start, n_comma + 1 - n_start));
        n_start = n_comma + 1;
    }
    std::vector<std::string> vec_lines;
    std::string str_line;
    for (const std::string& str_token : vec_tokens)
    {
        // The width is tested on the line with the new token added. The check for an empty line
        // keeps an overlong first token from pushing out a blank line.
        if (!str_line.empty() && TextWidth(str_line + str_token) >= n_limit)
        {
            vec_lines.push_back(str_line);
            str_line.clear();
        }
        str_line += str_token;
    }
    if (!str_line.empty())
        vec_lines.push_back(str_line);
    return vec_lines;
}

// Builds one node and hangs it under the parent before any value is read. The order matters: the
// kind steers the saved count, the value text and the obstetric step, and the obstetric and EFW
// steps change the saved count that FillIndexValues loops over. A null parent or item asserts and
// creates nothing.
void UParseReportTemplate::CreateItemNode(UMeasReportData* p_parent_group, UBaseMeasItemDefEx* p_item,
                                          UMeasQualifier* p_qualifier)
{
    if (p_parent_group == nullptr || p_item == nullptr)
    {
        UException::Assert("p_parent_group && p_item_def", "", __FILE__, __LINE__);
        return;
    }
    const int32_t n_id = p_item->GetNodeId();
    auto* p_node = new UMeasReportData();
    p_node->SetNodeType(0);
    p_node->SetLevel(p_parent_group->GetLevel() + 1);
    p_node->SetParent(p_parent_group);
    p_parent_group->AddSubItem(p_node);
    p_node->SetMeasId(n_id);
    p_node->SetParentId(p_parent_group->GetMeasId());
    p_node->SetQualifier(p_qualifier != nullptr ? p_qualifier->GetQualifier() : std::string());
    // Parsed from the node's own text, so lookups have a qualifier object to work with even when
    // the caller passed null.
    UMeasQualifier qual_node(p_node->GetQualifier());
    qual_node.ParseQualifierString();

    p_node->SetRptVerifierType(GetInputVerifierType(n_id, &qual_node));

    int32_t n_kind = KIND_MEASURED;
    // The first match wins. The calculation flag is tested before all else, so the checks for RAP,
    // checklists, comparison parts and the other special kinds apply to items without that flag. A
    // Simpson result counts as measured although it carries the flag.
    if ((p_item->GetType() & UBaseMeasItemDefEx::ITEM_CALC) != 0)
    {
        if (UMeasDefFacade::IsAFICalcItem(n_id))
            n_kind = KIND_AFI_CALC;
        else if (UMeasDefFacade::IsSimpsionFakeCalcRst(n_id))
            n_kind = KIND_MEASURED;
        else if (IsVasRatioItem(n_id))
            n_kind = KIND_VAS_RATIO;
        else
            n_kind = p_item->GetMeasMethod() != 0 ? KIND_CALC_METHOD : KIND_CALC_PLAIN;
    }
    else if (Translate("RAP") == p_item->GetCaption())
        n_kind = KIND_CALC_PLAIN;
    else if (p_item->GetDataType() == kDataTypeChecklist)
        n_kind = KIND_CHECKLIST;
    else if (IsCMPRComponent(n_id))
        n_kind = KIND_CMPR;
    else if (UMeasDefFacade::IsKeenBLineDiagnosisSum(n_id))
        n_kind = KIND_BLINE_SUM;
    else if (UMeasDefFacade::IsAFItem(n_id))
        n_kind = KIND_AF;
    p_node->SetMeasItemType(n_kind);

    // Under a group that already shows the qualifier the caption leaves it out.
    p_node->SetCaption(MakeCaption(n_id, p_parent_group->GetQualifier().empty() ? p_qualifier : nullptr));
    // Must follow the setting of id, qualifier and kind, because the count is worked out from all
    // three.
    SetMaxSavedTimes(p_node);
    // The display method is read once: it names the current method and
    // picks the final value.
    const int32_t n_method = m_pDBInterface != nullptr ? m_pDBInterface->GetRptDisplayMethod(n_id, &qual_node) : -1;
    // With no database interface the method is -1. The caption is still looked up with it, while
    // FillItemValues gives up on a negative method.
    p_node->SetCurMethod(GetRptMethodCaption(n_method));
    p_node->SetMethodList({"Last", "Avg", "Max", "Min"});
    int32_t n_op_id = -1;
    if (UMeasDefFacade::GetVelResult2InstanceOpId(n_id, n_op_id))
        p_node->AddProperty("MethodShowUndefItem", "yes");
    if (p_qualifier != nullptr)
    {
        if (p_qualifier->GetLocationQualifier() != -1)
        {
            p_node->AddProperty("HasLeftRight", "yes");
            // Any location other than kLocRight, apart from the unset -1, is written as "left".
            p_node->AddProperty("LeftRightProp", p_qualifier->GetLocationQualifier() == kLocRight ? "right" : "left");
            // A parent that stands for the same item is marked too. FillObItemData later takes the
            // mark off the node again when the item has a GA formula.
            if (n_id == p_parent_group->GetMeasId())
                p_parent_group->AddProperty("HasLeftRight", "yes");
        }
        // The position property goes before the distance; the distance is used when the property
        // is -1. If either is set, PositionProp is added even when no key text is found, and is
        // then empty.
        const int32_t n_property = p_qualifier->GetPositionPropertyQualifier();
        const int32_t n_dist = p_qualifier->GetValueByCategory(QUAL_DIST);
        const char* sz_position = nullptr;
        if (n_property != -1)
            sz_position = UMeasQualInfoWrapper::GetQualValueKey(QUAL_POSITION_PROPERTY, n_property);
        else if (n_dist != -1)
            sz_position = UMeasQualInfoWrapper::GetQualValueKey(QUAL_DIST, n_dist);
        if (n_property != -1 || n_dist != -1)
            p_node->AddProperty("PositionProp", sz_position != nullptr ? sz_position : "");
    }
    // Runs while the node still has the kind chosen above, since the steps below may replace it.
    FillItemValues(p_node, p_item, n_method, p_qualifier != nullptr ? p_qualifier : &qual_node);

    std::vector<UMeasReportData*> vec_extra;
    // EFW items are tested first, so an EFW item never reaches the general obstetric step even if
    // its parameter says obstetric.
    if (IsEFWItem(n_id))
    {
        FillEFWItemData(p_node, p_qualifier, vec_extra);
    }
    else if (p_item->getParameter(kParamKind) == kKindOB)
    {
        // A plain calculation is relabelled before FillObItemData runs, because that method
        // switches on this kind to tell calculated items from measured ones.
        if (p_node->GetMeasItemType() == KIND_CALC_PLAIN)
            p_node->SetMeasItemType(KIND_OB_CALC);
        FillObItemData(p_node, p_qualifier);
    }
    else if (p_item->getParameter(kParamKind) == kKindCardiac &&
             (p_item->GetType() & UBaseMeasItemDefEx::ITEM_MEAS) != 0 &&
             UCardiacPedZScoreParam::Instance()->Query(n_id) != nullptr)
    {
        // Replaces the kind as soon as the item has z-score parameters, whether or not a score is
        // stored. The property appears only with a value, cut to two decimals: 1.234 becomes
        // "1.23".
        p_node->SetMeasItemType(KIND_CARDIAC_ZSCORE);
        UDBFloatData zscore;
        if (m_pDBInterface != nullptr)
            m_pDBInterface->GetCardiPedZScoreValueByFinalData(zscore, n_id, &qual_node);
        if (zscore.HasValue())
        {
            char sz_text[64];
            std::snprintf(sz_text, sizeof(sz_text), "%.2f", static_cast<double>(zscore.GetValue()));
            p_node->AddProperty("CardZScoreValue", sz_text);
        }
    }

    // Comes after the branches above because they may change the saved count: 3 for measured items
    // with a GA formula, 0 for EFW.
    FillIndexValues(p_node, n_id, qual_node);
    if (p_node->GetMeasItemType() == KIND_CHECKLIST)
        FillChecklistValues(p_node, n_id);
    if (p_node->GetMeasItemType() == KIND_VAS_RATIO)
        FillVasRatioData(p_node);

    // The node is handed on once it is complete, followed by the EFW extras in the order they were
    // added.
    NotifyWithAncestors(p_node);
    for (UMeasReportData* p_extra : vec_extra)
        NotifyWithAncestors(p_extra);
}

// Sets the value that the display method picks. The node keeps no final value when there is no
// data source, the method is negative or no record is found.
void UParseReportTemplate::FillItemValues(UMeasReportData* p_node, UBaseMeasItemDefEx* p_item, int32_t n_method,
                                          const UMeasQualifier* p_qualifier)
{
    if (m_pDBInterface == nullptr || m_pDBInterface->GetDataSource() == nullptr || n_method < 0)
        return;
    const int32_t n_id = p_item->GetNodeId();
    UMeasDBData row;
    if (!m_pDBInterface->GetDataSource()->GetDataByMethod(row, n_id, p_qualifier,
                                                          static_cast<UMeasMeanMethod>(n_method)))
        return;
    // This item's result is text, so it is stored as several lines and skips the unit conversion
    // below.
    if (p_node->GetMeasItemType() == KIND_BLINE_SUM)
    {
        for (std::string& str_line : BreakBLineTokens(row.GetValueStr(), kBLineLineLimit))
            p_node->AppendFinalValue(std::move(str_line));
        return;
    }
    const UnitType e_user_unit = p_item->GetUserUnit();
    // The stored number is converted from the record's unit to the user's unit first. The number
    // of digits belongs to the target unit, so both must come from e_user_unit.
    const float f_value = UUnitConverter::Convert(row.GetUnit(), row.GetFloatValue(), e_user_unit);
    std::string str_value;
    std::string str_unit;
    UDataFormatTool::FormatData2String(f_value, e_user_unit, UUnitConverter::GetUnitDigits(e_user_unit), str_value,
                                       str_unit);
    p_node->SetFinalValue(ToUtf8(str_value + str_unit));
}

// Fills the saved values one by one. A missing record is skipped without moving later ones up:
// with records at 0 and 2, the node gets indexes 0 and 2.
void UParseReportTemplate::FillIndexValues(UMeasReportData* p_node, int32_t n_item_id, UMeasQualifier& qual_node)
{
    const UMeasDataCachePool* p_cache = UMeasDataCachePool::GetInstance();
    // Follicles are told apart by a sequence number inside the qualifier, not by the record index.
    // Each turn builds the qualifier for sequence i and asks for record 0, and this path ignores
    // the node's saved count.
    if (IsFollicleItem(n_item_id))
    {
        for (int32_t i = 0; i < s_nSequenceCount; ++i)
        {
            const std::string str_text = SequenceQualifier(qual_node, i).CreateQualifierString();
            const UMeasDBData* p_row = p_cache->GetMeasDataByIndex(n_item_id, 0, str_text);
            if (p_row == nullptr)
                continue;
            // The convertor gets a qualifier parsed from the sequence's own text, so the value is
            // read for that follicle and not for the node's general qualifier.
            UMeasQualifier parsed(str_text);
            parsed.ParseQualifierString();
            std::string str_value;
            UMeasRptDataConvertor(m_pDBInterface, &parsed, m_nFWGPFormula)
                .GetSavedValueString(n_item_id, *p_row, str_value);
            p_node->SetIndexValue({i, str_value, p_row->GetEdited() != 0});
        }
        return;
    }
    const std::string str_text = qual_node.GetQualifier();
    // A saved count of 0, as for plain calculations, reads nothing here.
    for (int32_t i = 0; i < p_node->GetMaxSavedTimes(); ++i)
    {
        const UMeasDBData* p_row = p_cache->GetMeasDataByIndex(n_item_id, i, str_text);
        if (p_row == nullptr)
            continue;
        std::string str_value;
        // The cached record is the stored row: the text is made from it.
        UMeasRptDataConvertor(m_pDBInterface, &qual_node, m_nFWGPFormula)
            .GetSavedValueString(n_item_id, *p_row, str_value);
        p_node->SetIndexValue({i, str_value, p_row->GetEdited() != 0});
    }
}

void UParseReportTemplate::FillChecklistValues(UMeasReportData* p_node, int32_t n_item_id)
{
    // Old entries are dropped before the data source is checked, so a checklist without data ends
    // up empty.
    p_node->ClearIndexValues();
    std::vector<UMeasDBData> vec_rows;
    if (m_pDBInterface == nullptr || m_pDBInterface->GetDataSource() == nullptr)
        return;
    m_pDBInterface->GetDataSource()->GetDataById(n_item_id, &vec_rows);
    if (vec_rows.empty())
        return;
    // The first record holds the whole checklist as one number: the low byte picks the list, and a
    // code is ticked when all its bits are set. For 0x0305 the list type is 5; a code 0x0105 would
    // be ticked, 0x0405 would not. Text that is not a number reads as 0.
    const int32_t n_value = static_cast<int32_t>(std::strtoll(vec_rows.front().GetValueStr().c_str(), nullptr, 10));
    const std::vector<int> vec_codes = UCheckListValue::GetChecklistsByType(n_value & 0xFF);
    // SetMaxSavedTimes gave checklists a count of 0, so the real number of entries is set here.
    p_node->SetMaxSavedTimes(static_cast<int32_t>(vec_codes.size()));
    for (size_t k = 0; k < vec_codes.size(); ++k)
    {
        const int n_code = vec_codes[k];
        // The third field, which means "edited" for saved measurements, carries the tick for a
        // checklist entry.
        p_node->SetIndexValue({static_cast<int32_t>(k), UCheckListValue::GetStrChecklist(n_code),
                               (n_value & n_code) == n_code});
    }
}

// Picks the input rule by the first test that matches. Text items come first, then cardiac scan
// modes, then elasticity items; what is left depends on the absolute velocity setting.
int32_t UParseReportTemplate::GetInputVerifierType(int32_t n_item_id, UMeasQualifier* p_qualifier)
{
    UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_item_id);
    if (p_item != nullptr && p_item->GetDataType() == kDataTypeText)
        return 1;
    const bool b_cardiac = p_item != nullptr && p_item->getParameter(kParamKind) == kKindCardiac;
    if (b_cardiac && p_qualifier != nullptr && m_pDBInterface != nullptr)
    {
        // One match among the three saved indexes is enough. The mode is reset to -1 each turn so
        // that a result from the previous index cannot carry over.
        for (int32_t n_index = 0; n_index < 3; ++n_index)
        {
            int32_t n_scan_mode = -1;
            m_pDBInterface->GetScanModeValue(n_scan_mode, n_item_id, n_index, p_qualifier);
            if (n_scan_mode == 4 || n_scan_mode == 5)
                return 2;
        }
    }
    if (UMeasDefFacade::IsSWElasItem(n_item_id) || UMeasDefFacade::IsSWEIRACElasItem(n_item_id))
        return 2;
    // Cardiac items take this branch even when velocities are shown as absolute values. The unit
    // test further down is thus reached only by other items with that setting on.
    if (!AbsoluteVelocitySetting() || b_cardiac)
    {
        if (UMeasDefFacade::IsPelvicBSDResult(n_item_id))
            return 2;
        if (n_item_id == 115993)
            return 1;
        if (n_item_id == 115997)
            return 2;
        return 3;
    }
    if (p_item == nullptr)
        return 3;
    const UnitCategoryType e_category = UUnitConverter::GetUnitCatType(p_item->GetUnit());
    if (e_category == 5000 || e_category == 19000 || n_item_id == 114859)
        return 2;
    return 3;
}

// Works out how many saved values the node can show, from the id, qualifier and kind already on
// it. Later steps may overwrite the result.
void UParseReportTemplate::SetMaxSavedTimes(UMeasReportData* p_node)
{
    if (p_node == nullptr)
        return;
    const int32_t n_id = p_node->GetMeasId();
    UMeasQualifier qualifier(p_node->GetQualifier());
    qualifier.ParseQualifierString();
    int32_t n_default = 6;
    // Six is the normal count; z-score items, items with a location and qualified obstetric items
    // get three.
    if (UMeasDefFacade::IsZScoreMeasItem(n_id) || qualifier.GetLocationQualifier() != -1 ||
        UMeasDefFacade::IsQualifiedOBMeasItem(n_id))
        n_default = 3;
    UBaseMeasItemDefEx* p_item = UMeasDefManagerEx::GetInstance()->GetItemById(n_id);
    int32_t n_count = n_default;
    if (n_id == 113310)
        n_count = 1;
    else if (p_item != nullptr && p_item->GetDataType() == kDataTypeChecklist)
        n_count = 0;
    else if (p_node->GetMeasItemType() == KIND_CMPR)
        n_count = 3;
    // A plain calculation ends at 0 whatever was chosen above, so FillIndexValues reads no rows
    // for it outside the follicle path.
    p_node->SetMaxSavedTimes(p_node->GetMeasItemType() == KIND_CALC_PLAIN ? 0 : n_count);
}
