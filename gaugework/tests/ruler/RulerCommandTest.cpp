// Commands, help texts, pen width, the colour query and suspending: what a
// ruler does for its controller and its graphic besides drawing.

#include "RulerTestKit.h"

#include "ScopedLayoutKeys.h"
#include "URulerAdditionalInfoCmd.h"
#include "URulerCmd.h"

namespace ruler_test
{
namespace
{
// A ruler whose placing command is a point list it clicks through as
// simulated input, and which notes the user settings it is given.
class CommandedLineRuler : public TestLineRuler
{
public:
    using TestLineRuler::TestLineRuler;
    // Each entry is the key and the value in decimal, such as "ruler_color 65280", so a test
    // compares both as one string.
    std::vector<std::string> vecSettings;
    std::vector<std::string> vecCommands;

    // The clicks go in through the ruler's own simulated input, not straight to the drawer. Each
    // press follows a move to the same point, which is the order the hand-drawn half of
    // ACommandRunsThroughTheDrawerAsDrawnInput repeats. Change the two sequences together, since
    // that test compares the complete lists of drawer calls.
    void ParseCommand(URulerCmd* p_cmd) override
    {
        vecCommands.push_back(p_cmd->GetCmdName());
        SimulateOnMouseMove(20, 30);
        SimulateOnMouseLBDown(UPoint(20, 30));
        SimulateOnMouseMove(50, 70);
        SimulateOnMouseLBDown(UPoint(50, 70));
    }
    void OnApplyUserDefinedSetting(const URulerAdditionalInfoCmd& cmd) override
    {
        // A command without this key leaves vecSettings untouched, so the initial 0 is never noted
        // as if it were a colour.
        int32_t n_color = 0;
        if (cmd.GetInt("ruler_color", n_color))
            vecSettings.push_back("ruler_color " + std::to_string(n_color));
    }
};
} // namespace

class RulerCommandTest : public RulerTest
{
protected:
    // Replaces m_pPort with the new ruler's port. After a second call m_pPort shows only what the
    // later ruler does.
    CommandedLineRuler* MakeCommanded()
    {
        m_pPort = new meas_test::RecordingRulerUIProxy();
        return new CommandedLineRuler(m_pView.get(), m_info, m_pPort);
    }
};

TEST_F(RulerCommandTest, ACommandRunsThroughTheDrawerAsDrawnInput)
{
    CommandedLineRuler* p_commanded = MakeCommanded();
    // Each call hands out a new command and keeps no pointer to it. The name set here is the one
    // ParseCommand notes.
    m_controller.fnMakeCmd = [] {
        auto* p_cmd = new URulerCmd();
        p_cmd->SetCmdName("place");
        return p_cmd;
    };
    p_commanded->ExeCommand();
    EXPECT_EQ(std::vector<std::string>{"place"}, p_commanded->vecCommands);
    EXPECT_TRUE(p_commanded->IsFinished());
    EXPECT_EQ((std::vector<UPoint>{UPoint(20, 30), UPoint(50, 70)}), p_commanded->Drawer()->GetPoints());
    const std::vector<meas_test::RecordedSet> sets = m_controller.Ordinary();
    // back() on an empty vector is undefined, so the test has to stop here when no result set was
    // sent.
    ASSERT_FALSE(sets.empty());
    ASSERT_EQ(1u, sets.back().vecResults.size());
    // The points are 30 apart in x and 40 in y, so the length is the root of 900 + 1600, which is
    // 50. A result without a value turns into -1 and fails the comparison.
    EXPECT_FLOAT_EQ(50.0F, sets.back().vecResults[0].fValue.value_or(-1.0F));

    // Drawn by hand, the same points give the same drawer calls.
    TestLineRuler* p_drawn = MakeRuler();
    Move(p_drawn, 20, 30);
    Click(p_drawn, 20, 30);
    Move(p_drawn, 50, 70);
    Click(p_drawn, 50, 70);
    // The full call lists are compared, moves included, so equal end points alone would not be
    // enough to pass.
    EXPECT_EQ(p_drawn->Drawer()->vecCalls, p_commanded->Drawer()->vecCalls);
    EXPECT_TRUE(p_drawn->IsFinished());
}

TEST_F(RulerCommandTest, NoCommandNothingRuns)
{
    CommandedLineRuler* p_commanded = MakeCommanded();
    // fnMakeCmd is not set in this test, so the controller has no command to give and ParseCommand
    // must not be reached.
    p_commanded->ExeCommand();
    EXPECT_TRUE(p_commanded->vecCommands.empty());
    // The owner is cleared before the second ruler is made, because the ruler gets m_info in its
    // constructor.
    m_info.m_pOwner = nullptr;
    CommandedLineRuler* p_alone = MakeCommanded();
    EXPECT_EQ(nullptr, p_alone->QueryCommand());
}

TEST_F(RulerCommandTest, UserSettingsAreAppliedOnlyWhenThereAreAny)
{
    CommandedLineRuler* p_ruler = MakeCommanded();
    p_ruler->CheckToApplyUserDefindSetting();
    EXPECT_TRUE(p_ruler->vecSettings.empty());
    m_controller.fnSettings = [](URulerAdditionalInfoCmd& cmd) { cmd.SetInt("ruler_color", 0x00FF00); };
    p_ruler->CheckToApplyUserDefindSetting();
    // 0x00FF00 is 255 * 256 = 65280. The single entry also shows that the first call, made before
    // there were settings, left nothing behind.
    EXPECT_EQ(std::vector<std::string>{"ruler_color 65280"}, p_ruler->vecSettings);
}

TEST_F(RulerCommandTest, HelpTextsOutsideTheSpectrumAskForTheCursor)
{
    TestLineRuler* p_ruler = MakeRuler();
    p_ruler->OnHelpInfoUpdated("Fix the first point");
    EXPECT_EQ(std::vector<std::string>{"Fix the first point"}, m_controller.vecHelpTexts);
    EXPECT_EQ("Fix the first point", p_ruler->GetHelpInfo());

    // On a spectrum view the help follows the cursor in and out of it.
    m_pView->nViewType = 3;
    Img().spectrumRect = URect(0, 0, 100, 100);
    // Drops the text sent above, so the list checked at the end holds only what the spectrum view
    // caused.
    m_controller.Forget();
    m_pPort->lastCursor = UPoint(150, 50);
    // Four calls give three texts. At x = 150 the cursor is outside the 100 wide rectangle, so the
    // request to move it is sent even when a new help text arrives. That text is held back until
    // the cursor is at (50, 50), and the repeated update there adds no second copy.
    p_ruler->UpdateInValidHelpInfo(3);
    p_ruler->OnHelpInfoUpdated("Fix the end point");
    m_pPort->lastCursor = UPoint(50, 50);
    p_ruler->UpdateInValidHelpInfo(3);
    p_ruler->UpdateInValidHelpInfo(3);
    EXPECT_EQ((std::vector<std::string>{"Please place the cursor in the spectral region",
                                        "Please place the cursor in the spectral region", "Fix the end point"}),
              m_controller.vecHelpTexts);
}

TEST_F(RulerCommandTest, PenWidthIsSetInPixelsOfTheViewsScale)
{
    struct Case
    {
        const char* szName;
        float fScale;
        float fWidth;
        int16_t nWidth;
    };
    // The width in pixels is the width divided by the scale, rounded: 1.2 / 0.5 = 2.4 gives 2 and
    // 1.3 / 0.5 = 2.6 gives 3. A scale of 0 cannot be divided by, and 0.2 / 0.5 = 0.4 rounds to 0,
    // so both leave the pen at its old width.
    const std::vector<Case> cases = {
        {"half a millimetre a pixel", 0.5F, 1.2F, 2},
        {"rounds to nearest", 0.5F, 1.3F, 3},
        {"no scale keeps the pen", 0.0F, 1.2F, 1},
        {"rounds to nothing keeps the pen", 0.5F, 0.2F, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        m_pView->fDistanceScale = c.fScale;
        TestLineRuler* p_ruler = MakeRuler();
        // The starting width of 1 is what the two rows that keep the pen expect. The dash lengths
        // 4 and 2 differ from each other, so a mix-up of the two would show in the checks below.
        p_ruler->Drawer()->SetPenStyle(4, 2, 1);
        p_ruler->SetDrawerPenLineWidth(c.fWidth);
        EXPECT_EQ(c.nWidth, p_ruler->Drawer()->GetWidth());
        EXPECT_EQ(4, p_ruler->Drawer()->GetDotsLen());
        EXPECT_EQ(2, p_ruler->Drawer()->GetSpaceLen());
        delete p_ruler;
    }
}

TEST_F(RulerCommandTest, TheColourQueryAnswersForItsTypes)
{
    ScopedLayoutKeys keys;
    keys.Set("IMT_RULER_FINISHED_COLOR", "4660");
    struct Case
    {
        int nType;
        int nAnswer;
    };
    // Type 82 is answered with the number read from the layout key. Type 1 is not answered, and
    // its -1 is simply the starting value of n_color.
    for (const Case& c : {Case{82, 4660}, Case{1, -1}})
    {
        SCOPED_TRACE(c.nType);
        // The type has to be in m_info before MakeRuler, which builds the ruler from it.
        m_info.m_eRulerType = static_cast<RULER_TYPE>(c.nType);
        TestLineRuler* p_ruler = MakeRuler();
        int n_color = -1;
        // The address of n_color travels as an integer in the fourth field, and the answer is
        // written through it. The variable must therefore outlive the call to HandleChildRequest.
        UChildMessage request{5, 26548, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&n_color)), 0};
        p_ruler->HandleChildRequest(&request);
        EXPECT_EQ(c.nAnswer, n_color);
        delete p_ruler;
    }
}

TEST_F(RulerCommandTest, SuspendingFreezesAndResumingTakesTheMouseBack)
{
    TestLineRuler* p_ruler = MakeRuler();
    // One click starts the ruler without finishing it, which is the state the visibility check
    // below depends on.
    Click(p_ruler, 20, 30);
    p_ruler->Suspend();
    EXPECT_TRUE(p_ruler->IsSuspend());
    EXPECT_FALSE(p_ruler->IsSelected());
    EXPECT_TRUE(m_pPort->bFrozen);
    EXPECT_TRUE(p_ruler->Drawer()->IsSuspended());
    // A started ruler stays visible while suspended.
    EXPECT_TRUE(m_pPort->bVisible);
    // Gives the capture away first, so that RES_USING afterwards can only come from Resume.
    m_pPort->eCapture = RES_NOT_CANDIDATE;
    p_ruler->Resume();
    EXPECT_FALSE(p_ruler->IsSuspend());
    EXPECT_TRUE(p_ruler->IsSelected());
    EXPECT_FALSE(m_pPort->bFrozen);
    EXPECT_EQ(RES_USING, m_pPort->eCapture);

    TestLineRuler* p_temporary = MakeRuler();
    // This ruler has had no click yet, so suspending it hides it, unlike the started one above.
    p_temporary->Suspend();
    EXPECT_FALSE(m_pPort->bVisible);
}

TEST_F(RulerCommandTest, AFinishAsksObject2485AndTheLayer)
{
    // The recorder takes the place of object 2485 and has to exist before the second click,
    // because the question is sent while the ruler finishes.
    meas_test::MeasRecorder query(2485, 1);
    TestLineRuler* p_ruler = MakeRuler();
    Click(p_ruler, 20, 30);
    Click(p_ruler, 50, 70);
    EXPECT_EQ(1u, query.Of(26123).size());
    const std::vector<meas_test::RecordedMessage> transparent = m_pLayer->Of(26509);
    // The count is asserted before the first element is read, as indexing an empty vector is
    // undefined.
    ASSERT_EQ(1u, transparent.size());
    EXPECT_EQ((meas_test::RecordedMessage{26509, 1, 1}), transparent[0]);
    // Deleted by hand so that the ruler goes while the recorder is still alive. The recorder is a
    // local and ends with the test body.
    delete p_ruler;
}
} // namespace ruler_test
