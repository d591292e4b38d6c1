#pragma once

// The report tab tests: the preset page of the page tests with a real
// report tab in place of the recording one, its form made from a table,
// and report templates written into the report folder beside the preset
// file before the service first reads them (each template file without a
// report study of its own: the service gives it an empty custom one).

#include "PresetPageFixture.h"

#include "NLSTranslate.h"
#include "UExamModeDef.h"
#include "UListView.h"
#include "UMeasStudyDBService.h"
#include "UMeasXmlReportMng.h"
#include "UReportPresetPage.h"
#include "UReportTemplate.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace report_page
{
constexpr int kFirstCtrlId = 0x7B00;
inline int IdOf(UReportPresetPage::Ctrl e_ctrl) { return kFirstCtrlId + e_ctrl; }

// One template file of the report folder.
struct TemplateFile
{
    std::string strId;
    std::string strName;
    int32_t nRegion = 3;
    bool bBreast = false;
};

inline void WriteText(const std::string& str_file, const std::string& str_text)
{
    std::filesystem::create_directories(std::filesystem::path(str_file).parent_path());
    std::ofstream(str_file, std::ios::binary | std::ios::trunc) << str_text;
}

inline std::string ReadText(const std::string& str_file)
{
    std::ifstream in(str_file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string TemplateXml(const TemplateFile& t)
{
    return "<MeasReportPreset><ReportTemplate Id=\"" + t.strId + "\" Caption=\"" + t.strName + "\" AppRegion=\"" +
           std::to_string(t.nRegion) + "\" PatInfoHead=\"" + std::to_string(t.nRegion) + "\" BreastAnalysis=\"" +
           (t.bBreast ? "1" : "0") + "\"/></MeasReportPreset>";
}

} // namespace report_page

class ReportPageTest : public preset_page::PresetPageTest
{
protected:
    using Page = UReportPresetPage;
    using TemplateFile = report_page::TemplateFile;
    using Kind = preset_form::Kind;
    template <class O>
    using Row = preset_form::Row<O>;
    static int IdOf(Page::Ctrl e_ctrl) { return report_page::IdOf(e_ctrl); }
    static void WriteText(const std::string& str_file, const std::string& str_text)
    {
        report_page::WriteText(str_file, str_text);
    }
    static std::string ReadText(const std::string& str_file) { return report_page::ReadText(str_file); }

    void SetUp() override
    {
        PresetPageTest::SetUp();
        // The panel's third tab becomes the real report tab.
        for (Row<UMeasPresetConfigPanel>& row : preset_form::Form<UMeasPresetConfigPanel>::Rows())
            if (std::string(row.szName) == "Report")
                row.make = [](UMeasPresetConfigPanel*) -> UGraphObject* {
                    return new UReportPresetPage(preset_page::kReportTabId);
                };
        preset_form::Form<Page>::Rows() = PageRows();
    }
    void TearDown() override
    {
        m_pDlg.reset();
        NLSResetForTesting();
        PresetPageTest::TearDown();
    }

    static std::vector<Row<Page>> PageRows()
    {
        std::vector<Row<Page>> rows;
        rows.push_back({Kind::Made, "ReportTemplateList", nullptr, IdOf(Page::CTRL_LIST),
                        [](Page* p, UGraphObject* w) {
                            p->SetWidget(Page::CTRL_LIST, static_cast<UWidget*>(w));
                            for (int n_mail : {UListView::MAIL_ITEM_SELECTED, UListView::MAIL_CLICK_ON_NOTHING})
                                preset_page::MailOwner(p)->AppendChildMsgHandler(IdOf(Page::CTRL_LIST), n_mail,
                                                                                 &Page::OnListViewSelectChange, p);
                        },
                        [](Page* p) -> UGraphObject* {
                            return new UListView(p, IdOf(Page::CTRL_LIST), 20, 30, 1360, 721, nullptr);
                        }});
        const struct
        {
            Page::Ctrl eCtrl;
            const char* szName;
            const char* szCaption;
        } kButtons[] = {
            {Page::CTRL_SET_DEFAULT, "BtnSetDefault", "Default#04"},
            {Page::CTRL_REPORTEL_NEW, "BtnReportelNew", "New"},
            {Page::CTRL_COPY, "BtnCopy", "Copy"},
            {Page::CTRL_REPORTEL_EDIT, "BtnReportelEdit", "Edit"},
            {Page::CTRL_DELETE, "BtnDelete", "Delete"},
            {Page::CTRL_ANATOMY, "AnatomyFieldButton", "Anatomy Info"},
            {Page::CTRL_NEW, "BtnNew", "New"},
            {Page::CTRL_EDIT, "BtnEdit", "Edit"},
        };
        for (const auto& button : kButtons)
        {
            const Page::Ctrl e_ctrl = button.eCtrl;
            rows.push_back({Kind::Button, button.szName, button.szCaption, IdOf(e_ctrl),
                            [e_ctrl](Page* p, UGraphObject* w) {
                                p->SetWidget(e_ctrl, static_cast<UWidget*>(w));
                                preset_page::MailOwner(p)->AppendChildMsgHandler(
                                    IdOf(e_ctrl), UWidget::MAIL_BUTTON_CLICKED, &Page::OnButtonCommand, p);
                            }});
        }
        return rows;
    }

    std::string ReportFolder() { return UMeasStudyDBService::GetXmlReportPath(m_Service.File()); }
    // The templates of the report folder, listed in this order.
    void WriteTemplates(const std::vector<TemplateFile>& vec_templates)
    {
        std::string str_list = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ReportTemplateList>";
        for (const TemplateFile& t : vec_templates)
        {
            str_list += "<ReportTemplate Id=\"" + t.strId + "\" Caption=\"" + t.strName + "\"/>";
            WriteText(UMeasXmlReportMng::TemplateFile(ReportFolder(), t.strId), report_page::TemplateXml(t));
        }
        WriteText(ReportFolder() + UMeasXmlReportMng::m_strReportListFile, str_list + "</ReportTemplateList>\n");
    }
    // The default template of the current exam mode, bound in the preset
    // file.
    static std::string Binding(const std::string& str_id, const char* sz_exam = preset_page::kExamC)
    {
        return "INSERT INTO Exam2ReportTemplate VALUES('" + std::string(sz_exam) + "', '" + str_id + "');";
    }
    // The page built with the templates, the current exam mode bound to
    // the default (none for an empty id).
    void Open(const std::vector<TemplateFile>& vec_templates, const std::string& str_default = "")
    {
        StartService(str_default.empty() ? "" : Binding(str_default));
        WriteTemplates(vec_templates);
        OpenPage();
    }
    void OpenPage()
    {
        MakePage();
        Show(Tab());
    }
    Page* Tab() { return dynamic_cast<Page*>(Panel()->GetReportTopPage()); }
    UListView* List() { return Tab()->GetTemplateList(); }
    UWidget* Button(Page::Ctrl e_ctrl) { return Tab()->GetWidget(e_ctrl); }
    bool Enabled(Page::Ctrl e_ctrl) { return !Button(e_ctrl)->IsDisabled(); }
    void Press(Page::Ctrl e_ctrl) { Mail(Button(e_ctrl), UWidget::MAIL_BUTTON_CLICKED); }
    void SelectRow(int n_row)
    {
        List()->SetCurVisible(n_row, true);
        Mail(List(), UListView::MAIL_ITEM_SELECTED);
    }
    int CurrentRow() { return List()->GetCurSel(); }
    // Column 1 of every row, and the rows marked in column 0.
    std::vector<std::string> Names()
    {
        std::vector<std::string> vec_names;
        for (int i = 0; i < List()->GetCount(); ++i)
            vec_names.emplace_back(List()->GetString(1, i));
        return vec_names;
    }
    std::vector<int> MarkedRows()
    {
        std::vector<int> vec_rows;
        for (int i = 0; i < List()->GetCount(); ++i)
        {
            const std::string str_mark = List()->GetString(0, i);
            if (str_mark == std::string(1, Page::kDefaultMark))
                vec_rows.push_back(i);
            else
                EXPECT_EQ(str_mark, "") << "row " << i;
        }
        return vec_rows;
    }
    std::vector<std::string> PageIds()
    {
        std::vector<std::string> vec_ids;
        for (const UReportTemplate* p_template : Tab()->GetTemplates())
            vec_ids.emplace_back(p_template->GetId());
        return vec_ids;
    }
    // The service's shown templates, as ids.
    std::vector<std::string> ServiceIds()
    {
        UMeasStudyDBService::TemplateList vec_list;
        m_Service.SendToService(UMeasStudyDBService::MSG_GET_TEMPLATES, &vec_list);
        std::vector<std::string> vec_ids;
        for (UReportTemplate* p_template : vec_list)
        {
            vec_ids.emplace_back(p_template->GetId());
            delete p_template;
        }
        return vec_ids;
    }
    std::string ServiceDefaultOf(const char* sz_exam = preset_page::kExamC)
    {
        const UGUID exam(sz_exam);
        std::string str_id = "unset";
        UMeasStudyDBService::ExamTextPair pair(&exam, &str_id);
        m_Service.SendToService(UMeasStudyDBService::MSG_GET_TEMPLATE_ID_OF_EXAM, &pair);
        return str_id;
    }
    // Translations of the keys (pairs of key and text).
    void Translate(const std::vector<std::pair<std::string, std::string>>& vec_pairs)
    {
        m_strTable.clear();
        for (const auto& [str_key, str_text] : vec_pairs)
        {
            m_strTable += str_key;
            m_strTable.push_back('\0');
            m_strTable += str_text;
            m_strTable.push_back('\0');
        }
        NLSSetup(m_strTable.data(), static_cast<unsigned>(m_strTable.size()));
    }
    // The boxes shown since the last call, as "kind|text|title".
    std::vector<std::string> Boxes() { return m_Prompts.Take(); }

    std::string m_strTable;
};
