/*
 * Runs the preset dialog on the test screens, with the widget tables below standing in for its
 * forms. The form members are built with the fixture. SetUp brings up the service and replaces
 * process-wide hooks, StartService fills the database and registers the host's answers, and
 * MakePage builds the dialog, whose forms come from the tables. A table row makes a widget and its
 * callback hands that widget to the page or hooks up its click or text handler, so mail sent
 * through Mail runs the real handlers. Region and role are fixture fields read through pointers,
 * so a test can change them while the dialog is open.
 */
#pragma once

// The preset page tests: the file dialogs' test set-up (screens, modal
// driver, fonts, layout keys, drive letters mapped to folders, scripted
// prompts, a file dialog view), the preset service over a real SQLite
// preset file with the rows of tests/data/preset/preset.sql, the host's
// accessors (the exam mode's region, the user's role) and the forms of the
// preset page's panel, tabs, sub-pages and panels made from tables.

#include "FakeMeasImgInterface.h"
#include "FileAppTestSupport.h"
#include "MeasDefFixture.h"
#include "MeasPresetServiceHost.h"
#include "PresetFormFixture.h"
#include "PublishRecorder.h"
#include "ScopedAssertRecorder.h"

#include "UAppPresetPage.h"
#include "UAppPresetTopPage.h"
#include "UChildMessage.h"
#include "UGeneralPresetTopPage.h"
#include "UMeasGeneralPresetPage.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasPackageTreeView.h"
#include "UMeasPresetAppPanel.h"
#include "UMeasPresetConfigPanel.h"
#include "UMeasPresetDlg.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasZuvavirAccessor.h"
#include "UReportPresetPage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace preset_page
{
using preset_form::Kind;
using preset_form::Row;
using preset_form::ScopedPresetForm;

// The exam mode StartService makes current unless a test passes another one, such as kExamD.
constexpr const char* kExamC = "C0000000-0000-0000-0000-00000000000C";
constexpr const char* kExamD = "D0000000-0000-0000-0000-00000000000D";
constexpr int32_t kExamCPack = 10000210;
constexpr int32_t kExamCStudy = 10000211;
constexpr int kPageDlgId = 0x7D00;
constexpr int kMainPagesId = 0x7E01;
constexpr int kExportBtnId = 0x7E02;
constexpr int kImportBtnId = 0x7E03;
constexpr int kExportStdBtnId = 0x7E04;
constexpr int kExamLabelId = 0x7E05;
constexpr int kMeasureTabId = 0x7E10;
constexpr int kCaliperTabId = 0x7E11;
constexpr int kReportTabId = 0x7E12;
constexpr int kPackEditId = 0x7E21;
constexpr int kAdvancedBtnId = 0x7E22;
constexpr int kMeasureSubPagesId = 0x7E23;
// First of three consecutive ids: the measure sub-pages take 0x7E30, 0x7E31 and 0x7E32, so these
// must stay free.
constexpr int kMeasureBId = 0x7E30;
// Shared by the panel of every measure sub-page, as are the two tree ids below. A lookup by these
// ids has to start at the page or panel meant, not at the dialog.
constexpr int kAppPanelId = 0x7E40;
constexpr int kSelectedTreeId = 0x7E50;
constexpr int kTotalTreeId = 0x7E51;
constexpr int kCaliperSubPagesId = 0x7E60;
// Also a base: the caliper sub-pages use 0x7E61 to 0x7E63.
constexpr int kCaliperBId = 0x7E61;
// Regions: 1 (General) is always usable, 15 never.
constexpr int32_t kUsableRegion = 1;
constexpr int32_t kUnusableRegion = 15;

// The host's answers the pages ask for.
class PageInfoAccessor : public UMeasPresetInfoAccessor
{
public:
    // Keeps the address and not the value, so a region set after StartService is seen at the next
    // question. The integer must outlive the accessor's use.
    explicit PageInfoAccessor(int32_t* p_region) : m_pRegion(p_region) {}
    // The exam mode asked about is ignored; every mode gets the same region.
    int32_t GetAppRegion(const UGUID&) override { return *m_pRegion; }

private:
    int32_t* m_pRegion;
};

class PageHostAccessor : public UMeasZuvavirAccessor
{
public:
    explicit PageHostAccessor(std::string* p_role) : m_pRole(p_role) {}
    std::string GetCurrenUserRole() override { return *m_pRole; }

private:
    std::string* m_pRole;
};

// The report tab as far as the configuration panel uses it: what it is
// asked, and the answers the test sets.
class RecordingReportPage : public UReportPresetPage
{
public:
    explicit RecordingReportPage(int n_id) : UReportPresetPage(n_id) {}
    // OnSave only counts and leaves bChanged as it is, so the tab goes on reporting a change until
    // the test clears the flag.
    bool IsDataChanged() override { return bChanged; }
    void OnSave() override { ++nSaves; }
    UReportTemplate* GetDefaultReport() override { return pDefault; }
    // Counts the request without calling the base class, so no report list is built.
    void RefershReportListView() override { ++nListBuilds; }

    bool bChanged = false;
    int nSaves = 0;
    int nListBuilds = 0;
    UReportTemplate* pDefault = nullptr;
};

// The measurement manager's object: notes what it is sent.
class MeasManagerRecorder : public UObject
{
public:
    MeasManagerRecorder() : UObject(nullptr, 2471) {}
    // Keeps only the message numbers, in order of arrival. Parameters are not recorded and nothing
    // is passed on to the base class.
    void HandleSyncMessage(UMessage* p_msg) override { vecMessages.push_back(p_msg->Message); }
    std::vector<int> vecMessages;
};

// The preset service fixture's set-up, used from a test of another base.
class PresetServiceScope : public preset_test::MeasPresetServiceTest
{
public:
    // GoogleTest's test class leaves TestBody pure virtual; the empty body lets this fixture be
    // created as an ordinary member.
    void TestBody() override {}
    // GoogleTest does not run the set-up of a fixture held as a member, so the owner has to call
    // Up and later Down itself.
    void Up() { SetUp(); }
    void Down() { TearDown(); }
    void StartWith(const std::string& str_extra) { Start(str_extra); }
    std::string QueryFile(const std::string& str_sql) { return Query(str_sql); }
    long long SendToService(int n_msg, const void* p_payload) { return Send(n_msg, p_payload); }
    const std::string& File() const { return m_strDb; }
};

// The nearest panel above the object: the owner of the child-mail queue
// the object's widgets mail into.
inline UObject* MailOwner(UObject* p_object)
{
    // The search begins with the object itself, so a panel is its own owner.
    for (UObjectData* p = p_object; p != nullptr; p = p->Parent())
        if (auto* p_panel = dynamic_cast<UPanelCtrl*>(p))
            return p_panel;
    // With no panel in the chain the object itself is returned, and null for null.
    return p_object;
}

class PresetPageTest : public FileAppTest
{
protected:
    // The base comes first because the layout keys and mapped drives used here belong to it.
    void SetUp() override
    {
        FileAppTest::SetUp();
        m_Keys.Set("ZUF_TreeViewRowHeight", "20");
        m_Service.Up();
        // Both hooks are static and outlive the test, so their values are kept for TearDown. The
        // writer is only saved here, leaving a test free to install its own; the file dialog's
        // view is replaced at once.
        m_pSavedWriter = UMeasPresetConfigPanel::m_pStdMeasDefWriter;
        m_pSavedFileView = UFileDialog::m_pViewCreator;
        UFileDialog::m_pViewCreator = &FileDialogView;
        m_strE = m_Drives.Map('E', MEDIUM_USB);
        // A disc drive: the file dialogs of the panel mask it.
        m_strF = m_Drives.Map('F', MEDIUM_CDR);
        MappedDrives::SetDefaultPath("E:\\");
        MappedDrives::SetInitPath("E:\\");
    }
    void TearDown() override
    {
        // The dialog goes while the service, hooks and image interface it was built against are
        // still in place. Moving this below them would let its destructor run after they are gone.
        m_pDlg.reset();
        UMeasPresetConfigPanel::m_pStdMeasDefWriter = m_pSavedWriter;
        UFileDialog::m_pViewCreator = m_pSavedFileView;
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr);
        m_Service.Down();
        FileAppTest::TearDown();
    }

    // The service with the page rows, the host's accessors and the exam
    // mode C as the current one.
    void StartService(const std::string& str_extra = "", const char* sz_exam = kExamC)
    {
        // The extra SQL follows the standard rows in the same script, so it can alter or add to
        // them.
        m_Service.StartWith(meas_test::ReadTestScript("preset/preset.sql") + str_extra);
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new PageInfoAccessor(&m_nRegion));
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(new PageHostAccessor(&m_strRole));
        auto* p_img = new meas_test::FakeMeasImgInterface();
        p_img->examMode = UGUID(sz_exam);
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(p_img);
    }
    // The preset page made and built as the host's page machinery does.
    UMeasPresetDlg* MakePage()
    {
        // The fixture owns the dialog, and the returned pointer lasts until TearDown or the next
        // MakePage. A second call creates the new dialog before the old one is destroyed.
        m_pDlg = std::make_unique<UMeasPresetDlg>(kPageDlgId);
        m_pDlg->Construct();
        m_pDlg->SetConstructed();
        return m_pDlg.get();
    }
    // Needs MakePage first, as do the helpers below that go through it; until then m_pDlg is null.
    UMeasPresetConfigPanel* Panel() { return m_pDlg->GetConfigPanel(); }
    UAppPresetTopPage* Measure() { return Panel()->GetMeasureTopPage(); }
    // Shows the tab (building it the first time); the first tab is shown
    // from the start.
    void Show(UAbstractPage* p_page)
    {
        // A failed ASSERT leaves only this helper, not the calling test, which runs on unless it
        // checks for fatal failures.
        if (Panel()->GetPageCtrl()->GetActivePage() != p_page)
        {
            ASSERT_TRUE(Panel()->GetPageCtrl()->SetActivePage(p_page));
        }
        ASSERT_TRUE(p_page->BeConstructed());
    }
    // Counts in the order of MeasureRows: 0 is 2D, 1 is M, 2 is Zuvavir. With those three pages an
    // index of 3 gives null; a negative index must not be passed.
    UAppPresetPage* MeasureSubPage(int n_index)
    {
        auto pages = UMeasPresetPageTools::PagesOf(Measure()->GetSubPageCtrl());
        return n_index < static_cast<int>(pages.size()) ? dynamic_cast<UAppPresetPage*>(pages[n_index]) : nullptr;
    }
    // The cast succeeds because the Report row of PanelRows creates the recording class.
    RecordingReportPage* Report() { return dynamic_cast<RecordingReportPage*>(Panel()->GetReportTopPage()); }
    // Child mail of a widget, handled by its queue's owner at once.
    static void Mail(UWidget* p_widget, int n_message)
    {
        // This only queues the mail. The zeroed message then makes the queue's owner work through
        // it, so the handler has run by the time the helper returns.
        p_widget->MailToParent(n_message, 0);
        UMessage idle{};
        MailOwner(p_widget)->HandleMessage(&idle);
    }
    // Imitates typing: "Abc" sets the captions "A", "Ab" and "Abc", with a change mail after each.
    // An empty string sends nothing, so it cannot clear the edit. The text is cut by bytes, so it
    // should hold single-byte characters.
    void TypePackageName(const std::string& str_text)
    {
        for (size_t n = 1; n <= str_text.size(); ++n)
        {
            Measure()->GetPackNameEdit()->SetCaption(str_text.substr(0, n).c_str());
            Mail(Measure()->GetPackNameEdit(), UEditText::MAIL_TEXT_CHANGED);
        }
    }
    UWidget* PanelChild(int n_id) { return dynamic_cast<UWidget*>(Panel()->ChildWithId(n_id)); }

    // A row gives kind, name, caption, id, a callback for the finished widget and, for pages, a
    // function that creates the object.
    static std::vector<Row<UMeasPresetConfigPanel>> PanelRows()
    {
        using P = UMeasPresetConfigPanel;
        return {
            {Kind::PageCtrl, "Main_Property", nullptr, kMainPagesId,
             [](P* p, UGraphObject* w) { p->SetPageCtrl(static_cast<UPageCtrl*>(w)); }},
            {Kind::Page, "Measure", "Measure#01", kMeasureTabId, {},
             [](P*) -> UGraphObject* { return new UAppPresetTopPage(kMeasureTabId); }},
            {Kind::Page, "Caliper", "Caliper", kCaliperTabId, {},
             [](P*) -> UGraphObject* { return new UGeneralPresetTopPage(kCaliperTabId); }},
            {Kind::Page, "Report", "Report", kReportTabId, {},
             [](P*) -> UGraphObject* { return new RecordingReportPage(kReportTabId); }},
            {Kind::Label, "label", "Exam Mode", -2, {}},
            {Kind::Label, "ExamModeName_Label", nullptr, kExamLabelId,
             [](P* p, UGraphObject* w) { p->SetExamModeLabel(static_cast<UWidget*>(w)); }},
            {Kind::Button, "ExportCustom_Button", "Export Custom", kExportBtnId,
             [](P* p, UGraphObject*) {
                 p->AppendChildMsgHandler(kExportBtnId, UWidget::MAIL_BUTTON_CLICKED, &P::OnExportBtn);
             }},
            {Kind::Button, "ImportCustom_Button", "Import Custom", kImportBtnId,
             [](P* p, UGraphObject*) {
                 p->AppendChildMsgHandler(kImportBtnId, UWidget::MAIL_BUTTON_CLICKED, &P::OnImportBtn);
             }},
            {Kind::Button, "ExportStdMeas_Button", "Export MeasDef", kExportStdBtnId,
             [](P* p, UGraphObject* w) {
                 // SetButtons takes all three buttons at once, so this row must stay after the
                 // Export and Import rows, whose widgets are looked up by id.
                 p->SetButtons(dynamic_cast<UWidget*>(p->ChildWithId(kExportBtnId)),
                               dynamic_cast<UWidget*>(p->ChildWithId(kImportBtnId)), static_cast<UWidget*>(w));
                 p->AppendChildMsgHandler(kExportStdBtnId, UWidget::MAIL_BUTTON_CLICKED, &P::OnExportDefBtn);
             }},
        };
    }
    static std::vector<Row<UAppPresetTopPage>> MeasureRows()
    {
        using T = UAppPresetTopPage;
        return {
            {Kind::Label, "ExamModeCfg_label_19", "Meas Pack", -2, {}},
            {Kind::Edit, "Measure_package_Edit", nullptr, kPackEditId,
             [](T* t, UGraphObject* w) {
                 t->SetPackNameEdit(static_cast<UEditText*>(w));
                 // The handler is registered with the panel whose queue receives the mail, while t
                 // is passed as the object it runs on. Mail finds its owner by the same search, so
                 // both meet at one queue.
                 MailOwner(t)->AppendChildMsgHandler(kPackEditId, UEditText::MAIL_TEXT_CHANGED,
                                                     &T::OnMeasurePackageEdit, t);
             }},
            {Kind::Button, "Advanced_Button", "Advanced", kAdvancedBtnId,
             [](T* t, UGraphObject* w) {
                 t->SetAdvancedButton(static_cast<UWidget*>(w));
                 MailOwner(t)->AppendChildMsgHandler(kAdvancedBtnId, UWidget::MAIL_BUTTON_CLICKED,
                                                     &T::OnAdvancedButton, t);
             }},
            {Kind::PageCtrl, "Measure_Property", nullptr, kMeasureSubPagesId,
             [](T* t, UGraphObject* w) { t->SetSubPageCtrl(static_cast<UPageCtrl*>(w)); }},
            {Kind::Page, "Measure_B", "2D", kMeasureBId, {},
             [](T*) -> UGraphObject* { return new UAppPresetPage(kMeasureBId); }},
            {Kind::Page, "Measure_M", "M", kMeasureBId + 1, {},
             [](T*) -> UGraphObject* { return new UAppPresetPage(kMeasureBId + 1); }},
            {Kind::Page, "Measure_D", "Zuvavir", kMeasureBId + 2, {},
             [](T*) -> UGraphObject* { return new UAppPresetPage(kMeasureBId + 2); }},
        };
    }
    static std::vector<Row<UAppPresetPage>> AppPageRows()
    {
        return {{Kind::Made, "UMeasPresetAppPanel_UIBuilder", nullptr, kAppPanelId,
                 [](UAppPresetPage* p, UGraphObject* w) { p->SetPanel(static_cast<UMeasPresetAppPanel*>(w)); },
                 [](UAppPresetPage* p) -> UGraphObject* {
                     return new UMeasPresetAppPanel(p, kAppPanelId, 20, 0, 1580, 661);
                 }}};
    }
    static std::vector<Row<UMeasPresetAppPanel>> AppPanelRows()
    {
        return {{Kind::Tree, "MeasPitch_Tree", nullptr, kSelectedTreeId, {}},
                {Kind::Tree, "TotalItem_Tree", nullptr, kTotalTreeId, [](UMeasPresetAppPanel* p, UGraphObject* w) {
                     // Both trees are handed over together, so the selected tree's row has to come
                     // first.
                     p->SetTreeViews(dynamic_cast<UTreeView*>(p->ChildWithId(kSelectedTreeId)),
                                     static_cast<UTreeView*>(w));
                 }}};
    }
    static std::vector<Row<UGeneralPresetTopPage>> CaliperRows()
    {
        using G = UGeneralPresetTopPage;
        return {
            {Kind::PageCtrl, "Caliper_Property", nullptr, kCaliperSubPagesId,
             [](G* g, UGraphObject* w) { g->SetSubPageCtrl(static_cast<UPageCtrl*>(w)); }},
            {Kind::Page, "Caliper_B", "2D", kCaliperBId, {},
             [](G*) -> UGraphObject* { return new UMeasGeneralPresetPage(kCaliperBId); }},
            {Kind::Page, "Caliper_M", "M", kCaliperBId + 1, {},
             [](G*) -> UGraphObject* { return new UMeasGeneralPresetPage(kCaliperBId + 1); }},
            {Kind::Page, "Caliper_DP", "Zuvavir", kCaliperBId + 2, {},
             [](G*) -> UGraphObject* { return new UMeasGeneralPresetPage(kCaliperBId + 2); }},
        };
    }

    PresetServiceScope m_Service;
    ScopedAssertRecorder m_Asserts;
    int32_t m_nRegion = kUsableRegion;
    std::string m_strRole = "Engineer";
    std::string m_strE;
    std::string m_strF;
    // These forms exist before SetUp and last until after TearDown, covering the dialog's whole
    // life.
    ScopedPresetForm<UMeasPresetConfigPanel> m_PanelForm{PanelRows()};
    ScopedPresetForm<UAppPresetTopPage> m_MeasureForm{MeasureRows()};
    ScopedPresetForm<UAppPresetPage> m_AppPageForm{AppPageRows()};
    ScopedPresetForm<UMeasPresetAppPanel> m_AppPanelForm{AppPanelRows()};
    ScopedPresetForm<UGeneralPresetTopPage> m_CaliperForm{CaliperRows()};
    // This form and the report form have no rows, so their pages come up without widgets. The
    // report form is set for the base class that RecordingReportPage derives from.
    ScopedPresetForm<UMeasGeneralPresetPage> m_GeneralPageForm{std::vector<Row<UMeasGeneralPresetPage>>{}};
    ScopedPresetForm<UReportPresetPage> m_ReportForm{std::vector<Row<UReportPresetPage>>{}};
    UMeasPresetConfigPanel::StdMeasDefWriter m_pSavedWriter = nullptr;
    UFileDialog::ViewCreator m_pSavedFileView = nullptr;
    std::unique_ptr<UMeasPresetDlg> m_pDlg;
};
} // namespace preset_page
