// The PW calculation parameter dialogs over the auto-calculation parameter
// cache: the general dialog's PV exclusivity, OK keeping the exam mode's
// set in the cache (the Keen VTI switches cleared but the last two), a set
// of another exam mode refused, Default storing through the preset
// service; the Keen VTI dialog showing the cached mask or, without one,
// the accessor's, and storing the mask with Default.

#include "InputDlgFixture.h"

#include "UCheckBox.h"
#include "UGUID.h"

#include <gtest/gtest.h>

namespace
{
using inputdlg_test::InputDlgTest;
using P = UPWAutoTraceParameterData;

// The dialogs under test are all built for this exam mode, so sets cached for it are the ones they
// show.
constexpr const char* kExam = "A0000000-0000-0000-0000-00000000000A";
// Marks a set that does not belong to the dialog, for the refusal on OK.
constexpr const char* kOtherExam = "B0000000-0000-0000-0000-00000000000B";

class PWParameterDlgTest : public InputDlgTest
{
protected:
    // The cached set of the exam mode, with the given switches on.
    static P& Cached(const char* sz_exam, std::initializer_list<int> switches)
    {
        // TryEmplaceParam hands back a reference into the cache, so the writes below change the
        // cached set itself. Switches not named are left as they are. Call this before building
        // the dialog, which reads the cache to fill its boxes.
        P& set = UPWAutoCalcParamMng::Instance()->TryEmplaceParam(UGUID(sz_exam));
        for (int n : switches)
            set.m_aSwitch[n] = 1;
        return set;
    }
    std::unique_ptr<UPWParameterDlg> General()
    {
        return std::make_unique<UPWParameterDlg>(0x7200, 10, 10, 100, 100, UGUID(kExam), nullptr);
    }
    std::unique_ptr<UCARPWParameterDlg> Keen()
    {
        return std::make_unique<UCARPWParameterDlg>(0x7201, 10, 10, 100, 100, UGUID(kExam), nullptr);
    }
};

TEST_F(PWParameterDlgTest, GeneralBoxesShowTheCachedSwitches)
{
    Cached(kExam, {P::PS, P::VTI, P::HR});
    auto p_dlg = General();
    for (int i = 0; i < UPWParameterDlg::s_nBoxNum; ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_NE(p_dlg->GetCheckBox(i), nullptr);
        // Box and switch share one index, so the box number can be compared with the switch
        // constants directly.
        EXPECT_EQ(p_dlg->GetCheckBox(i)->GetChecked(), i == P::PS || i == P::VTI || i == P::HR);
    }
}

TEST_F(PWParameterDlgTest, PeakVelocityExcludesEveryOtherResult)
{
    Cached(kExam, {P::PS, P::VTI});
    auto p_dlg = General();
    // With PS and VTI on, this one click must switch both off, in the boxes and in the dialog's
    // set alike.
    Click(p_dlg.get(), p_dlg->GetCheckBox(P::PV));
    for (int i = 0; i < UPWParameterDlg::s_nBoxNum; ++i)
        EXPECT_EQ(p_dlg->GetCheckBox(i)->GetChecked(), i == P::PV) << i;
    EXPECT_EQ(p_dlg->GetParam()->m_aSwitch[P::PS], 0);
    EXPECT_EQ(p_dlg->GetParam()->m_aSwitch[P::PV], 1);

    // The exclusion also works the other way: choosing HR drops PV.
    Click(p_dlg.get(), p_dlg->GetCheckBox(P::HR));
    EXPECT_FALSE(p_dlg->GetCheckBox(P::PV)->GetChecked());
    EXPECT_TRUE(p_dlg->GetCheckBox(P::HR)->GetChecked());
    // Unchecking another box leaves PV as it is.
    Click(p_dlg.get(), p_dlg->GetCheckBox(P::PV));
    // PV is on again here. Checking PS clears it, and unchecking PS in the next step does not
    // bring it back, so PV ends unchecked.
    Click(p_dlg.get(), p_dlg->GetCheckBox(P::PS));
    Click(p_dlg.get(), p_dlg->GetCheckBox(P::PS));
    EXPECT_FALSE(p_dlg->GetCheckBox(P::PV)->GetChecked());
}

TEST_F(PWParameterDlgTest, OkKeepsTheSetClearingKeenSwitchesButTheLastTwo)
{
    P& cached = Cached(kExam, {P::PS});
    // All Keen switches are turned on first, otherwise the zeros expected after OK would prove
    // nothing.
    for (int i = P::s_nKeenFirst; i < P::SWITCH_NUM; ++i)
        cached.m_aSwitch[i] = 1;
    auto p_dlg = General();
    Click(p_dlg.get(), p_dlg->GetCheckBox(P::ED));
    Press(p_dlg.get(), "OkButton");
    EXPECT_EQ(p_dlg->GetResult(), UBaseDialog::RTN_ID_OK);

    // Read again from the manager by exam mode, to see what the cache holds and not what the
    // dialog shows.
    const P& after = UPWAutoCalcParamMng::Instance()->TryEmplaceParam(UGUID(kExam));
    EXPECT_EQ(after.m_aSwitch[P::PS], 1);
    EXPECT_EQ(after.m_aSwitch[P::ED], 1);
    // The range stops before KeenLVOTDiam: the Keen switches from s_nKeenFirst up to it are
    // cleared, while KeenLVOTDiam and KeenFurther keep their 1.
    for (int i = P::s_nKeenFirst; i < P::KeenLVOTDiam; ++i)
        EXPECT_EQ(after.m_aSwitch[i], 0) << i;
    EXPECT_EQ(after.m_aSwitch[P::KeenLVOTDiam], 1);
    EXPECT_EQ(after.m_aSwitch[P::KeenFurther], 1);
}

TEST_F(PWParameterDlgTest, OkWithTheSetOfAnotherExamModeKeepsTheCachedSet)
{
    Cached(kExam, {P::PS});
    auto p_dlg = General();
    P other;
    other.mExamMode = UGUID(kOtherExam);
    other.m_aSwitch[P::MD] = 1;
    // The set travels as a plain address, so it has to stay alive during the call. Loading does
    // not compare exam modes: the boxes switch from PS to MD, and the mismatch only shows on OK.
    Sync(p_dlg.get(), UPWParameterDlg::s_nMsgLoadParam, reinterpret_cast<long long>(&other));
    EXPECT_TRUE(p_dlg->GetCheckBox(P::MD)->GetChecked());
    EXPECT_FALSE(p_dlg->GetCheckBox(P::PS)->GetChecked());

    Sync(p_dlg.get(), UPWParameterDlg::s_nMsgOk);
    // The failed check is reported once by its condition text, yet the dialog still closes with
    // the OK result.
    EXPECT_EQ(TakeReports(), std::vector<std::string>{"exam_mode == pw_param->mExamMode"});
    EXPECT_EQ(p_dlg->GetResult(), UBaseDialog::RTN_ID_OK);
    const P& kept = UPWAutoCalcParamMng::Instance()->TryEmplaceParam(UGUID(kExam));
    // PS still on and MD off show that nothing of the other set was merged into the cached one.
    EXPECT_EQ(kept.m_aSwitch[P::PS], 1);
    EXPECT_EQ(kept.m_aSwitch[P::MD], 0);
    EXPECT_EQ(kept.mExamMode, UGUID(kExam));
}

TEST_F(PWParameterDlgTest, LoadingNullOnlyRefreshesTheBoxes)
{
    Cached(kExam, {P::RI});
    auto p_dlg = General();
    // Changes the box alone, without a click, so that box and set disagree and the refresh has
    // something to put right.
    p_dlg->GetCheckBox(P::RI)->SetChecked(false);
    Sync(p_dlg.get(), UPWParameterDlg::s_nMsgLoadParam, 0);
    EXPECT_TRUE(p_dlg->GetCheckBox(P::RI)->GetChecked());
    EXPECT_EQ(p_dlg->GetParam()->m_aSwitch[P::RI], 1);
}

TEST_F(PWParameterDlgTest, DefaultThenCancelStaysStoredAsPreset)
{
    Cached(kExam, {});
    // Stands in under the preset service's id and has to exist before the button is pressed to
    // receive the message.
    meas_test::MeasRecorder service(UPWAutoCalcParamMng::s_nPresetServiceId);
    auto p_dlg = General();
    Click(p_dlg.get(), p_dlg->GetCheckBox(P::AT));
    Press(p_dlg.get(), "SetDefaultButton");
    EXPECT_TRUE(p_dlg->IsDefaultStored());
    EXPECT_EQ(p_dlg->GetResult(), 0u) << "Default leaves the dialog open";
    ASSERT_EQ(service.Of(UPWAutoCalcParamMng::s_nMsgSetPwParam).size(), 1u);

    Press(p_dlg.get(), "CancelButton");
    EXPECT_EQ(p_dlg->GetResult(), UBaseDialog::RTN_ID_CANCEL);
    // Cancel does not roll back: AT was switched on before Default and is still on in the cache.
    EXPECT_EQ(UPWAutoCalcParamMng::Instance()->TryEmplaceParam(UGUID(kExam)).m_aSwitch[P::AT], 1);
}

TEST_F(PWParameterDlgTest, KeenBoxesShowTheCachedMask)
{
    UPWAutoTraceParameterData set;
    // Bit n of the mask is switch s_nKeenFirst + n, so bits 0, 5, 10 and 11 give 0x001 + 0x020 +
    // 0x400 + 0x800 = 0x0C21.
    for (int n_bit : {0, 5, 10, 11})
        set.m_aSwitch[P::s_nKeenFirst + n_bit] = 1;
    UPWAutoCalcParamMng::Instance()->SetVTIParam(&set, false);
    ASSERT_EQ(UPWAutoCalcParamMng::Instance()->GetVTIMask(), 0x0C21);
    // A different mask with twelve bits set: if the dialog preferred the accessor, boxes such as 1
    // and 2 would be checked.
    m_pAccessor->nVTIMask = 0xFFF;
    auto p_dlg = Keen();
    for (int i = 0; i < UCARPWParameterDlg::s_nBoxNum; ++i)
        EXPECT_EQ(p_dlg->GetCheckBox(i)->GetChecked(), i == 0 || i == 5 || i == 10 || i == 11) << i;
}

TEST_F(PWParameterDlgTest, KeenDialogWithoutACachedMaskShowsTheAccessors)
{
    // Nothing is cached in this test, which therefore relies on starting with an empty cache.
    m_pAccessor->nVTIMask = 0x0C21;
    auto p_dlg = Keen();
    for (int i = 0; i < UCARPWParameterDlg::s_nBoxNum; ++i)
        EXPECT_EQ(p_dlg->GetCheckBox(i)->GetChecked(), i == 0 || i == 5 || i == 10 || i == 11) << i;
}

TEST_F(PWParameterDlgTest, KeenOkCachesTheMaskAndDefaultStoresIt)
{
    // Starts with no box checked, so the bits in the stored mask come from the two clicks only.
    m_pAccessor->nVTIMask = 0;
    auto p_dlg = Keen();
    Click(p_dlg.get(), p_dlg->GetCheckBox(3));
    Click(p_dlg.get(), p_dlg->GetCheckBox(9));
    Press(p_dlg.get(), "SetDefaultButton");
    EXPECT_EQ(m_pAccessor->vecVTIWrites, std::vector<int32_t>{(1 << 3) | (1 << 9)});
    EXPECT_TRUE(p_dlg->IsDefaultStored());
    // Unchecking box 3 after Default makes the two masks differ: the accessor got 0x208, while OK
    // has to cache 0x200.
    Click(p_dlg.get(), p_dlg->GetCheckBox(3));
    Sync(p_dlg.get(), UCARPWParameterDlg::s_nMsgOk);
    EXPECT_EQ(p_dlg->GetResult(), UBaseDialog::RTN_ID_OK);
    EXPECT_EQ(UPWAutoCalcParamMng::Instance()->GetVTIMask(), 1 << 9);
    EXPECT_EQ(m_pAccessor->vecVTIWrites.size(), 1u) << "OK stores nothing";
    // The general switches the Keen set replaces are cleared in it.
    EXPECT_EQ(p_dlg->GetParam()->m_aSwitch[P::PV], 0);
}

TEST_F(PWParameterDlgTest, HostMessagesCancelAndDefault)
{
    m_pAccessor->nVTIMask = 0x1;
    auto p_dlg = Keen();
    // The host can trigger the dialog's actions by message, without its buttons. With no click in
    // between, the mask read from the accessor is written back unchanged.
    Sync(p_dlg.get(), UCARPWParameterDlg::s_nMsgDefault);
    EXPECT_EQ(m_pAccessor->vecVTIWrites, std::vector<int32_t>{0x1});
    Sync(p_dlg.get(), UCARPWParameterDlg::s_nMsgCancel);
    EXPECT_EQ(p_dlg->GetResult(), UBaseDialog::RTN_ID_CANCEL);
}
} // namespace
