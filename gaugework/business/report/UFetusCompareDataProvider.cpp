/*
 * Chooses the rows of the fetus comparison and produces the text of their captions and cells. The
 * item list comes from a recursive walk over the template's study, followed by a pass that adds
 * the ratio and discordance rows. The ids it yields are of three sorts: plain item ids, negative
 * ids that carry a side, and the negative pseudo ids of the weight rows. Callers pass them back
 * unchanged to the name and value methods, which tell the sorts apart. No result is cached, so
 * each call queries the definitions and the store again.
 */
#include "UFetusCompareDataProvider.h"

#include "NLSTranslate.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UDBData.h"
#include "UDBInterface.h"
#include "UEFWDefManager.h"
#include "UEFWGPFormulaInfo.h"
#include "UException.h"
#include "UGrowCompareDataProvider.h"
#include "UGrowCurveCacheInfo.h"
#include "UHCCACCDefManager.h"
#include "UMeasBasicUtils.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasOpResultTools.h"
#include "UMeasPackDefEx.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasQualInfoWrapper.h"
#include "UMeasQualifier.h"
#include "UMeasReportAccessor.h"
#include "UMeasRptDataConvertor.h"
#include "UOBFWFormulaInfo.h"
#include "UOBPresetInfoQuery.h"
#include "UPatientInfoParaCalculator.h"
#include "UPatientObStringCreator.h"
#include "UReportItemInfo.h"
#include "UReportTemplate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{
constexpr int32_t kEFW1 = 100034;
constexpr int32_t kEFW2 = 112434;
constexpr int32_t kEFW1ClinicPercentile = 112435;
constexpr int32_t kEFW1USPercentile = 112437;
constexpr int32_t kEFW2ClinicPercentile = 112439;
constexpr int32_t kEFW2USPercentile = 112441;
// Parameter numbers looked up on definition nodes, where the value 1 means yes. An item or
// operation without the per-fetus parameter never becomes a row through the study walk.
constexpr int32_t kSideParam = 2;
constexpr int32_t kPerFetusParam = 4;
// Kinds passed to ItemStringValue: one asks for the name of the formula behind a weight, the other
// for the value shown in a cell.
constexpr int32_t kKindFormulaName = 62;
constexpr int32_t kKindValueByMethod = 52;
constexpr int32_t kOpFlagMeas = 2;
// Report studies nest a few levels; a definition graph that loops must not
// recurse for ever.
constexpr int kMaxStudyDepth = 32;

std::string Tr(const char* sz_key) { return NLSTranslate(const_cast<char*>(sz_key)); }

UBaseMeasItemDefEx* MeasItemDef(int32_t n_item)
{
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    return p_defs != nullptr ? p_defs->GetItemById(n_item) : nullptr;
}

// A null node or an absent parameter counts as no match, so callers may pass a failed lookup
// straight in.
bool ParameterIs(const UMeasDAGNode* p_node, int32_t n_param, int32_t n_value)
{
    return p_node != nullptr && p_node->HasParameter(n_param) && p_node->getParameter(n_param) == n_value;
}

// The leading integer of a value text.
int64_t LeadingInteger(const std::string& str_text) { return std::strtoll(str_text.c_str(), nullptr, 10); }

std::string PercentText(int64_t n_percent)
{
    char sz_text[32];
    std::snprintf(sz_text, sizeof(sz_text), "%d%%", static_cast<int>(n_percent));
    return sz_text;
}

std::string UltrasoundFormulaText(int32_t n_type)
{
    switch (n_type)
    {
    case 0: return "Hadlock";
    case 1: return "Brenner";
    case 2: return "William";
    case 3: return Tr("None");
    default: return "";
    }
}
} // namespace

UFetusCompareDataProvider::UFetusCompareDataProvider(UDBInterface* p_db, UReportTemplate* p_template)
    : m_pDB(p_db), m_pTemplate(p_template)
{
}

// The store and template belong to the report; they are only forgotten.
UFetusCompareDataProvider::~UFetusCompareDataProvider()
{
    m_pDB = nullptr;
    m_pTemplate = nullptr;
}

bool UFetusCompareDataProvider::IsEFW1ResultItem(int32_t n_id) { return n_id == kEFW1; }
bool UFetusCompareDataProvider::IsEFW2ResultItem(int32_t n_id) { return n_id == kEFW2; }
bool UFetusCompareDataProvider::IsEFWResultItem(int32_t n_id) { return IsEFW1ResultItem(n_id) || IsEFW2ResultItem(n_id); }

// Ratio and discordance rows count as percentile items too. The walk relies on this test to find
// where the leading block of weight rows ends.
bool UFetusCompareDataProvider::IsEFWPercentileItem(int32_t n_id)
{
    switch (n_id)
    {
    case kEFW1ClinicPercentile:
    case kEFW1USPercentile:
    case kEFW2ClinicPercentile:
    case kEFW2USPercentile:
    case EFW_RATIO:
    case EFW_DISCORDANCE:
    case EFW2_RATIO:
    case EFW2_DISCORDANCE: return true;
    default: return false;
    }
}

int UFetusCompareDataProvider::GetFetusNum() const
{
    if (m_pDB == nullptr)
        return 0;
    UMeasPatientInfoDataDef info;
    m_pDB->GetPatientBasicData(info);
    // A missing or negative count becomes 0, so the loops over fetuses 1 to the count do nothing.
    return info.m_nGestation > 0 ? info.m_nGestation : 0;
}

// One fetus with a value is enough to give the item a row; the other columns may then be empty.
bool UFetusCompareDataProvider::AnyFetusHasValue(int32_t n_item, int32_t n_side)
{
    if (m_pDB == nullptr)
        return false;
    const int n_fetuses = GetFetusNum();
    for (int32_t k = 1; k <= n_fetuses; ++k)
    {
        UMeasQualifier qualifier;
        qualifier.SetValueByCategory(QUAL_FETUS, k);
        if (n_side > 0)
            qualifier.SetValueByCategory(QUAL_LOC, n_side);
        if (m_pDB->HasValue(n_item, &qualifier))
            return true;
    }
    return false;
}

// Appends to the list without clearing it, and the last step also looks at entries already there,
// so start with an empty list. A study that is not custom, or cannot be found, contributes no
// rows.
void UFetusCompareDataProvider::GetItemList(std::vector<int32_t>& vec_out)
{
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    UBaseMeasRptStudyDef* p_study =
        p_defs != nullptr && m_pTemplate != nullptr ? p_defs->GetReportStudyDef(m_pTemplate->GetRptStudyId()) : nullptr;
    if (p_study != nullptr && p_study->IsCustom())
        GetStudySubItemList(p_study, vec_out);
    // Must follow the complete walk, which places weights and percentiles first. The list 100034,
    // 112435 then becomes 100034, -100034, -100035, 112435.
    AddEFWRationToMeasResultItem(vec_out);
}

void UFetusCompareDataProvider::GetStudySubItemList(UBaseMeasRptStudyDef* p_study, std::vector<int32_t>& vec_out)
{
    if (p_study == nullptr)
    {
        UException::Assert("NULL != p_study", "", __FILE__, __LINE__);
        return;
    }
    WalkStudy(p_study, vec_out, 0);
}

// Walks depth first, so the rows of a nested study appear where that study stands in its parent.
// Depths 0 to 32 are visited and anything deeper is dropped without an error.
void UFetusCompareDataProvider::WalkStudy(UBaseMeasRptStudyDef* p_study, std::vector<int32_t>& vec_out, int n_depth)
{
    if (n_depth > kMaxStudyDepth)
        return;
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    for (const UReportItemInfo::SubItem& sub : UReportItemInfo::GetShownSubItems(p_study))
    {
        const int32_t n_id = sub.pNode->GetNodeId();
        // The type is a set of bits tested in the order study, result, operation; the first match
        // decides how the entry is handled.
        if ((sub.nType & UReportItemInfo::RPT_ITEM_STUDY) != 0)
        {
            if (UBaseMeasRptStudyDef* p_sub = p_defs->GetReportStudyDef(n_id))
                WalkStudy(p_sub, vec_out, n_depth + 1);
        }
        else if ((sub.nType & UReportItemInfo::RPT_ITEM_RESULT) != 0)
        {
            UBaseMeasItemDefEx* p_item = MeasItemDef(n_id);
            if (!ParameterIs(p_item, kPerFetusParam, 1))
                continue;
            if (ParameterIs(p_item, kSideParam, 1))
            {
                // Each side with a value gets its own row, side 2 before side 1. The side goes
                // into the last two digits and the sign marks the encoding: item 1234 on side 2
                // becomes -123402. These ids end in 01 or 02, so they cannot meet the pseudo ids
                // ending in 34 or 35. The item id must not exceed 21474836, or the product
                // overflows 32 bits.
                for (int32_t n_side : {2, 1})
                    if (AnyFetusHasValue(n_id, n_side))
                        vec_out.push_back(-(n_id * 100 + n_side));
                continue;
            }
            if (!AnyFetusHasValue(n_id, 0))
                continue;
            if (IsEFWResultItem(n_id))
            {
                if (!UOBPresetInfoQuery::IsFWItemDisplay(n_id))
                    continue;
                // Weights move to the front of the list, whatever their place in the study. The
                // search skips the weights and percentiles already there, so a second weight lands
                // behind the first one's block: 100034, 112435, 5001 becomes 100034, 112435,
                // 112434, 5001.
                auto it = std::find_if(vec_out.begin(), vec_out.end(), [](int32_t n_listed) {
                    return !IsEFWResultItem(n_listed) && !IsEFWPercentileItem(n_listed);
                });
                vec_out.insert(it, n_id);
                // The weight must already be in the list, since its percentile rows are placed
                // relative to it.
                InsertEFWPercentileItem(n_id, vec_out);
            }
            else if (UHCCACCDefManager::IsHCCACCResult(n_id))
            {
                // These results obey the same display preset as the weights but keep their place
                // in the study order.
                if (UOBPresetInfoQuery::IsFWItemDisplay(n_id))
                    vec_out.push_back(n_id);
            }
            else
            {
                vec_out.push_back(n_id);
            }
        }
        else if ((sub.nType & UReportItemInfo::RPT_ITEM_OP) != 0)
        {
            UBaseMeasOpDef* p_op = p_defs->GetOpItemById(n_id);
            // The operation needs both the measurement bit and the per-fetus parameter. Its
            // results are then checked only for a value, not for parameters, side or display
            // preset.
            if (p_op == nullptr || (p_op->GetOpType() & kOpFlagMeas) == 0 || !ParameterIs(p_op, kPerFetusParam, 1))
                continue;
            std::vector<int32_t> vec_results;
            UMeasOpResultTools::GetMeasOpResult4Rpt(n_id, vec_results);
            for (int32_t n_result : vec_results)
                if (AnyFetusHasValue(n_result, 0))
                    vec_out.push_back(n_result);
        }
    }
}

void UFetusCompareDataProvider::AddEFWRationToMeasResultItem(std::vector<int32_t>& vec_out)
{
    // The size is read again on each pass because the inserts lengthen the list. The new ids are
    // negative and match neither weight, so the loop steps over them and ends.
    for (size_t i = 0; i < vec_out.size(); ++i)
    {
        if (vec_out[i] == kEFW1)
            vec_out.insert(vec_out.begin() + static_cast<std::ptrdiff_t>(i) + 1, {EFW_RATIO, EFW_DISCORDANCE});
        else if (vec_out[i] == kEFW2)
            vec_out.insert(vec_out.begin() + static_cast<std::ptrdiff_t>(i) + 1, {EFW2_RATIO, EFW2_DISCORDANCE});
    }
}

// Percentile rows appear only when a growth formula is selected, the preset mode asks for them and
// some fetus has the value.
void UFetusCompareDataProvider::InsertEFWPercentileItem(int32_t n_efw, std::vector<int32_t>& vec_out)
{
    if (UOBPresetInfoQuery::GetFWGPFormula() == EFW_GP_NONE)
        return;
    const int32_t n_clinic = n_efw == kEFW1 ? kEFW1ClinicPercentile : kEFW2ClinicPercentile;
    const int32_t n_us = n_efw == kEFW1 ? kEFW1USPercentile : kEFW2USPercentile;
    const bool b_has_clinic = AnyFetusHasValue(n_clinic, 0);
    const bool b_has_us = AnyFetusHasValue(n_us, 0);
    auto it = std::find(vec_out.begin(), vec_out.end(), n_efw);
    if (it == vec_out.end())
        return;
    // Mode 0 shows the clinical row, 1 the ultrasound row and 2 both. Inserting may move the
    // vector's storage, so the iterator is taken from the insert's result; without a clinical row
    // it still points at the weight.
    const int n_mode = UOBPresetInfoQuery::GetFWGPType();
    // The ultrasound row goes right after the clinical one when there is one.
    if (b_has_clinic && (n_mode == 0 || n_mode == 2))
        it = vec_out.insert(it + 1, n_clinic);
    if (b_has_us && (n_mode == 1 || n_mode == 2))
        vec_out.insert(it + 1, n_us);
}

// Builds the whole list to count it, with all the store queries this takes; a caller that needs
// the rows as well should use the list's own size.
int UFetusCompareDataProvider::GetItemsNum()
{
    std::vector<int32_t> vec_items;
    GetItemList(vec_items);
    return static_cast<int>(vec_items.size());
}

std::string UFetusCompareDataProvider::GetItemName(int32_t n_id)
{
    std::string str_text;
    switch (n_id)
    {
    case EFW_RATIO: str_text = Tr("EFW Ratio"); break;
    case EFW_DISCORDANCE: str_text = Tr("EFW DisCordance"); break;
    case EFW2_RATIO: str_text = Tr("EFW2 Ratio"); break;
    case EFW2_DISCORDANCE: str_text = Tr("EFW2 DisCordance"); break;
    default:
    {
        // Works on a copy because the conversion replaces a side-encoded id with the plain item id
        // and returns the side in the qualifier. The comparisons below need the plain id.
        int32_t n_item = n_id;
        const UMeasQualifier side = UGrowCurveCacheInfo::ConvertToRealId(n_item);
        str_text = UGrowCompareDataProvider::SideItemCaption(n_item, side.GetLocationQualifier());
        if (UMeasDefFacade::IsZScoreMeasItem(n_item))
            str_text += "(" + Tr("Z-Score") + ")";
        // The same preset number is looked up in two name tables, one for the clinical percentile
        // and one for the ultrasound percentile.
        const int32_t n_formula_type = UOBPresetInfoQuery::GetFWGPFormula();
        if (n_item == kEFW1ClinicPercentile || n_item == kEFW2ClinicPercentile)
        {
            std::string str_unit;
            if (UMeasReportAccessor* p_accessor = UMeasReportAccessorMng::Instance()->GetAccessor())
                p_accessor->GetPatientExtraValue("unit", str_unit, false, -1);
            // Text without leading digits reads as 0 and still adds a basis in brackets; only 5
            // leaves the basis out.
            const int n_basis = std::atoi(str_unit.c_str());
            if (n_basis != 5)
            {
                const char* sz_basis = UPatientObStringCreator::CreateClinicParamString(static_cast<OBEDDTYPE>(n_basis));
                str_text += "(" + std::string(sz_basis != nullptr ? sz_basis : "") + ")";
            }
            const char* sz_formula = UEFWGPFormulaInfo::GetFormulaName(static_cast<UEFWGPFormulaType>(n_formula_type));
            str_text += "(" + std::string(sz_formula != nullptr ? sz_formula : "") + ")";
        }
        else if (n_item == kEFW1USPercentile || n_item == kEFW2USPercentile)
        {
            str_text += "(" + UGrowCompareDataProvider::GetUSGAMethod() + ")";
            str_text += "(" + UltrasoundFormulaText(n_formula_type) + ")";
        }
        else if (IsEFWResultItem(n_item))
        {
            // The caption serves the whole row, so the formula name is taken from fetus 1 and not
            // from each column.
            UMeasQualifier first;
            first.SetValueByCategory(QUAL_FETUS, 1);
            const std::string str_name = UGrowCompareDataProvider::ItemStringValue(m_pDB, kKindFormulaName, n_item, first);
            // A formula the table does not name adds nothing.
            const char* sz_display = str_name.empty() ? nullptr : UOBFWFormulaInfo::GetParamName(str_name.c_str());
            if (sz_display != nullptr)
                str_text += "(" + std::string(sz_display) + ")";
        }
        break;
    }
    }
    // Converts once, after all translated and looked-up parts are joined.
    UMeasBasicUtils::ConvertToUTF8Str(str_text);
    return str_text;
}

std::string UFetusCompareDataProvider::GetFetusMeasValue(int32_t n_id, int32_t n_fetus)
{
    // The pseudo ids are negative like the side-encoded ones, so they must be caught before the
    // conversion below would take them for an item with a side.
    if (n_id == EFW_RATIO || n_id == EFW_DISCORDANCE || n_id == EFW2_RATIO || n_id == EFW2_DISCORDANCE)
        return GetFetusEFWRationValue(n_id, n_fetus);
    int32_t n_item = n_id;
    UMeasQualifier qualifier = UGrowCurveCacheInfo::ConvertToRealId(n_item);
    qualifier.SetValueByCategory(QUAL_FETUS, n_fetus);
    std::string str_text = UGrowCompareDataProvider::ItemStringValue(m_pDB, kKindValueByMethod, n_item, qualifier);
    // An empty value stays empty, so a cell never shows a unit alone. Weights are left without an
    // added unit.
    if (!str_text.empty() && !IsEFWResultItem(n_item) && m_pDB != nullptr)
    {
        UMeasQualifier copy = qualifier;
        UMeasRptDataConvertor convertor(m_pDB, &copy, 0);
        std::string str_unit;
        convertor.GetItemUnit(n_item, str_unit);
        str_text += str_unit;
    }
    UMeasBasicUtils::ConvertToUTF8Str(str_text);
    return str_text;
}

// Compares a fetus with the heaviest one. With weights 2000 and 1500 the second fetus has ratio
// 75% and discordance 25%, while the heaviest has 100% and 0%. The weights are read through
// GetFetusMeasValue with a plain weight id, so the call does not come back here.
std::string UFetusCompareDataProvider::GetFetusEFWRationValue(int32_t n_id, int32_t n_fetus)
{
    const int32_t n_base = n_id == EFW_RATIO || n_id == EFW_DISCORDANCE ? kEFW1 : kEFW2;
    int64_t n_largest = 0;
    bool b_any = false;
    const int n_fetuses = GetFetusNum();
    for (int32_t k = 1; k <= n_fetuses; ++k)
    {
        const std::string str_value = GetFetusMeasValue(n_base, k);
        if (str_value.empty())
            continue;
        // Parsing stops at the first character that is not part of the number, so decimals and any
        // unit text are ignored: "2450.7 g" counts as 2450.
        const int64_t n_value = LeadingInteger(str_value);
        n_largest = b_any ? std::max(n_largest, n_value) : n_value;
        b_any = true;
    }
    const std::string str_own = GetFetusMeasValue(n_base, n_fetus);
    // Without a weight to compare with there is no ratio.
    if (str_own.empty() || n_largest <= 0)
        return "";
    // Adding 0.5 before floor rounds to the nearest percent: 1990 of 2100 is 94.76 and gives 95.
    // Discordance is taken from the rounded ratio, here 5%, so the two rows of a fetus add up to
    // 100.
    const int64_t n_ratio = static_cast<int64_t>(
        std::floor(static_cast<double>(LeadingInteger(str_own)) / static_cast<double>(n_largest) * 100.0 + 0.5));
    const bool b_ratio_row = n_id == EFW_RATIO || n_id == EFW2_RATIO;
    return PercentText(b_ratio_row ? n_ratio : std::llabs(n_ratio - 100));
}

std::string UFetusCompareDataProvider::GetFetusUSGA(int32_t n_fetus)
{
    if (m_pDB == nullptr)
        return "";
    std::string str_text;
    UDBIntData ga;
    UPatientInfoParaCalculator::GetUltraSoundGA(m_pDB, m_pTemplate, n_fetus, str_text, &ga);
    // The calculator's text is passed on only when the age carries flag 2; otherwise the cell is
    // empty.
    return ga.GetFlag() == 2 ? str_text : "";
}

std::string UFetusCompareDataProvider::GetFetusUSEDD(int32_t n_fetus)
{
    if (m_pDB == nullptr)
        return "";
    std::string str_text;
    // Passes null for the last argument, so unlike the age the date is returned without a flag
    // check.
    UPatientInfoParaCalculator::GetUltraSoundEDD(m_pDB, m_pTemplate, n_fetus, str_text, nullptr);
    return str_text;
}

// Stops at the first fetus with an age to show. It uses the same method as the cells, so its
// answer agrees with what they display.
bool UFetusCompareDataProvider::IsFoundAnyUSGA()
{
    for (int32_t k = 1; k <= GetFetusNum(); ++k)
        if (!GetFetusUSGA(k).empty())
            return true;
    return false;
}

bool UFetusCompareDataProvider::IsFoundAnyUSEDD()
{
    for (int32_t k = 1; k <= GetFetusNum(); ++k)
        if (!GetFetusUSEDD(k).empty())
            return true;
    return false;
}

std::string UFetusCompareDataProvider::GetUSGATitle() { return UGrowCompareDataProvider::GetUSGAMethod(); }

// Puts the same method name in brackets that GetUSGATitle returns alone, so both titles name one
// method.
std::string UFetusCompareDataProvider::GetUSEDDTitle()
{
    return Tr("EDD#02") + "(" + UGrowCompareDataProvider::GetUSGAMethod() + ")";
}
