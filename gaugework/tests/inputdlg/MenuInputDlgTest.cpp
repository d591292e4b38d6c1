// The measurement input dialogs run modally through the dialog inputer on
// the test screens, driven by a script of typed texts, keys, encoder turns
// and presses: what each dialog accepts and returns, the warnings that keep
// it open, the value cell left alone on Cancel, the ruler types without a
// dialog, and the inputer reached through the controllers' registry.

#include "InputDlgFixture.h"

#include "FakeMeasImgInterface.h"
#include "NullMeasDBCalcHandler.h"
#include "RecordingPrompts.h"

#include "GetDlgInputValue.h"
#include "UAlsVelMenuInputDlg.h"
#include "UAlsVelMenuInputDlg_UIBuilder.h"
#include "UComboBox.h"
#include "UDBData.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UMeasDataManager.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasQualifier.h"
#include "UEnterRequestEditText.h"
#include "UGroupBox.h"
#include "UHRMenuInputDlg.h"
#include "UMeasDlgInputer.h"
#include "UMeasImgInterfaceMng.h"
#include "UMeasInputValue.h"
#include "UMeasKeenVTILVOTDiamInputDlg.h"
#include "UMeasKeenVTILVOTDiamInputDlg_UIBuilder.h"
#include "UMeasParamMng.h"
#include "UPwChecklistMenuInputDlg.h"
#include "URAPMenuInputDlg.h"
#include "URAPMenuInputDlg_UIBuilder.h"
#include "ULabel.h"
#include "URAPRadioButton.h"
#include "USPMenuInputDlg.h"
#include "UUpDown.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using inputdlg_test::DefinitionScope;
using inputdlg_test::InputDlgTest;
using meas_test::MeasRecorder;
using meas_test::MeasSubscriber;
using meas_test::ScopedRecordingPrompts;
using Prompts = std::vector<ScopedRecordingPrompts::Prompt>;

constexpr int32_t kASP = 163201;
constexpr int32_t kBSP = 163202;
constexpr int32_t kOtherSP = 163203;
constexpr int32_t kVein = 163501;
constexpr int32_t kNoPositionItem = 3001;
// The flag that the checklist pairs with its NA box; the checklist test finds the box by it.
constexpr int kNA = 256;

// The measurement layer: answers the aliasing velocities of its first
// colour image, or leaves them (no colour image).
class AliasingLayer : public UObject
{
public:
    AliasingLayer() : UObject(nullptr, UAlsVelMenuInputDlg::s_nMeasLayerId) {}
    bool bColour = true;
    float fFirst = 0.0f;
    float fSecond = 0.0f;
    void HandleSyncMessage(UMessage* p_msg) override
    {
        if (p_msg->Message != UAlsVelMenuInputDlg::s_nMsgAliasingVelocity || !bColour)
            return;
        // LParam carries the address of two floats that belong to the sender. When bColour is
        // false they are left untouched, and the dialog then shows 0.0 for both.
        auto* p_pair = reinterpret_cast<float*>(p_msg->LParam);
        p_pair[0] = fFirst;
        p_pair[1] = fSecond;
    }
};

// Modal tests queue their steps in m_Driver and then call GetDlgInputValue, which comes back once
// the script has closed the dialog. Other tests construct a dialog directly and send it clicks and
// messages, which lets them read its state between steps.
class MenuInputDlgTest : public InputDlgTest
{
protected:
    static void SetUpTestSuite() { DefinitionScope::MakeSuite("inputdlg/menu-input.sql"); }
    static void TearDownTestSuite() { DefinitionScope::DropSuite(); }

    void SetUp() override
    {
        InputDlgTest::SetUp();
        m_Defs.Up();
        ASSERT_NE(m_Defs.Definitions(), nullptr);
        m_Main.CreateGUILayers();
        // The view creators are static pointers shared by the whole process, so they are set
        // before a dialog is built and cleared again in TearDown.
        URAPMenuInputDlg::m_pViewCreator = &URAPMenuInputDlg_UIBuilder::Create;
        UAlsVelMenuInputDlg::m_pViewCreator = &UAlsVelMenuInputDlg_UIBuilder::Create;
        UMeasKeenVTILVOTDiamInputDlg::m_pViewCreator = &UMeasKeenVTILVOTDiamInputDlg_UIBuilder::Create;
        // The measuring side lives in a singleton and some tests change it, so TearDown puts this
        // value back for the tests that follow.
        m_nSavedSide = UMeasParamMng::GetInstance()->GetMeasSideQualifier();
    }
    void TearDown() override
    {
        UMeasParamMng::GetInstance()->SetMeasSide(m_nSavedSide);
        URAPMenuInputDlg::m_pViewCreator = nullptr;
        UAlsVelMenuInputDlg::m_pViewCreator = nullptr;
        UMeasKeenVTILVOTDiamInputDlg::m_pViewCreator = nullptr;
        // Takes out the image interface that a test may have left registered, as
        // RulerTypesWithoutADialog does.
        UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr);
        m_pAccessor = nullptr;
        // The up-down control's arrow nodes find no skin on the test screens.
        DropSkinReports();
        m_Defs.Down();
        InputDlgTest::TearDown();
    }

    // The edit of whichever dialog is open.
    static UEditText* EditOf(UBaseDialog* p_dlg)
    {
        if (auto* p = dynamic_cast<UHRMenuInputDlg*>(p_dlg))
            return p->GetEdit();
        if (auto* p = dynamic_cast<USPMenuInputDlg*>(p_dlg))
            return p->GetEdit();
        // In this dialog and the aliasing velocity one the edit belongs to the typed choice, so it
        // is reached through that choice.
        if (auto* p = dynamic_cast<URAPMenuInputDlg*>(p_dlg))
            return p->GetEditChoice()->GetEdit();
        if (auto* p = dynamic_cast<UAlsVelMenuInputDlg*>(p_dlg))
            return p->GetEditChoice()->GetEdit();
        // A dialog of another type gives null, which Edit reports as a failure instead of
        // dereferencing it.
        return nullptr;
    }
    // Replaces the open dialog's edit text.
    static ModalDriver::Step Edit(std::string str_text)
    {
        // The step runs later, while the dialog is open, so the text is captured by value. A
        // failing ASSERT_NE leaves just this lambda; the test body goes on.
        return [str_text](UBaseDialog* p_dlg) {
            UEditText* p_edit = EditOf(p_dlg);
            ASSERT_NE(p_edit, nullptr);
            p_edit->SetCaption(str_text.c_str());
        };
    }
    // Checks the open dialog is still there (the previous step kept it).
    static ModalDriver::Step StillOpen(const char* sz_what)
    {
        // A result of 0 means that nothing has ended the dialog yet.
        return [sz_what](UBaseDialog* p_dlg) { EXPECT_EQ(p_dlg->GetResult(), 0u) << sz_what; };
    }
    static UMeasInputValue Int(int32_t n)
    {
        UMeasInputValue v;
        v.SetInt(n);
        return v;
    }

    DefinitionScope m_Defs;
    ScopedRecordingPrompts m_Prompts;
    MeasRecorder m_Ime{UMeasMenuInputDlg::s_nImeManagerId};
    int m_nSavedSide = 0;
};

const std::string kHRWarning = "Please make sure the number input is between 1 and 999.";

TEST_F(MenuInputDlgTest, HeartRateRejectsZeroAndEmptyAndTakesAValue)
{
    MeasSubscriber scroll({UHRMenuInputDlg::s_nMsgScrollEnd});
    // The script has to be queued before GetDlgInputValue is called, because that call does not
    // return until the dialog has closed. The steps after "0" and "" work on the same dialog, so
    // both refusals must leave it open.
    m_Driver.Then(Edit("0"))
        .Then(ModalDriver::Press(kOkButton))
        .Then(StillOpen("0"))
        .Then(Edit(""))
        .Then(ModalDriver::Press(kOkButton))
        .Then(Edit("72"))
        .Then(ModalDriver::Press(kOkButton));
    // -5 lies outside the accepted range, so finding 72 afterwards shows that the cell was
    // written.
    UMeasInputValue value = Int(-5);
    EXPECT_TRUE(GetDlgInputValue(1, static_cast<RULER_TYPE>(25), value));
    EXPECT_EQ(value.GetInt(), 72);
    EXPECT_EQ(m_Prompts.Prompts(), (Prompts{{"message", kHRWarning, "Warning"}, {"message", kHRWarning, "Warning"}}));
    // The touch-pad views are told to end their scroll animation.
    EXPECT_EQ(scroll.vecMessages.size(), 1u);
    // Intelligent input off while the dialog lived, back on after.
    EXPECT_EQ(m_Ime.Of(UMeasMenuInputDlg::s_nMsgIntelligentInput),
              (std::vector<meas_test::RecordedMessage>{{0x10000D5, 0, 0}, {0x10000D5, 0, 1}}));
}

TEST_F(MenuInputDlgTest, HeartRateUpDownStaysWithinItsRangeAndEnterAccepts)
{
    // n_up 1 steps up and 0 steps down. The step is mailed as if from the up-down control, and the
    // zeroed message then runs the dialog's message handling, so the edit is up to date when the
    // next script step reads it.
    auto step = [](long long n_up) {
        return [n_up](UBaseDialog* p_dlg) {
            auto* p_updown = dynamic_cast<UWidget*>(p_dlg->ChildWithId(UHRMenuInputDlg::s_nUpDownId));
            ASSERT_NE(p_updown, nullptr);
            p_updown->MailToParent(UUpDown::MAIL_STEP, n_up);
            UMessage idle{};
            p_dlg->HandleMessage(&idle);
        };
    };
    std::vector<std::string> vec_seen;
    auto note = [&vec_seen](UBaseDialog* p_dlg) { vec_seen.push_back(EditOf(p_dlg)->GetCaption()); };
    // A step up at 999 leaves 999, a step down at 1 leaves 1, and a step up from there gives 2:
    // the limits hold the value instead of wrapping it.
    m_Driver.Then(Edit("999"))
        .Then(step(1))
        .Then(note)
        .Then(Edit("1"))
        .Then(step(0))
        .Then(note)
        .Then(step(1))
        .Then(note)
        .Then([](UBaseDialog* p_dlg) {
            // 13 is the carriage return character. Given to the edit, it accepts the dialog as the
            // OK button would, with the 2 from the last step.
            UMessage key{};
            key.LParam = 13;
            dynamic_cast<UEnterRequestEditText*>(EditOf(p_dlg))->MsgKeyChar(&key);
        });
    UMeasInputValue value;
    EXPECT_TRUE(GetDlgInputValue(1, static_cast<RULER_TYPE>(25), value));
    EXPECT_EQ(vec_seen, (std::vector<std::string>{"999", "1", "2"}));
    EXPECT_EQ(value.GetInt(), 2);
}

TEST_F(MenuInputDlgTest, CancelLeavesTheValueCell)
{
    m_Driver.Then(Edit("80")).Then(ModalDriver::Press(kCancelButton));
    // The 80 typed before Cancel must not reach the cell, so it starts with a different number
    // that is checked afterwards.
    UMeasInputValue value = Int(33);
    EXPECT_FALSE(GetDlgInputValue(1, static_cast<RULER_TYPE>(25), value));
    EXPECT_EQ(value.GetInt(), 33);
}

TEST_F(MenuInputDlgTest, SystolicPressureTitleAndRange)
{
    struct Case
    {
        int32_t nItem;
        int nSide;
        const char* szTitle;
    };
    // Side 2 puts "Right" into the ankle title and side 1 "Left". The brachial case also runs with
    // side 2, to show that its title carries no side.
    for (const Case& c : {Case{kASP, 2, "Right Ankle Systolic Pressure"}, Case{kASP, 1, "Left Ankle Systolic Pressure"},
 Case{kBSP, 2, "Brachial Systolic Pressure"}})
    {
        SCOPED_TRACE(c.szTitle);
        UMeasParamMng::GetInstance()->SetMeasSide(c.nSide);
        std::string str_title;
        m_Driver.Then([&str_title](UBaseDialog* p_dlg) { str_title = p_dlg->GetTitle(); })
            .Then(Edit("751"))
            .Then(ModalDriver::Press(kOkButton))
            .Then(Edit("750"))
            .Then(ModalDriver::Press(kOkButton));
        // The cell starts with the item id, far above 750, so the 750 found at the end has to come
        // from the dialog.
        UMeasInputValue value = Int(c.nItem);
        // m_Prompts lives for the whole test; without this the second case would also see the
        // warning of the first.
        m_Prompts.Clear();
        EXPECT_TRUE(GetDlgInputValue(c.nItem, static_cast<RULER_TYPE>(89), value));
        EXPECT_EQ(str_title, c.szTitle);
        EXPECT_EQ(value.GetInt(), 750);
        // The single warning belongs to 751. 750 passes, so the upper limit is inclusive.
        EXPECT_EQ(m_Prompts.Prompts(),
                  (Prompts{{"message", "Please make sure the number input is between 0 and 750.", "Warning"}}));
    }
}

TEST_F(MenuInputDlgTest, SystolicPressureOfAnotherCaptionIsReported)
{
    UMeasParamMng::GetInstance()->SetMeasSide(2);
    // No input is needed, so the dialog is constructed without running it. For this item the title
    // stops after the side word, and one report is left behind.
    auto p_dlg = std::make_unique<USPMenuInputDlg>(nullptr, 0, 0, 0, kOtherSP);
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"false"});
    EXPECT_STREQ(p_dlg->GetTitle(), "Right ");
}

TEST_F(MenuInputDlgTest, RAPStartsOnTheTypedChoiceAndAcceptsAnEmptyEditAsNoValue)
{
    bool b_checked = false;
    m_Driver
        .Then([&b_checked](UBaseDialog* p_dlg) {
            auto* p_rap = dynamic_cast<URAPMenuInputDlg*>(p_dlg);
            ASSERT_NE(p_rap, nullptr);
            // A cell of -1 means no value so far: the dialog opens on choice 5, the typed one,
            // with an empty edit.
            EXPECT_EQ(p_rap->GetGroupBox()->GetCurSel(), 5);
            EXPECT_STREQ(p_rap->GetEditChoice()->GetEdit()->GetCaption(), "");
            EXPECT_EQ(p_rap->GetWidth(), 335);
            EXPECT_EQ(p_rap->GetHeight(), 393);
            // A failing ASSERT leaves only this lambda, so the flag tells the test body that the
            // step ran to its end.
            b_checked = true;
        })
        .Then(inputdlg_test::PressNamed("OkBtn"));
    UMeasInputValue value = Int(-1);
    EXPECT_TRUE(GetDlgInputValue(1, static_cast<RULER_TYPE>(28), value));
    EXPECT_TRUE(b_checked);
    // Accepting an empty edit returns true and yet gives -1, so a caller must not take true to
    // mean that a number was entered.
    EXPECT_EQ(value.GetInt(), -1);
}

TEST_F(MenuInputDlgTest, RAPRejectsFiftyOneAndTakesAFixedChoice)
{
    // The script never clears the refused 51. Once choice 3 is selected OK succeeds, so the text
    // of the edit matters only while the typed choice is the current one. Choice 3 stands for 10.
    m_Driver.Then(Edit("51"))
        .Then(inputdlg_test::PressNamed("OkBtn"))
        .Then(StillOpen("51"))
        .Then([](UBaseDialog* p_dlg) { dynamic_cast<URAPMenuInputDlg*>(p_dlg)->GetGroupBox()->SetCurSel(3); })
        .Then(inputdlg_test::PressNamed("OkBtn"));
    UMeasInputValue value = Int(12);
    EXPECT_TRUE(GetDlgInputValue(1, static_cast<RULER_TYPE>(28), value));
    EXPECT_EQ(value.GetInt(), 10);
    EXPECT_EQ(m_Prompts.Prompts(),
              (Prompts{{"message", "Please make sure the number input is between 0 and 50.", "Warning"}}));
}

TEST_F(MenuInputDlgTest, RAPShowsTheStoredValueAndCancelKeepsTheCell)
{
    std::string str_shown;
    m_Driver.Then([&str_shown](UBaseDialog* p_dlg) { str_shown = EditOf(p_dlg)->GetCaption(); })
        .Then(inputdlg_test::PressNamed("CancelBtn"));
    UMeasInputValue value = Int(12);
    EXPECT_FALSE(GetDlgInputValue(1, static_cast<RULER_TYPE>(28), value));
    EXPECT_EQ(str_shown, "12");
    EXPECT_EQ(value.GetInt(), 12);
}

TEST_F(MenuInputDlgTest, RAPEncoderWrapsAroundTheChoices)
{
    URAPMenuInputDlg dlg(nullptr, 0, 0, 0, -1);
    auto turn = [&dlg](int n_direction, int n_steps) {
        UMessage msg{};
        msg.Message = URAPMenuInputDlg::s_nMsgEncoderTurn;
        // WParam holds the direction, 2 for forward and 3 for back, and LParam the number of
        // steps.
        msg.WParam = static_cast<short>(n_direction);
        msg.LParam = n_steps;
        dlg.HandleMessage(&msg);
        return static_cast<int>(dlg.GetGroupBox()->GetCurSel());
    };
    ASSERT_EQ(dlg.GetGroupBox()->GetCurSel(), 5);
    // The choices run from 1 to 5 and wrap at both ends. From 5, one forward is 1 and one back is
    // 5 again. Seven back is two after a full round, so 5 becomes 3; twelve forward is two after
    // two rounds, so 3 becomes 5.
    EXPECT_EQ(turn(2, 1), 1);
    EXPECT_EQ(turn(3, 1), 5);
    EXPECT_EQ(turn(3, 7), 3);
    EXPECT_EQ(turn(2, 12), 5);
    UMessage press{};
    press.Message = URAPMenuInputDlg::s_nMsgEncoderPress;
    // Pressing the encoder works as OK on the current choice. Choice 2 stands for 5, so the result
    // is the value and not the index.
    dlg.GetGroupBox()->SetCurSel(2);
    dlg.HandleMessage(&press);
    EXPECT_EQ(dlg.GetResult(), UBaseDialog::RTN_ID_OK);
    EXPECT_EQ(dlg.GetInputInt(), 5);
}

TEST_F(MenuInputDlgTest, AliasingVelocityCaptionsAndTypedLimits)
{
    AliasingLayer layer;
    // The first velocity feeds the bottom choice and the second the top one. The captions show
    // magnitudes, so -45.5 appears as 45.5 without its sign. The layer has to exist before the
    // dialog opens and asks it.
    layer.fFirst = -45.5f;
    layer.fSecond = 60.0f;
    std::string str_top;
    std::string str_bottom;
    m_Driver
        .Then([&](UBaseDialog* p_dlg) {
            auto* p_als = dynamic_cast<UAlsVelMenuInputDlg*>(p_dlg);
            ASSERT_NE(p_als, nullptr);
            str_top = p_als->GetTopChoice()->GetCaption();
            str_bottom = p_als->GetBottomChoice()->GetCaption();
        })
        .Then(Edit("501"))
        .Then(inputdlg_test::PressNamed("OkBtn"))
        .Then(StillOpen("501"))
        .Then(Edit("500.5"))
        .Then(inputdlg_test::PressNamed("OkBtn"));
    UMeasInputValue value;
    EXPECT_TRUE(GetDlgInputValue(1, static_cast<RULER_TYPE>(99), value));
    EXPECT_FLOAT_EQ(value.GetFloat(), 500.5f);
    EXPECT_NE(str_top.find("( 60"), std::string::npos) << str_top;
    EXPECT_NE(str_bottom.find("( 45.5"), std::string::npos) << str_bottom;
    EXPECT_EQ(str_bottom.find('-'), std::string::npos) << str_bottom;
    // This dialog warns through an error prompt with an empty title, where the heart rate,
    // pressure and RAP dialogs use a message titled "Warning".
    EXPECT_EQ(m_Prompts.Prompts(), (Prompts{{"error", "Please make sure the number input is between 0 and 500 cm/s", ""}}));
}

TEST_F(MenuInputDlgTest, AliasingVelocityWithoutAColourImageAndChoices)
{
    AliasingLayer layer;
    layer.bColour = false;
    UAlsVelMenuInputDlg dlg(nullptr, 0, 0, 0);
    const std::string str_top = dlg.GetTopChoice()->GetCaption();
    EXPECT_EQ(str_top, "Top aliasing velocity( 0.0 cm/s )");
    EXPECT_EQ(std::string(dlg.GetBottomChoice()->GetCaption()), "Bottom aliasing velocity( 0.0 cm/s )");
    dlg.GetGroupBox()->SetCurSel(1);
    dlg.OnOK();
    // Choice 1 is the top velocity. Starting from -7 shows that the 0.0 was really written and is
    // not a leftover.
    float f_value = -7.0f;
    dlg.GetInputFloat(f_value);
    EXPECT_FLOAT_EQ(f_value, 0.0f);

    layer.bColour = true;
    layer.fFirst = -20.0f;
    layer.fSecond = 30.0f;
    // A new dialog is built now that the layer answers differently. Choice 2 is the bottom
    // velocity, taken from fFirst, so -20 comes back as 20.
    UAlsVelMenuInputDlg other(nullptr, 0, 0, 0);
    other.GetGroupBox()->SetCurSel(2);
    other.OnOK();
    other.GetInputFloat(f_value);
    EXPECT_FLOAT_EQ(f_value, 20.0f);
    // No choice is selected here, so the dialog stays on the typed one.
    UAlsVelMenuInputDlg empty(nullptr, 0, 0, 0);
    empty.OnOK();
    empty.GetInputFloat(f_value);
    EXPECT_FLOAT_EQ(f_value, -1.0f) << "an empty edit is no value";
}

TEST_F(MenuInputDlgTest, ChecklistNotApplicableIsCheckedExactlyWhenNothingElseIs)
{
    // The ids are those that the position test answers or records when OK looks up a position.
    // This item has no position, so none of them may arrive.
    MeasSubscriber published({5436, 5453, 0x1000017});
    UPwChecklistMenuInputDlg dlg(nullptr, 0, 0, 0);
    dlg.BuildChecklist(kNoPositionItem, 160);
    EXPECT_EQ(dlg.GetChecklistType(), 1);
    EXPECT_EQ(dlg.GetPositionCombo(), nullptr);
    std::vector<std::string> vec_captions;
    UCheckBox* p_na = nullptr;
    UCheckBox* p_sp = nullptr;
    for (const auto& [n_flag, p_box] : dlg.GetEntries())
    {
        vec_captions.push_back(p_box->GetCaption());
        if (n_flag == kNA)
            p_na = p_box;
        if (std::strcmp(p_box->GetCaption(), "Sp") == 0)
            p_sp = p_box;
    }
    EXPECT_EQ(vec_captions, (std::vector<std::string>{"Cmp", "Sp", "Ph", "Aug#1", "Rftx", "NA"}));
    ASSERT_NE(p_na, nullptr);
    ASSERT_NE(p_sp, nullptr);
    // Nothing else is checked at the start, so NA has to be.
    EXPECT_TRUE(p_na->GetChecked());
    UPoint posi;
    dlg.GetEntries()[0].second->GetRelativePosi(posi);
    EXPECT_EQ(posi.GetX(), 50);
    EXPECT_EQ(posi.GetY(), 65);
    // Entry 3 is back at the left edge, x 50, and 70 lower than entry 0 (135 - 65), so it begins a
    // later row.
    dlg.GetEntries()[3].second->GetRelativePosi(posi);
    EXPECT_EQ(posi.GetX(), 50);
    EXPECT_EQ(posi.GetY(), 135);

    // Checking Sp clears NA, and unchecking it, the last one left, brings NA back. Then Sp and Cmp
    // are both checked and a click on NA clears them, which the loop confirms box by box. The
    // final click on Sp leaves it as the only checked box for OK.
    Click(&dlg, p_sp);
    EXPECT_FALSE(p_na->GetChecked());
    Click(&dlg, p_sp);
    EXPECT_TRUE(p_na->GetChecked());
    Click(&dlg, p_sp);
    Click(&dlg, dlg.GetEntries()[0].second);
    Click(&dlg, p_na);
    EXPECT_TRUE(p_na->GetChecked());
    for (const auto& entry : dlg.GetEntries())
        EXPECT_EQ(entry.second->GetChecked(), entry.second == p_na) << entry.first;
    Click(&dlg, p_sp);
    Press(&dlg, kOkButton);
    EXPECT_EQ(dlg.GetResult(), UBaseDialog::RTN_ID_OK);
    // The sum is 1025. Its low three bits, 1, equal the checklist type, just as the position test
    // finds 2 there for type 2.
    EXPECT_EQ(dlg.GetInputInt(), 1 | 1024);
    EXPECT_TRUE(published.vecMessages.empty());
}

TEST_F(MenuInputDlgTest, ChecklistPositionIsStoredAtOnceAndItsSelectionPublished)
{
    // The property lives in a singleton, so it is reset to -1 to keep an earlier value from
    // showing; the combo box then starts on entry 0.
    UMeasParamMng::GetInstance()->SetPositionPropertyByMeasId(kVein, -1);
    UPwChecklistMenuInputDlg dlg(nullptr, 0, 0, 0);
    dlg.BuildChecklist(kVein, 161);
    // A combo box made outside a form reports, on the bare test screen, that
    // it has no tab place, no skin and no font.
    DropSkinReports();
    EXPECT_EQ(TakeReports(), (std::vector<std::string>{"!enable || m_pPrivate->m_nFocusIndex >= 0", "GetTextFont()"}));
    EXPECT_EQ(dlg.GetChecklistType(), 2);
    UComboBox* p_combo = dlg.GetPositionCombo();
    ASSERT_NE(p_combo, nullptr);
    ASSERT_GT(p_combo->GetCount(), 1);
    EXPECT_EQ(p_combo->GetCurSel(), 0);
    UPoint posi;
    dlg.GetEntries()[0].second->GetRelativePosi(posi);
    // With the position combo present the first row sits at y 95 instead of 65, and the next
    // column begins 183 to the right.
    EXPECT_EQ(posi.GetY(), 95);
    dlg.GetEntries()[1].second->GetRelativePosi(posi);
    EXPECT_EQ(posi.GetX(), 50 + 183);

    p_combo->SetCurSel(1);
    // The pick is mailed as the combo box would mail it, and the empty message lets the dialog act
    // on it. The property is read before OnOK runs, so it must have been stored by the pick
    // itself.
    p_combo->MailToParent(UComboBox::MAIL_ITEM_CHOSEN, 1);
    UMessage idle{};
    dlg.HandleMessage(&idle);
    int n_property = -1;
    ASSERT_TRUE(UMeasParamMng::GetInstance()->GetPositionPropertyByMeasId(kVein, n_property));
    EXPECT_EQ(n_property, static_cast<int>(p_combo->GetData(1)));

    // The running step answers its parent, the soft menus the function id.
    class Answerer : public UObject
    {
    public:
        Answerer() : UObject(nullptr, 0)
        {
            // Both subscriptions must exist before OnOK, because the dialog builds on the answers:
            // the 2001 given for 5436 becomes the second element of the path sent with 5453, and
            // the 4321 given for that path is what 0x1000017 publishes.
            SubscribeMessage(5436);
            SubscribeMessage(5453);
        }
        std::vector<int32_t> vecPath;
        void HandleSubscribedMessage(UMessage* p_msg) override
        {
            if (p_msg->Message == 5436)
                p_msg->Result = 2001;
            else if (auto* p_path = reinterpret_cast<const std::vector<int32_t>*>(p_msg->LParam))
            {
                // The path is copied so that it can be compared after OnOK has returned.
                vecPath = *p_path;
                p_msg->Result = 4321;
            }
        }
    } answerer;
    // Subscribed only now, so it records what OnOK publishes and nothing from the earlier pick.
    MeasSubscriber selections({0x1000017});
    dlg.OnOK();
    EXPECT_EQ(answerer.vecPath, (std::vector<int32_t>{kVein, 2001}));
    EXPECT_EQ(selections.vecMessages, (std::vector<meas_test::RecordedMessage>{{0x1000017, 1, 4321}}));
    EXPECT_EQ(dlg.GetInputInt() & 0x7, 2);
}

TEST_F(MenuInputDlgTest, LVOTDiameterWithoutAStore)
{
    UMeasKeenVTILVOTDiamInputDlg dlg(0, 0, 0, 400, 300);
    ASSERT_NE(dlg.GetEdit(), nullptr);
    EXPECT_STREQ(dlg.GetEdit()->GetCaption(), "");
    Press(&dlg, "OkBtn");
    EXPECT_EQ(dlg.GetResult(), 0u) << "an empty edit keeps the dialog open";
    // A single dot counts as input, and OK ends the dialog even though no store is registered to
    // take the value.
    dlg.GetEdit()->SetCaption(".");
    Press(&dlg, "OkBtn");
    EXPECT_EQ(dlg.GetResult(), UBaseDialog::RTN_ID_OK);
}

// Used as the store's calculator creator below; each call allocates a new handler and hands it to
// the caller.
UMeasDBCalcHandlerBase* MakeNullHandler() { return new meas_test::NullMeasDBCalcHandler(); }

// A working measurement store for the scope.
class ScopedStore
{
public:
    ScopedStore() : m_pSaved(UDBMeasManage::m_pCalculatorCreator)
    {
        // The creator is in place before the store is constructed. The destructor goes the other
        // way round: the store is taken out first, then the old creator comes back.
        UDBMeasManage::m_pCalculatorCreator = &MakeNullHandler;
        UMeasDataManager::Instance()->RegisterMeasDB(new UDBMeasManage(UMeasPatientInfoDataDef()));
    }
    ~ScopedStore()
    {
        // Leaves no store registered instead of restoring an earlier one, so these scopes must not
        // be nested.
        UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
        UDBMeasManage::m_pCalculatorCreator = m_pSaved;
    }
    // A copy would unregister the store a second time when it is destroyed, so copying is ruled
    // out.
    ScopedStore(const ScopedStore&) = delete;
    ScopedStore& operator=(const ScopedStore&) = delete;

    // The value at index 0 in cm; flag 0 when there is none.
    static UDBFloatData Stored()
    {
        UDBInterface db(UMeasDataManager::Instance()->GetCurMeasDB());
        UMeasQualifier qualifier;
        UDBFloatData data;
        // The number comes back as it was saved, next to its own unit: 21.5 saved with unit 3002
        // is read as 21.5.
        db.GetMeasValueByIndex(data, 131700, 0, &qualifier);
        return data;
    }

private:
    UDBMeasManage::CalculatorCreator m_pSaved;
};

TEST_F(MenuInputDlgTest, LVOTDiameterShowsAndSavesTheStoredValueInCentimetres)
{
    ScopedStore store;
    {
        // The first dialog is destroyed before another is opened, so the text shown by the second
        // can only have come through the store.
        UMeasKeenVTILVOTDiamInputDlg dlg(0, 0, 0, 400, 300);
        EXPECT_STREQ(dlg.GetEdit()->GetCaption(), "") << "nothing stored yet";
        dlg.GetEdit()->SetCaption("2.3");
        Press(&dlg, "OkBtn");
        EXPECT_EQ(dlg.GetResult(), UBaseDialog::RTN_ID_OK);
    }
    UDBFloatData saved = ScopedStore::Stored();
    // Flag 2 marks a value that is present, and unit 3001 is centimetres. The typed 2.3 is later
    // shown with two decimals, as 2.30.
    EXPECT_EQ(saved.GetFlag(), 2);
    EXPECT_EQ(saved.GetUnit(), 3001);
    EXPECT_FLOAT_EQ(saved.GetValue(), 2.3f);

    UMeasKeenVTILVOTDiamInputDlg again(0, 0, 0, 400, 300);
    EXPECT_STREQ(again.GetEdit()->GetCaption(), "2.30");
}

TEST_F(MenuInputDlgTest, LVOTDiameterStoredInMillimetresIsShownInCentimetres)
{
    ScopedStore store;
    UDBInterface db(UMeasDataManager::Instance()->GetCurMeasDB());
    UMeasQualifier qualifier;
    // The value is saved directly, with unit 3002 for millimetres, because the dialog itself saves
    // in centimetres. On opening, 21.5 is divided by 10 and shown as 2.15.
    UDBFloatData data;
    data.SetFlag(2);
    data.SetUnit(3002);
    data.SetValue(21.5f);
    ASSERT_TRUE(db.SaveFloatMeasValue(data, 131700, 0, &qualifier, false, -1));
    UMeasKeenVTILVOTDiamInputDlg dlg(0, 0, 0, 400, 300);
    EXPECT_STREQ(dlg.GetEdit()->GetCaption(), "2.15");
    Press(&dlg, "CancelBtn");
    EXPECT_EQ(dlg.GetResult(), UBaseDialog::RTN_ID_CANCEL);
    EXPECT_FLOAT_EQ(ScopedStore::Stored().GetValue(), 21.5f) << "Cancel saves nothing";
}

TEST_F(MenuInputDlgTest, LVOTDiameterOfASingleDotIsZero)
{
    ScopedStore store;
    UMeasKeenVTILVOTDiamInputDlg dlg(0, 0, 0, 400, 300);
    dlg.GetEdit()->SetCaption(".");
    Press(&dlg, "OkBtn");
    EXPECT_EQ(dlg.GetResult(), UBaseDialog::RTN_ID_OK);
    UDBFloatData saved = ScopedStore::Stored();
    // Flag 2 sets this stored zero apart from having no value at all, which has flag 0.
    EXPECT_EQ(saved.GetFlag(), 2);
    EXPECT_FLOAT_EQ(saved.GetValue(), 0.0f);
}

TEST_F(MenuInputDlgTest, TheTypedChoiceRaisesItsEditsFocusRequestAndChecksZeroToFifty)
{
    class RequestNoter : public UWidget
    {
    public:
        RequestNoter() : UWidget(nullptr, 0x7500, 0, 0, 300, 100) {}
        std::vector<std::pair<int, long long>> vecRequests;
        void HandleChildRequest(UChildMessage* p_request) override
        {
            vecRequests.emplace_back(p_request->Message, p_request->LParam);
            // An arbitrary answer, checked below to show that the parent's result travels back
            // through the choice to the edit.
            p_request->Result = 7;
        }
    } parent;
    auto* p_choice = new URAPRadioButton(&parent, 0x7501, 0, 0, 221, 41);
    // The edit sends its request with LParam 0, yet the parent receives the address of the choice
    // there: the choice passes the request on in its own name.
    const long long n_answer = p_choice->GetEdit()->RequestToParent(URAPRadioButton::s_nReqEditFocus, 0, 0);
    EXPECT_EQ(parent.vecRequests,
              (std::vector<std::pair<int, long long>>{{0x1002053, reinterpret_cast<long long>(p_choice)}}));
    EXPECT_EQ(n_answer, 7);
    EXPECT_STREQ(p_choice->GetUnitLabel()->GetCaption(), "mmHg");
    struct Case
    {
        const char* szText;
        bool bValid;
    };
    // Both ends of the range are valid, and so is an empty text, which the RAP dialog needs in
    // order to accept "no value".
    for (const Case& c : {Case{"", true}, Case{"0", true}, Case{"50", true}, Case{"51", false}})
    {
        p_choice->GetEdit()->SetCaption(c.szText);
        EXPECT_EQ(p_choice->GetEdit()->IsDataValid(), c.bValid) << c.szText;
    }
    p_choice->GetEdit()->SetCaption("1234");
    EXPECT_STREQ(p_choice->GetEdit()->GetCaption(), "123") << "at most three characters";
}

TEST_F(MenuInputDlgTest, RulerTypesWithoutADialog)
{
    UMeasInputValue value = Int(9);
    EXPECT_FALSE(GetDlgInputValue(1, static_cast<RULER_TYPE>(26), value));
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"false"});
    EXPECT_EQ(value.GetInt(), 9);

    // No image interface is registered at this point, so there is no heart rate to take; the call
    // returns false and the cell keeps its 9.
    EXPECT_FALSE(GetDlgInputValue(1, static_cast<RULER_TYPE>(88), value));
    EXPECT_EQ(value.GetInt(), 9);
    class EcgImage : public meas_test::FakeMeasImgInterface
    {
    public:
        int GetECGHR() override { return 64; }
    };
    // The same ruler type now succeeds, with the 64 taken straight from the image. The interface
    // stays registered until TearDown removes it.
    auto* p_img = new EcgImage();
    UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(p_img);
    EXPECT_TRUE(GetDlgInputValue(1, static_cast<RULER_TYPE>(88), value));
    EXPECT_EQ(value.GetInt(), 64);
    EXPECT_TRUE(m_Driver.Ended().empty()) << "no dialog opened";
}

TEST_F(MenuInputDlgTest, TheRegisteredInputerOpensTheDialog)
{
    // The inputer is held by a singleton, so the function registered before is kept and put back.
    UMeasDlgInputer::InputFunc p_saved = UMeasDlgInputer::Instance()->GetInputer();
    UMeasDlgInputer::Instance()->RegisterInputer(&GetDlgInputValue);
    m_Driver.Then(Edit("55")).Then(ModalDriver::Press(kOkButton));
    UMeasInputValue value;
    // The answer is held in a variable so that the old inputer is back in place before anything is
    // checked.
    const bool b_taken = UMeasDlgInputer::Instance()->GetInputValue(1, static_cast<RULER_TYPE>(25), value);
    UMeasDlgInputer::Instance()->RegisterInputer(p_saved);
    EXPECT_TRUE(b_taken);
    EXPECT_EQ(value.GetInt(), 55);
    // One ended dialog shows that the call went through the registered function and opened the
    // dialog once.
    EXPECT_EQ(m_Driver.Ended().size(), 1u);
}
} // namespace
