// The report templates of the measurement preset service: the list read from
// the template folder beside the preset file, the built-in templates, the
// exam-mode bindings, and the template files written by a save (26360) only
// once its rows are committed.

#include "MeasPresetServiceHost.h"
#include "RunProgram.h"
#include "UMeasPackDefEx.h"
#include "UReportTemplate.h"

#include <gtest/gtest.h>

#include <memory>

using namespace preset_test;
namespace fs = std::filesystem;

namespace
{
void WriteText(const std::string& str_file, const std::string& str_text)
{
    fs::create_directories(fs::path(str_file).parent_path());
    std::ofstream(str_file) << str_text;
}

class MeasPresetTemplatesTest : public MeasPresetServiceTest
{
protected:
    // Template files for the ids, listed in this order, beside the preset
    // file (the service reads them at its first template operation).
    void WriteTemplates(const std::vector<std::pair<std::string, std::string>>& vec_templates)
    {
        const std::string str_folder = Folder();
        std::string str_list = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ReportTemplateList>";
        for (const auto& [str_id, str_name] : vec_templates)
        {
            str_list += "<ReportTemplate Id=\"" + str_id + "\" Caption=\"" + str_name + "\"/>";
            WriteText(UMeasXmlReportMng::TemplateFile(str_folder, str_id),
                      "<MeasReportPreset><ReportTemplate Id=\"" + str_id + "\" Caption=\"" + str_name +
                          "\" AppRegion=\"3\"/></MeasReportPreset>");
        }
        WriteText(str_folder + "ReportList.xml", str_list + "</ReportTemplateList>\n");
    }
    std::string Folder() { return UMeasStudyDBService::GetXmlReportPath(m_pService->GetCurrentFile()); }
    std::string TemplateIdOf(const char* sz_exam)
    {
        const UGUID exam(sz_exam);
        std::string str_id = "unset";
        UMeasStudyDBService::ExamTextPair pair(&exam, &str_id);
        Send(UMeasStudyDBService::MSG_GET_TEMPLATE_ID_OF_EXAM, &pair);
        return str_id;
    }
    void SetTemplateIdOf(const char* sz_exam, std::string str_id)
    {
        const UGUID exam(sz_exam);
        UMeasStudyDBService::ExamTextPair pair(&exam, &str_id);
        Send(UMeasStudyDBService::MSG_SET_TEMPLATE_ID_OF_EXAM, &pair);
    }
    std::unique_ptr<UReportTemplate> TemplateOf(const char* sz_exam, bool b_fallback)
    {
        const UGUID exam(sz_exam);
        return std::unique_ptr<UReportTemplate>(reinterpret_cast<UReportTemplate*>(
            Send(UMeasStudyDBService::MSG_GET_TEMPLATE_OF_EXAM, &exam, b_fallback ? 1 : 0)));
    }
    std::vector<std::string> ShownIds()
    {
        UMeasStudyDBService::TemplateList vec_list;
        Send(UMeasStudyDBService::MSG_GET_TEMPLATES, &vec_list);
        std::vector<std::string> vec_ids;
        for (UReportTemplate* p_template : vec_list)
        {
            vec_ids.emplace_back(p_template->GetId());
            delete p_template;
        }
        return vec_ids;
    }
    // Id and images of every template in the service's list.
    std::vector<std::pair<std::string, std::vector<std::string>>> AllTemplates()
    {
        std::vector<UMeasRptAnatomyInfo> vec_info;
        Send(UMeasStudyDBService::MSG_GET_ANATOMY_INFO, &vec_info);
        std::vector<std::pair<std::string, std::vector<std::string>>> vec_out;
        for (const UMeasRptAnatomyInfo& info : vec_info)
            vec_out.emplace_back(info.strId, info.vecImages);
        return vec_out;
    }
};

using Listing = std::vector<std::pair<std::string, std::vector<std::string>>>;
} // namespace

TEST_F(MeasPresetTemplatesTest, EmptyFolderAnswersANewTemplateAndAddsTheBuiltIns)
{
    Start();
    std::unique_ptr<UReportTemplate> p_template(
        reinterpret_cast<UReportTemplate*>(Send(UMeasStudyDBService::MSG_GET_TEMPLATE_BY_ID, "Other")));
    ASSERT_NE(p_template, nullptr);
    EXPECT_STREQ(p_template->GetId(), "Other");
    EXPECT_STREQ(p_template->GetStoredName(), "");
    EXPECT_EQ(AllTemplates(), (Listing{{"IMTReportTemplate", {}}, {"LSTReportTemplate", {}}}));
    // Both built-ins are hidden.
    EXPECT_TRUE(ShownIds().empty());
    // The IMT built-in carries its own report study in the graph.
    std::unique_ptr<UReportTemplate> p_imt(
        reinterpret_cast<UReportTemplate*>(Send(UMeasStudyDBService::MSG_GET_TEMPLATE_BY_ID, "IMTReportTemplate")));
    ASSERT_NE(p_imt, nullptr);
    EXPECT_STREQ(p_imt->GetStoredName(), "IMT Report");
    EXPECT_EQ(static_cast<int>(p_imt->GetAppRegion()), 8);
    auto* p_study = dynamic_cast<UMeasRptStudyDefCustom*>(p_imt->GetRptStudy());
    ASSERT_NE(p_study, nullptr);
    EXPECT_STREQ(p_study->GetCaption(), "IMTReportTemplate");
    // A binding to a template that is not in the list gives no reference.
    SetTemplateIdOf(kExamA, "Other");
    const UGUID exam(kExamA);
    EXPECT_EQ(Send(UMeasStudyDBService::MSG_GET_TEMPLATE_REF_OF_EXAM, &exam), 0);
}

TEST_F(MeasPresetTemplatesTest, TemplatesImagesAndBindingsFromTheFolderAndTables)
{
    Start("INSERT INTO Exam2ReportTemplate VALUES('" + std::string(kExamA) + "', 'IMTReportTemplate');"
          "INSERT INTO Exam2ReportTemplate VALUES('" + std::string(kExamB) + "', 'T2');"
          "INSERT INTO RptTemplate2AnatomyImage VALUES('T1', 'liver.png');"
          "INSERT INTO RptTemplate2AnatomyImage VALUES('nope', 'x.png');"
          "INSERT INTO RptTemplate2AnatomyImage VALUES('T1', 'kidney.png');");
    WriteTemplates({{"T1", "First"}, {"IMTReportTemplate", "IMT"}, {"T2", "Second"}});
    EXPECT_EQ(ShownIds(), (std::vector<std::string>{"T1", "T2"}));
    EXPECT_EQ(AllTemplates(),
              (Listing{{"T1", {"liver.png", "kidney.png"}}, {"IMTReportTemplate", {}}, {"T2", {}}}));
    // A binding to a hidden template: empty, or the first shown one.
    EXPECT_EQ(TemplateIdOf(kExamA), "");
    std::unique_ptr<UReportTemplate> p_fallback = TemplateOf(kExamA, true);
    ASSERT_NE(p_fallback, nullptr);
    EXPECT_STREQ(p_fallback->GetId(), "T1");
    EXPECT_STREQ(p_fallback->GetStoredName(), "First");
    EXPECT_EQ(TemplateIdOf(kExamB), "T2");
    const UGUID exam_b(kExamB);
    auto* p_ref = reinterpret_cast<UReportTemplate*>(Send(UMeasStudyDBService::MSG_GET_TEMPLATE_REF_OF_EXAM, &exam_b));
    ASSERT_NE(p_ref, nullptr);
    EXPECT_STREQ(p_ref->GetStoredName(), "Second");
    EXPECT_EQ(TemplateIdOf("C0000000-0000-0000-0000-00000000000C"), "");

    // Setting a binding twice keeps one binding, with the second id.
    SetTemplateIdOf(kExamB, "T1");
    SetTemplateIdOf(kExamB, "T2");
    SetTemplateIdOf(kExamA, "T1");
    EXPECT_EQ(TemplateIdOf(kExamA), "T1");
    ASSERT_EQ(Send(UMeasStudyDBService::MSG_SAVE_PRESETS, nullptr), 1);
    EXPECT_EQ(Query("SELECT ExamModeId, ReportTemplateId FROM Exam2ReportTemplate ORDER BY ROWID;"),
              std::string(kExamA) + "|T1\n" + kExamB + "|T2\n");
    EXPECT_EQ(Query("SELECT * FROM RptTemplate2AnatomyImage ORDER BY ROWID;"), "T1|liver.png\nT1|kidney.png\n");
}

// Replacing the list with an empty one removes the shown templates and the
// bindings to them; the save writes the list file that is left.
TEST_F(MeasPresetTemplatesTest, EmptyListRemovesShownTemplatesAndTheirBindings)
{
    Start("INSERT INTO Exam2ReportTemplate VALUES('" + std::string(kExamA) + "', 'T1');"
          "INSERT INTO Exam2ReportTemplate VALUES('" + std::string(kExamB) + "', 'LSTReportTemplate');");
    WriteTemplates({{"T1", "First"}, {"LSTReportTemplate", "LST"}, {"IMTReportTemplate", "IMT"}});
    UMeasStudyDBService::TemplateList vec_none;
    Send(UMeasStudyDBService::MSG_SET_TEMPLATES, &vec_none);
    // The hidden LST template keeps its report study and stays; the IMT one
    // goes and is made again when asked for.
    EXPECT_EQ(AllTemplates(), (Listing{{"LSTReportTemplate", {}}}));
    ASSERT_EQ(Send(UMeasStudyDBService::MSG_SAVE_PRESETS, nullptr), 1);
    EXPECT_EQ(Query("SELECT ExamModeId, ReportTemplateId FROM Exam2ReportTemplate;"),
              std::string(kExamB) + "|LSTReportTemplate\n");
    UMeasXmlReportMng::IdCaptionList vec_list;
    ASSERT_TRUE(UMeasXmlReportMng::GetInstance()->GetReportListLite(Folder(), vec_list));
    EXPECT_EQ(vec_list, (UMeasXmlReportMng::IdCaptionList{{"LSTReportTemplate", "LST"}}));
}

// The template files follow the rows: a save that rolls back writes none, a
// save that commits writes them all.
TEST_F(MeasPresetTemplatesTest, TemplateFilesAreWrittenOnlyAfterTheCommit)
{
    // The trigger refuses the deletion of the stored binding inside the save.
    Start("CREATE TRIGGER refuse BEFORE DELETE ON Exam2ReportTemplate BEGIN SELECT RAISE(ABORT, 'no'); END;"
          "INSERT INTO Exam2ReportTemplate VALUES('" + std::string(kExamA) + "', 'T1');");
    WriteTemplates({{"T1", "First"}});
    const std::string str_folder = Folder();
    const std::vector<unsigned char> list_before = ReadBytes(str_folder + "ReportList.xml");
    UReportTemplate added;
    added.SetId("Added");
    added.SetName("Added one");
    UMeasStudyDBService::TemplateList vec_new = {&added};
    Send(UMeasStudyDBService::MSG_SET_TEMPLATES, &vec_new);

    EXPECT_EQ(Send(UMeasStudyDBService::MSG_SAVE_PRESETS, nullptr), 0);
    EXPECT_EQ(ReadBytes(str_folder + "ReportList.xml"), list_before);
    EXPECT_FALSE(fs::exists(str_folder + "Added"));

    Query("DROP TRIGGER refuse;");
    EXPECT_EQ(Send(UMeasStudyDBService::MSG_SAVE_PRESETS, nullptr), 1);
    EXPECT_TRUE(fs::is_regular_file(UMeasXmlReportMng::TemplateFile(str_folder, "Added")));
    UMeasXmlReportMng::IdCaptionList vec_list;
    ASSERT_TRUE(UMeasXmlReportMng::GetInstance()->GetReportListLite(str_folder, vec_list));
    EXPECT_EQ(vec_list, (UMeasXmlReportMng::IdCaptionList{{"Added", "Added one"}}));
    for (const auto& entry : fs::recursive_directory_iterator(str_folder))
        if (entry.is_regular_file()) {
            EXPECT_EQ(RunProgram({"xmllint", "--noout", "--nonet", entry.path().string()}), 0) << entry.path();
        }
}
