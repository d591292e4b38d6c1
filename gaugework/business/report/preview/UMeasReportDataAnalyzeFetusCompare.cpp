// The fetus comparison table of the preview document.

#include "UMeasReportDataAnalyze.h"

#include "UAvgGACalcManager.h"
#include "UDBData.h"
#include "UDataFormatTool.h"
#include "UException.h"
#include "UFetusCompareDataProvider.h"
#include "UPatientInfoParaCalculator.h"
#include "UReportDataFilterBase.h"
#include "UReportDataManagerV2.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"

#include <string>
#include <vector>

// Builds a table with one column per fetus after a title column: first the fetus letters, then
// ultrasound gestational age, then ultrasound due date, then one row for each item the provider
// lists. A false result from CallProvider ends the method before its own checks. With one fetus or
// no data manager nothing is added. The table stays detached while add_row fills it and joins the
// root only at the end, so the early returns leave the document unchanged.
void UMeasReportDataAnalyze::AddFetusCompare(UXmlDocument* p_doc, UXmlElement* p_root)
{
    if (!CallProvider(&UMeasReportDataProviderBase::PrepareFetusCompare, p_doc, p_root))
        return;
    if (p_doc == nullptr || p_root == nullptr)
    {
        UException::Assert("NULL != p_doc && NULL != p_doc_root", "", __FILE__, __LINE__);
        return;
    }
    if (m_nFetusNum <= 1 || m_pRptDataMng == nullptr)
        return;
    UDBInterface* p_db = m_pRptDataMng->GetDBInterface();
    UReportTemplate* p_template = m_pRptDataMng->GetCurReportTemplate();
    // The provider lives for this table only.
    UFetusCompareDataProvider provider(p_db, p_template);
    std::vector<int32_t> vec_items;
    provider.GetItemList(vec_items);
    // The table is dropped only when all three sources are empty; a due date or an age alone is
    // enough to keep it.
    if (!provider.IsFoundAnyUSEDD() && !provider.IsFoundAnyUSGA() && vec_items.empty())
        return;
    UXmlElement* p_table = p_doc->CreateElement("FetusCompare");
    p_table->SetAttributeEx("Caption", UReportDataFilterBase::Translate("Fetus Compare"));
    // Two fetuses give format 13, three give 14 and four give 15; five or more fall back to -1.
    p_table->SetAttributeEx("FormatType", m_nFetusNum >= 2 && m_nFetusNum <= 4 ? std::to_string(11 + m_nFetusNum)
                                                                                 : std::string("-1"));
    // cell_of receives the fetus number counted from 1, and each row gets m_nFetusNum + 1 cells,
    // so the columns line up.
    const auto add_row = [&](const std::string& str_first, auto&& cell_of) {
        UXmlElement* p_row = p_doc->CreateElement("RowItem");
        AddCell(p_doc, p_row, str_first);
        for (int32_t n_fetus = 1; n_fetus <= m_nFetusNum; ++n_fetus)
            AddCell(p_doc, p_row, cell_of(n_fetus));
        p_table->AppendChild(p_row);
    };
    // The empty first cell sits above the row titles; fetus 1 gives 'A' and fetus 2 gives 'B'.
    add_row("", [](int32_t n_fetus) { return std::string(1, static_cast<char>('A' + n_fetus - 1)); });
    UAvgGACalcManager* p_ga_manager = UAvgGACalcManager::GetInstance();
    // Without a manager the row is titled CUA.
    const bool b_average = p_ga_manager != nullptr && p_ga_manager->GetUAType() != 0;
    add_row(UReportDataFilterBase::Translate(b_average ? "AUA" : "CUA"), [&](int32_t n_fetus) {
        UDBIntData ga;
        UPatientInfoParaCalculator::GetUltraSoundGA(p_db, p_template, static_cast<QUAL_FETUS_ENUM>(n_fetus), ga);
        std::string str_text;
        // An age that is missing or out of range leaves an empty cell, so the later fetuses keep
        // their columns.
        if (ga.HasInRangeValue())
            UDataFormatTool::FormatData2WeekDayString(ga.GetValue(), str_text);
        return str_text;
    });
    add_row(UFetusCompareDataProvider::GetUSEDDTitle(), [&](int32_t n_fetus) {
        std::string str_text;
        UPatientInfoParaCalculator::GetUltraSoundEDD(p_db, p_template, static_cast<QUAL_FETUS_ENUM>(n_fetus),
                                                     str_text, nullptr);
        return str_text;
    });
    vec_items.clear();
    provider.GetItemList(vec_items);
    for (int32_t n_id : vec_items)
        add_row(provider.GetItemName(n_id), [&](int32_t n_fetus) { return provider.GetFetusMeasValue(n_id, n_fetus); });
    p_root->AppendChild(p_table);
}
