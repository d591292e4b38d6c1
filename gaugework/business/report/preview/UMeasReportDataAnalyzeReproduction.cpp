// The follicle reproduction report: the follicles of each ovary in a table
// whose rows may carry the follicle colours.

#include "UMeasReportDataAnalyze.h"

#include "NLSTranslate.h"
#include "UException.h"
#include "UFLCGraphDataProvider.h"
#include "UMeasDBData.h"
#include "UMeasQualifier.h"
#include "UReportDataManagerV2.h"
#include "UReportGrpItems.h"
#include "UReportTemplate.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>

namespace
{
// Builds one "ReproductionLoc" element for each ovary, holding a summary and a table with one row
// per complete follicle. The study's children are groups whose qualifiers give a side and a
// position; items are looked up there by side, id and row, and the text of their first result
// becomes the cell caption. The summary, the choice to show colours and the extra data of one
// template go through the data provider, so they depend on the provider in use. The elements are
// built detached and then appended to their parents.
constexpr int32_t kSummaryItem = 132151;
constexpr int32_t kFollicleNumberItem = 132152;
// The order of these ids is the order of the columns after the follicle number. The cell array and
// the loop in AnalyzeReproductionLoc are written for exactly four of them.
constexpr int32_t kCellItems[] = {131855, 131853, 131854, 131856};
// This limits the positions looked at; fewer rows are written when some are incomplete.
constexpr int32_t kFollicleRows = 20;
constexpr int kFollicleSequencePosition = 32;
constexpr int32_t kLeftSide = 1;
constexpr int32_t kRightSide = 2;
constexpr const char* kDefaultFollicleColour = "#F58181";

std::string Translated(const char* sz_key)
{
    // The local copy gives NLSTranslate a buffer of its own instead of the caller's literal.
    std::string str_key = sz_key;
    return NLSTranslate(str_key.data());
}

// The colour of the follicle with that number (counted from 1); a number
// outside the table or a text that is no number gets the default colour.
std::string FollicleColour(const std::string& str_number)
{
    // The table is filled once, at the first call, and later calls only look up in it.
    static const std::map<int32_t, std::string> s_colours = [] {
        std::map<int32_t, std::string> map_colours;
        InitCurveColorMap(map_colours);
        return map_colours;
    }();
    char* p_end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would turn
    // a good number into the default colour.
    errno = 0;
    const long n_number = std::strtol(str_number.c_str(), &p_end, 10);
    if (p_end == str_number.c_str() || errno == ERANGE)
        return kDefaultFollicleColour;
    // The table counts from 0: the text "1" looks up key 0 and "3" looks up key 2. The test for
    // n_number >= 1 below keeps "0" and negative numbers on the default.
    auto it = s_colours.find(static_cast<int32_t>(n_number - 1));
    return n_number >= 1 && it != s_colours.end() ? it->second : kDefaultFollicleColour;
}

// The new element has no parent yet; the caller has to append it.
UXmlElement* CellItem(UXmlDocument* p_doc, const std::string& str_caption)
{
    UXmlElement* p_item = p_doc->CreateElement("Item");
    p_item->SetAttributeEx("Caption", str_caption);
    return p_item;
}
} // namespace

void UMeasReportDataAnalyze::AnalyzeReproductionReport(UXmlDocument* p_doc, UXmlElement* p_report,
                                                       UReportGrpItems* p_study)
{
    if (p_doc == nullptr || p_report == nullptr)
    {
        UException::Assert("NULL != p_doc && NULL != p_parent", "", __FILE__, __LINE__);
        return;
    }
    UXmlElement* p_left = p_doc->CreateElement("ReproductionLoc");
    UXmlElement* p_right = p_doc->CreateElement("ReproductionLoc");
    AnalyzeReproductionLoc(kLeftSide, p_doc, p_left, p_study);
    AnalyzeReproductionLoc(kRightSide, p_doc, p_right, p_study);
    // The right side comes first in the document although the left one is filled first. Both are
    // appended even if the study gave them no content.
    p_report->AppendChild(p_right);
    p_report->AppendChild(p_left);
}

void UMeasReportDataAnalyze::AnalyzeReproductionLoc(int32_t n_side, UXmlDocument* p_doc, UXmlElement* p_loc,
                                                    UReportGrpItems* p_study)
{
    if (p_doc == nullptr || p_loc == nullptr)
    {
        UException::Assert("NULL != p_doc && NULL != p_parent", "", __FILE__, __LINE__);
        return;
    }
    // Without study data the element stays as it was created, with no caption and no table.
    if (p_study == nullptr || p_study->GetRptItems().empty())
        return;
    p_loc->SetAttributeEx("Caption", n_side);
    const std::string str_side = Translated(n_side == kLeftSide ? "Left Follicle" : "Right Follicle");
    // Row -1 switches off the position test, so the summary comes from the first group of this
    // side that holds the item.
    const std::string str_summary = GetFirstResultText(FindFollicleItem(p_study, n_side, kSummaryItem, -1));
    CallProvider(&UMeasReportDataProviderBase::AppendReproductionSummary, p_doc, p_loc, str_summary, str_side);

    UXmlElement* p_table = p_doc->CreateElement("ReproductionTable");
    p_table->SetAttributeEx("Type", "63");
    UXmlElement* p_header = p_doc->CreateElement("RowItem");
    for (const std::string& str_text : p_study->GetHeaderData())
        p_header->AppendChild(CellItem(p_doc, str_text));
    int32_t n_written = 0;
    for (int32_t n_row = 0; n_row < kFollicleRows; ++n_row)
    {
        UReportSingleItem* p_number = FindFollicleItem(p_study, n_side, kFollicleNumberItem, n_row);
        UReportSingleItem* p_cells[4] = {};
        bool b_complete = p_number != nullptr;
        // The search stops at the first missing cell. A row is written only if the number and all
        // four cells exist, though their texts may be empty.
        for (int32_t c = 0; c < 4 && b_complete; ++c)
        {
            p_cells[c] = FindFollicleItem(p_study, n_side, kCellItems[c], n_row);
            b_complete = p_cells[c] != nullptr;
        }
        if (!b_complete)
            continue;
        if (n_written == 0)
        {
            // The header goes in just before the first row. Clearing the pointer hands it over to
            // the table, so the delete after the loop frees it only when no row was written.
            p_table->AppendChild(p_header);
            p_header = nullptr;
        }
        ++n_written;
        UXmlElement* p_row = p_doc->CreateElement("RowItem");
        // The number shown is a running count without gaps: if positions 0 and 2 are complete and
        // 1 is not, the rows read 1 and 2. The colour follows the stored follicle number instead.
        UXmlElement* p_first = CellItem(p_doc, std::to_string(n_written));
        if (CallProvider(&UMeasReportDataProviderBase::IsFollicleColorShown))
            p_first->SetAttributeEx("BgColor", FollicleColour(GetFirstResultText(p_number)));
        p_row->AppendChild(p_first);
        for (UReportSingleItem* p_cell : p_cells)
            p_row->AppendChild(CellItem(p_doc, GetFirstResultText(p_cell)));
        p_table->AppendChild(p_row);
    }
    delete p_header;
    p_loc->AppendChild(p_table);
    UReportTemplate* p_template = m_pRptDataMng != nullptr ? m_pRptDataMng->GetCurReportTemplate() : nullptr;
    if (p_template != nullptr && std::strcmp(p_template->GetId(), "IVFReportTemplate") == 0)
        CallProvider(&UMeasReportDataProviderBase::AppendReproductionLocIVFData, p_doc, p_loc, static_cast<int>(n_side));
}

UReportSingleItem* UMeasReportDataAnalyze::FindFollicleItem(UReportGrpItems* p_study, int32_t n_side, int32_t n_id,
                                                            int32_t n_row)
{
    if (p_study == nullptr)
        return nullptr;
    // Qualifiers store a position property, not a row, so the row is translated before comparing.
    const int n_entry =
        n_row >= 0 ? UMeasQualifier::GetPositionPropertyByIndex(kFollicleSequencePosition, n_row) : -1;
    for (UReportSingleItem* p_child : p_study->GetRptItems())
    {
        auto* p_side = dynamic_cast<UReportGrpItems*>(p_child);
        const UMeasQualifier* p_qualifier = p_side != nullptr ? p_side->GetMeasQualifier() : nullptr;
        if (p_qualifier == nullptr || p_qualifier->GetValueByCategory(QUAL_LOC) != n_side ||
            (n_row >= 0 && p_qualifier->GetValueByCategory(QUAL_POSITION_PROPERTY) != n_entry))
            continue;
        // A matching group without this id does not end the search; the next group of the same
        // side and position is tried.
        for (UReportSingleItem* p_item : p_side->GetRptItems())
            if (p_item != nullptr && p_item->GetId() == n_id)
                return p_item;
    }
    return nullptr;
}

std::string UMeasReportDataAnalyze::GetFirstResultText(UReportSingleItem* p_item) const
{
    // A missing item or one without results gives empty text, so callers can pass on a failed
    // lookup directly.
    if (p_item == nullptr || p_item->GetResultItem().empty())
        return std::string();
    return ResultValueText(p_item->GetResultItem().front());
}
