// The fluid-management tables: the lung zones of the B-line study, plain
// tables of repeated values and the B-line diagnosis sum.

#include "UMeasReportDataAnalyze.h"

#include "UException.h"
#include "UMeasDBData.h"
#include "UMeasDefFacade.h"
#include "UReportGrpItems.h"
#include "UReportMeasItem.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"

#include <string>
#include <vector>

namespace
{
constexpr int32_t kFluidStudyType = 4;

// Gives null for a null item, for another item type and for an object of another class, so callers
// need one test to tell studies from other items.
UReportGrpItems* AsFluidStudy(UReportSingleItem* p_item)
{
    return p_item != nullptr && p_item->GetType() == kFluidStudyType ? dynamic_cast<UReportGrpItems*>(p_item)
                                                                      : nullptr;
}

// An item that is null or not a measurement gives an empty text.
std::string FinalValue(UReportSingleItem* p_item)
{
    auto* p_meas = dynamic_cast<UReportMeasItem*>(p_item);
    return p_meas != nullptr ? p_meas->GetFinalValue() : std::string();
}

// Adds a row with a single cell, which the zone tables use for each line of text.
void AddTextRow(UXmlDocument* p_doc, UXmlElement* p_table, const std::string& str_caption)
{
    UXmlElement* p_row = p_doc->CreateElement("RowItem");
    UMeasReportDataAnalyze::AddCell(p_doc, p_row, str_caption);
    p_table->AppendChild(p_row);
}

// Three rows of four: right-side zones outside left, left-side zones
// outside right.
const std::vector<bool (*)(int32_t)>& ZoneOrder()
{
    using F = UMeasDefFacade;
    // Zones are written in this order and carry no position of their own, so moving an entry moves
    // the zone in the report. The first row reads 5R, 1R, 1L, 5L.
    static const std::vector<bool (*)(int32_t)> s_zones = {
        F::IsKeenBLine5R, F::IsKeenBLine1R, F::IsKeenBLine1L, F::IsKeenBLine5L,
        F::IsKeenBLine4R, F::IsKeenBLine3R, F::IsKeenBLine3L, F::IsKeenBLine4L,
        F::IsKeenBLine6R, F::IsKeenBLine2R, F::IsKeenBLine2L, F::IsKeenBLine6L};
    return s_zones;
}
} // namespace

// Sorts the children of the group into three outputs: a B-line study becomes a set of zone tables,
// any other study a plain table, and the diagnosis sum a single item. Other children are passed
// over. An element is created first, then filled, then given to AppendWhenFilled, which is why the
// methods that fill it may return without writing anything.
void UMeasReportDataAnalyze::AnalyzeFluidManagement(UXmlDocument* p_doc, UXmlElement* p_root, UReportGrpItems* p_group)
{
    if (p_doc == nullptr || p_root == nullptr)
    {
        UException::Assert("NULL != p_doc && NULL != p_root_node", "", __FILE__, __LINE__);
        return;
    }
    if (p_group == nullptr || p_group->GetRptItems().empty())
        return;
    UXmlElement* p_fluid = p_doc->CreateElement("FluidManagement");
    for (UReportSingleItem* p_item : p_group->GetRptItems())
    {
        if (UReportGrpItems* p_study = AsFluidStudy(p_item))
        {
            if (UMeasDefFacade::IsKeenBLineReportStudy(p_study->GetId()))
            {
                UXmlElement* p_bline = p_doc->CreateElement("FluidKeenBLine");
                AnalyzeKeenBLineStudy(p_doc, p_bline, p_study);
                AppendWhenFilled(p_fluid, p_bline);
            }
            else
            {
                UXmlElement* p_table = p_doc->CreateElement("FluidTable");
                AnalyzeFluidTable(p_doc, p_table, p_study);
                AppendWhenFilled(p_fluid, p_table);
            }
        }
        else if (p_item != nullptr && UMeasDefFacade::IsKeenBLineDiagnosisSum(p_item->GetId()))
        {
            UXmlElement* p_sum = p_doc->CreateElement("StdMeasItem");
            p_sum->SetAttributeEx("id", std::to_string(p_item->GetId()));
            p_sum->SetAttributeEx("Caption", p_item->GetCaption());
            p_sum->SetAttributeEx("Type", "21");
            UXmlElement* p_value = p_doc->CreateElement("Item");
            // The sum has one value, shown as text; it is empty if the item is not a measurement.
            p_value->SetAttributeEx("Value", FinalValue(p_item));
            p_value->SetAttributeEx("IfEdit", "0");
            p_value->SetAttributeEx("Type", "-1");
            p_sum->AppendChild(p_value);
            p_fluid->AppendChild(p_sum);
        }
    }
    AppendWhenFilled(p_root, p_fluid);
}

// A study without children leaves p_element untouched, and the caller relies on that when it
// passes the element to AppendWhenFilled.
void UMeasReportDataAnalyze::AnalyzeKeenBLineStudy(UXmlDocument* p_doc, UXmlElement* p_element,
                                                   UReportGrpItems* p_study)
{
    if (p_study == nullptr || p_study->GetRptItems().empty())
        return;
    p_element->SetAttributeEx("Caption", p_study->GetCaption());
    p_element->SetAttributeEx("Type", "19");
    // Each of the twelve zones is searched for separately, so the output follows the layout order
    // and not the order of the study's children.
    for (bool (*is_zone)(int32_t) : ZoneOrder())
        AnalyzeKeenBLineZone(p_doc, p_element, p_study, is_zone);
}

// Writes the first child study that is_zone accepts and stops there; a second match is not
// written. The search looks at direct children only.
void UMeasReportDataAnalyze::AnalyzeKeenBLineZone(UXmlDocument* p_doc, UXmlElement* p_element,
                                                  UReportGrpItems* p_study,
                                                  const std::function<bool(int32_t)>& is_zone)
{
    for (UReportSingleItem* p_child : p_study->GetRptItems())
    {
        UReportGrpItems* p_zone = AsFluidStudy(p_child);
        if (p_zone == nullptr || !is_zone(p_zone->GetId()))
            continue;
        UXmlElement* p_table = p_doc->CreateElement("FluidTable");
        AnalyzeKeenBLineTable(p_doc, p_table, p_zone);
        AppendWhenFilled(p_element, p_table);
        return;
    }
    // Reached when no child matches. The empty table of type 20 holds the place, so the zones
    // after a missing one do not move up in the grid.
    UXmlElement* p_missing = p_doc->CreateElement("FluidTable");
    p_missing->SetAttributeEx("Caption", "");
    p_missing->SetAttributeEx("Type", "20");
    p_element->AppendChild(p_missing);
}

void UMeasReportDataAnalyze::AnalyzeKeenBLineTable(UXmlDocument* p_doc, UXmlElement* p_table, UReportGrpItems* p_zone)
{
    if (p_zone == nullptr || p_zone->GetRptItems().empty())
        return;
    p_table->SetAttributeEx("Caption", p_zone->GetCaption());
    p_table->SetAttributeEx("Type", "18");
    // Holds percent text until the item that follows, so that both share one row.
    std::string str_pending;
    for (UReportSingleItem* p_child : p_zone->GetRptItems())
    {
        // A gap or a nested study ends the pairing, so a percent before it is not joined to an
        // unrelated value after it.
        if (p_child == nullptr || AsFluidStudy(p_child) != nullptr)
        {
            str_pending.clear();
            continue;
        }
        const int32_t n_id = p_child->GetId();
        const std::string str_value = FinalValue(p_child);
        // Image sums and diagnoses show the bare value, without a caption.
        if (UMeasDefFacade::IsKeenBLineImgSum(n_id) || UMeasDefFacade::IsKeenBLineDiag(n_id))
        {
            AddTextRow(p_doc, p_table, str_value);
            str_pending.clear();
        }
        else if (UMeasDefFacade::IsKeenBLines(n_id))
        {
            AddTextRow(p_doc, p_table, p_child->GetCaption() + ":" + str_value);
            str_pending.clear();
        }
        else if (UMeasDefFacade::IsKeenBLinePercent(n_id))
        {
            // Writes no row yet; the text waits for the next plain item.
            str_pending += str_value;
        }
        else
        {
            // A waiting percent of "40" followed by a value of "3" gives "40", six spaces and "3";
            // with nothing waiting, the row begins with the six spaces.
            AddTextRow(p_doc, p_table, str_pending + "      " + str_value);
            str_pending.clear();
        }
    }
}

// Writes the header row, then one row per measurement made of caption, results, padding and unit.
// Nested studies and null children get no row.
void UMeasReportDataAnalyze::AnalyzeFluidTable(UXmlDocument* p_doc, UXmlElement* p_table, UReportGrpItems* p_study)
{
    if (p_study == nullptr || p_study->GetRptItems().empty())
        return;
    p_table->SetAttributeEx("Caption", p_study->GetCaption());
    p_table->SetAttributeEx("Type", "18");
    auto cell = [p_doc](UXmlElement* p_row, const std::string& str_caption) { AddCell(p_doc, p_row, str_caption); };
    UXmlElement* p_header = p_doc->CreateElement("RowItem");
    for (const std::string& str_text : p_study->GetHeaderData())
        cell(p_header, str_text);
    p_table->AppendChild(p_header);
    for (UReportSingleItem* p_child : p_study->GetRptItems())
    {
        if (p_child == nullptr || AsFluidStudy(p_child) != nullptr)
            continue;
        UXmlElement* p_row = p_doc->CreateElement("RowItem");
        cell(p_row, p_child->GetCaption());
        const std::vector<UMeasDBData>& vec_results = p_child->GetResultItem();
        for (const UMeasDBData& result : vec_results)
            cell(p_row, ResultValueText(result));
        // With two results and a maximum of three, one empty cell is added, which keeps the unit
        // in the same column in each such row. The size is cast to a signed type to match
        // GetMaxSaveTimes; when the results already reach the maximum, the loop does not run.
        for (int32_t n = static_cast<int32_t>(vec_results.size()); n < p_child->GetMaxSaveTimes(); ++n)
            cell(p_row, "");
        cell(p_row, p_child->GetUnit());
        p_table->AppendChild(p_row);
    }
}
