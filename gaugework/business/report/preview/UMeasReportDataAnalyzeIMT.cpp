// The intima-media tables: manual IMT with the composite mean, automatic
// IMT and vessel quality.

#include "UMeasReportDataAnalyze.h"

#include "UException.h"
#include "UReportDataFilterBase.h"
#include "UReportIMTData.h"
#include "UReportViewData.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"

#include <string>
#include <vector>

namespace
{
// These match the values returned by GetIMTType and pick the table's Type attribute in
// AddIMTTables: 0 gives "7", 1 gives "8" and 2 gives "9".
constexpr int32_t kManualIMT = 0;
constexpr int32_t kAutomaticIMT = 1;
constexpr int32_t kVesselQuality = 2;

// Takes pointers so that the strings in the list aren't copied. They are dereferenced unchecked,
// so none may be null, and their order in the list is the column order of the row.
void AddTextCells(UXmlDocument* p_doc, UXmlElement* p_table, std::initializer_list<const std::string*> cells)
{
    UXmlElement* p_row = p_doc->CreateElement("RowItem");
    for (const std::string* p_text : cells)
        UMeasReportDataAnalyze::AddCell(p_doc, p_row, *p_text);
    p_table->AppendChild(p_row);
}

// An "IMTRoutine" of the table type holding one item per caption and value.
void AddRoutine(UXmlDocument* p_doc, UXmlElement* p_parent, const char* sz_type,
                const std::vector<UIMTSpecialData>& vec_values)
{
    UXmlElement* p_routine = p_doc->CreateElement("IMTRoutine");
    // The callers pass the same type number as the enclosing table's, "7" or "9", so the two must
    // be changed together.
    p_routine->SetAttributeEx("Type", sz_type);
    for (const UIMTSpecialData& value : vec_values)
    {
        UXmlElement* p_item = p_doc->CreateElement("Item");
        p_item->SetAttributeEx("Caption", value.m_strCaption);
        p_item->SetAttributeEx("Value", value.m_strValue);
        p_routine->AppendChild(p_item);
    }
    p_parent->AppendChild(p_routine);
}
} // namespace

// Five cells per row, in the order of the header that AddIMTTables writes for the manual table:
// vessel, view, maximum, mean, standard deviation. A column added here needs a caption there as
// well.
void UMeasReportDataAnalyze::AddIMTAverageRows(UXmlDocument* p_doc, UXmlElement* p_table,
                                               const std::vector<UReportQIMTData>& rows)
{
    for (const UReportQIMTData& row : rows)
        AddTextCells(p_doc, p_table, {&row.m_strName, &row.m_strView, &row.m_strMax, &row.m_strMean, &row.m_strSD});
}

// Shared by the automatic and the vessel quality tables, so a change to the cells affects both.
// These tables get no header row from AddIMTTables.
void UMeasReportDataAnalyze::AddIMTResultRows(UXmlDocument* p_doc, UXmlElement* p_table,
                                              const std::vector<UReportQIMTData>& rows)
{
    for (const UReportQIMTData& row : rows)
        AddTextCells(p_doc, p_table, {&row.m_strName, &row.m_strMean, &row.m_strSD, &row.m_strLength});
}

void UMeasReportDataAnalyze::AddIMTTables(UXmlDocument* p_doc, UXmlElement* p_parent, UReportViewData* p_view)
{
    if (p_doc == nullptr || p_parent == nullptr || p_view == nullptr)
    {
        UException::Assert("NULL != p_doc && NULL != p_parent", "", __FILE__, __LINE__);
        return;
    }
    UXmlElement* p_imt = p_doc->CreateElement("IMT");
    // Gathered before any table, so tables before the composite block show
    // it too.
    std::string str_composite;
    // The caption is compared with the fixed text, not its translation. With several matching
    // blocks or values the last one wins: special values "0.61" then "0.64" leave "0.64".
    for (UReportIMTData* p_block : p_view->GetIMTData())
        if (p_block != nullptr && p_block->GetCaption() == "Composite Mean IMT")
            for (const UIMTSpecialData& value : p_block->GetSpecialData())
                str_composite = value.m_strValue;
    for (UReportIMTData* p_block : p_view->GetIMTData())
    {
        // A block without data rows gets no table of its own. A composite block that holds only
        // special data still counts, because the loop above has already read its value.
        if (p_block == nullptr || p_block->GetIMTDataList().empty())
            continue;
        UXmlElement* p_table = p_doc->CreateElement("IMTTable");
        p_table->SetAttributeEx("Caption", p_block->GetCaption());
        switch (p_block->GetIMTType())
        {
        case kManualIMT: {
            p_table->SetAttributeEx("Caption", UReportDataFilterBase::Translate("Average IMT Measurements"));
            p_table->SetAttributeEx("Type", "7");
            // Captions in the cell order of AddIMTAverageRows.
            UXmlElement* p_header = p_doc->CreateElement("RowItem");
            for (const char* sz_key : {"Vessel", "View", "Max IMT", "Mean IMT", "Std Dev Mean IMT"})
                AddCell(p_doc, p_header, UReportDataFilterBase::Translate(sz_key));
            p_table->AppendChild(p_header);
            AddIMTAverageRows(p_doc, p_table, p_block->GetIMTDataList());
            // The composite is added to each manual table in the view. When no value was found,
            // the table ends after its data rows.
            if (!str_composite.empty())
            {
                UIMTSpecialData composite;
                composite.m_strCaption = UReportDataFilterBase::Translate("Composite Mean IMT");
                composite.m_strValue = str_composite;
                AddRoutine(p_doc, p_table, "7", {composite});
            }
            break;
        }
        case kAutomaticIMT:
            p_table->SetAttributeEx("Type", "8");
            AddIMTResultRows(p_doc, p_table, p_block->GetIMTDataList());
            break;
        case kVesselQuality:
            p_table->SetAttributeEx("Type", "9");
            AddIMTResultRows(p_doc, p_table, p_block->GetIMTDataList());
            // Every special value becomes an item here, whereas the manual table carries just the
            // one composite item.
            if (!p_block->GetSpecialData().empty())
                AddRoutine(p_doc, p_table, "9", p_block->GetSpecialData());
            break;
        default:
            break;
        }
        p_imt->AppendChild(p_table);
    }
    // The tables are collected under a detached element first, so the decision whether to attach
    // it can be made once, after the last block.
    AppendWhenFilled(p_parent, p_imt);
}
