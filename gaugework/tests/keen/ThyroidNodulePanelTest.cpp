// The thyroid nodule panel over a live measurement store, a stand-in
// thyroid analysis object (2493) listing sides and nodules, a stand-in GUI
// centre, and recorders in place of the radar window (2491) and the layer
// (2469): a second touch cancelling a choice, the foci list, side and
// nodule stepping at both ends, edits kept across nodule switches, Confirm
// writing the choices with their edited marks, an analysis object that
// does not answer, no store and no form creator.

#include "BreastMassFixture.h"
#include "FakeGuiCentre.h"
#include "KeenScreenFixture.h"
#include "KeenThyroidForms.h"
#include "ThyroidFormCheck.h"
#include "MeasOuterHost.h"

#include "ScopedAssertRecorder.h"
#include "ScopedEnvConfig.h"
#include "UChildMessage.h"
#include "UKeenThyroidMassWindowViewPanel.h"
#include "UKeenThyroidMassWindowViewPanel_UIBuilder.h"
#include "UKeenThyroidStandardPanel_UIBuilder.h"
#include "UKeenThyroidMultiButtonsContainer.h"
#include "UKeenThyroidStandardPanel.h"
#include "UMeasOuterObjects.h"
#include "UMessage.h"
#include "UUIFontGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
using NodulePanel = UKeenThyroidMassWindowViewPanel;
using meas_test::MeasOuterHost;

// Sets just the place: side 0 is the left lobe, 1 the right lobe, 2 the isthmus. The feature
// fields keep their defaults, so a panel opened with this result starts with no choice made.
UKeenThyroidNodulAnalyseResult NoduleOn(int n_side, int n_nodule)
{
    UKeenThyroidNodulAnalyseResult result;
    result.nLocation = n_side;
    result.nNodule = n_nodule;
    return result;
}

// The base fixture supplies the measurement store, through StoreAnalysis, AnalysisRows, Stored and
// DropStore. This class adds the objects the panel talks to by message and plays the operator:
// Choose, Tick and TouchLevel change a widget and then mail the panel as the widget would, while
// Send reaches it by object id.
class ThyroidNodulePanelTest : public keen_test::BreastMassFixture
{
protected:
    void SetUp() override
    {
        // The store comes up before the screen, and TearDown takes them down in the opposite
        // order.
        BreastMassFixture::SetUp();
        m_Screen.Start();
        for (const char* sz_group : {"KeenThyroid_Title_Text", "KeenThyroid_TR_Text", "KeenThyroid_Text"})
            UUIFontGroup::Instance()->AddGroup(sz_group, ScopedGuiFonts::Sans(12), ScopedGuiFonts::Sans(12));
        // Both creators are static pointers read when a panel is constructed, so they must be set
        // before Open. TearDown clears them again, or the next test in the process would inherit
        // them.
        NodulePanel::m_pViewCreator = &keen_test::MakeNodulePanelForm;
        UKeenThyroidStandardPanel::m_pViewCreator = &keen_test::MakeLevelPanelForm;
        // The left lobe has nodules 1, 3 and 7 and the right lobe nodule 2; the isthmus is absent.
        // The gaps tell stepping through the list from counting up by one, and the single nodule
        // on side 1 gives a side with nowhere to step.
        m_Sides = {{0, {1, 3, 7}}, {1, {2}}};
        AnswerSides(true);
        // Copies each reported result, because the payload belongs to the sender and is good for
        // the length of the synchronous call. The copies let a test look at the last report after
        // several edits.
        m_Host.OnMessage(meas_outer::s_nMsgThyroidEditedResult, [this](const UMessage& msg) {
            if (const auto* p = MeasOuterHost::Payload<UKeenThyroidNodulAnalyseResult>(msg))
                m_vecReported.push_back(*p);
            return 0;
        });
        // The address of m_Fetched is handed out at the time of the question, so a test may fill
        // the member after SetUp and the panel still sees the new values.
        m_Host.OnMessage(meas_outer::s_nMsgThyroidFetchedResult,
                         [this](const UMessage&) { return MeasOuterHost::AsAnswer(&m_Fetched); });
        // The radar gets its own list because it is sent other codes for unset features than the
        // analysis object, as the test of the second touch shows.
        m_Radar.OnMessage(NodulePanel::s_nMsgRadarUpdate, [this](const UMessage& msg) {
            if (const auto* p = MeasOuterHost::Payload<UKeenThyroidNodulAnalyseResult>(msg))
                m_vecRadar.push_back(*p);
            return 0;
        });
    }
    void TearDown() override
    {
        delete m_pPanel;
        m_pPanel = nullptr;
        NodulePanel::m_pViewCreator = nullptr;
        UKeenThyroidStandardPanel::m_pViewCreator = nullptr;
        m_Screen.Stop();
        BreastMassFixture::TearDown();
    }

    void AnswerSides(bool b_answer)
    {
        // Answers with the address of m_Sides, not a copy, so the map has to live as long as the
        // panel may ask. The other branch answers 0, which stands for an analysis object that has
        // no list to give.
        if (b_answer)
            m_Host.Answer(meas_outer::s_nMsgThyroidNoduleMap, MeasOuterHost::AsAnswer(&m_Sides));
        else
            m_Host.Answer(meas_outer::s_nMsgThyroidNoduleMap, 0);
    }
    // A panel showing (side, nodule) of an empty result.
    NodulePanel* Open(int n_side, int n_nodule)
    {
        // 2494 is the object id that Send addresses, so the two must stay the same. TearDown
        // deletes the one panel held in m_pPanel; a second Open in a test would lose the first.
        m_pPanel = new NodulePanel(m_Screen.m_pParent, 2494, 0, 0, 1572, 1080);
        // Initial is a separate step after construction, and it may be called again on the same
        // panel to show another nodule.
        m_pPanel->Initial(NoduleOn(n_side, n_nodule));
        return m_pPanel;
    }
    void Choose(NodulePanel::Group e_group, int n_index, bool b_selected = true)
    {
        // The widget's state is set before the mail because the panel reads its choices from the
        // widgets. The mail names the first group whichever group was touched, so a margin choice
        // is found by that reading and not by the sender's id.
        m_pPanel->GetChoice(e_group, n_index)->SetSelected(b_selected);
        UChildMessage mail{keen_test::kFirstGroupId, NodulePanel::s_nMailRadioGroup, 0, 0, 0};
        m_pPanel->HandleChildMessage(&mail);
    }
    void Tick(int n_box, bool b_checked = true)
    {
        // Boxes count from 0, and the mail's id follows the box: box 3 is sent as kFirstFociId +
        // 3.
        m_pPanel->GetFociBox(n_box)->SetChecked(b_checked);
        UChildMessage mail{keen_test::kFirstFociId + n_box, NodulePanel::s_nMailCheckBox, 0, 0, 0};
        m_pPanel->HandleChildMessage(&mail);
    }
    void TouchLevel(int n_level)
    {
        // Levels count from 1 and button ids from kFirstLevelButtonId, hence the minus one: level
        // 4 is the button at offset 3. The mail goes to the embedded level panel, not to the
        // nodule panel.
        UChildMessage mail{keen_test::kFirstLevelButtonId + n_level - 1, UKeenThyroidStandardPanel::s_nMsgButtonCommand,
                           0, 0, 0};
        m_pPanel->GetLevelPanel()->HandleChildMessage(&mail);
    }
    long long Send(int n_msg, short n_wparam, long long n_lparam = 0)
    {
        // A throwaway object with id 0 is enough as sender. The message is synchronous, so the
        // panel has finished its work, and any messages it sends in turn, when the answer comes
        // back.
        UObject sender(nullptr, 0);
        return sender.SendSyncMessage(2494, n_msg, n_wparam, n_lparam);
    }

    keen_test::ScreenScope m_Screen;
    meas_test::FakeGuiCentre m_Centre;
    MeasOuterHost m_Host{meas_outer::s_nThyroidAnalysisId};
    MeasOuterHost m_Radar{NodulePanel::s_nRadarWindowId};
    meas_test::MeasRecorder m_Layer{NodulePanel::s_nLayerId};
    // The handlers set in SetUp refer to m_Sides and m_Fetched. TearDown deletes the panel before
    // the members are destroyed, so its last messages still find them.
    NodulePanel::NoduleMap m_Sides;
    UKeenThyroidNodulAnalyseResult m_Fetched;
    std::vector<UKeenThyroidNodulAnalyseResult> m_vecReported;
    std::vector<UKeenThyroidNodulAnalyseResult> m_vecRadar;
    NodulePanel* m_pPanel = nullptr;
};

// The key under which the store keeps side 0, nodule 1. It is compared as text, so its spelling
// has to stay exactly as the panel writes it; another nodule of the same side differs in MassNo
// alone.
const std::string kLeftLobeNodule1 = "MassNo=1;Position=Right\\Thmus\\Left;PositionProperty=Left";

TEST_F(ThyroidNodulePanelTest, ConstructionBuildsTheLevelPanelAndTheBottomBarAndReports)
{
    // Constructed directly instead of through Open, so that the counts below belong to the
    // constructor and not to Initial.
    m_pPanel = new NodulePanel(m_Screen.m_pParent, 2494, 0, 0, 1572, 1080);
    ASSERT_NE(m_pPanel->GetLevelPanel(), nullptr);
    EXPECT_EQ(m_pPanel->GetLevelPanel()->GetId(), UKeenThyroidStandardPanel::s_nEmbeddedId);
    ASSERT_NE(m_pPanel->GetBottomBar(), nullptr);
    EXPECT_EQ(m_pPanel->GetBottomBar()->GetHeight(), 100);
    EXPECT_EQ(m_pPanel->GetBottomBar()->GetWidth(), 1572);
    EXPECT_EQ(m_Layer.Of(NodulePanel::s_nMsgLayerResultView).size(), 1u);
    EXPECT_EQ(m_vecReported.size(), 1u);
    for (int g = 0; g < 5; ++g)
        EXPECT_STREQ(m_pPanel->GetGroupBox(g)->GetOwnPasteImgName(UWidget::STATE_NORMAL),
                     "Touchpanel_Group_Background");
    // Destruction tells the analysis object.
    delete m_pPanel;
    // Nulled so that TearDown does not delete the panel a second time.
    m_pPanel = nullptr;
    EXPECT_EQ(m_Host.Of(meas_outer::s_nMsgThyroidPanelClosed).size(), 1u);
}

TEST_F(ThyroidNodulePanelTest, TheTitleNamesSideNoduleAndView)
{
    // The view answer picks the word at the end of the title: 2 gives "XS" and 1 gives "Sag". It
    // is set before Open because the title is built while the nodule is being shown.
    m_Host.Answer(meas_outer::s_nMsgThyroidNoduleView, 2);
    Open(1, 2);
    EXPECT_STREQ(m_pPanel->GetTitle()->GetCaption(), "Rt_Thyroid Nodule 2 XS#01");
    m_Host.Answer(meas_outer::s_nMsgThyroidNoduleView, 1);
    // Nodule -1 means no nodule number, and the title then leaves out the "Nodule n" part. Side 2
    // is not in the list, yet Initial shows it: the list limits stepping, not what Initial is
    // given.
    m_pPanel->Initial(NoduleOn(2, -1));
    EXPECT_STREQ(m_pPanel->GetTitle()->GetCaption(), "Isthmus Sag#01");
}

TEST_F(ThyroidNodulePanelTest, ASecondTouchCancelsAChoiceAndTheLevelFollows)
{
    // With this switch on, the level follows the points of the choices. It is set before the panel
    // exists and has to outlive the edits below.
    ScopedEnvConfig env("IsDisplayKeenThyroidTR=1\n");
    Open(0, 1);
    Choose(NodulePanel::kComposition, 3); // solid, 2 points
    Choose(NodulePanel::kEchogenicity, 3); // very hypoechoic, 3 points
    // 2 + 3 = 5 points, which is level 4.
    EXPECT_EQ(m_pPanel->GetLevelPanel()->GetCategory(), 4);
    ASSERT_FALSE(m_vecRadar.empty());
    EXPECT_EQ(m_vecRadar.back().eComposition, 3);
    // Codes run on from group to group: composition 0 to 3, echogenicity 4 to 7, shape 8 and 9,
    // margin 10 to 13, foci 14 to 17. Index 3 in echogenicity is therefore 4 + 3 = 7.
    EXPECT_EQ(m_vecRadar.back().eEchogenicity, 7);
    // Touching "very hypoechoic" again deselects it.
    Choose(NodulePanel::kEchogenicity, 3, false);
    EXPECT_EQ(m_pPanel->GetIndex(NodulePanel::kEchogenicity), -1);
    EXPECT_EQ(m_vecRadar.back().eEchogenicity, 3); // the radar counts it as unset
    // An unset feature reaches the radar as its group's first code plus the index -1: echogenicity
    // 4 - 1 = 3, shape 8 - 1 = 7, margin 10 - 1 = 9. Such a number has a meaning only together
    // with its field, since 3 is a real choice in composition.
    EXPECT_EQ(m_vecRadar.back().eShape, 7);
    EXPECT_EQ(m_vecRadar.back().eMargin, 9);
    EXPECT_EQ(m_pPanel->GetLevelPanel()->GetCategory(), 2);
    ASSERT_FALSE(m_vecReported.empty());
    EXPECT_EQ(m_vecReported.back().eComposition, 3);
    // The analysis object is sent a plain -1 for the same unset feature, so the two receivers must
    // not be given one shared result.
    EXPECT_EQ(m_vecReported.back().eEchogenicity, -1);
    EXPECT_EQ(m_vecReported.back().nCategory, 2);
}

TEST_F(ThyroidNodulePanelTest, FociTickedPunctateThenMacroAreListedInOrderAndCountThree)
{
    ScopedEnvConfig env("IsDisplayKeenThyroidTR=1\n");
    Open(0, 1);
    // Ticked in the opposite order to their codes, so that a list kept in order of touching would
    // come out as 17, 15 and fail.
    Tick(3);
    Tick(1);
    EXPECT_EQ(m_pPanel->GetFoci(), (std::vector<int>{15, 17}));
    // Macrocalcifications count 1 and punctate foci 3. The highest score stands for the list: 3
    // points give level 3, where a sum of 4 would give level 4. Without the punctate foci the
    // remaining 1 point gives level 1.
    EXPECT_EQ(m_pPanel->GetLevelPanel()->GetCategory(), 3);
    EXPECT_EQ(m_vecRadar.back().vecEchogenicFoci,
              (std::vector<THYROID_ANAYLSIS_VALUE>{THYROID_MACROCALCIFICATIONS, THYROID_PUNCTATE_ECHOGENIC_FOCI}));
    Tick(3, false);
    EXPECT_EQ(m_pPanel->GetFoci(), (std::vector<int>{15}));
    EXPECT_EQ(m_pPanel->GetLevelPanel()->GetCategory(), 1);
}

TEST_F(ThyroidNodulePanelTest, SidesStepOnlyToListedOnesAndStopAtTheEnds)
{
    Open(0, 1);
    // Parameter 9 asks for the current side without moving, 2 steps to the next one and 3 to the
    // previous one. An answer of 0 is the left lobe here, not a failure.
    EXPECT_EQ(Send(NodulePanel::s_nMsgSide, 9), 0);
    Send(NodulePanel::s_nMsgSide, 3); // previous from the left lobe
    EXPECT_EQ(m_pPanel->GetSide(), 0);
    Send(NodulePanel::s_nMsgSide, 2);
    EXPECT_EQ(m_pPanel->GetSide(), 1);
    // The right lobe has nodule 2 only: the panel moves to it.
    EXPECT_EQ(m_pPanel->GetNodule(), 2);
    Send(NodulePanel::s_nMsgSide, 2); // no isthmus listed
    EXPECT_EQ(m_pPanel->GetSide(), 1);
    EXPECT_EQ(Send(NodulePanel::s_nMsgSide, 9), 1);
    // Back to the left lobe, where nodule 1 was left.
    Send(NodulePanel::s_nMsgSide, 3);
    EXPECT_EQ(m_pPanel->GetSide(), 0);
    EXPECT_EQ(m_pPanel->GetNodule(), 1);
    // Two of the steps above changed the side and each has to reach the layer. The check is a
    // lower bound, so further notifications do not break it.
    EXPECT_GE(m_Layer.Of(NodulePanel::s_nMsgLayerNoduleChanged).size(), 2u);
}

TEST_F(ThyroidNodulePanelTest, NodulesStepAmongOneThreeAndSeven)
{
    Open(0, 3);
    struct Step
    {
        short w;
        int expected;
    };
    // The steps share one panel, so their order matters: from 3 on to 7, held at 7, back to 3 and
    // 1, held at 1, then on to 3. The tests below rely on that last 3.
    for (const Step& s : {Step{2, 7}, Step{2, 7}, Step{3, 3}, Step{3, 1}, Step{3, 1}, Step{2, 3}})
    {
        const long long n_answer = Send(NodulePanel::s_nMsgNodule, s.w);
        EXPECT_EQ(m_pPanel->GetNodule(), s.expected) << s.w;
        // The answer is the nodule after the step, also when the step was refused at an end of the
        // list.
        EXPECT_EQ(n_answer, s.expected) << s.w;
    }
    EXPECT_EQ(Send(NodulePanel::s_nMsgNodule, 9), 3);
    // A parameter the panel does not know answers 0, and no nodule in the list has that number.
    EXPECT_EQ(Send(NodulePanel::s_nMsgNodule, 35), 0);
    // Parameter 4 jumps straight to the nodule given in the long parameter. The jump is checked
    // against the list, so 5 leaves the panel on nodule 3.
    Send(NodulePanel::s_nMsgNodule, 4, 5); // not listed
    EXPECT_EQ(m_pPanel->GetNodule(), 3);
    Send(NodulePanel::s_nMsgNodule, 4, 7);
    EXPECT_EQ(m_pPanel->GetNodule(), 7);
    // One nodule on the side: every step answers it.
    m_pPanel->Initial(NoduleOn(1, 2));
    EXPECT_EQ(Send(NodulePanel::s_nMsgNodule, 2), 2);
    EXPECT_EQ(m_pPanel->GetNodule(), 2);
}

TEST_F(ThyroidNodulePanelTest, EditsOfANoduleComeBackWithItsLevel)
{
    Open(0, 1);
    Choose(NodulePanel::kComposition, 3);
    Choose(NodulePanel::kShape, 1);
    Tick(2);
    // Set by hand after the choices. The level is part of what the panel keeps for a nodule and
    // must return with it below.
    TouchLevel(4);
    Send(NodulePanel::s_nMsgNodule, 4, 3);
    EXPECT_EQ(m_pPanel->GetNodule(), 3);
    // Nodule 3 has not been edited yet, so it must show up empty, with no choice, focus or level
    // carried over from nodule 1.
    EXPECT_EQ(m_pPanel->GetIndex(NodulePanel::kComposition), -1);
    EXPECT_TRUE(m_pPanel->GetFoci().empty());
    EXPECT_EQ(m_pPanel->GetLevelPanel()->GetCategory(), -1);
    // An edit in a group that nodule 1 left untouched; if the two nodules shared their edits, the
    // margin would no longer be -1 after going back.
    Choose(NodulePanel::kMargin, 2);
    Send(NodulePanel::s_nMsgNodule, 4, 1);
    EXPECT_EQ(m_pPanel->GetIndex(NodulePanel::kComposition), 3);
    EXPECT_EQ(m_pPanel->GetIndex(NodulePanel::kShape), 1);
    EXPECT_EQ(m_pPanel->GetIndex(NodulePanel::kMargin), -1);
    EXPECT_EQ(m_pPanel->GetFoci(), (std::vector<int>{16}));
    // The widget is checked besides the index, because the next mail makes the panel read the
    // widgets again. A stale widget would then overwrite the restored choice.
    EXPECT_TRUE(m_pPanel->GetChoice(NodulePanel::kComposition, 3)->GetSelected());
    EXPECT_EQ(m_pPanel->GetLevelPanel()->GetCategory(), 4);
    // And nodule 3 keeps its own.
    Send(NodulePanel::s_nMsgNodule, 2);
    EXPECT_EQ(m_pPanel->GetNodule(), 3);
    EXPECT_EQ(m_pPanel->GetIndex(NodulePanel::kMargin), 2);
}

TEST_F(ThyroidNodulePanelTest, ConfirmWritesTheChoicesWithTheirEditedMarks)
{
    // The fetched result is the baseline for the edited marks: a choice equal to it is stored with
    // mark 0, a different one with mark 1.
    m_Fetched = NoduleOn(0, 1);
    m_Fetched.eComposition = THYROID_MIXED_CYSTIC_SOLID;
    m_Fetched.eMargin = THYROID_SMOOTH;
    m_Fetched.vecEchogenicFoci = {THYROID_MACROCALCIFICATIONS};
    Open(0, 1);
    Choose(NodulePanel::kComposition, 2); // as fetched
    Choose(NodulePanel::kMargin, 2);      // lobulated, not as fetched
    Tick(1);                              // as fetched
    TouchLevel(3);
    // The data handler asks the analysis object with the same ids: count
    // what the panel adds.
    const size_t n_confirmed = m_Host.Of(meas_outer::s_nMsgThyroidConfirmed).size();
    // Taken right before the confirm, since opening and editing have already sent messages of
    // these kinds.
    const size_t n_saved = m_Host.Of(meas_outer::s_nMsgThyroidSaved).size();
    Send(NodulePanel::s_nMsgOK, 0);
    using keen_test::Packed;
    const std::string rows = AnalysisRows();
    // Each row is code, nodule key and packed value with mark. Composition 2 and focus 15 equal
    // the fetched values: mark 0. Echogenicity and shape are unset on both sides: -1 with mark 0.
    // Margin is 10 + 2 = 12 against a fetched smooth: mark 1. Level 3 was not fetched: mark 1.
    EXPECT_EQ(rows, "9550|" + kLeftLobeNodule1 + "|" + std::to_string(Packed(2, 0)) + "\n" +
                        "9551|" + kLeftLobeNodule1 + "|" + std::to_string(Packed(-1, 0)) + "\n" +
                        "9552|" + kLeftLobeNodule1 + "|" + std::to_string(Packed(-1, 0)) + "\n" +
                        "9553|" + kLeftLobeNodule1 + "|" + std::to_string(Packed(12, 1)) + "\n" +
                        "9554|" + kLeftLobeNodule1 + "|" + std::to_string(Packed(15, 0)) + "\n" +
                        "9555|" + kLeftLobeNodule1 + "|" + std::to_string(Packed(3, 1)) + "\n");
    const auto confirmed = m_Host.Of(meas_outer::s_nMsgThyroidConfirmed);
    ASSERT_EQ(confirmed.size(), n_confirmed + 1);
    EXPECT_EQ(confirmed.back().nWParam, 1);
    EXPECT_EQ(m_Host.Of(meas_outer::s_nMsgThyroidSaved).size(), n_saved + 1);
    // Confirm hides the panel and does not destroy it, so the pointer stays good for TearDown.
    EXPECT_FALSE(m_pPanel->IsVisible());
    // The radar window was told to hide with the panel.
    EXPECT_FALSE(m_Radar.Of(NodulePanel::s_nMsgRadarVisibility).empty());
    EXPECT_EQ(m_Radar.Of(NodulePanel::s_nMsgRadarVisibility).back().nWParam, 0);
}

TEST_F(ThyroidNodulePanelTest, CancelWritesNothing)
{
    Open(0, 1);
    Choose(NodulePanel::kComposition, 2);
    // The scan starts at the first message after this point, because opening and choosing may
    // already have sent the ids it looks for.
    const size_t n_messages = m_Host.vecMessages.size();
    Send(NodulePanel::s_nMsgCancel, 0);
    // A choice is held in the panel until it is saved, so there is nothing to take back from the
    // store on Cancel.
    EXPECT_EQ(AnalysisRows(), "");
    for (size_t i = n_messages; i < m_Host.vecMessages.size(); ++i)
    {
        EXPECT_NE(m_Host.vecMessages[i].nMessage, meas_outer::s_nMsgThyroidConfirmed);
        EXPECT_NE(m_Host.vecMessages[i].nMessage, meas_outer::s_nMsgThyroidSaved);
    }
    EXPECT_FALSE(m_pPanel->IsVisible());
}

TEST_F(ThyroidNodulePanelTest, StoredChoicesAreShownAgain)
{
    StoreAnalysis(9550, kLeftLobeNodule1, std::to_string(keen_test::Packed(1, 1)));
    // Several foci share one row, joined by semicolons, each packed with its own mark.
    StoreAnalysis(9554, kLeftLobeNodule1, std::to_string(keen_test::Packed(16, 1)) + ";" +
                                    std::to_string(keen_test::Packed(17, 1)));
    Open(0, 1);
    Choose(NodulePanel::kShape, 0);
    // The arguments differ from the nodule shown, side 0 and nodule 1, and the rows found are
    // still those of that nodule. The choice of shape made just before has no stored row and must
    // survive the reading.
    m_pPanel->UpDateFromDB(5, 5);
    EXPECT_EQ(m_pPanel->GetIndex(NodulePanel::kComposition), 1);
    EXPECT_EQ(m_pPanel->GetIndex(NodulePanel::kShape), 0); // nothing stored: kept
    EXPECT_EQ(m_pPanel->GetFoci(), (std::vector<int>{16, 17}));
}

TEST_F(ThyroidNodulePanelTest, WithoutAnswersNothingSwitchesAndTheBottomFunctionsAreDisabled)
{
    // Has to come before Open, because the panel decides on the bottom functions while it is being
    // opened.
    AnswerSides(false);
    Open(0, 3);
    const std::vector<std::string> requests = m_Centre.vecRequests;
    EXPECT_NE(std::find(requests.begin(), requests.end(), "disable 1002906"), requests.end());
    EXPECT_NE(std::find(requests.begin(), requests.end(), "disable 1002907"), requests.end());
    Send(NodulePanel::s_nMsgSide, 2);
    Send(NodulePanel::s_nMsgNodule, 2);
    // Nodule 7 would be accepted with the usual list. Without a list even a direct jump is
    // refused, and the panel stays where Initial put it.
    Send(NodulePanel::s_nMsgNodule, 4, 7);
    EXPECT_EQ(m_pPanel->GetSide(), 0);
    EXPECT_EQ(m_pPanel->GetNodule(), 3);
    // Saving counts the fetched values as unset.
    m_Host.Answer(meas_outer::s_nMsgThyroidFetchedResult, 0);
    // Takes away the handler from SetUp that returns m_Fetched, which leaves the plain answer 0
    // set on the line before.
    m_Host.OnMessage(meas_outer::s_nMsgThyroidFetchedResult, nullptr);
    Choose(NodulePanel::kComposition, 0);
    EXPECT_TRUE(m_pPanel->SaveToDB());
    const std::string q = "MassNo=3;Position=Right\\Thmus\\Left;PositionProperty=Left";
    // Composition 0 is a real choice and differs from the unset baseline, so it is marked as
    // edited. Echogenicity is unset in both and keeps mark 0.
    EXPECT_EQ(Stored(9550, q), std::to_string(keen_test::Packed(0, 1)));
    EXPECT_EQ(Stored(9551, q), std::to_string(keen_test::Packed(-1, 0)));
}

TEST_F(ThyroidNodulePanelTest, ListedSidesAndNodulesEnableTheBottomFunctions)
{
    Open(0, 1);
    EXPECT_EQ(m_Centre.Of(NodulePanel::s_nSideFuncId).back(), "enable");
    EXPECT_EQ(m_Centre.Of(NodulePanel::s_nNoduleFuncId).back(), "enable");
    m_pPanel->Initial(NoduleOn(1, 2));
    // Stepping needs a second nodule. Side 1 has just one, so the function is switched off
    // although the list did answer. The last request is the one that counts.
    EXPECT_EQ(m_Centre.Of(NodulePanel::s_nNoduleFuncId).back(), "disable");
}

TEST_F(ThyroidNodulePanelTest, WithoutAStoreNothingIsWritten)
{
    Open(0, 1);
    Choose(NodulePanel::kComposition, 2);
    // Dropped after the choice, so that the panel was opened and edited with a working store and
    // just the saving and reading meet its absence.
    DropStore();
    ScopedAssertRecorder asserts;
    const size_t n_saved = m_Host.Of(meas_outer::s_nMsgThyroidSaved).size();
    EXPECT_FALSE(m_pPanel->SaveToDB());
    // The recorder keeps the text of the failed condition, so a rewording of that assertion in the
    // panel has to be repeated here.
    EXPECT_NE(std::find(asserts.Reported().begin(), asserts.Reported().end(), "NULL != m_pDataBase"),
              asserts.Reported().end());
    // A failed save must not be announced as saved.
    EXPECT_EQ(m_Host.Of(meas_outer::s_nMsgThyroidSaved).size(), n_saved);
    m_pPanel->UpDateFromDB(0, 1);
    EXPECT_EQ(m_pPanel->GetIndex(NodulePanel::kComposition), 2);
}

TEST_F(ThyroidNodulePanelTest, ResetClearsEveryChoice)
{
    Open(0, 1);
    Choose(NodulePanel::kComposition, 2);
    Tick(0);
    Send(NodulePanel::s_nMsgReset, 0);
    for (NodulePanel::Group g : {NodulePanel::kComposition, NodulePanel::kEchogenicity, NodulePanel::kShape,
                                 NodulePanel::kMargin})
        EXPECT_EQ(m_pPanel->GetIndex(g), -1);
    // Foci are a list and not a single index, so they are checked apart from the four radio
    // groups.
    EXPECT_TRUE(m_pPanel->GetFoci().empty());
    // The widgets have to be cleared with the stored choices, or the next touch would bring the
    // old selection back when the panel reads them.
    EXPECT_FALSE(m_pPanel->GetChoice(NodulePanel::kComposition, 2)->GetSelected());
    EXPECT_FALSE(m_pPanel->GetFociBox(0)->GetChecked());
}

TEST_F(ThyroidNodulePanelTest, WithoutACreatorThePanelIsReportedAndStillAnswers)
{
    NodulePanel::m_pViewCreator = nullptr;
    ScopedAssertRecorder asserts;
    Open(0, 3);
    ASSERT_FALSE(asserts.Reported().empty());
    EXPECT_EQ(asserts.Reported().front(), "m_pViewCreator");
    Send(NodulePanel::s_nMsgNodule, 2);
    // Stepping depends on the list from the analysis object and not on widgets, so it goes from 3
    // to 7 without a form.
    EXPECT_EQ(m_pPanel->GetNodule(), 7);
    // Mailed by hand, because without a form there is no choice widget for Choose to select. The
    // panel must take the mail and leave the choice unset.
    UChildMessage mail{0, NodulePanel::s_nMailRadioGroup, 0, 0, 0};
    m_pPanel->HandleChildMessage(&mail);
    EXPECT_EQ(m_pPanel->GetIndex(NodulePanel::kComposition), -1);
}
// The panel with its appended-handler table within reach.
class NoduleProbe : public NodulePanel
{
public:
    using NodulePanel::NodulePanel;
    // Opens the inherited handler lookup to the form checks and passes its answer on unchanged.
    bool TakenByAppendedHandler(UChildMessage* p_mail) { return OnHandlerChildMsg(p_mail); }
};

// The real form: the four radio groups and the foci boxes, with the focus
// running through the groups in value order rather than creation order;
// the creator appends no handler, so a group's selection reaches the
// panel's own handling.
TEST_F(ThyroidNodulePanelTest, TheFormGivesTheFocusInValueOrderAndWiresNothing)
{
    // Must be in place before the panel is constructed, since the real creators make their widgets
    // at that time.
    keen_test::PlainFactoryScope factory;
    NodulePanel::m_pViewCreator = &UKeenThyroidMassWindowViewPanel_UIBuilder::Create;
    UKeenThyroidStandardPanel::m_pViewCreator = &UKeenThyroidStandardPanel_UIBuilder::Create;
    auto* p_panel = new NoduleProbe(m_Screen.m_pParent, 2494, 0, 0, 1572, 1080);
    // Handed to the fixture at once, so that TearDown frees the panel if one of the ASSERT lines
    // leaves the test early.
    m_pPanel = p_panel;
    auto* p_builder = dynamic_cast<UKeenThyroidMassWindowViewPanel_UIBuilder*>(p_panel->GetUIBuilder());
    ASSERT_NE(p_builder, nullptr);
    EXPECT_EQ(p_builder->m_pForm, p_panel);
    EXPECT_EQ(p_panel->GetWidth(), 1572);
    EXPECT_EQ(p_panel->GetHeight(), 1080);
    keen_test::ExpectGolden(p_panel, "UKeenThyroidMassWindowViewPanel");

    // The boxes in increasing focus index.
    const std::vector<std::string> vec_order = {
        "CheckBoxcystic",  "CheckBoxspongiform", "CheckBoxmixed",     "CheckBoxsolid",
        "CheckBoxanechoic", "CheckBoxieoechoio", "CheckBoxhypoechoic", "CheckBoxvery",
        "CheckBoxsmooth",  "CheckBoxdefined",    "CheckBoxlobulated", "CheckBoxextrathyroidal",
        "CheckBoxwider",   "CheckBoxtaller",     "CheckBoxnone",      "CheckBoxmacrocalc",
        "CheckBoxperipheral", "CheckBoxpunctate"};
    for (size_t i = 0; i < vec_order.size(); ++i)
    {
        UGraphObject* p_box = UFormBuildTools::FindNamed(p_panel, vec_order[i].c_str());
        ASSERT_NE(p_box, nullptr) << vec_order[i];
        // Focus indices start at 1: "CheckBoxcystic" has 1 and "CheckBoxpunctate", the last of 18,
        // has 18.
        EXPECT_EQ(p_box->GetFocusIndex(), static_cast<int>(i) + 1) << vec_order[i];
    }
    // The panel reads its choices in value order from the form's widgets.
    EXPECT_EQ(p_panel->GetChoice(NodulePanel::kComposition, 0), p_builder->m_pCheckBoxcystic);
    EXPECT_EQ(p_panel->GetChoice(NodulePanel::kShape, 0), p_builder->m_pCheckBoxwider);
    EXPECT_EQ(p_panel->GetFociBox(3), p_builder->m_pCheckBoxpunctate);
    EXPECT_EQ(p_panel->GetGroupBox(1), p_builder->m_pGruopBoxShape);
    EXPECT_EQ(p_panel->GetConfirmButton(), p_builder->m_pBtnConfirm);
    EXPECT_EQ(p_panel->GetCancelButton(), p_builder->m_pBtnCancel);
    // The radio choices stand in their groups; the foci are check boxes.
    EXPECT_EQ(p_builder->m_pCheckBoxtaller->Parent(), static_cast<UObjectData*>(p_builder->m_pGruopBoxShape));
    EXPECT_EQ(p_builder->m_pCheckBoxnone->Parent(), static_cast<UObjectData*>(p_builder->m_pGruopBoxEchogenicfoci));

    // The shape group stands under the composition group; the other
    // groups side by side in one row with it.
    UPoint composition(0, 0), shape(0, 0), echogenicity(0, 0), margin(0, 0), foci(0, 0);
    p_builder->m_pGroupBoxComposition->GetRelativePosi(composition);
    p_builder->m_pGruopBoxShape->GetRelativePosi(shape);
    p_builder->m_pGruopBoxEchogenicity->GetRelativePosi(echogenicity);
    p_builder->m_pGruopBoxMargin->GetRelativePosi(margin);
    p_builder->m_pGruopBoxEchogenicfoci->GetRelativePosi(foci);
    // Positions are compared with the composition group and not with fixed pixels; the golden
    // comparison above covers the rest of the form.
    EXPECT_EQ(shape.GetX(), composition.GetX());
    EXPECT_GE(shape.GetY(), composition.GetY() + p_builder->m_pGroupBoxComposition->GetHeight());
    EXPECT_EQ(echogenicity.GetY(), composition.GetY());
    EXPECT_EQ(margin.GetY(), composition.GetY());
    EXPECT_EQ(foci.GetY(), composition.GetY());
    EXPECT_LT(composition.GetX(), echogenicity.GetX());
    EXPECT_LT(echogenicity.GetX(), margin.GetX());
    EXPECT_LT(margin.GetX(), foci.GetX());

    // The embedded level panel's widgets are listed along with the form's own. Names that can be
    // found inside the level panel are left out, which leaves the 31 that this form creates.
    std::vector<std::string> vec_form;
    for (const std::string& str_name : keen_test::ListedNames(p_panel))
        if (UFormBuildTools::FindNamed(p_panel->GetLevelPanel(), str_name.c_str()) == nullptr)
            vec_form.push_back(str_name);
    EXPECT_EQ(vec_form.size(), 31u);
    keen_test::ExpectNoAppendedHandler(p_panel, vec_form);

    // A selection in a group reaches the panel's own handling.
    m_pPanel->Initial(NoduleOn(0, 1));
    p_builder->m_pCheckBoxmixed->SetSelected(true);
    // Unlike Choose, this mail carries the id the real form gave to the group.
    UChildMessage mail{p_builder->m_pGroupBoxComposition->GetId(), NodulePanel::s_nMailRadioGroup, 0, 0, 0};
    p_panel->HandleChildMessage(&mail);
    EXPECT_EQ(p_panel->GetIndex(NodulePanel::kComposition), 2);
    // Deleted here, while the local factory scope still exists; TearDown would come after its end.
    delete m_pPanel;
    m_pPanel = nullptr;
}
} // namespace
