// The report tab's template list over the real preset service: the mark of
// the exam mode's default, making another template the default, deleting
// (the default passing on), copying (names, the cloned report study, the
// new folder), the templates the page keeps, the anatomy button's rule,
// the 50-template limit, and the save that writes the list back and
// removes the folders of deleted templates.

#include "ReportPageFixture.h"

#include "UComboBox.h"
#include "UDAGRootNodeIterator.h"
#include "UEditText.h"
#include "UMeasDAG.h"
#include "UMeasDefManagerEx.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasPackDefEx.h"
#include "UReportAnatomyInfoDlg.h"
#include "UReportTemplateEditDlg.h"
#include "UZufGuiDataExchangeCenter.h"
#include "USpecialReportTemplateEditDlg.h"

#include <filesystem>

namespace
{
const std::vector<report_page::TemplateFile> kReportThree = {{"T1", "Liver"}, {"T2", "Kidney"}, {"T3", "Spleen"}};

TEST_F(ReportPageTest, WithoutADefaultRowZeroIsCurrentAndAnyRowMayBecomeTheDefault)
{
    Open(kReportThree);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Liver", "Kidney", "Spleen"}));
    EXPECT_TRUE(MarkedRows().empty());
    EXPECT_EQ(Tab()->GetDefaultTemplateId(), "");
    EXPECT_EQ(Tab()->GetDefaultReport(), nullptr);
    EXPECT_EQ(CurrentRow(), 0);
    for (int n_row : {0, 1, 2})
    {
        SelectRow(n_row);
        EXPECT_TRUE(Enabled(Page::CTRL_SET_DEFAULT)) << n_row;
    }
    EXPECT_FALSE(Tab()->IsDataChanged());
}

TEST_F(ReportPageTest, TheDefaultIsMarkedCurrentAndMovesWithSetDefault)
{
    Open(kReportThree, "T2");
    EXPECT_EQ(MarkedRows(), std::vector<int>{1});
    EXPECT_EQ(CurrentRow(), 1);
    EXPECT_FALSE(Enabled(Page::CTRL_SET_DEFAULT));
    ASSERT_NE(Tab()->GetDefaultReport(), nullptr);
    EXPECT_STREQ(Tab()->GetDefaultReport()->GetId(), "T2");
    SelectRow(2);
    EXPECT_TRUE(Enabled(Page::CTRL_SET_DEFAULT));
    Press(Page::CTRL_SET_DEFAULT);
    EXPECT_EQ(MarkedRows(), std::vector<int>{2});
    EXPECT_EQ(Tab()->GetDefaultTemplateId(), "T3");
    EXPECT_FALSE(Enabled(Page::CTRL_SET_DEFAULT));
    EXPECT_TRUE(Tab()->IsDataChanged());
}

TEST_F(ReportPageTest, EmergencyExamModesKeepTheirDefault)
{
    StartService();
    auto* p_img =
        dynamic_cast<meas_test::FakeMeasImgInterface*>(UMeasImgInterfaceMng::GetInstance()->GetImgInterface());
    ASSERT_NE(p_img, nullptr);
    p_img->examMode = UExamModeDef::s_GUID_EM_FAST;
    WriteTemplates(kReportThree);
    OpenPage();
    for (int n_row : {0, 1, 2})
    {
        SelectRow(n_row);
        EXPECT_FALSE(Enabled(Page::CTRL_SET_DEFAULT)) << n_row;
        EXPECT_TRUE(Enabled(Page::CTRL_COPY)) << n_row;
    }
    for (const UGUID& em : {UExamModeDef::s_GUID_EM_FAST, UExamModeDef::s_GUID_EM_ABD, UExamModeDef::s_GUID_EM_OB,
                            UExamModeDef::s_GUID_EM_VASCULAR, UExamModeDef::s_GUID_EM_SUPERFICIAL})
        EXPECT_TRUE(Page::IsEMExamMode(em));
    EXPECT_FALSE(Page::IsEMExamMode(UExamModeDef::s_GUID_EM_CARDIAC));
    EXPECT_FALSE(Page::IsEMExamMode(UGUID(preset_page::kExamC)));
}

struct ReportDeleteCase
{
    const char* szName;
    std::vector<report_page::TemplateFile> vecTemplates;
    std::string strDefault;
    int nRow;
    std::vector<std::string> vecLeft;
    std::string strNewDefault;
    int nCurrentAfter;
};

class ReportDeleteTest : public ReportPageTest, public ::testing::WithParamInterface<ReportDeleteCase>
{
};

TEST_P(ReportDeleteTest, DeletionPassesTheDefaultOnAndKeepsARowCurrent)
{
    const ReportDeleteCase& c = GetParam();
    Open(c.vecTemplates, c.strDefault);
    SelectRow(c.nRow);
    const int32_t n_study = Tab()->GetTemplates()[static_cast<size_t>(c.nRow)]->GetRptStudyId();
    ASSERT_NE(UMeasDefManagerEx::GetInstance()->GetReportStudyDef(n_study), nullptr);
    const std::string str_deleted = Tab()->GetTemplates()[static_cast<size_t>(c.nRow)]->GetId();
    Press(Page::CTRL_DELETE);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"confirm|Confirm To Delete?|Confirm|Yes#01|No#01"});
    EXPECT_EQ(PageIds(), c.vecLeft);
    EXPECT_EQ(Tab()->GetDefaultTemplateId(), c.strNewDefault);
    EXPECT_EQ(CurrentRow(), c.nCurrentAfter);
    EXPECT_EQ(Tab()->GetDeletedTemplateIds(), std::vector<std::string>{str_deleted});
    // The template's report study left the graph with it.
    EXPECT_EQ(UMeasDefManagerEx::GetInstance()->GetReportStudyDef(n_study), nullptr);
    EXPECT_TRUE(Tab()->IsDataChanged());
    if (c.vecLeft.empty())
    {
        for (Page::Ctrl e_ctrl :
             {Page::CTRL_REPORTEL_EDIT, Page::CTRL_DELETE, Page::CTRL_SET_DEFAULT, Page::CTRL_ANATOMY, Page::CTRL_COPY})
            EXPECT_FALSE(Enabled(e_ctrl)) << e_ctrl;
    }
    // Nothing is removed from the disk before the save.
    EXPECT_TRUE(std::filesystem::exists(ReportFolder() + str_deleted));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ReportDeleteTest,
    ::testing::Values(ReportDeleteCase{"DefaultRow0PassesToRow1", kReportThree, "T1", 0, {"T2", "T3"}, "T2", 0},
                      ReportDeleteCase{"DefaultRow1PassesToRow0", kReportThree, "T2", 1, {"T1", "T3"}, "T1", 1},
                      ReportDeleteCase{"LastRowMakesTheNewLastCurrent", kReportThree, "T1", 2, {"T1", "T2"}, "T1", 1},
                      ReportDeleteCase{"AnotherRowKeepsTheDefault", kReportThree, "T3", 0, {"T2", "T3"}, "T3", 0},
                      ReportDeleteCase{"TheOnlyRowLeavesNoDefault", {{"T1", "Liver"}}, "T1", 0, {}, "", -1},
                      ReportDeleteCase{"ASingleRowWithoutDefault", {{"T1", "Liver"}}, "", 0, {}, "", -1}),
    [](const ::testing::TestParamInfo<ReportDeleteCase>& info) { return std::string(info.param.szName); });

TEST_F(ReportPageTest, DeletionRefusedAtTheConfirmationChangesNothing)
{
    Open(kReportThree, "T1");
    m_Prompts.Answer(false);
    Press(Page::CTRL_DELETE);
    EXPECT_EQ(PageIds(), (std::vector<std::string>{"T1", "T2", "T3"}));
    EXPECT_TRUE(Tab()->GetDeletedTemplateIds().empty());
    EXPECT_FALSE(Tab()->IsDataChanged());
}

TEST_F(ReportPageTest, CopiesAreNamedAfterTheSourceAndCountedUp)
{
    Translate({{"Copy#01", "Copy"}});
    Open({{"T1", "Liver"}, {"T2", "Liver-Copy"}});
    const std::string str_extra = ReportFolder() + "T1/extra.txt";
    WriteText(str_extra, "layout");
    for (const char* sz_expected : {"Liver-Copy(1)", "Liver-Copy(2)"})
    {
        SelectRow(0);
        Press(Page::CTRL_COPY);
        EXPECT_EQ(Boxes(), std::vector<std::string>{"confirm|Copy current report to a new one?|Confirm|Yes#01|No#01"});
        EXPECT_EQ(Names().back(), sz_expected);
        EXPECT_EQ(CurrentRow(), List()->GetCount() - 1);
    }
    ASSERT_EQ(Tab()->GetTemplates().size(), 4u);
    const UReportTemplate* p_source = Tab()->GetTemplates()[0];
    const UReportTemplate* p_copy = Tab()->GetTemplates()[2];
    EXPECT_STRNE(p_copy->GetId(), "T1");
    EXPECT_STRNE(p_copy->GetId(), Tab()->GetTemplates()[3]->GetId());
    // A study of its own, named like the copy, unchanged.
    EXPECT_NE(p_copy->GetRptStudyId(), p_source->GetRptStudyId());
    auto* p_study = dynamic_cast<UMeasRptStudyDefCustom*>(
        UMeasDefManagerEx::GetInstance()->GetReportStudyDef(p_copy->GetRptStudyId()));
    ASSERT_NE(p_study, nullptr);
    EXPECT_STREQ(p_study->GetCaption(), "Liver-Copy(1)");
    // A folder of its own with the source's files.
    EXPECT_EQ(ReadText(ReportFolder() + p_copy->GetId() + "/extra.txt"), "layout");
    EXPECT_TRUE(std::filesystem::exists(ReportFolder() + p_copy->GetId() + "/MeasReport/MeasReport.xml"));
    EXPECT_TRUE(Tab()->IsDataChanged());
}

TEST_F(ReportPageTest, CopyTakesTheSourcesAnatomyItemsAndStopsWithoutAReportFolder)
{
    Open(kReportThree);
    const std::vector<UGUID> vec_items = {UGUID("11111111-0000-0000-0000-000000000001")};
    const std::string str_source = "T2";
    UMeasStudyDBService::TemplateFindItems pair(&str_source, &vec_items);
    m_Service.SendToService(UMeasStudyDBService::MSG_SET_REPORT_FIND_ITEMS, &pair);
    SelectRow(1);
    Press(Page::CTRL_COPY);
    ASSERT_EQ(Tab()->GetTemplates().size(), 4u);
    const std::string str_copy = Tab()->GetTemplates()[3]->GetId();
    const auto* p_items = reinterpret_cast<const std::vector<UGUID>*>(
        m_Service.SendToService(UMeasStudyDBService::MSG_GET_REPORT_FIND_ITEMS, str_copy.c_str()));
    ASSERT_NE(p_items, nullptr);
    EXPECT_EQ(*p_items, vec_items);
    // Refused at the confirmation: nothing.
    m_Prompts.Answer(false);
    Press(Page::CTRL_COPY);
    EXPECT_EQ(Tab()->GetTemplates().size(), 4u);
}

TEST_F(ReportPageTest, ATemplateWithoutAReportStudyIsNotCopied)
{
    Open(kReportThree);
    SelectRow(0);
    const int32_t n_study = Tab()->GetTemplates()[0]->GetRptStudyId();
    UMeasDefManagerEx::GetInstance()->RemoveCustomRptStudyDef(n_study);
    const size_t n_asserts = m_Asserts.Reported().size();
    Press(Page::CTRL_COPY);
    EXPECT_EQ(PageIds(), (std::vector<std::string>{"T1", "T2", "T3"}));
    EXPECT_EQ(m_Asserts.Reported().size(), n_asserts + 1);
    EXPECT_FALSE(Tab()->IsDataChanged());
    size_t n_folders = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ReportFolder()))
        n_folders += entry.is_directory() ? 1 : 0;
    EXPECT_EQ(n_folders, 3u);
}

TEST_F(ReportPageTest, TheFixedTemplatesCannotBeDeletedOrCopied)
{
    const struct
    {
        const char* szId;
        bool bEditable;
    } cases[] = {{"IVFReportTemplate", true}, {"EM_FAST", true},         {"EM_ABD", true},
                 {"EM_OB", true},             {"EM_VAS", true},          {"EM_SF", true},
                 {"SEReportTemplate", true},  {"LV Analysis", true},     {"TTQA", true},
                 {"Fluid_Management", false}};
    std::vector<TemplateFile> vec_templates = {{"T1", "Liver"}};
    for (const auto& c : cases)
        vec_templates.push_back({c.szId, c.szId});
    Open(vec_templates);
    SelectRow(0);
    EXPECT_TRUE(Enabled(Page::CTRL_DELETE));
    EXPECT_TRUE(Enabled(Page::CTRL_COPY));
    EXPECT_TRUE(Enabled(Page::CTRL_REPORTEL_EDIT));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].szId);
        SelectRow(static_cast<int>(i) + 1);
        ASSERT_STREQ(Tab()->GetTemplates()[i + 1]->GetId(), cases[i].szId);
        EXPECT_FALSE(Enabled(Page::CTRL_DELETE));
        EXPECT_FALSE(Enabled(Page::CTRL_COPY));
        EXPECT_EQ(Enabled(Page::CTRL_REPORTEL_EDIT), cases[i].bEditable);
        EXPECT_TRUE(Page::IsProtectedTemplate(Tab()->GetTemplates()[i + 1]));
    }
    // The IMT template never shows in the list, and is kept all the same.
    UReportTemplate imt;
    imt.SetId("IMTReportTemplate");
    EXPECT_TRUE(Page::IsProtectedTemplate(&imt));
    EXPECT_FALSE(Page::IsProtectedTemplate(Tab()->GetTemplates()[0]));
}

TEST_F(ReportPageTest, TheAnatomyButtonNeedsARegionOtherThanGeneralAndNoBreastOrThyroidTemplate)
{
    Translate({{"Thyroid", "Schilddruese"}});
    Open({{"T1", "Liver", 3},
          {"T2", "General", 1},
          {"T3", "Breast", 3, true},
          {"T4", "Schilddruese", 3},
          {"T5", "Thyroid", 3},
          {"T6", "Pelvis", 5}});
    const bool expected[] = {true, false, false, false, false, true};
    for (int i = 0; i < 6; ++i)
    {
        SelectRow(i);
        EXPECT_EQ(Enabled(Page::CTRL_ANATOMY), expected[i]) << Names()[static_cast<size_t>(i)];
    }
    // The button and new hidden ones never show.
    EXPECT_FALSE(Button(Page::CTRL_NEW)->GetCanBeVisible());
    EXPECT_FALSE(Button(Page::CTRL_EDIT)->GetCanBeVisible());
}

TEST_F(ReportPageTest, TheFiftiethTemplateWarnsAfterItWasAdded)
{
    std::vector<TemplateFile> vec_templates;
    for (int i = 0; i < Page::kMaxTemplates - 1; ++i)
        vec_templates.push_back({"T" + std::to_string(i), "Report " + std::to_string(i)});
    Open(vec_templates);
    EXPECT_TRUE(Enabled(Page::CTRL_COPY));
    EXPECT_TRUE(Enabled(Page::CTRL_REPORTEL_NEW));
    Press(Page::CTRL_COPY);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"confirm|Copy current report to a new one?|Confirm|Yes#01|No#01",
                                                 "message|Maximum templates system can provide!|Warning"}));
    EXPECT_EQ(List()->GetCount(), Page::kMaxTemplates);
    EXPECT_FALSE(Enabled(Page::CTRL_COPY));
    EXPECT_FALSE(Enabled(Page::CTRL_REPORTEL_NEW));
}

TEST_F(ReportPageTest, SavingWritesTheListBackAndRemovesTheFoldersOfDeletedTemplates)
{
    Open(kReportThree, "T1");
    SelectRow(0);
    Press(Page::CTRL_COPY);
    const std::string str_copy = PageIds().back();
    SelectRow(1);
    Press(Page::CTRL_DELETE);
    SelectRow(1);
    Press(Page::CTRL_SET_DEFAULT);
    EXPECT_EQ(Tab()->GetDefaultTemplateId(), "T3");
    EXPECT_TRUE(std::filesystem::exists(ReportFolder() + "T2"));
    m_pDlg->OnSave();
    EXPECT_FALSE(std::filesystem::exists(ReportFolder() + "T2"));
    EXPECT_TRUE(std::filesystem::exists(UMeasXmlReportMng::TemplateFile(ReportFolder(), str_copy)));
    const std::string str_list = ReadText(ReportFolder() + UMeasXmlReportMng::m_strReportListFile);
    EXPECT_EQ(str_list.find("\"T2\""), std::string::npos) << str_list;
    EXPECT_NE(str_list.find(str_copy), std::string::npos) << str_list;
    // The save keeps the page's state.
    EXPECT_TRUE(Tab()->IsDataChanged());
    EXPECT_EQ(Tab()->GetDeletedTemplateIds(), std::vector<std::string>{"T2"});
    m_pDlg.reset();
    // What the service reads again from the files and the preset file.
    m_Service.SendToService(UMeasStudyDBService::MSG_RELOAD, nullptr);
    EXPECT_EQ(ServiceIds(), (std::vector<std::string>{"T1", "T3", str_copy}));
    EXPECT_EQ(ServiceDefaultOf(), "T3");
}

TEST_F(ReportPageTest, NothingIsSavedBeforeAChangeOrBeforeTheTabWasBuilt)
{
    StartService();
    WriteTemplates(kReportThree);
    MakePage();
    ASSERT_FALSE(Tab()->BeConstructed());
    // A page that has not loaded its list would store an empty one.
    Tab()->OnSave();
    EXPECT_EQ(ServiceIds(), (std::vector<std::string>{"T1", "T2", "T3"}));
    Show(Tab());
    // The service's list changes behind the page, which changed nothing.
    UMeasStudyDBService::TemplateList vec_one;
    m_Service.SendToService(UMeasStudyDBService::MSG_GET_TEMPLATES, &vec_one);
    for (size_t i = 1; i < vec_one.size(); ++i)
        delete vec_one[i];
    vec_one.resize(1);
    m_Service.SendToService(UMeasStudyDBService::MSG_SET_TEMPLATES, &vec_one);
    delete vec_one.front();
    Tab()->OnSave();
    EXPECT_EQ(ServiceIds(), std::vector<std::string>{"T1"});
}

TEST_F(ReportPageTest, PowerOffIsNotedOnly)
{
    Open(kReportThree);
    EXPECT_FALSE(Tab()->IsPowerOffReceived());
    // Published to every subscriber, as the system does.
    UObject publisher(nullptr, 0);
    publisher.PublishMessage(Page::kMsgPowerOff, 0, 0);
    EXPECT_TRUE(Tab()->IsPowerOffReceived());
    EXPECT_EQ(PageIds().size(), 3u);
}
// The custom report studies at the top of the graph.
size_t ReportTabCustomStudies()
{
    size_t n_count = 0;
    UDAGRootNodeIterator it(UMeasDefManagerEx::GetInstance()->GetDAG());
    while (it.Next())
        n_count += it.Current() != nullptr && it.Current()->GetNodeType() == 62 ? 1 : 0;
    return n_count;
}

constexpr int kReportTabNameEditId = 0x7B40;
constexpr int kReportTabImagesId = 0x7B41;

class ReportEditDialogTest : public ReportPageTest
{
protected:
    // The editors' forms: the name edit of the ordinary one, the images
    // box of the small one.
    preset_form::ScopedPresetForm<UReportTemplateEditDlg> m_EditForm{std::vector<Row<UReportTemplateEditDlg>>{
        {Kind::Edit, "EditReportName", nullptr, kReportTabNameEditId,
         [](UReportTemplateEditDlg* d, UGraphObject* w) {
             d->SetWidget(UReportTemplateEditDlg::CTRL_NAME, static_cast<UWidget*>(w));
         }}}};
    preset_form::ScopedPresetForm<USpecialReportTemplateEditDlg> m_SpecialForm{
        std::vector<Row<USpecialReportTemplateEditDlg>>{
            {Kind::Made, "CbxUltraImg", nullptr, kReportTabImagesId,
             [](USpecialReportTemplateEditDlg* d, UGraphObject* w) {
                 d->SetWidgets(nullptr, nullptr, static_cast<UComboBox*>(w), nullptr, nullptr);
             },
             [](USpecialReportTemplateEditDlg* d) -> UGraphObject* {
                 return new UComboBox(d, kReportTabImagesId, 10, 10, 300, 30, nullptr);
             }}}};
};

TEST_F(ReportEditDialogTest, ARenameInTheEditorRenamesTheTemplateAndItsStudy)
{
    Open(kReportThree);
    SelectRow(1);
    const int32_t n_study = Tab()->GetTemplates()[1]->GetRptStudyId();
    const size_t n_studies = ReportTabCustomStudies();
    m_Driver.Then([](UBaseDialog* d) {
        auto* p_dlg = dynamic_cast<UReportTemplateEditDlg*>(d);
        ASSERT_NE(p_dlg, nullptr);
        p_dlg->GetWidget(UReportTemplateEditDlg::CTRL_NAME)->SetCaption("Kidney 2");
        p_dlg->OnReportNameChanged(nullptr);
        p_dlg->OnBtnOK(nullptr);
    });
    Press(Page::CTRL_EDIT);
    EXPECT_TRUE(m_Driver.ScriptDone());
    EXPECT_STREQ(Tab()->GetTemplates()[1]->GetStoredName(), "Kidney 2");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Liver", "Kidney 2", "Spleen"}));
    EXPECT_EQ(CurrentRow(), 1);
    // The template keeps its own study, now under the new name; the
    // editor's working copy is gone from the graph.
    EXPECT_EQ(Tab()->GetTemplates()[1]->GetRptStudyId(), n_study);
    EXPECT_STREQ(UMeasDefManagerEx::GetInstance()->GetReportStudyDef(n_study)->GetCaption(), "Kidney 2");
    EXPECT_EQ(ReportTabCustomStudies(), n_studies);
    EXPECT_TRUE(Tab()->IsDataChanged());
}

TEST_F(ReportEditDialogTest, AnEditorClosedWithoutAChangeLeavesNoStudyBehind)
{
    Open(kReportThree);
    SelectRow(0);
    const size_t n_studies = ReportTabCustomStudies();
    m_Driver.Then([](UBaseDialog* d) { dynamic_cast<UReportTemplateEditDlg*>(d)->OnBtnOK(nullptr); });
    Press(Page::CTRL_EDIT);
    EXPECT_TRUE(m_Driver.ScriptDone());
    EXPECT_EQ(ReportTabCustomStudies(), n_studies);
    EXPECT_FALSE(Tab()->IsDataChanged());
}

TEST_F(ReportEditDialogTest, TheFixedTemplatesGetTheSmallEditor)
{
    Open({{"T1", "Liver"}, {"SEReportTemplate", "Stress Echo"}});
    SelectRow(1);
    m_Driver.Then([](UBaseDialog* d) {
        auto* p_dlg = dynamic_cast<USpecialReportTemplateEditDlg*>(d);
        ASSERT_NE(p_dlg, nullptr);
        auto* p_combo = dynamic_cast<UComboBox*>(p_dlg->ChildWithId(kReportTabImagesId));
        ASSERT_NE(p_combo, nullptr);
        p_combo->SetCurSel(3);
        p_dlg->OnImageLayoutChanged(nullptr);
        p_dlg->OnBtnOK(nullptr);
    });
    Press(Page::CTRL_EDIT);
    EXPECT_TRUE(m_Driver.ScriptDone());
    EXPECT_EQ(Tab()->GetTemplates()[1]->GetImageNumPerRow(), 4);
    EXPECT_TRUE(Tab()->IsDataChanged());
}
TEST_F(ReportEditDialogTest, ATemplateMadeInTheEditorIsAppendedWithItsStudy)
{
    Open(kReportThree);
    const size_t n_studies = ReportTabCustomStudies();
    m_Driver.Then([](UBaseDialog* d) {
        auto* p_dlg = dynamic_cast<UReportTemplateEditDlg*>(d);
        ASSERT_NE(p_dlg, nullptr);
        p_dlg->GetWidget(UReportTemplateEditDlg::CTRL_NAME)->SetCaption("Thorax");
        p_dlg->OnBtnOK(nullptr);
    });
    Press(Page::CTRL_NEW);
    EXPECT_TRUE(m_Driver.ScriptDone());
    EXPECT_EQ(Names(), (std::vector<std::string>{"Liver", "Kidney", "Spleen", "Thorax"}));
    EXPECT_EQ(CurrentRow(), 3);
    const int32_t n_study = Tab()->GetTemplates().back()->GetRptStudyId();
    ASSERT_NE(UMeasDefManagerEx::GetInstance()->GetReportStudyDef(n_study), nullptr);
    EXPECT_EQ(ReportTabCustomStudies(), n_studies + 1);
    EXPECT_TRUE(Tab()->IsDataChanged());
}
TEST_F(ReportEditDialogTest, TheAnatomyDialogOpensAtTheScreensLowerRightCorner)
{
    Open(kReportThree);
    SelectRow(0);
    ZufLayoutInfo* p_layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    ASSERT_NE(p_layout, nullptr);
    short n_left = -1;
    short n_top = -1;
    short n_width = 0;
    short n_height = 0;
    m_Driver.Then([&](UBaseDialog* d) {
        ASSERT_NE(dynamic_cast<UReportAnatomyInfoDlg*>(d), nullptr);
        n_left = d->GetBoundRect().Left();
        n_top = d->GetBoundRect().Top();
        n_width = d->GetWidth();
        n_height = d->GetHeight();
        d->OnCancel();
    });
    Press(Page::CTRL_ANATOMY);
    EXPECT_TRUE(m_Driver.ScriptDone());
    EXPECT_EQ(n_left, p_layout->GetScreenWidth() - n_width - 10);
    EXPECT_EQ(n_top, p_layout->GetScreenHeight() - n_height - 46);
    EXPECT_FALSE(Tab()->IsDataChanged());
}
} // namespace
