/*
 * Collects the texts of the growth comparison page for one fetus. GetItemList selects the items to
 * show and encodes a side into a negative id. GetAllItemInfo passes these ids to the name,
 * average, age and range methods, which turn them back into an item id and a side before they
 * query anything. The patient ages, the titles and the fetus label do not depend on the item list.
 */
#include "UGrowCompareDataProvider.h"

#include "NLSTranslate.h"
#include "UAvgGACalcManager.h"
#include "UBaseMeasItemDefEx.h"
#include "UDBData.h"
#include "UDBInterface.h"
#include "UEFWDefManager.h"
#include "UGACalculator.h"
#include "UGACalculatorMng.h"
#include "UGrowCurveCacheInfo.h"
#include "UHCCACCDefManager.h"
#include "UMeasDefManagerEx.h"
#include "UMeasQualInfoWrapper.h"
#include "UMeasQualifier.h"
#include "UMeasRptDataConvertor.h"
#include "UOBACCFormulaInfo.h"
#include "UOBHCCFormulaInfo.h"
#include "UOBPresetInfoQuery.h"
#include "UOBTableManager.h"
#include "UPatientInfoAccessorImp.h"
#include "UPatientInfoKeys.h"
#include "UPatientInfoParaCalculator.h"
#include "UPatinfoAccessor.h"
#include "UReportTemplate.h"
#include "UStrConvertor.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// An item whose parameter of this number is 1 is listed once per side.
constexpr int32_t kSideParam = 2;
constexpr int32_t kKindGAText = 57;
constexpr int32_t kKindFormulaName = 62;
constexpr int32_t kKindValueByMethod = 52;
constexpr int32_t kKindValueByMean = 54;
constexpr int32_t kEFW1 = 100034;
constexpr int32_t kEFW2 = 112434;
// The formula names of kEFW1 and kEFW2 are looked up under these two ids instead of the item ids.
constexpr int32_t kEFW1Formula = 38040;
constexpr int32_t kEFW2Formula = 38041;
constexpr int32_t kHCc = 110559;
constexpr int32_t kACc = 114884;

// The translator takes a char*, so the constness of the key is cast away; the answer is copied
// into a string at once.
std::string Tr(const char* sz_key) { return NLSTranslate(const_cast<char*>(sz_key)); }

// Gives null when there is no definition manager, so callers test the result before use.
UBaseMeasItemDefEx* MeasItemDef(int32_t n_item)
{
    UMeasDefManagerEx* p_defs = UMeasDefManagerEx::GetInstance();
    return p_defs != nullptr ? p_defs->GetItemById(n_item) : nullptr;
}

std::string WeekDayText(int32_t n_days)
{
    char sz_text[32] = {};
    UStrConvertor::BuildWeekDay(static_cast<short>(n_days), sz_text);
    return sz_text;
}

// The author of a corrected-circumference formula key; the key itself when
// no row holds it.
template <size_t N>
std::string AuthorOfFormula(const UOBAuthorFormulaName (&rows)[N], const std::string& str_key)
{
    // Rows without a name are passed over and the first match decides. A matching row without an
    // author also gives the key back.
    for (const UOBAuthorFormulaName& row : rows)
        if (row.szName != nullptr && str_key == row.szName)
            return row.szAuthor != nullptr ? row.szAuthor : str_key;
    return str_key;
}
} // namespace

UGrowCompareDataProvider::UGrowCompareDataProvider(UDBInterface* p_db, UReportTemplate* p_template, int32_t n_fetus)
    : m_pDB(p_db), m_pTemplate(p_template), m_nFetus(n_fetus)
{
}

// The store and template belong to the report; they are only forgotten.
UGrowCompareDataProvider::~UGrowCompareDataProvider()
{
    m_pDB = nullptr;
    m_pTemplate = nullptr;
}

// The id is both input and output: the conversion takes the side out of it and leaves the item id,
// so callers must use n_id only after this call.
UMeasQualifier UGrowCompareDataProvider::FetusSideQualifier(int32_t& n_id) const
{
    UMeasQualifier qualifier = UGrowCurveCacheInfo::ConvertToRealId(n_id);
    qualifier.SetValueByCategory(QUAL_FETUS, m_nFetus);
    return qualifier;
}

std::string UGrowCompareDataProvider::ItemStringValue(UDBInterface* p_db, int32_t n_kind, int32_t n_item,
                                                  const UMeasQualifier& qualifier)
{
    if (p_db == nullptr)
        return "";
    // The convertor wants a writable qualifier, and the caller's must stay unchanged.
    UMeasQualifier copy = qualifier;
    UMeasRptDataConvertor convertor(p_db, &copy, 0);
    std::string str_text;
    convertor.GetItemStringValue(n_kind, n_item, str_text);
    return str_text;
}

std::string UGrowCompareDataProvider::SideItemCaption(int32_t n_item, int n_side)
{
    UBaseMeasItemDefEx* p_item = MeasItemDef(n_item);
    std::string str_text = p_item != nullptr ? p_item->GetCaption() : "";
    // A side of 0 or less means an item without sides. The item caption also stands alone when the
    // side has no caption.
    if (n_side > 0)
        if (const char* sz_side = UMeasQualInfoWrapper::GetQualValueCaption(QUAL_LOC, n_side))
            str_text = std::string(sz_side) + " " + str_text;
    return str_text;
}

// Appends to vec_out without clearing it. An item is listed when it is marked for display, has a
// value for this fetus and occurs in the template.
void UGrowCompareDataProvider::GetItemList(std::vector<int32_t>& vec_out)
{
    if (m_pDB == nullptr)
        return;
    UOBPresetInfoQuery::ItemList vec_items;
    UOBPresetInfoQuery::GetGAMeasItem(vec_items);
    // Without a template no item passes, so the list stays empty.
    auto in_template = [this](int32_t n_item) { return m_pTemplate != nullptr && m_pTemplate->IsItemExist(n_item); };
    for (const Ob_Formula_Item& record : vec_items)
    {
        if (!record.IsDisplay)
            continue;
        const int32_t n_item = record.nMeasId;
        // Weight results and corrected circumference results need a second display setting besides
        // IsDisplay.
        if ((UEFWDefManager::IsEFWResult(n_item) || UHCCACCDefManager::IsHCCACCResult(n_item)) &&
            !UOBPresetInfoQuery::IsFWItemDisplay(n_item))
            continue;
        UBaseMeasItemDefEx* p_item = MeasItemDef(n_item);
        if (p_item != nullptr && p_item->HasParameter(kSideParam) && p_item->getParameter(kSideParam) == 1)
        {
            // Side 2 comes before side 1, so the right value is listed above the left one.
            for (int32_t n_side : {2, 1})
            {
                UMeasQualifier qualifier;
                qualifier.SetValueByCategory(QUAL_FETUS, m_nFetus);
                qualifier.SetValueByCategory(QUAL_LOC, n_side);
                // The side sits in the last two digits and the minus sign marks a sided id: item
                // 3010 on side 2 becomes -301002. The product fits 32 bits for item ids up to
                // 21474836.
                if (m_pDB->HasValue(n_item, &qualifier) && in_template(n_item))
                    vec_out.push_back(-(n_item * 100 + n_side));
            }
            // Keeps a sided item from being listed again without a side.
            continue;
        }
        UMeasQualifier qualifier;
        qualifier.SetValueByCategory(QUAL_FETUS, m_nFetus);
        if (m_pDB->HasValue(n_item, &qualifier) && in_template(n_item))
            vec_out.push_back(n_item);
    }
}

// Runs the whole selection again, so a caller that also needs the ids should take the size of its
// own list.
int UGrowCompareDataProvider::GetItemsNum()
{
    std::vector<int32_t> vec_items;
    GetItemList(vec_items);
    return static_cast<int>(vec_items.size());
}

void UGrowCompareDataProvider::GetAllItemInfo(GROWTH_COMPARE_ALL_DATA& data)
{
    std::vector<int32_t> vec_items;
    GetItemList(vec_items);
    // With no items the record is left as it came, including the ages and the fetus label.
    if (vec_items.empty())
        return;
    // The values are matched to GROWTH_COMPARE_ITEM_DATA by position, so their order must follow
    // the field order there. Rows are added to those already in vecItems.
    for (int32_t n_id : vec_items)
        data.vecItems.push_back(
            {n_id, GetItemName(n_id), IsAvgGACalcItem(n_id), GetItemGA(n_id), GetItemGAValidRange(n_id)});
    data.strClinicGA = GetPatientClinicGA();
    data.strUSGA = GetPatientUSGA();
    data.strUSGAMethod = GetUSGAMethod();
    data.strFetus = GetFetusString();
}

std::string UGrowCompareDataProvider::GetItemName(int32_t n_id)
{
    // The conversion changes its argument, so it works on a copy.
    int32_t n_item = n_id;
    const UMeasQualifier qualifier = FetusSideQualifier(n_item);
    const std::string str_text = SideItemCaption(n_item, qualifier.GetLocationQualifier());
    const int32_t n_formula = n_item == kEFW2 ? kEFW2Formula : (n_item == kEFW1 ? kEFW1Formula : n_item);
    // The caption gets the formula name in parentheses; with no name the caption stands alone.
    std::string str_name = ItemStringValue(m_pDB, kKindFormulaName, n_formula, qualifier);
    if (str_name.empty())
        return str_text;
    // For these two items the name that comes back is a formula key, which is replaced by the
    // author from the matching table.
    if (n_formula == kHCc)
        str_name = AuthorOfFormula(UOBHCCFormulaInfo::m_hccNamePairs, str_name);
    else if (n_formula == kACc)
        str_name = AuthorOfFormula(UOBACCFormulaInfo::m_accNamePairs, str_name);
    return str_text + "(" + str_name + ")";
}

bool UGrowCompareDataProvider::IsAvgGACalcItem(int32_t n_id)
{
    // The average list is searched by plain item id, so both sides of an item get the same answer.
    UGrowCurveCacheInfo::ConvertToRealId(n_id);
    UAvgGACalcManager* p_average = UAvgGACalcManager::GetInstance();
    if (p_average == nullptr)
        return false;
    // The list is initialized before each read.
    p_average->InitAvgCalcList();
    const std::vector<int32_t>& vec_list = p_average->GetAvgCalcList();
    return std::find(vec_list.begin(), vec_list.end(), n_id) != vec_list.end();
}

std::string UGrowCompareDataProvider::GetItemGA(int32_t n_id)
{
    const UMeasQualifier qualifier = FetusSideQualifier(n_id);
    return ItemStringValue(m_pDB, kKindGAText, n_id, qualifier);
}

// Looks up the ages between which the item's formula is valid for its measured value. The answer
// is empty whenever one of the inputs is missing.
std::string UGrowCompareDataProvider::GetItemGAValidRange(int32_t n_id)
{
    if (m_pDB == nullptr)
        return "";
    int32_t n_item = n_id;
    const UMeasQualifier qualifier = FetusSideQualifier(n_item);
    UDBStrData formula;
    m_pDB->GetGAFormula(formula, n_item, &qualifier);
    UBaseMeasItemDefEx* p_item = MeasItemDef(n_item);
    // Bit 2 of the item type decides which of the two value kinds is read.
    const bool b_by_method = p_item != nullptr && (p_item->GetType() & 2) != 0;
    const std::string str_value = ItemStringValue(m_pDB, b_by_method ? kKindValueByMethod : kKindValueByMean, n_item, qualifier);
    // The range is shown only when the item has a formula and a value and the patient has a
    // clinical age.
    if (!formula.HasValue() || str_value.empty() || !m_pDB->HasClinicGa())
        return "";
    UGACalculator* p_calculator = UGACalculatorMng::GetInstance()->GetCalculator();
    UOBTableManager* p_tables = p_calculator != nullptr ? p_calculator->GetObTableLib() : nullptr;
    if (p_tables == nullptr)
        return "";
    int16_t n_low = 0;
    int16_t n_high = 0;
    // Reads the leading number of the text and ignores what follows it; a text without a number
    // counts as 0.
    const float f_value = std::strtof(str_value.c_str(), nullptr);
    if (!p_tables->GetValidGARange(formula.GetValue(), f_value, m_pDB->GetDataUnit(n_item), n_low, n_high))
        return "";
    // The limits are day counts: 140 and 154 stand for 20 and 22 full weeks, joined by a hyphen.
    return WeekDayText(n_low) + "-" + WeekDayText(n_high);
}

std::string UGrowCompareDataProvider::GetPatientClinicGA()
{
    if (m_pDB == nullptr)
        return "";
    UPatientInfoAccessorImp accessor(m_pDB);
    char sz_text[128] = {};
    const char* sz_out = accessor.OnExcuteOnFunc(P_LMP_GA, sz_text, sizeof(sz_text));
    return sz_out != nullptr ? sz_out : "";
}

std::string UGrowCompareDataProvider::GetPatientUSGA()
{
    if (m_pDB == nullptr)
        return "";
    std::string str_text;
    UDBIntData ga;
    UPatientInfoParaCalculator::GetUltraSoundGA(m_pDB, m_pTemplate, m_nFetus, str_text, &ga);
    // The text is passed on only if the age came back with flag 2; with another flag it is dropped
    // even when it was filled.
    return ga.GetFlag() == 2 ? str_text : "";
}

std::string UGrowCompareDataProvider::GetClinicGATitle()
{
    // Starts zeroed, so without a store the title ends in empty parentheses.
    char sz_caption[40] = {};
    if (m_pDB != nullptr)
    {
        UPatinfoAccessor accessor(m_pDB);
        accessor.FillLMPDisplayCap(sz_caption, sizeof(sz_caption), false);
    }
    return Tr("GA") + "(" + sz_caption + ")";
}

std::string UGrowCompareDataProvider::GetUSGATitle() { return Tr("GA") + "(" + GetUSGAMethod() + ")"; }

std::string UGrowCompareDataProvider::GetUSGAMethod()
{
    UAvgGACalcManager* p_average = UAvgGACalcManager::GetInstance();
    // The answer is CUA when the manager is missing or its type is 0, and AUA otherwise.
    return Tr(p_average != nullptr && p_average->GetUAType() != 0 ? "AUA" : "CUA");
}

std::string UGrowCompareDataProvider::GetFetusString() const
{
    // 64 is one below the ASCII code of A, so fetus 1 gives A and fetus 2 gives B. Numbers have to
    // start at 1 to give a letter.
    return Tr("Fetus") + " " + std::string(1, static_cast<char>(64 + m_nFetus));
}
