// A menu-input controller reaching the input dialogs through the inputer
// registry with GetDlgInputValue registered, as module start-up will: the
// controller's value is what the user chose in the dialog, and a cancelled
// dialog gives the controller's cancelled value.

#include "DialogTestSupport.h"
#include "StepControllerHarness.h"
#include "PlainFormFactory.h"

#include "GetDlgInputValue.h"
#include "UFormBuildTools.h"
#include "UGroupBox.h"
#include "UMeasDlgInputer.h"
#include "URAPInputController.h"
#include "URAPMenuInputDlg.h"
#include "URAPMenuInputDlg_UIBuilder.h"
#include "UMeasInputValue.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A press of the dialog's widget with the graph-object name.
ModalDriver::Step PressNamed(const char* sz_name)
{
    // The widget is looked up when the step runs, since the dialog is only known then. Only the
    // pointer to the name is captured, so the name must outlive the step, as a string literal
    // does. A failed ASSERT_NE leaves this step, not the whole test.
    return [sz_name](UBaseDialog* p_dlg) {
        UGraphObject* p_child = UFormBuildTools::FindNamed(p_dlg, sz_name);
        ASSERT_NE(p_child, nullptr) << sz_name;
        ModalDriver::Press(p_child->GetId())(p_dlg);
    };
}
} // namespace

namespace
{
// Must equal the id that the suite's script gives B.MOPID.GEN.Menu.RAP; SetUpTestSuite checks this
// before the tests run.
constexpr int32_t kMenuRAPOp = 163101;
constexpr int kMenuGroup = 31;

// The dialog test set-up of the GUI toolkit, as members of another fixture.
struct DialogScope
{
    DialogScope()
    {
        pSavedSecond = RudevUrudev::GetSecondScreen();
        RudevUrudev::SetSecondScreen(&second);
        second.Show();
        main.Show();
        main.CreateGUILayers();
        UBaseDialog::ResetOpenTimeRecord();
        pSavedFactory = RudevUrudev::GetDlgCtrlFactory();
        RudevUrudev::SetDlgCtrlFactory(&factory);
    }
    ~DialogScope()
    {
        // This body runs before the members are destroyed, so the old factory and screen are back
        // in place while factory and second still exist. Otherwise the toolkit would keep pointers
        // to destroyed members.
        RudevUrudev::SetDlgCtrlFactory(pSavedFactory);
        UBaseDialog::ResetOpenTimeRecord();
        RudevUrudev::SetSecondScreen(pSavedSecond);
    }
    // The addresses of second and factory are registered process-wide, and the destructor of a
    // copy would put the saved pointers back a second time.
    DialogScope(const DialogScope&) = delete;
    DialogScope& operator=(const DialogScope&) = delete;

    // Members are built in this order and destroyed in reverse: the pools outlive the driver and
    // the screens, and host exists before main takes its address.
    ScopedLargeBufPools pools;
    ScopedClipRectPool pool{8192};
    UiLoopScope loop;
    ModalDriver driver;
    PlainFormFactory factory;
    UObject host{nullptr, 0x7F00};
    TestMainScreen second{800, 600};
    TestMainScreen main{1920, 1080, &host};
    UAbstractScreen* pSavedSecond = nullptr;
    UCtrlAbstractFactory* pSavedFactory = nullptr;
};

class ControllerInputTest : public meas_test::StepControllerHarness
{
protected:
    static void SetUpTestSuite()
    {
        SetUpSuiteWithRows(meas_test::ReadTestScript("definition/menu-input-items.sql"));
        ASSERT_EQ(UMeasDefManagerEx::GetInstance()->GetIdByUniqueName("B.MOPID.GEN.Menu.RAP"), kMenuRAPOp);
    }
    void SetUp() override
    {
        StepControllerHarness::SetUp();
        m_pDialogs = std::make_unique<DialogScope>();
        m_pSavedInputer = UMeasDlgInputer::Instance()->GetInputer();
        UMeasDlgInputer::Instance()->RegisterInputer(&GetDlgInputValue);
        URAPMenuInputDlg::m_pViewCreator = &URAPMenuInputDlg_UIBuilder::Create;
        m_pManager = std::make_unique<meas_test::MeasRecorder>(2471);
    }
    void TearDown() override
    {
        URAPMenuInputDlg::m_pViewCreator = nullptr;
        UMeasDlgInputer::Instance()->RegisterInputer(m_pSavedInputer);
        // The parent that MakeRAP hands to the controllers goes first, while the screens and the
        // factory of DialogScope still stand.
        m_pParent.reset();
        m_pDialogs.reset();
        m_pManager.reset();
        StepControllerHarness::TearDown();
    }
    URAPInputController* MakeRAP()
    {
        return new URAPInputController(m_pParent.get(), kMenuGroup, kMenuRAPOp, "", 0, nullptr, &m_saveStrategy, true,
                                       SKIP_DONE_MEAS_ITEM);
    }

    std::unique_ptr<DialogScope> m_pDialogs;
    std::unique_ptr<meas_test::MeasRecorder> m_pManager;
    UMeasDlgInputer::InputFunc m_pSavedInputer = nullptr;
};

TEST_F(ControllerInputTest, TheRAPChosenInTheDialogIsTheControllersValue)
{
    // The steps are queued before Start because the dialog is modal and the driver has to act
    // while it is open. Selection 4 is expected to give 15, the number in the caption of
    // radioButton_4 on this form.
    m_pDialogs->driver
        .Then([](UBaseDialog* p_dlg) { dynamic_cast<URAPMenuInputDlg*>(p_dlg)->GetGroupBox()->SetCurSel(4); })
        .Then(PressNamed("OkBtn"));
    URAPInputController* p_ctl = MakeRAP();
    // The first start is deferred; the second opens the dialog.
    EXPECT_TRUE(p_ctl->Start());
    EXPECT_TRUE(p_ctl->Start());
    EXPECT_EQ(m_pDialogs->driver.Ended().size(), 1u);
    EXPECT_TRUE(m_pDialogs->driver.ScriptDone());
    EXPECT_EQ(p_ctl->GetInputValue(), 15);
}

TEST_F(ControllerInputTest, ACancelledDialogGivesTheCancelledValue)
{
    // Nothing is selected first, so the value can only come from the cancelling.
    m_pDialogs->driver.Then(PressNamed("CancelBtn"));
    URAPInputController* p_ctl = MakeRAP();
    EXPECT_TRUE(p_ctl->Start());
    EXPECT_TRUE(p_ctl->Start());
    EXPECT_EQ(m_pDialogs->driver.Ended().size(), 1u);
    EXPECT_EQ(p_ctl->GetInputValue(), URAPInputController::s_nCancelled);
}
} // namespace
