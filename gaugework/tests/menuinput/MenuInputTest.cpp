// The menu-input controllers: the deferred first start, the one dialog,
// what each kind writes for confirmed, cancelled and edge values, and a
// controller deleted while its dialog runs.

#include "StepControllerHarness.h"
#include "UAlsVelInputController.h"
#include "UECGHRController.h"
#include "UHRInputController.h"
#include "UMeasDefManagerEx.h"
#include "UMeasDlgInputer.h"
#include "UMeasInputValue.h"
#include "UMeasParamMng.h"
#include "UFrmControllerData.h"
#include "UFrmRulerData.h"
#include "UMeasValue.h"
#include "UMessage.h"
#include "UPwChecklistAneurysmInputController.h"
#include "UPwChecklistFluidInputController.h"
#include "UPwChecklistVeinInputController.h"
#include "URAPInputController.h"
#include "UDelControllerByChannel.h"
#include "USPInputController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <memory>
#include <vector>

namespace
{
using meas_test::ControllerParentFake;

// These ids have to match the rows of menu-input-items.sql. Controllers are made with the Op ids,
// while the ids without Op are the items that come back in results, so op 163101 reports items
// 163111, 163112 and 163113.
constexpr int32_t kMenuRAPOp = 163101;
constexpr int32_t kMenuRAP = 163111;
constexpr int32_t kMenuRAPTwice = 163112;
constexpr int32_t kMenuRAPNoFormula = 163113;
constexpr int32_t kMenuASPOp = 163201;
constexpr int32_t kMenuOtherPOp = 163202;
constexpr int32_t kMenuASP = 163211;
constexpr int32_t kMenuHROp = 163301;
constexpr int32_t kMenuHR = 163311;
constexpr int32_t kMenuALSOp = 163401;
constexpr int32_t kMenuALS = 163411;
constexpr int32_t kMenuVeinOp = 163501;
constexpr int32_t kMenuVein = 163511;
constexpr int32_t kMenuGroup = 31;
constexpr int16_t kMenuChannel = 1;

// What the test's input function does when a dialog opens.
struct MenuDialogCall
{
    int32_t nItemId = 0;
    int32_t nRuler = 0;
    // Holds m_nFirst as it was before the answer ran, so it shows what the controller handed to
    // the dialog and not what the user entered.
    uint32_t nInitial = 0;
};
// Globals, because the input function is registered as a plain function pointer and can't reach
// the fixture. SetUp and TearDown both clear them, so no test sees another's calls or answer.
std::vector<MenuDialogCall> g_menuCalls;
std::function<bool(UMeasInputValue&)> g_menuAnswer;

// Stands in for the dialog. The call is recorded first because the answer may overwrite the value;
// true means confirmed and false cancelled, and with no answer set the dialog counts as cancelled.
bool MenuTestInputer(int32_t n_item_id, RULER_TYPE e_ruler, UMeasInputValue& value)
{
    g_menuCalls.push_back({n_item_id, static_cast<int32_t>(e_ruler), value.m_nFirst});
    return g_menuAnswer ? g_menuAnswer(value) : false;
}

// Runs the controllers with MenuTestInputer in place of the dialog. A test usually picks an
// answer, makes a controller, starts it twice, then counts the messages that reached the parent,
// the layer or the mailbox.
class MenuInputTest : public meas_test::StepControllerHarness
{
protected:
    static void SetUpTestSuite()
    {
        SetUpSuiteWithRows(meas_test::ReadTestScript("definition/menu-input-items.sql"));
        // Looks one definition up by its unique name, so a script that didn't load, or was
        // renumbered without the constants above, shows here and not as odd results in the tests.
        ASSERT_EQ(UMeasDefManagerEx::GetInstance()->GetIdByUniqueName("B.MOPID.GEN.Menu.RAP"), kMenuRAPOp);
    }

    void SetUp() override
    {
        StepControllerHarness::SetUp();
        g_menuCalls.clear();
        g_menuAnswer = nullptr;
        // The input function belongs to a process-wide singleton, so it has to be read before the
        // test's own is registered; TearDown hands it back.
        m_pSavedInputer = UMeasDlgInputer::Instance()->GetInputer();
        UMeasDlgInputer::Instance()->RegisterInputer(&MenuTestInputer);
        // 2471 is the receiver id that the tests later pass to PostedCount.
        m_pManager = std::make_unique<meas_test::MeasRecorder>(2471);
        m_pNotices = std::make_unique<meas_test::MeasSubscriber>(std::initializer_list<int>{5376, 5542});
        m_nSavedSide = UMeasParamMng::GetInstance()->GetMeasSideQualifier();
    }
    void TearDown() override
    {
        UMeasParamMng::GetInstance()->SetMeasSide(m_nSavedSide);
        // The subscriber goes before the harness and the recorder for 2471 only after it, so the
        // recorder still exists while the harness clears up.
        m_pNotices.reset();
        StepControllerHarness::TearDown();
        m_pManager.reset();
        UMeasDlgInputer::Instance()->RegisterInputer(m_pSavedInputer);
        g_menuAnswer = nullptr;
        g_menuCalls.clear();
    }

    // Returns a raw pointer. Tests that need a clean second controller delete the first
    // themselves; the others leave it with the parent it was given. The controller keeps to the
    // harness's save strategy, so a test that wants none has to build its controller by hand.
    template <class T> T* Make(int32_t n_op, int16_t n_channel = kMenuChannel)
    {
        return new T(m_pParent.get(), kMenuGroup, n_op, "", n_channel, nullptr, &m_saveStrategy, true,
                     SKIP_DONE_MEAS_ITEM);
    }

    // Confirms every dialog with the int.
    static void AnswerInt(int32_t n_value)
    {
        // The number is captured by copy, because the lambda stays in g_menuAnswer long after this
        // method has returned.
        g_menuAnswer = [n_value](UMeasInputValue& v) {
            v.SetInt(n_value);
            return true;
        };
    }
    static void AnswerFloat(float f_value)
    {
        g_menuAnswer = [f_value](UMeasInputValue& v) {
            v.SetFloat(f_value);
            return true;
        };
    }
    static void Cancel()
    {
        // Has the same outcome as leaving g_menuAnswer empty, but says in the test that cancelling
        // is intended.
        g_menuAnswer = [](UMeasInputValue&) { return false; };
    }

    // The first start is deferred; the second opens the dialog.
    static void StartTwice(UMeasMenuInputController& c)
    {
        // Both calls return true, so the result doesn't tell whether a dialog opened; g_menuCalls
        // does.
        EXPECT_TRUE(c.Start());
        EXPECT_TRUE(c.Start());
    }

    // Counts the messages waiting in the mailbox and removes none, so counts add up over a test.
    // Messages that reach the parent or the layer directly are counted by m_pParent and m_pLayer
    // instead.
    static int PostedCount(int n_receiver, int n_message)
    {
        int n_count = 0;
        for (int i = 0; i < UMail::TheMailBox.Count(); ++i)
        {
            const UMessage& m = UMail::TheMailBox[i];
            n_count += (m.ReceiverId() == n_receiver && m.Message == n_message) ? 1 : 0;
        }
        return n_count;
    }

    // Compares the whole text of the asserted condition, such as "p_database", so rewording an
    // assertion in the controllers changes what the tests have to look for.
    int MenuAsserted(const std::string& str_condition) const
    {
        return static_cast<int>(std::count(m_pAsserts->Reported().begin(), m_pAsserts->Reported().end(),
                                           str_condition));
    }

    // Null when no group was recorded, so callers check that first. The pointer leads into
    // vecGroups and dangles once that vector is cleared or grows.
    const meas_test::ResultGroupRecorder::Entry* LastGroup() const
    {
        return m_pGroups->vecGroups.empty() ? nullptr : &m_pGroups->vecGroups.back();
    }

    UMeasDlgInputer::InputFunc m_pSavedInputer = nullptr;
    std::unique_ptr<meas_test::MeasRecorder> m_pManager;
    std::unique_ptr<meas_test::MeasSubscriber> m_pNotices;
    int m_nSavedSide = 0;
};

TEST_F(MenuInputTest, FirstStartIsDeferredSecondOpensTheDialogThirdDoesNothing)
{
    Cancel();
    auto* p_ctl = Make<UHRInputController>(kMenuHROp);
    // A controller counts as completed before it was ever started, so this flag can't be used to
    // see whether a value was entered.
    EXPECT_TRUE(p_ctl->IsCompleted());
    EXPECT_TRUE(p_ctl->IsMenuInput());

    EXPECT_TRUE(p_ctl->Start());
    EXPECT_TRUE(g_menuCalls.empty());
    // The first start only posts 26159 to 2471. The test makes the second call itself instead of
    // waiting for that message to be handled.
    EXPECT_EQ(PostedCount(2471, 26159), 1);

    EXPECT_TRUE(p_ctl->Start());
    ASSERT_EQ(g_menuCalls.size(), 1u);
    EXPECT_EQ(g_menuCalls[0].nItemId, kMenuHROp);
    EXPECT_EQ(g_menuCalls[0].nRuler, 25);
    EXPECT_FALSE(p_ctl->IsInputState());

    // A third start still answers true, but the call count stays at 1: the user isn't asked again
    // after cancelling.
    EXPECT_TRUE(p_ctl->Start());
    EXPECT_EQ(g_menuCalls.size(), 1u);
}

TEST_F(MenuInputTest, RulerTypesOfTheFamily)
{
    struct Case
    {
        UMeasMenuInputController* pCtl;
        int32_t nRuler;
    };
    // The ruler type comes from the class and not from the op: the three checklist kinds share
    // kMenuVeinOp and still give 160, 161 and 162, and kMenuHROp gives 25 or 88.
    const Case cases[] = {
        {Make<URAPInputController>(kMenuRAPOp, 0), 28},
        {Make<USPInputController>(kMenuASPOp), 89},
        {Make<UHRInputController>(kMenuHROp), 25},
        {Make<UECGHRController>(kMenuHROp), 88},
        {Make<UAlsVelInputController>(kMenuALSOp), 99},
        {Make<UPwChecklistVeinInputController>(kMenuVeinOp), 160},
        {Make<UPwChecklistAneurysmInputController>(kMenuVeinOp), 161},
        {Make<UPwChecklistFluidInputController>(kMenuVeinOp), 162},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(static_cast<int32_t>(c.pCtl->GetRuler()), c.nRuler);
        EXPECT_TRUE(c.pCtl->IsNoRelativeRuler());
        EXPECT_TRUE(c.pCtl->HasFinishedRuler());
        // None of these was started, so they are neither valid nor visible, even though
        // HasFinishedRuler already answers true.
        EXPECT_FALSE(c.pCtl->IsValidMeas());
        EXPECT_FALSE(c.pCtl->IsVisibleMeas());
    }
}

TEST_F(MenuInputTest, WithoutAnInputFunctionTheInputCountsAsCancelled)
{
    UMeasDlgInputer::Instance()->RegisterInputer(nullptr);
    auto* p_ctl = Make<USPInputController>(kMenuASPOp);
    StartTwice(*p_ctl);
    // The missing function is reported once, and the step then stays in WAIT_STATE with no 26523
    // sent, as after a cancelled heart rate dialog.
    EXPECT_EQ(MenuAsserted("false"), 1);
    EXPECT_EQ(p_ctl->GetCurState(), UStepController::WAIT_STATE);
    EXPECT_EQ(m_pParent->Count(26523), 0u);
}

TEST_F(MenuInputTest, RegisteredFunctionGetsItemRulerAndInitialValue)
{
    AnswerInt(130);
    auto* p_ctl = Make<USPInputController>(kMenuASPOp);
    StartTwice(*p_ctl);
    // m_nFirst is unsigned, hence the cast before it is compared with the signed id.
    ASSERT_EQ(g_menuCalls.size(), 1u);
    // The pressure dialog is handed the item id.
    EXPECT_EQ(static_cast<int32_t>(g_menuCalls[0].nInitial), kMenuASPOp);
    EXPECT_EQ(g_menuCalls[0].nRuler, 89);
    // 5542 when the dialog closed, 5376 after the start.
    ASSERT_GE(m_pNotices->vecMessages.size(), 2u);
    // Only the last notice is pinned; the size check before it leaves room for others in between.
    EXPECT_EQ(m_pNotices->vecMessages.back().nMessage, 5376);
}

TEST_F(MenuInputTest, RAPCancelledRecordsMinusTwoAndIgnoresRecalculation)
{
    Cancel();
    auto* p_ctl = Make<URAPInputController>(kMenuRAPOp, 0);
    StartTwice(*p_ctl);
    // The mark for a cancelled dialog has to differ from 0, which is a real value for this
    // controller.
    EXPECT_EQ(p_ctl->GetInputValue(), URAPInputController::s_nCancelled);
    // The item is reported finished all the same.
    ASSERT_EQ(m_pParent->Count(26523), 1u);
    // The ruler type sits in the high byte with the low byte zero: 28 * 256 = 7168.
    EXPECT_EQ(m_pParent->Of(26523)[0].nWParam, static_cast<int16_t>(28 * 256));
    EXPECT_EQ(m_pParent->Of(26523)[0].vecIds, std::vector<int32_t>{kMenuRAPOp});
    EXPECT_FALSE(p_ctl->IsVisibleMeas());
    // A cancelled value takes no controller away.
    EXPECT_EQ(m_pParent->Count(26552), 0u);

    // Groups recorded so far are dropped, so the check after message 5435 sees only what the
    // recalculation adds. With the cancelled mark in place it adds nothing and doesn't read a
    // stored value over the mark.
    m_pGroups->vecGroups.clear();
    UMessage msg = MakeMessage(nullptr, 0, 5435, 0, 0);
    p_ctl->HandleSyncMessage(&msg);
    EXPECT_TRUE(m_pGroups->vecGroups.empty());
    EXPECT_EQ(p_ctl->GetInputValue(), URAPInputController::s_nCancelled);
}

TEST_F(MenuInputTest, RAPConfirmedZeroIsShownAndStored)
{
    AnswerInt(0);
    // The confirmed value removes the other controllers of its channel
    // from the whole tree; the functor lives only for the request.
    int16_t n_removed_channel = -1;
    const UStepController* p_kept = nullptr;
    int n_removals = 0;
    // The request's LParam carries the functor's address, so its fields are copied out during the
    // call; keeping the functor pointer for later would leave it dangling.
    m_pParent->AnswerWith(26552, [&](const UChildMessage& req) {
        auto* p_functor = reinterpret_cast<UTravelFunctor*>(static_cast<intptr_t>(req.LParam));
        if (auto* p_by_channel = dynamic_cast<UDelControllerByChannel*>(p_functor))
        {
            n_removed_channel = p_by_channel->m_nChannel;
            p_kept = p_by_channel->m_pKeep;
            ++n_removals;
        }
        return 0LL;
    });
    // Channel 3 instead of the default 1 shows that the channel in the functor and in the result
    // group was taken from the controller.
    auto* p_ctl = Make<URAPInputController>(kMenuRAPOp, 3);
    StartTwice(*p_ctl);
    EXPECT_EQ(n_removals, 1);
    EXPECT_EQ(n_removed_channel, 3);
    // The functor names the confirming controller as the one to keep; otherwise the removal by
    // channel would take it away in the middle of its own start.
    EXPECT_EQ(p_kept, p_ctl);
    EXPECT_EQ(p_ctl->GetCurState(), UStepController::DONE_STATE);
    EXPECT_TRUE(p_ctl->IsVisibleMeas());
    EXPECT_TRUE(p_ctl->IsValidMeas());
    UMeasPatientInfoDataDef info;
    m_pDb->GetPatientInfo(info);
    EXPECT_EQ(info.m_nRAP, 0);

    const auto* p_last = LastGroup();
    ASSERT_NE(p_last, nullptr);
    const UMeasResultGroup& group = p_last->group;
    EXPECT_EQ(group.m_nGroupId, kMenuGroup);
    EXPECT_EQ(group.m_nMeasId, -1);
    EXPECT_EQ(group.m_nChannel, 3);
    ASSERT_EQ(group.m_vecItem.size(), 3u);
    // The key joins op and item with an underscore, here "163101_163111".
    EXPECT_EQ(std::string(group.m_vecItem[0].m_szKey), std::to_string(kMenuRAPOp) + "_" + std::to_string(kMenuRAP));
    EXPECT_TRUE(group.m_vecItem[0].m_bValid);
    // Starts at -1 so that a call which writes nothing can't pass for the expected 0.
    float f_value = -1.0f;
    ASSERT_NE(group.m_vecItem[0].m_pValue, nullptr);
    EXPECT_TRUE(group.m_vecItem[0].m_pValue->GetFloatValue(f_value));
    EXPECT_FLOAT_EQ(f_value, 0.0f);
    EXPECT_EQ(group.m_vecItem[0].m_nUnit, 4002);
    EXPECT_EQ(group.m_vecItem[1].GetItemId(), kMenuRAPTwice);
    // The calculated item without formula is reported and left invalid.
    EXPECT_EQ(group.m_vecItem[2].GetItemId(), kMenuRAPNoFormula);
    EXPECT_FALSE(group.m_vecItem[2].m_bValid);
    EXPECT_EQ(MenuAsserted("p_formula_def"), 1);
    // The item without formula stays in the result list although it is invalid, so readers have to
    // look at m_bValid as well.
    EXPECT_EQ(group.m_vecResultList, (std::vector<int32_t>{kMenuRAP, kMenuRAPTwice, kMenuRAPNoFormula}));
    EXPECT_EQ(m_pParent->Count(26523), 1u);
}

TEST_F(MenuInputTest, RAPRecalculationReadsTheStoredValueAgain)
{
    AnswerInt(7);
    auto* p_ctl = Make<URAPInputController>(kMenuRAPOp, 0);
    StartTwice(*p_ctl);
    UMeasPatientInfoDataDef info;
    m_pDb->GetPatientInfo(info);
    // Changes the store without telling the controller, which still holds 7. Message 5435 has to
    // bring in the 12, both as the input value and in the newly recorded group.
    info.m_nRAP = 12;
    m_pDb->SavePatientInfo(info);
    m_pGroups->vecGroups.clear();
    UMessage msg = MakeMessage(nullptr, 0, 5435, 0, 0);
    p_ctl->HandleSyncMessage(&msg);
    EXPECT_EQ(p_ctl->GetInputValue(), 12);
    ASSERT_NE(LastGroup(), nullptr);
    float f_value = 0.0f;
    ASSERT_FALSE(LastGroup()->group.m_vecItem.empty());
    LastGroup()->group.m_vecItem[0].m_pValue->GetFloatValue(f_value);
    EXPECT_FLOAT_EQ(f_value, 12.0f);
}

TEST_F(MenuInputTest, RAPWithoutStoreIsReported)
{
    // The data manager owns the store and frees it here.
    UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
    // The harness's pointer dangles after the call above, so it is cleared before anything else
    // can use it.
    m_pDb = nullptr;
    m_saveStrategy.SetDataSource(nullptr);
    AnswerInt(4);
    // Built without Make, which would pass the harness's save strategy; here the controller gets
    // none.
    auto* p_ctl = new URAPInputController(m_pParent.get(), kMenuGroup, kMenuRAPOp, "", 0, nullptr, nullptr, true,
                                          SKIP_DONE_MEAS_ITEM);
    StartTwice(*p_ctl);
    // Read for the dialog and written after it: reported both times.
    EXPECT_EQ(MenuAsserted("p_database"), 2);
    // The entered value stays in the controller even though it could not be written.
    EXPECT_EQ(p_ctl->GetInputValue(), 4);
}

TEST_F(MenuInputTest, SystolicPressureValues)
{
    // -1 finishes the step but writes nothing and reports nothing.
    AnswerInt(-1);
    auto* p_none = Make<USPInputController>(kMenuASPOp);
    StartTwice(*p_none);
    EXPECT_EQ(p_none->GetCurState(), UStepController::DONE_STATE);
    EXPECT_EQ(m_pParent->Count(26523), 0u);
    EXPECT_TRUE(p_none->GetResultList().empty());
    // 26558 is sent even for -1, so it doesn't show that a value was stored.
    EXPECT_EQ(m_pParent->Count(26558), 1u);
    delete p_none;

    // Clears the parent's record, so the counts below belong to the second controller alone.
    m_pParent->Forget();
    AnswerInt(130);
    auto* p_ctl = Make<USPInputController>(kMenuASPOp);
    StartTwice(*p_ctl);
    EXPECT_EQ(p_ctl->GetCurState(), UStepController::DONE_STATE);
    EXPECT_EQ(m_pParent->Count(26523), 1u);
    ASSERT_EQ(m_pParent->Count(26561), 1u);
    const auto vec_results = m_pParent->Of(26561)[0].vecResults;
    ASSERT_EQ(vec_results.size(), 1u);
    EXPECT_EQ(vec_results[0].m_nItemId, kMenuASP);
    EXPECT_TRUE(vec_results[0].m_bValid);
    ASSERT_EQ(vec_results[0].m_vecData.size(), 1u);
    EXPECT_EQ(vec_results[0].m_vecData[0].m_nUnit, 4002);
    EXPECT_EQ(vec_results[0].m_vecData[0].m_nValueType, 16);
    EXPECT_EQ(vec_results[0].m_vecData[0].m_value.nValue, 130);
    EXPECT_EQ(vec_results[0].m_vecData[0].m_nDataFlag, 2);
    EXPECT_EQ(StoredRows(kMenuASP).size(), 1u);
    // The step controller's notice follows the result group.
    EXPECT_GE(m_pParent->Count(26557), 1u);
}

TEST_F(MenuInputTest, SystolicPressureDialogTitle)
{
    auto* p_asp = Make<USPInputController>(kMenuASPOp);
    struct Case
    {
        int nSide;
        const char* szTitle;
    };
    const Case cases[] = {{1, "Left Ankle Systolic Pressure"}, {2, "Right Ankle Systolic Pressure"}};
    for (const Case& c : cases)
    {
        // The title is worked out on each call from the current side, so one controller gives both
        // titles without being made again or started.
        UMeasParamMng::GetInstance()->SetMeasSide(c.nSide);
        EXPECT_EQ(p_asp->GetDialogTitle(), c.szTitle) << c.nSide;
    }
    EXPECT_EQ(MenuAsserted("false"), 0);
    auto* p_other = Make<USPInputController>(kMenuOtherPOp);
    UMeasParamMng::GetInstance()->SetMeasSide(1);
    // No side parameter: no prefix; an unknown caption: no name.
    EXPECT_EQ(p_other->GetDialogTitle(), "");
    EXPECT_EQ(MenuAsserted("false"), 1);
}

TEST_F(MenuInputTest, HeartRateValues)
{
    // Zero means no heart rate was entered: the step is done, but neither 26523 nor a result goes
    // to the parent. A confirmed zero from the RAP controller is stored, so the two must not share
    // a check for empty input.
    AnswerInt(0);
    auto* p_zero = Make<UHRInputController>(kMenuHROp);
    StartTwice(*p_zero);
    EXPECT_EQ(p_zero->GetCurState(), UStepController::DONE_STATE);
    EXPECT_EQ(m_pParent->Count(26523), 0u);
    EXPECT_EQ(m_pParent->Count(26561), 0u);
    // The layer is told after every dialog.
    EXPECT_EQ(m_pLayer->Count(26267), 1u);
    delete p_zero;

    m_pParent->Forget();
    AnswerInt(72);
    auto* p_ctl = Make<UHRInputController>(kMenuHROp);
    StartTwice(*p_ctl);
    EXPECT_EQ(p_ctl->GetCurState(), UStepController::DONE_STATE);
    EXPECT_EQ(m_pParent->Count(26523), 1u);
    EXPECT_EQ(m_pParent->Count(26562), 1u);
    ASSERT_EQ(m_pParent->Count(26561), 1u);
    const auto vec_results = m_pParent->Of(26561)[0].vecResults;
    ASSERT_EQ(vec_results.size(), 1u);
    EXPECT_EQ(vec_results[0].m_nItemId, kMenuHR);
    // The value 72 comes first; a second entry of kind 5 with value 1 goes along with it.
    ASSERT_EQ(vec_results[0].m_vecData.size(), 2u);
    EXPECT_EQ(vec_results[0].m_vecData[0].m_value.nValue, 72);
    EXPECT_EQ(vec_results[0].m_vecData[0].m_nValueType, 7);
    EXPECT_EQ(vec_results[0].m_vecData[1].m_nKind, 5);
    EXPECT_EQ(vec_results[0].m_vecData[1].m_value.nValue, 1);
    // Forget was called on the parent only, so the layer's count runs on from 1 to 2.
    EXPECT_EQ(m_pLayer->Count(26267), 2u);
    // The study restarts the next item.
    EXPECT_GE(PostedCount(2471, 26159), 2);
}

TEST_F(MenuInputTest, HeartRateCancelledUpdatesTheMenu)
{
    Cancel();
    auto* p_ctl = Make<UHRInputController>(kMenuHROp);
    StartTwice(*p_ctl);
    ASSERT_EQ(m_pParent->Count(26577), 1u);
    // Here the ruler type is the plain 25, not shifted into the high byte as it is in 26523.
    EXPECT_EQ(m_pParent->Of(26577)[0].nWParam, 25);
    EXPECT_EQ(m_pParent->Of(26577)[0].nLParam, kMenuHROp);
    EXPECT_EQ(PostedCount(-10, 5377), 1);
    EXPECT_EQ(p_ctl->GetCurState(), UStepController::WAIT_STATE);
    // Other notices with 5376 may arrive too, so one that carries this op's id is enough.
    bool b_item_notice = false;
    for (const auto& m : m_pNotices->vecMessages)
        b_item_notice = b_item_notice || (m.nMessage == 5376 && m.nLParam == kMenuHROp);
    EXPECT_TRUE(b_item_notice);
}

TEST_F(MenuInputTest, AlsVelocityNoValueTolerance)
{
    struct Case
    {
        float fValue;
        bool bWritten;
    };
    // -1 means no value and is compared with a small tolerance: -1.0000005 is 0.0000005 away and
    // counts as none, while -0.99 is 0.01 away and is written although it is negative.
    const Case cases[] = {{-1.0000005f, false}, {-1.0f, false}, {-0.99f, true}, {2.5f, true}};
    for (const Case& c : cases)
    {
        m_pParent->Forget();
        AnswerFloat(c.fValue);
        auto* p_ctl = Make<UAlsVelInputController>(kMenuALSOp);
        StartTwice(*p_ctl);
        EXPECT_EQ(p_ctl->GetCurState(), UStepController::DONE_STATE);
        EXPECT_EQ(m_pParent->Count(26561), c.bWritten ? 1u : 0u) << c.fValue;
        EXPECT_EQ(m_pParent->Count(26523), c.bWritten ? 1u : 0u) << c.fValue;
        // EXPECT lets the test run on after a failure, so the count is checked again before the
        // first entry is read.
        if (c.bWritten && m_pParent->Count(26561) == 1)
        {
            const auto vec_results = m_pParent->Of(26561)[0].vecResults;
            ASSERT_EQ(vec_results.size(), 1u);
            EXPECT_EQ(vec_results[0].m_nItemId, kMenuALS);
            ASSERT_EQ(vec_results[0].m_vecData.size(), 1u);
            EXPECT_FLOAT_EQ(vec_results[0].m_vecData[0].m_value.fValue, c.fValue);
        }
        delete p_ctl;
    }
}

TEST_F(MenuInputTest, ChecklistZeroWritesDataWithoutValue)
{
    AnswerInt(0);
    auto* p_zero = Make<UPwChecklistVeinInputController>(kMenuVeinOp);
    StartTwice(*p_zero);
    EXPECT_EQ(p_zero->GetCurState(), UStepController::DONE_STATE);
    // Unlike the heart rate, a zero here still lists the item and reports it finished, only with
    // no data attached. Readers of m_vecData have to allow for an empty vector.
    ASSERT_EQ(p_zero->GetResultList().size(), 1u);
    EXPECT_EQ(p_zero->GetResultList()[0].m_nItemId, kMenuVein);
    EXPECT_TRUE(p_zero->GetResultList()[0].m_vecData.empty());
    EXPECT_EQ(m_pParent->Count(26523), 1u);

    AnswerInt(5);
    auto* p_ctl = Make<UPwChecklistFluidInputController>(kMenuVeinOp);
    StartTwice(*p_ctl);
    ASSERT_EQ(p_ctl->GetResultList().size(), 1u);
    ASSERT_EQ(p_ctl->GetResultList()[0].m_vecData.size(), 1u);
    EXPECT_EQ(p_ctl->GetResultList()[0].m_vecData[0].m_value.nValue, 5);
    EXPECT_EQ(p_ctl->GetResultList()[0].m_vecData[0].m_nValueType, 13);
    EXPECT_EQ(p_ctl->GetChecklistValue(), 5);
}

TEST_F(MenuInputTest, DeletedWhileTheDialogRunsSkipsTheRest)
{
    auto* p_ctl = Make<USPInputController>(kMenuASPOp);
    // The dialog's modal loop handles "clear all", which deletes the
    // controller before the dialog returns.
    g_menuAnswer = [&p_ctl](UMeasInputValue& v) {
        delete p_ctl;
        p_ctl = nullptr;
        // Written after the controller is gone, so the value passed to the dialog must not be a
        // member of the controller. The answer is a confirmed 120, so the deletion alone has to
        // keep it from being stored.
        v.SetInt(120);
        return true;
    };
    EXPECT_TRUE(p_ctl->Start());
    // Dangles once the next call returns and must not be used after it.
    UMeasMenuInputController* p_started = p_ctl;
    EXPECT_TRUE(p_started->Start());
    EXPECT_EQ(p_ctl, nullptr);
    // Even 26558, which is sent for a value of -1, has to be missing: after the dialog returns,
    // Start may not touch its deleted object or report for it.
    EXPECT_EQ(m_pParent->Count(26558), 0u);
    EXPECT_EQ(m_pParent->Count(26523), 0u);
    EXPECT_TRUE(StoredRows(kMenuASP).empty());
    for (const auto& m : m_pNotices->vecMessages)
        EXPECT_NE(m.nMessage, 5542);
}

TEST_F(MenuInputTest, SaveAndLoadKeepTheMenuInputKind)
{
    AnswerInt(9);
    auto* p_ctl = Make<URAPInputController>(kMenuRAPOp, 0);
    StartTwice(*p_ctl);
    UFrmControllerData data;
    p_ctl->Save(data);
    EXPECT_EQ(data.m_nRootControllerType, 6);
    ASSERT_EQ(data.m_vecRuler.size(), 1u);
    EXPECT_EQ(data.m_vecRuler[0]->m_nRulerType, 28);
    EXPECT_EQ(data.m_vecRuler[0]->m_nControllerType, 6);
    EXPECT_EQ(data.m_vecRuler[0]->m_nMeasId, kMenuRAPOp);

    // Never started, so its visibility can only come from the loaded result group's m_bState,
    // which the second case leaves at its default.
    auto* p_loaded = Make<URAPInputController>(kMenuRAPOp, 0);
    UFrmControllerData shown;
    shown.m_resultGroup.m_bState = true;
    p_loaded->Load(shown);
    EXPECT_TRUE(p_loaded->IsVisibleMeas());
    auto* p_hidden = Make<URAPInputController>(kMenuRAPOp, 0);
    UFrmControllerData hidden;
    p_hidden->Load(hidden);
    EXPECT_FALSE(p_hidden->IsVisibleMeas());
}
} // namespace
