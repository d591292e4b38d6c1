// The "StdMeasItem" element of one measured or calculated value.

#include "UMeasReportDataAnalyze.h"

#include "GetQualifierCaption.h"
#include "UBaseMeasItemDefEx.h"
#include "UException.h"
#include "UMeasDBData.h"
#include "UMeasDefFacade.h"
#include "UMeasDefManagerEx.h"
#include "UMeasQualifier.h"
#include "UMeasRptDataConvertor.h"
#include "UMeasThyroidQualModify.h"
#include "UMeasUtility4App.h"
#include "UReportDataManagerV2.h"
#include "UReportMeasItem.h"
#include "UUnitConverter.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"

#include <string>

namespace
{
// Turns one report item into a "StdMeasItem" element and appends it to the given parent. The
// item's type selects the layout codes and extra attributes, refined by the current pack, the
// fetus layout and the z-score flags. Two switches set along the way decide whether the final
// value and the single stored results follow as child "Item" elements. Stored results get their
// text from ResultValueText, which the follicle report uses as well.
constexpr MEAS_PACK_TYPE kObPack = static_cast<MEAS_PACK_TYPE>(7);

// "2" for items kept three times, else "3".
const char* SaveTimesFormat(const UReportMeasItem& item) { return item.GetMaxSaveTimes() == 3 ? "2" : "3"; }

// The caller chooses the text, because calculated items name their methods through another
// function than measured ones.
void AddMethods(UXmlElement* p_element, const std::string& str_methods, int32_t n_method)
{
    p_element->SetAttributeEx("Methods", str_methods);
    p_element->SetAttributeEx("MethodNum", n_method);
}
} // namespace

// Only a null argument gives false. An item of unknown type is still written, with -1 codes, and
// counts as success, so callers treat its place in the layout as filled.
bool UMeasReportDataAnalyze::AnalyzeStdMeasItem(UXmlDocument* p_doc, UReportMeasItem* p_item, UXmlNode* p_parent)
{
    if (p_doc == nullptr || p_parent == nullptr || p_item == nullptr)
    {
        UException::Assert("NULL != p_doc && NULL != p_parent", "", __FILE__, __LINE__);
        return false;
    }
    UXmlElement* p_element = p_doc->CreateElement("StdMeasItem");
    p_element->SetAttributeEx("id", IdText(p_item->GetId()));
    p_element->SetAttributeEx("Caption", p_item->GetCaption());
    p_element->SetAttributeEx("MaxSaveTimes", p_item->GetMaxSaveTimes());
    std::string str_property;
    const UMeasQualifier* p_qualifier = p_item->GetMeasQualifier();
    if (p_qualifier != nullptr)
    {
        // The thyroid correction is applied to a copy: the view data keep
        // the qualifier the filter gave them.
        UMeasQualifier corrected(*p_qualifier);
        // The item id goes along with the copy, and the caption below is taken from the copy after
        // this call.
        UMeasThyroidQualModify::CheckModifyQual(p_item->GetId(), &corrected);
        str_property = GetQualifierCaption(&corrected);
    }
    p_element->SetAttributeEx("Property", str_property);
    if (m_nPackType == kObPack && p_qualifier != nullptr)
    {
        const int n_fetus = p_qualifier->GetValueByCategory(QUAL_FETUS);
        // -1 means that the qualifier names no fetus. Otherwise the number becomes a letter: 64 +
        // 1 gives 'A' for fetus 1 and 64 + 2 gives 'B' for fetus 2.
        if (n_fetus != -1)
            p_element->SetAttributeEx("FetusIndex", std::string(1, static_cast<char>(64 + n_fetus)));
    }

    const int32_t n_method = p_item->GetMeasMethodNum();
    // Shared by types 6 and 11, which differ from the others in having one format for the
    // multi-fetus list and one for the plain layout.
    const char* sz_list_format = IsMultiFetusListLayout() ? "6" : "5";
    bool b_value = true;
    bool b_results = false;
    switch (p_item->GetType())
    {
    case 2:
    case 5:
        // The order of these tests matters: an item with obstetric z-scores takes this branch even
        // if it is also a qualified type 5 item, which would otherwise get format "2".
        if (m_nPackType == kObPack && p_item->GetHasOBZScore())
        {
            p_element->SetAttributeEx("FormatType", IsMultiFetusListLayout() ? "10" : "9");
            p_element->SetAttributeEx("FLZScore", p_item->GetZScoreFL());
            p_element->SetAttributeEx("BPDZScore", p_item->GetZScoreBPD());
            p_element->SetAttributeEx("GAZScore", p_item->GetZScoreGA());
            p_element->SetAttributeEx("SpecialItemType", "3");
        }
        else if (m_nPackType == kObPack && p_item->GetType() == 5 &&
                 UMeasDefFacade::IsQualifiedOBMeasItem(p_item->GetId()))
        {
            p_element->SetAttributeEx("FormatType", "2");
            p_element->SetAttributeEx("SpecialItemType", "1");
        }
        else if (m_nPackType != kObPack && p_item->GetHasPedCardiZScore())
        {
            p_element->SetAttributeEx("FormatType", "8");
            p_element->SetAttributeEx("PedZScore", p_item->GetCardiPedZScore());
            p_element->SetAttributeEx("SpecialItemType", "2");
        }
        else
        {
            p_element->SetAttributeEx("FormatType", SaveTimesFormat(*p_item));
            p_element->SetAttributeEx("SpecialItemType", "1");
        }
        p_element->SetAttributeEx("Type", "2");
        p_element->SetAttributeEx("Editable", "1");
        AddMethods(p_element, UMeasUtility4App::GetStringByMethod(n_method), n_method);
        b_results = true;
        break;
    case 3:
    {
        const char* sz_format = "1";
        // Outside the obstetric pack the format stays "1". Inside it, hidden parameters give "16";
        // shown ones give "4" in the multi-fetus list and "1" otherwise.
        if (m_nPackType == kObPack)
            sz_format = !m_bDisplayParam ? "16" : (IsMultiFetusListLayout() ? "4" : "1");
        p_element->SetAttributeEx("FormatType", sz_format);
        p_element->SetAttributeEx("SpecialItemType", "1");
        p_element->SetAttributeEx("Type", "4");
        p_element->SetAttributeEx("Editable", "1");
        // Unlike the other types with methods, this one leaves out both method attributes when the
        // item's display flag is off.
        if (p_item->GetMethodDisplayFlag())
            AddMethods(p_element, UMeasUtility4App::GetStringByMethod(n_method), n_method);
        p_element->SetAttributeEx("Formula", p_item->GetFormula());
        p_element->SetAttributeEx("GA", p_item->GetGA());
        p_element->SetAttributeEx("Percent", p_item->GetPercent());
        p_element->SetAttributeEx("IsAvgGAItem", p_item->GetIsAVGGAItem());
        p_element->SetAttributeEx("SD", p_item->GetSD());
        b_results = true;
        break;
    }
    // b_results stays false here, as for types 11 and 12, so these items show their final value
    // but not the single results behind it.
    case 6:
        p_element->SetAttributeEx("FormatType", sz_list_format);
        p_element->SetAttributeEx("SpecialItemType", "1");
        p_element->SetAttributeEx("Type", "5");
        p_element->SetAttributeEx("Editable", "1");
        AddMethods(p_element, UMeasUtility4App::GetStringByMethod(n_method), n_method);
        p_element->SetAttributeEx("Formula", p_item->GetFormula());
        p_element->SetAttributeEx("SD", p_item->GetSD());
        break;
    case 9:
        p_element->SetAttributeEx("FormatType", SaveTimesFormat(*p_item));
        p_element->SetAttributeEx("SpecialItemType", "1");
        p_element->SetAttributeEx("Type", "3");
        p_element->SetAttributeEx("Editable", "0");
        // Type 9 numbers its methods as calculation methods, so its text must come from
        // GetStringByCalcMethod. It is also the only known type marked as not editable.
        AddMethods(p_element, UMeasUtility4App::GetStringByCalcMethod(n_method), n_method);
        b_results = true;
        break;
    case 11:
        p_element->SetAttributeEx("FormatType", sz_list_format);
        p_element->SetAttributeEx("SpecialItemType", "1");
        p_element->SetAttributeEx("Type", "6");
        p_element->SetAttributeEx("Editable", "1");
        AddMethods(p_element, UMeasUtility4App::GetStringByMethod(n_method), n_method);
        p_element->SetAttributeEx("Formula", p_item->GetFormula());
        p_element->SetAttributeEx("GA", p_item->GetGA());
        p_element->SetAttributeEx("IsAvgGAItem", p_item->GetIsAVGGAItem());
        break;
    // This type gets neither "Editable" nor method attributes, but b_value is still true and its
    // final value is written.
    case 12:
        p_element->SetAttributeEx("SpecialItemType", "1");
        p_element->SetAttributeEx("Type", "15");
        p_element->SetAttributeEx("FormatType", "3");
        break;
    default:
        p_element->SetAttributeEx("SpecialItemType", "-1");
        p_element->SetAttributeEx("FormatType", "-1");
        p_element->SetAttributeEx("Type", "-1");
        p_element->SetAttributeEx("Editable", "0");
        // The element is kept as a placeholder with its caption, but no value is added for a type
        // this switch does not handle.
        b_value = false;
        break;
    }
    if (b_value)
    {
        // The final value is the first child, ahead of the stored results. It carries -1 for
        // "IfEdit" and "Type", where a stored result has its own edited state and index.
        UXmlElement* p_value = p_doc->CreateElement("Item");
        p_value->SetAttributeEx("Value", p_item->GetFinalValue());
        p_value->SetAttributeEx("IfEdit", "-1");
        p_value->SetAttributeEx("Type", "-1");
        p_element->AppendChild(p_value);
    }
    if (b_results)
        AddResultValues(p_doc, p_item, p_element);
    const std::vector<UMeasDBData>& vec_results = p_item->GetResultItem();
    // The unit follows the item id of the first result, not the id of the report item, and is the
    // unit the user has set for it. With no results the attribute is missing.
    if (!vec_results.empty())
    {
        // A result of an item the definitions do not know has no unit.
        const UBaseMeasItemDefEx* p_def = UMeasDefManagerEx::GetInstance() != nullptr
                                              ? UMeasDefManagerEx::GetInstance()->GetItemById(vec_results.front().GetItemId())
                                              : nullptr;
        if (p_def != nullptr)
            p_element->SetAttributeEx("Unit", UUnitConverter::GetUnitName(p_def->GetUserUnit()));
    }
    p_parent->AppendChild(p_element);
    return true;
}

void UMeasReportDataAnalyze::AddResultValues(UXmlDocument* p_doc, UReportMeasItem* p_item, UXmlElement* p_element)
{
    // One child per result, in stored order; an item without results adds nothing.
    for (const UMeasDBData& result : p_item->GetResultItem())
    {
        UXmlElement* p_result = p_doc->CreateElement("Item");
        p_result->SetAttributeEx("Value", ResultValueText(result));
        p_result->SetAttributeEx("IfEdit", IdText(result.GetEdited()));
        p_result->SetAttributeEx("Type", IdText(result.GetIndex()));
        p_element->AppendChild(p_result);
    }
}

std::string UMeasReportDataAnalyze::ResultValueText(const UMeasDBData& result) const
{
    UMeasQualifier qualifier(result.GetQualifier());
    // The qualifier is built from the stored string and has to be parsed before the convertor
    // receives it.
    qualifier.ParseQualifierString();
    std::string str_value;
    // Without a data manager the convertor is given a null database interface.
    UDBInterface* p_db = m_pRptDataMng != nullptr ? m_pRptDataMng->GetDBInterface() : nullptr;
    // The convertor is a temporary that holds for this one call, and the local qualifier outlives
    // it. The text stays empty if the convertor writes nothing.
    UMeasRptDataConvertor(p_db, &qualifier, 0).GetItemStringValue(result.GetIndex(), result.GetItemId(), str_value);
    return str_value;
}
