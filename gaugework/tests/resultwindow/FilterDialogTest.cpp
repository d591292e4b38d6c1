// The elastography result filter dialog against the real preset service
// and definitions: its form as its creator builds it, Cancel, OK for a
// standard measurement, OK for a custom measurement with everything
// unchecked (the controller takes the flags, the definition's results are
// neither displayed nor reported, the presets are saved), its place under
// a low frame, and the configuration button that only custom measurements
// show.

#include "DialogTestSupport.h"
#include "FakeMeasImgInterface.h"
#include "MeasPresetServiceHost.h"
#include "PlainFormFactory.h"
#include "ScopedAssertRecorder.h"
#include "ScopedLayoutKeys.h"

#include "UButton.h"
#include "UCheckBox.h"
#include "UChildMessage.h"
#include "UEITextResultWindowGroup.h"
#include "UElasResultFilterDlg.h"
#include "UElasResultFilterDlg_UIBuilder.h"
#include "UGraphResultWidget.h"
#include "UGraphResultWindow.h"
#include "UGroupBox.h"
#include "ULabel.h"
#include "UMeasGraphResultGroup.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasValue.h"
#include "UUIFontGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Defined by ElasRows() as a custom operation in MeasOp, whereas the general one below is a
// standard operation in MeasOpStd. That difference decides whether OK applies the filter.
constexpr int32_t kCustomElasOp = 10000070;
constexpr int32_t kGeneralElasOp = 3010;
constexpr int kFilterGroupId = 77;

// The custom elastography text operation with its thirteen statistics
// results, two ratio results known by name and one result of its own; and
// the general elastography operation, a standard one.
std::string ElasRows()
{
    std::string sql = "INSERT INTO DAGNodeType VALUES(10000070,33,'{0F1E2D3C-0000-0000-0000-000010000070}');"
                      "INSERT INTO MeasDAG VALUES(10000020,10000070);"
                      "INSERT INTO MeasOp VALUES(10000070,'Elas Text*','','USER.MOP.ElasText',10000020,-1,1,-1,0,"
                      "'1=3');"
                      "INSERT INTO DAGNodeType VALUES(3010,30,'');"
                      "INSERT INTO MeasOpStd VALUES(3010,'Elas','B','B.MOPID.GEN.Elas',-1,-1,1,1,0,'');"
                      "INSERT INTO MeasDAG VALUES(2001,3010);"
                      "INSERT INTO DAGNodeType VALUES(10000080,33,'{0F1E2D3C-0000-0000-0000-000010000080}');"
                      "INSERT INTO MeasDAG VALUES(10000020,10000080);"
                      "INSERT INTO MeasOp VALUES(10000080,'Strain Text*','','USER.Strain.Text.OP1',10000020,-1,1,-1,0,"
                      "'1=3');";
    // Adds one result with the four rows it needs: node type, item, link to the custom operation
    // and result flags. The ids must have nine digits, since they complete the last twelve-digit
    // group of the GUID after its "000". The order of the calls becomes the row order that
    // Results() sorts by.
    auto item = [&sql](int n_id, const std::string& str_name, int n_type, int n_show, int n_report) {
        const std::string str_id = std::to_string(n_id);
        sql += "INSERT INTO DAGNodeType VALUES(" + str_id + ",21,'{0F1E2D3C-0000-0000-0000-000" + str_id + "}');";
        sql += "INSERT INTO MeasItem VALUES(" + str_id + ",'" + str_name + "*','','" + str_name +
               "',3,0,13000,0,0.0,100.0,'');";
        sql += "INSERT INTO MeasDAG VALUES(10000070," + str_id + ");";
        sql += "INSERT INTO MeasResult VALUES(10000070," + str_id + "," + std::to_string(n_type) + "," +
               std::to_string(n_show) + "," + std::to_string(n_report) + ");";
    };
    // The output type equals the id less 100000000, so each of these rows reads the same number
    // twice in the query, as in "151|151|1|1".
    for (int t = 151; t <= 163; ++t)
        item(100000000 + t, "USER.Elas.R" + std::to_string(t), t, 1, 1);
    // These three start with different show and report flags. The first two have output types 200
    // and 201 and follow the filter; the last has a type the filter does not know and has to keep
    // its 1 and 0.
    item(100000201, "USER.Elas.Shell.A.Max", 200, 1, 1);
    item(100000202, "USER.Elas.Shell.A.Min", 201, 0, 1);
    item(100000203, "USER.Elas.Depth", 1, 1, 0);
    return sql;
}

// The elastography text controller's side of 5484, 5485 and 5486.
class TextControllerStandIn : public UObject
{
public:
    TextControllerStandIn(int n_group, int n_op, int n_flags) : UObject(nullptr, 0), nGroup(n_group), nOp(n_op), nFlags(n_flags)
    {
        for (int n : {5484, 5485, 5486})
            SubscribeMessage(n);
    }
    // Unsubscribes before the object is gone, so that no later message is delivered to it.
    ~TextControllerStandIn() override { UnSubscribeAll(); }
    int nGroup, nOp, nFlags;
    std::vector<int> vecTaken;

    void HandleSubscribedMessage(UMessage* p_msg) override
    {
        // 5484 asks for the operation of a group: the group id comes in WParam, and the answer is
        // written through LParam.
        if (p_msg->Message == 5484 && p_msg->WParam == nGroup && p_msg->LParam != 0)
            *reinterpret_cast<int*>(p_msg->LParam) = nOp;
        // 5485 and 5486 pass a pair of operation id and flags. A 5484 that was just answered also
        // gets this far, but matches neither of the branches below, so only its first element is
        // read.
        auto* p_pair = reinterpret_cast<int32_t*>(p_msg->LParam);
        if (p_pair == nullptr || p_pair[0] != nOp)
            return;
        if (p_msg->Message == 5486)
            p_pair[1] = nFlags;
        // Takes the new flags and records them, so a test can tell both whether the dialog sent
        // anything and how often.
        if (p_msg->Message == 5485)
        {
            nFlags = p_pair[1];
            vecTaken.push_back(p_pair[1]);
        }
    }
};

// A press of the filter dialog's OK or Cancel button, which the form makes
// under ids of its own.
ModalDriver::Step PressFilterButton(bool b_ok)
{
    // The button is looked up when the step runs, because the dialog does not exist yet when the
    // step is queued. The flag is captured by value since the step outlives this call.
    return [b_ok](UBaseDialog* p_dialog) {
        auto* p_filter = dynamic_cast<UElasResultFilterDlg*>(p_dialog);
        ASSERT_NE(p_filter, nullptr);
        UWidget* p_button = b_ok ? p_filter->GetOkButton() : p_filter->GetCancelButton();
        ASSERT_NE(p_button, nullptr);
        ModalDriver::Press(p_button->GetId())(p_dialog);
    };
}

class FilterDialogTest : public preset_test::MeasPresetServiceTest
{
protected:
    void SetUp() override
    {
        MeasPresetServiceTest::SetUp();
        m_pSavedFactory = RudevUrudev::GetDlgCtrlFactory();
        RudevUrudev::SetDlgCtrlFactory(&m_Factory);
        m_pScreen = std::make_unique<TestMainScreen>(1920, 1080);
        m_pScreen->CreateGUILayers();
        m_pScreen->Show();
        for (const char* sz_group : {"Label", "CheckBox", "Button", "ResultWindow", "MapBarLabel", "GroupBox", "GroupBoxTitle", "DialogTitle"})
            UUIFontGroup::Instance()->AddGroup(sz_group, ScopedGuiFonts::Sans(12), ScopedGuiFonts::Sans(12));
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(new meas_test::FakeMeasImgInterface());
        m_pSavedCreator = UElasResultFilterDlg::m_pViewCreator;
        // The dialog gets its controls through this static hook, so it has to be set before a
        // dialog is constructed.
        UElasResultFilterDlg::m_pViewCreator = &UElasResultFilterDlg_UIBuilder::Create;
        m_Keys.Set("IMAGE_AREA_POSI_X", "300");
        m_Keys.Set("IMAGE_AREA_WIDTH", "1000");
        Start(ElasRows());
        // Drops whatever was reported during the setup, so that a test sees only its own reports.
        m_Asserts.Clear();
    }
    void TearDown() override
    {
        // The window was built on the screen's layer, so it goes before the screen does.
        m_pWindow.reset();
        UElasResultFilterDlg::m_pViewCreator = m_pSavedCreator;
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr);
        m_pScreen.reset();
        RudevUrudev::SetDlgCtrlFactory(m_pSavedFactory);
        // A test that provokes a report has to clear the recorder itself, otherwise it fails here.
        EXPECT_EQ(m_Asserts.Reported(), std::vector<std::string>{});
        MeasPresetServiceTest::TearDown();
    }

    // A text group of the controller's group id, laid out at the stored
    // position, with the record's flags.
    UEITextResultWindowGroup* ShowGroup(int32_t n_top = 300)
    {
        UObject sender(nullptr, 0);
        UResultWindowPos pos;
        pos.ImageMode = 200;
        pos.Left = 400;
        pos.Top = n_top;
        // Stores the position for image mode 200. It must be in place before the record is
        // published, because the new group takes its position from the service.
        sender.SendSyncMessage(2478, 26403, 0, reinterpret_cast<long long>(&pos));
        // One window of the id at a time.
        m_pWindow.reset();
        // The old window is released separately above because the assignment alone would build the
        // new one while the old one still existed.
        m_pWindow = std::make_unique<UGraphResultWindow>(m_pScreen->GetSysLayer());
        UMeasGraphResultGroup record;
        record.m_nGroupId = kFilterGroupId;
        record.m_nResultWndType = 12;
        record.m_nChannel = 1;
        float a_stats[4] = {1, 2, 3, 4};
        record.m_pThirdValue = new UFloatArrMeasValue(a_stats, 4);
        record.m_nThirdValuePresent = 1;
        // The record carries the controller's flags, so the group and the dialog start from the
        // same state.
        record.m_nDisplayInfo = static_cast<uint32_t>(m_Controller.nFlags);
        // The record lives on the stack, so this relies on the subscribers being finished with it
        // when the call returns; the group is fetched straight afterwards.
        sender.PublishMessage(5368, 0, reinterpret_cast<long long>(&record));
        return dynamic_cast<UEITextResultWindowGroup*>(m_pWindow->GetWindowGroup(0));
    }
    // Opens the dialog from the group's configuration button.
    void OpenFromButton(UEITextResultWindowGroup* p_group)
    {
        UChildMessage click{p_group->GetFrame()->GetConfigButton()->GetId(), UWidget::MAIL_BUTTON_CLICKED, 0, 0, 0};
        ASSERT_TRUE(p_group->OpenFilterDialog(&click));
    }
    // Returns one line per result as "id|type|display|report", with the id shortened by 100000000.
    // Only results of the custom operation are listed, in the order of insertion.
    std::string Results()
    {
        return Query("SELECT ChildId - 100000000, OutputType, IsDisplay, RptDisplay FROM MeasResult WHERE ParentId = "
                     "10000070 ORDER BY rowid;");
    }
    static ModalDriver::Step UncheckAll()
    {
        return [](UBaseDialog* p_dialog) {
            auto* p_filter = dynamic_cast<UElasResultFilterDlg*>(p_dialog);
            ASSERT_NE(p_filter, nullptr);
            for (int i = 0; i < UElasResultFilterDlg::BOX_COUNT; ++i)
                p_filter->GetBox(static_cast<UElasResultFilterDlg::Box>(i))->SetChecked(false);
        };
    }

    ScopedLargeBufPools m_Pools;
    ScopedClipRectPool m_ClipPool{8192};
    UiLoopScope m_Loop;
    ScopedLayoutKeys m_Keys;
    ScopedAssertRecorder m_Asserts;
    ScopedGuiFonts m_Fonts;
    ModalDriver m_Driver;
    PlainFormFactory m_Factory;
    UCtrlAbstractFactory* m_pSavedFactory = nullptr;
    std::unique_ptr<TestMainScreen> m_pScreen;
    UMeasPresetPageTools::ViewCreator m_pSavedCreator = nullptr;
    // 0x1F0F is all eight boxes on, 0x0F0F, plus bit 12, which belongs to no box and has to
    // survive the filter.
    TextControllerStandIn m_Controller{kFilterGroupId, kCustomElasOp, 0x1F0F};
    std::unique_ptr<UGraphResultWindow> m_pWindow;
};
} // namespace

TEST_F(FilterDialogTest, TheCreatorBuildsEightBoxesInTwoGroups)
{
    // Constructed but not run, so the controls can be read without a modal loop.
    UElasResultFilterDlg dialog(m_pScreen->GetSysLayer(), 10, 20, kCustomElasOp, kFilterGroupId);
    EXPECT_EQ(dialog.GetWidth(), 721);
    EXPECT_EQ(dialog.GetHeight(), 354);
    struct Expected
    {
        UElasResultFilterDlg::Box eBox;
        const char* szName;
        const char* szCaption;
        const char* szGroup;
        short x;
    };
    const Expected expected[] = {
        {UElasResultFilterDlg::BOX_MEAN, "Mean", "Mean#1", "groupBox", 20},
        {UElasResultFilterDlg::BOX_MAX, "Max", "Max#1", "groupBox", 180},
        {UElasResultFilterDlg::BOX_MIN, "Min", "Min#2", "groupBox", 350},
        {UElasResultFilterDlg::BOX_SD, "SD", "SD#1", "groupBox", 530},
        {UElasResultFilterDlg::BOX_A, "A", "A", "groupBox_2", 20},
        {UElasResultFilterDlg::BOX_A2, "A2", "A'", "groupBox_2", 180},
        {UElasResultFilterDlg::BOX_SHELL, "Shell", "Shell", "groupBox_2", 350},
        {UElasResultFilterDlg::BOX_SHELL_A, "ShellA", "Shell/A", "groupBox_2", 530},
    };
    for (const Expected& e : expected)
    {
        SCOPED_TRACE(e.szName);
        UCheckBox* p_box = dialog.GetBox(e.eBox);
        ASSERT_NE(p_box, nullptr);
        EXPECT_EQ(std::string(p_box->GetGraphObjectName().CStr()), e.szName);
        EXPECT_EQ(std::string(p_box->GetCaption()), e.szCaption);
        auto* p_group = dynamic_cast<UGroupBox*>(static_cast<UObject*>(p_box->Parent()));
        ASSERT_NE(p_group, nullptr);
        EXPECT_EQ(std::string(p_group->GetGraphObjectName().CStr()), e.szGroup);
        // Offsets are taken from the group, and the group's from the dialog, so the checks do not
        // depend on where the dialog stands.
        EXPECT_EQ(p_box->GetBoundRect().Left() - p_group->GetBoundRect().Left(), e.x);
        EXPECT_EQ(p_box->GetBoundRect().Top() - p_group->GetBoundRect().Top(), 35);
        EXPECT_EQ(p_group->GetBoundRect().Left() - dialog.GetBoundRect().Left(), 10);
        EXPECT_EQ(p_group->GetBoundRect().Width(), 700);
    }
    ASSERT_NE(dialog.GetOkButton(), nullptr);
    EXPECT_EQ(std::string(dialog.GetOkButton()->GetGraphObjectName().CStr()), "OK");
    EXPECT_EQ(std::string(dialog.GetCancelButton()->GetGraphObjectName().CStr()), "Cancel");
    EXPECT_EQ(dialog.GetCancelButton()->GetBoundRect().Left() - dialog.GetBoundRect().Left(), 370);
    EXPECT_EQ(dialog.GetOkButton()->GetBoundRect().Width(), 120);
    // The boxes show the controller's flags; bit 12 is none of theirs.
    EXPECT_TRUE(dialog.GetBox(UElasResultFilterDlg::BOX_SD)->GetChecked());
    // Thirteen statistics and the three further results of ElasRows() make sixteen.
    EXPECT_EQ(dialog.Results().size(), 16u);
    // Bits of the argument that no box stands for are kept: the eight checked boxes give 0x0F0F,
    // and 0x1000 is added to it.
    EXPECT_EQ(dialog.FlagsFromBoxes(0x1000), 0x1F0Fu);
}

TEST_F(FilterDialogTest, WithoutACreatorTheDialogIsReportedAndEmpty)
{
    // TearDown() puts the saved creator back, so this does not reach other tests.
    UElasResultFilterDlg::m_pViewCreator = nullptr;
    UElasResultFilterDlg dialog(m_pScreen->GetSysLayer(), 10, 20, kCustomElasOp, kFilterGroupId);
    EXPECT_EQ(m_Asserts.Reported(), std::vector<std::string>{"m_pViewCreator"});
    m_Asserts.Clear();
    EXPECT_EQ(dialog.GetBox(UElasResultFilterDlg::BOX_A), nullptr);
    // The argument holds box bits only. They are replaced by the state of the boxes, and with no
    // boxes that is 0.
    EXPECT_EQ(dialog.FlagsFromBoxes(0xF0F), 0u);
}

TEST_F(FilterDialogTest, CancelChangesNothing)
{
    UEITextResultWindowGroup* p_group = ShowGroup();
    ASSERT_NE(p_group, nullptr);
    const std::string str_before = Results();
    m_Driver.Then(UncheckAll()).Then(PressFilterButton(false));
    OpenFromButton(p_group);
    EXPECT_TRUE(m_Controller.vecTaken.empty());
    EXPECT_EQ(m_Controller.nFlags, 0x1F0F);
    // The presets are saved on purpose, so that a change left only in memory by Cancel would show
    // up in the query.
    ASSERT_EQ(Send(UMeasStudyDBService::MSG_SAVE_PRESETS, nullptr), 1);
    EXPECT_EQ(Results(), str_before);
}

TEST_F(FilterDialogTest, OkForAStandardMeasurementOnlyCloses)
{
    // Set before ShowGroup(), because the group asks for its operation while it is built and shows
    // or hides the configuration button accordingly.
    m_Controller.nOp = kGeneralElasOp;
    UEITextResultWindowGroup* p_group = ShowGroup();
    ASSERT_NE(p_group, nullptr);
    // The general elastography measurement offers no filter itself.
    EXPECT_FALSE(p_group->GetFrame()->GetConfigButton()->GetCanBeVisible());
    m_Driver.Then(UncheckAll()).Then(PressFilterButton(true));
    // The click is handed to the group directly, which opens the dialog although the button is
    // hidden.
    OpenFromButton(p_group);
    EXPECT_TRUE(m_Controller.vecTaken.empty());
    EXPECT_EQ(m_Controller.nFlags, 0x1F0F);
}

TEST_F(FilterDialogTest, OkForACustomMeasurementWithNothingCheckedHidesAllAndSavesTheDefinition)
{
    UEITextResultWindowGroup* p_group = ShowGroup();
    ASSERT_NE(p_group, nullptr);
    EXPECT_TRUE(p_group->GetFrame()->GetConfigButton()->GetCanBeVisible());
    m_Driver.Then(UncheckAll()).Then(PressFilterButton(true));
    OpenFromButton(p_group);
    // The other bits pass through.
    EXPECT_EQ(m_Controller.vecTaken, std::vector<int>{0x1000});
    // The presets were saved by the dialog: the preset file has the flags.
    std::string str_expected;
    for (int t = 151; t <= 163; ++t)
        str_expected += std::to_string(t) + "|" + std::to_string(t) + "|0|0\n";
    // The ratio results 201 and 202 are switched off along with the statistics, while 203 keeps
    // the flags it was created with.
    str_expected += "201|200|0|0\n202|201|0|0\n203|1|1|0\n";
    EXPECT_EQ(Results(), str_expected);
}

TEST_F(FilterDialogTest, ChosenRowsAndColumnsBecomeTheResultsFlags)
{
    UEITextResultWindowGroup* p_group = ShowGroup();
    ASSERT_NE(p_group, nullptr);
    // Only A and Shell, only Mean and SD.
    m_Driver
        .Then([](UBaseDialog* p_dialog) {
            auto* p_filter = dynamic_cast<UElasResultFilterDlg*>(p_dialog);
            ASSERT_NE(p_filter, nullptr);
            for (int i = 0; i < UElasResultFilterDlg::BOX_COUNT; ++i)
                p_filter->GetBox(static_cast<UElasResultFilterDlg::Box>(i))->SetChecked(false);
            p_filter->GetBox(UElasResultFilterDlg::BOX_A)->SetChecked(true);
            p_filter->GetBox(UElasResultFilterDlg::BOX_SHELL)->SetChecked(true);
            p_filter->GetBox(UElasResultFilterDlg::BOX_MEAN)->SetChecked(true);
            p_filter->GetBox(UElasResultFilterDlg::BOX_SD)->SetChecked(true);
        })
        .Then(PressFilterButton(true));
    OpenFromButton(p_group);
    // Two bits in the low nibble and two in bits 8 to 11 stand for the four checked boxes; with
    // bit 12 kept that makes 0x1903.
    EXPECT_EQ(m_Controller.vecTaken, std::vector<int>{0x1903});
    // A (151-154: Max, Mean, Min, SD): shown; reported Mean and SD.
    // A' (155-158): hidden. Shell (159-162): shown. 163: hidden.
    const char* a_expected[] = {"151|151|1|0", "152|152|1|1", "153|153|1|0", "154|154|1|1", "155|155|0|0",
                                "156|156|0|1", "157|157|0|0", "158|158|0|1", "159|159|1|0", "160|160|1|1",
                                "161|161|1|0", "162|162|1|1", "163|163|0|1", "201|200|0|0", "202|201|0|0",
                                "203|1|1|0"};
    std::string str_expected;
    for (const char* sz : a_expected)
        str_expected += std::string(sz) + "\n";
    EXPECT_EQ(Results(), str_expected);
}

// A frame standing low on the screen opens the dialog no lower than 694.
TEST_F(FilterDialogTest, ALowFrameOpensTheDialogAt694)
{
    struct Case
    {
        int32_t nStoredTop;
        int nDialogTop;
    };
    // The dialog opens 12 above the stored top, but not below 694: 300 gives 288, 706 gives
    // exactly 694, and 720 would give 708 and is held at 694. With its height of 354 the dialog
    // then ends at 1048, within the 1080 of the screen.
    for (const Case& c : {Case{300, 288}, Case{706, 694}, Case{720, 694}})
    {
        SCOPED_TRACE(c.nStoredTop);
        UEITextResultWindowGroup* p_group = ShowGroup(c.nStoredTop);
        ASSERT_NE(p_group, nullptr);
        // Written by the step through references, which is sound because the step runs inside
        // OpenFromButton() while both still exist. The -1 would remain if it never ran.
        int n_top = -1, n_left = -1;
        m_Driver
            .Then([&n_top, &n_left](UBaseDialog* p_dialog) {
                n_top = p_dialog->GetBoundRect().Top();
                n_left = p_dialog->GetBoundRect().Left();
            })
            .Then(PressFilterButton(false));
        OpenFromButton(p_group);
        EXPECT_EQ(n_top, c.nDialogTop);
        // The frame stands at the position the service keeps; the dialog
        // at the frame's left.
        UResultWindowPos pos;
        pos.ImageMode = 200;
        UObject asker(nullptr, 0);
        // 26402 reads back the position that ShowGroup() stored with 26403, again for image mode
        // 200.
        asker.SendSyncMessage(2478, 26402, 0, reinterpret_cast<long long>(&pos));
        EXPECT_EQ(p_group->GetFrame()->GetBoundRect().Left(), pos.Left);
        EXPECT_EQ(n_left, pos.Left);
    }
}

// A strain measurement's ratio is A over the shell.
TEST_F(FilterDialogTest, StrainMeasurementsNameTheRatioAOverShell)
{
    // The controller still answers with the other custom operation, so the caption has to come
    // from the operation id given to the dialog.
    UElasResultFilterDlg strain(m_pScreen->GetSysLayer(), 10, 20, 10000080, kFilterGroupId);
    EXPECT_EQ(std::string(strain.GetBox(UElasResultFilterDlg::BOX_SHELL_A)->GetCaption()), "A/Shell");
    UElasResultFilterDlg elas(m_pScreen->GetSysLayer(), 10, 20, kCustomElasOp, kFilterGroupId);
    EXPECT_EQ(std::string(elas.GetBox(UElasResultFilterDlg::BOX_SHELL_A)->GetCaption()), "Shell/A");
}

// An operation id that names no definition is reported; OK then changes
// nothing.
TEST_F(FilterDialogTest, AnUnknownOperationIsReportedAndChangesNothing)
{
    UElasResultFilterDlg dialog(m_pScreen->GetSysLayer(), 10, 20, 4242, kFilterGroupId);
    EXPECT_EQ(m_Asserts.Reported(), std::vector<std::string>{"op_def"});
    // Called directly, without the modal loop. The recorder has not been cleared since the
    // constructor, so the next check expects both reports in order.
    dialog.ApplyFilter();
    EXPECT_EQ(m_Asserts.Reported(), (std::vector<std::string>{"op_def", "op_def && op_def->IsMeasOp()"}));
    m_Asserts.Clear();
    EXPECT_TRUE(m_Controller.vecTaken.empty());
}
