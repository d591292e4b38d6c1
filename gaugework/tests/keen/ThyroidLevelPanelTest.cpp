// The TI-RADS level panel over a live measurement store, a stand-in
// thyroid analysis object (2493) naming the current side and nodule, and a
// recorder in place of the radar window (2491): the buttons and their
// texts, a second touch clearing the level, a recorded level that is not
// one of the five, the host's save and load message on a stand-alone and on
// the embedded panel, a host naming no nodule, and no store.

#include "BreastMassFixture.h"
#include "KeenScreenFixture.h"
#include "KeenThyroidForms.h"
#include "ThyroidFormCheck.h"

#include "ScopedAssertRecorder.h"
#include "ScopedEnvConfig.h"
#include "UChildMessage.h"
#include "UColorChangableWidget.h"
#include "UFormBuildTools.h"
#include "UKeenThyroidStandardPanel.h"
#include "UKeenThyroidStandardPanel_UIBuilder.h"
#include "ULabel.h"
#include "UMessage.h"
#include "UObject.h"
#include "UTouchPadButton.h"
#include "UUIFontGroup.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <utility>
#include <vector>

namespace
{
using LevelPanel = UKeenThyroidStandardPanel;

// The panel with its appended-handler table within reach.
class LevelProbe : public LevelPanel
{
public:
    using LevelPanel::LevelPanel;
    // Forwards to the handler table lookup under the name that ExpectNoAppendedHandler calls on
    // its form type.
    bool TakenByAppendedHandler(UChildMessage* p_mail) { return OnHandlerChildMsg(p_mail); }
};
using keen_test::Packed;

using keen_test::kFirstLevelButtonId;

// The thyroid analysis object: names the current side and nodule when
// asked with 26649 (none while vecCurrent is empty).
class ThyroidHost : public UObject
{
public:
    ThyroidHost() : UObject(nullptr, 2493) {}
    void HandleSyncMessage(UMessage* p_msg) override
    {
        if (p_msg->Message != 26649)
            return;
        // Counted before the list is looked at, so a question that gets no nodule still shows up
        // in nAsked.
        ++nAsked;
        // LParam carries the address of the asker's vector. The answer is appended as side, then
        // nodule number, so {1, 2} means the right side, nodule 2.
        auto* p_list = reinterpret_cast<std::vector<int32_t>*>(static_cast<intptr_t>(p_msg->LParam));
        if (p_list != nullptr)
            p_list->insert(p_list->end(), vecCurrent.begin(), vecCurrent.end());
    }
    std::vector<int32_t> vecCurrent;
    int nAsked = 0;
};

// The radar window's level messages.
class RadarRecorder : public UObject
{
public:
    RadarRecorder() : UObject(nullptr, 2491) {}
    void HandleSyncMessage(UMessage* p_msg) override
    {
        vecLevels.emplace_back(p_msg->Message, p_msg->WParam, p_msg->LParam);
    }
    // Message, wParam and lParam in order of arrival. Choosing level 3 is recorded as {6, 3, 1},
    // and clearing it as {6, -1, 1}.
    std::vector<std::tuple<int, int, long long>> vecLevels;
};

// A missing widget or a null caption gives "?", which keeps it apart from a text that was cleared
// to "".
std::string PanelText(UWidget* p_widget)
{
    return p_widget != nullptr && p_widget->GetCaption() != nullptr ? p_widget->GetCaption() : "?";
}

class ThyroidLevelPanelTest : public keen_test::BreastMassFixture
{
protected:
    // The store fixture is the base class here, so the screen is a member that has to be started
    // and stopped by hand. The view creator and the current nodule must be set before Make,
    // because the panel builds its form and loads its level while it is constructed.
    void SetUp() override
    {
        BreastMassFixture::SetUp();
        m_Screen.Start();
        for (const char* sz_group : {"KeenThyroid_Title_Text", "KeenThyroid_TR_Text"})
            UUIFontGroup::Instance()->AddGroup(sz_group, ScopedGuiFonts::Sans(12), ScopedGuiFonts::Sans(12));
        LevelPanel::m_pViewCreator = &keen_test::MakeLevelPanelForm;
        m_Host.vecCurrent = {1, 2};
    }
    void TearDown() override
    {
        // The panel goes while its parent widget and the store are still there. Tests may already
        // have deleted it and cleared the pointer, in which case this does nothing.
        delete m_pPanel;
        m_pPanel = nullptr;
        LevelPanel::m_pViewCreator = nullptr;
        m_Screen.Stop();
        BreastMassFixture::TearDown();
    }
    // Replaces the panel of an earlier call, so a test can call it in a loop. The old panel is
    // gone before the new one loads, and a level found afterwards cannot come from it.
    LevelPanel* Make(int n_id)
    {
        delete m_pPanel;
        m_pPanel = new LevelPanel(m_Screen.m_pParent, n_id, 0, 0, 320, 220);
        return m_pPanel;
    }
    void Touch(int n_level)
    {
        // Level 3 becomes id 0x7103. The message is handed straight to the panel, so this works
        // even when no button exists.
        UChildMessage mail{kFirstLevelButtonId + n_level - 1, LevelPanel::s_nMsgButtonCommand, 0, 0, 0};
        m_pPanel->HandleChildMessage(&mail);
    }
    // The host's store message, 5554: wParam 0 asks for a save, 1 for a load.
    void Publish5554(short n_wparam)
    {
        UObject sender(nullptr, 0);
        sender.PublishMessage(LevelPanel::s_nMsgHostStore, n_wparam, 0);
    }
    std::vector<std::string> Texts()
    {
        return {PanelText(m_pPanel->GetSuggest()), PanelText(m_pPanel->GetAssessment()),
                PanelText(m_pPanel->GetAspiration()), PanelText(m_pPanel->GetFollowUp())};
    }
    std::vector<bool> Selection()
    {
        // Element 0 is level 1. The buttons are used without a null check, so this needs a panel
        // whose form has been built.
        std::vector<bool> vec;
        for (int n = 1; n <= 5; ++n)
            vec.push_back(m_pPanel->GetLevelButton(n)->IsSelected());
        return vec;
    }

    keen_test::ScreenScope m_Screen;
    ThyroidHost m_Host;
    RadarRecorder m_Radar;
    LevelPanel* m_pPanel = nullptr;
};

// The condition text of a stored row for side 1, nodule 2, the fixture's default. The side numbers
// do not follow the order of the Position list: 0 is Left, 1 is Right and 2 is Thmus.
const std::string kRightNodule2 = "MassNo=2;Position=Right\\Thmus\\Left;PositionProperty=Right";

TEST_F(ThyroidLevelPanelTest, TouchingALevelShowsItsTextsAndASecondTouchClearsThem)
{
    Make(300);
    ASSERT_EQ(m_pPanel->GetCategory(), -1);
    // Drops whatever reached the recorder while the panel was made, so the comparison below sees
    // the touch alone.
    m_Radar.vecLevels.clear();
    Touch(3);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Suggest:", "Mildly Suspicious", "FNA if >= 2.5cm",
                                                 "Follow if >= 1.5cm"}));
    EXPECT_EQ(Selection(), (std::vector<bool>{false, false, true, false, false}));
    EXPECT_EQ(m_pPanel->GetCategory(), 3);
    EXPECT_EQ(m_pPanel->GetSelectCategory(), 3);
    EXPECT_EQ(m_Radar.vecLevels, (std::vector<std::tuple<int, int, long long>>{{6, 3, 1}}));
    EXPECT_STREQ(m_pPanel->GetLevelButton(3)->GetOwnPasteImgName(UWidget::STATE_SELECTED), "TouhPanel_KeenThyroid_SM");

    Touch(5);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Suggest:", "Highly Suspicious", "FNA if >= 1cm",
                                                 "Follow if >= 0.5cm"}));
    EXPECT_EQ(Selection(), (std::vector<bool>{false, false, false, false, true}));

    // Touching the chosen level again empties the four texts, the selection and both category
    // values, and tells the radar -1 so that its label clears too.
    Touch(5);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(Selection(), (std::vector<bool>(5, false)));
    EXPECT_EQ(m_pPanel->GetCategory(), -1);
    EXPECT_EQ(m_pPanel->GetSelectCategory(), -1);
    EXPECT_EQ(std::get<1>(m_Radar.vecLevels.back()), -1);
    EXPECT_EQ(std::get<2>(m_Radar.vecLevels.back()), 1);

    Touch(1);
    // Level 1 has no follow-up text, so the fourth entry is empty although a level is chosen.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Suggest:", "Benign", "No FNA", ""}));
    Touch(2);
    EXPECT_EQ(Texts()[1], "Not Suspicious");
    Touch(4);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Suggest:", "Moderately Suspicious", "FNA if >= 1.5cm",
                                                 "Follow if >= 1cm"}));
}

TEST_F(ThyroidLevelPanelTest, TouchingTR3TwiceClearsTheLevelAndTheRadarLabel)
{
    Make(300);
    m_Radar.vecLevels.clear();
    Touch(3);
    Touch(3);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(Selection(), (std::vector<bool>(5, false)));
    EXPECT_EQ(m_pPanel->GetCategory(), -1);
    // The whole list is compared, so an additional message between choosing and clearing would
    // fail as well.
    EXPECT_EQ(m_Radar.vecLevels, (std::vector<std::tuple<int, int, long long>>{{6, 3, 1}, {6, -1, 1}}));
}

TEST_F(ThyroidLevelPanelTest, AnotherLevelValueIsOnlyRecorded)
{
    Make(300);
    Touch(2);
    const std::vector<std::string> before = Texts();
    m_Radar.vecLevels.clear();
    // 0 is neither a level from 1 to 5 nor the cleared value -1. GetCategory takes it over, while
    // the chosen button, the texts and the radar stay with level 2.
    m_pPanel->UpdateCategory(0);
    EXPECT_EQ(m_pPanel->GetCategory(), 0);
    EXPECT_EQ(m_pPanel->GetSelectCategory(), 2);
    EXPECT_EQ(Texts(), before);
    EXPECT_TRUE(m_Radar.vecLevels.empty());
}

TEST_F(ThyroidLevelPanelTest, AStandAlonePanelSavesAndLoadsOnTheHostsMessage)
{
    Make(300);
    // No level: nothing to save.
    Publish5554(0);
    EXPECT_EQ(AnalysisRows(), "");
    Touch(4);
    Publish5554(0);
    EXPECT_EQ(AnalysisRows(), "9555|" + kRightNodule2 + "|" + std::to_string(Packed(4, 1)) + "\n");

    // Read back by a panel of its own, on construction and on 5554 with 1.
    delete m_pPanel;
    // Cleared because Make deletes m_pPanel as well; a stale pointer would be freed twice.
    m_pPanel = nullptr;
    Make(301);
    EXPECT_EQ(m_pPanel->GetCategory(), 4);
    EXPECT_EQ(Selection(), (std::vector<bool>{false, false, false, true, false}));
    // This clears the level on the panel only. The stored row still holds 4, and the load that
    // follows brings it back.
    Touch(4);
    EXPECT_EQ(m_pPanel->GetCategory(), -1);
    Publish5554(1);
    EXPECT_EQ(m_pPanel->GetCategory(), 4);
}

TEST_F(ThyroidLevelPanelTest, StoredLevelsOfEachSideAreRead)
{
    StoreAnalysis(9555, "MassNo=3;Position=Right\\Thmus\\Left;PositionProperty=Left", std::to_string(Packed(2, 1)));
    StoreAnalysis(9555, "MassNo=1;Position=Right\\Thmus\\Left;PositionProperty=Thmus", std::to_string(Packed(5, 0)));
    StoreAnalysis(9555, kRightNodule2, std::to_string(Packed(0xFFFF, 1)));
    struct Case
    {
        std::vector<int32_t> current;
        int level;
    };
    // Side 0, nodule 3 finds the Left row with level 2, and side 2, nodule 1 the Thmus row with
    // level 5. For side 1, nodule 2 has the stored value 0xFFFF, which is -1 as a signed 16 bit
    // number, and nodule 7 has no row; both read as no level.
    for (const Case& c : {Case{{0, 3}, 2}, Case{{2, 1}, 5}, Case{{1, 2}, -1}, Case{{1, 7}, -1}})
    {
        m_Host.vecCurrent = c.current;
        Make(300);
        EXPECT_EQ(m_pPanel->GetCategory(), c.level) << c.current[0] << "/" << c.current[1];
        EXPECT_EQ(m_pPanel->GetSelectCategory(), c.level);
    }
}

TEST_F(ThyroidLevelPanelTest, TheEmbeddedPanelIgnoresTheHostsMessage)
{
    StoreAnalysis(9555, kRightNodule2, std::to_string(Packed(3, 1)));
    Make(LevelPanel::s_nEmbeddedId);
    // Loaded once on construction, as every panel without the display key.
    EXPECT_EQ(m_pPanel->GetCategory(), 3);
    // Taken after construction, which has already asked once for the load. An unchanged count
    // shows that neither a save nor a load got as far as asking for the nodule.
    const int n_asked = m_Host.nAsked;
    Touch(5);
    Publish5554(0);
    Publish5554(1);
    EXPECT_EQ(m_Host.nAsked, n_asked);
    EXPECT_EQ(m_pPanel->GetCategory(), 5);
    EXPECT_EQ(AnalysisRows(), "9555|" + kRightNodule2 + "|" + std::to_string(Packed(3, 1)) + "\n");
    // Even a direct call does not write from the embedded panel: the row keeps level 3 although
    // the panel shows 5.
    m_pPanel->SaveCategorytoDB();
    EXPECT_EQ(AnalysisRows(), "9555|" + kRightNodule2 + "|" + std::to_string(Packed(3, 1)) + "\n");
}

TEST_F(ThyroidLevelPanelTest, AHostNamingNoNoduleLeavesLoadAndSave)
{
    StoreAnalysis(9555, kRightNodule2, std::to_string(Packed(3, 1)));
    m_Host.vecCurrent = {};
    // The row for nodule 2 exists, but without a current nodule there is nothing to match it with,
    // so the panel starts without a level.
    Make(300);
    EXPECT_EQ(m_pPanel->GetCategory(), -1);
    Touch(2);
    Publish5554(0);
    EXPECT_EQ(AnalysisRows(), "9555|" + kRightNodule2 + "|" + std::to_string(Packed(3, 1)) + "\n");
    Publish5554(1);
    // A load that finds no nodule leaves the touched level alone instead of resetting it to -1.
    EXPECT_EQ(m_pPanel->GetCategory(), 2);
}

TEST_F(ThyroidLevelPanelTest, WithoutAStoreNothingIsReadOrWritten)
{
    // The store has to go before Make, because the panel already tries to read while it is
    // constructed.
    DropStore();
    ScopedAssertRecorder asserts;
    Make(300);
    EXPECT_EQ(m_pPanel->GetCategory(), -1);
    Touch(1);
    Publish5554(0);
    // The count covers construction, touch and save together. The touch still sets the level,
    // since choosing one does not need the store.
    EXPECT_EQ(std::count(asserts.Reported().begin(), asserts.Reported().end(), "NULL != m_pDataBase"), 2);
    EXPECT_EQ(m_pPanel->GetCategory(), 1);
}

TEST_F(ThyroidLevelPanelTest, TheDisplayKeyTakesTheComputedCategory)
{
    // Level 3 is stored on purpose: the -1 below shows that with the display key set the panel
    // does not take its level from this row. The key has to be in place before Make.
    StoreAnalysis(9555, kRightNodule2, std::to_string(Packed(3, 1)));
    ScopedEnvConfig env("IsDisplayKeenThyroidTR=1\n");
    // No analysis answers: the current nodule's category is none.
    Make(300);
    EXPECT_EQ(m_pPanel->GetCategory(), -1);
}

TEST_F(ThyroidLevelPanelTest, WithoutACreatorThePanelIsReportedAndHasNoButtons)
{
    // SetUp installed the test form, so it is taken away again before the panel is made.
    LevelPanel::m_pViewCreator = nullptr;
    ScopedAssertRecorder asserts;
    Make(300);
    ASSERT_FALSE(asserts.Reported().empty());
    EXPECT_EQ(asserts.Reported().front(), "m_pViewCreator");
    EXPECT_EQ(m_pPanel->GetLevelButton(1), nullptr);
    // There is no button and no text widget to update, and both calls have to cope with that.
    // Level 2 ends up as the category, but it is not chosen, so GetSelectCategory stays at -1.
    Touch(1);
    m_pPanel->UpdateCategory(2);
    EXPECT_EQ(m_pPanel->GetCategory(), 2);
    EXPECT_EQ(m_pPanel->GetSelectCategory(), -1);
}
// The real form: the title, the five level buttons left to right and the
// four texts, all on the panel; the creator appends no handler, so a
// level button's press reaches the panel's own handling.
TEST_F(ThyroidLevelPanelTest, TheFormLaysOutTheLevelButtonsInARowAndWiresNothing)
{
    keen_test::PlainFactoryScope factory;
    LevelPanel::m_pViewCreator = &UKeenThyroidStandardPanel_UIBuilder::Create;
    // Made directly because Make builds a plain LevelPanel, without access to the handler table.
    // Handing it to m_pPanel lets TearDown free it if an assertion ends the test early.
    auto* p_panel = new LevelProbe(m_Screen.m_pParent, 300, 0, 0, 320, 220);
    m_pPanel = p_panel;
    auto* p_builder = dynamic_cast<UKeenThyroidStandardPanel_UIBuilder*>(p_panel->GetUIBuilder());
    ASSERT_NE(p_builder, nullptr);
    EXPECT_EQ(p_builder->m_pForm, p_panel);
    // The form sets the panel's size: the 320 x 220 passed to the constructor does not last.
    EXPECT_EQ(p_panel->GetWidth(), 771);
    EXPECT_EQ(p_panel->GetHeight(), 293);
    keen_test::ExpectGolden(p_panel, "UKeenThyroidStandardPanel");

    UTouchPadButton* a_buttons[5] = {p_builder->m_pTR1Btn, p_builder->m_pTR2Btn, p_builder->m_pTR3Btn,
                                     p_builder->m_pTR4Btn, p_builder->m_pTR5Btn};
    // Starts below zero so that a first button at x = 0 passes. Every further button must lie
    // strictly to the right of the one before.
    int n_last_x = -1;
    for (int n = 1; n <= 5; ++n)
    {
        SCOPED_TRACE(n);
        UTouchPadButton* p_button = a_buttons[n - 1];
        ASSERT_NE(p_button, nullptr);
        EXPECT_EQ(p_panel->GetLevelButton(n), p_button);
        EXPECT_EQ(p_button->Parent(), static_cast<UObjectData*>(p_panel));
        UPoint at(0, 0);
        p_button->GetRelativePosi(at);
        EXPECT_GT(at.GetX(), n_last_x);
        n_last_x = at.GetX();
    }
    EXPECT_EQ(p_panel->GetSuggest(), p_builder->m_pSuggest);
    EXPECT_EQ(p_panel->GetAssessment(), p_builder->m_pDiaganosis);
    EXPECT_EQ(p_panel->GetAspiration(), p_builder->m_pDiaganosisLevel);
    EXPECT_EQ(p_panel->GetFollowUp(), p_builder->m_pDiaganosisFollow);
    // "Diaganosis" and "DiaganosisLevel" share the row under "Suggest";
    // "DiaganosisFollow" is the row under them.
    UPoint suggest(0, 0), assessment(0, 0), aspiration(0, 0), follow(0, 0);
    p_builder->m_pSuggest->GetRelativePosi(suggest);
    p_builder->m_pDiaganosis->GetRelativePosi(assessment);
    p_builder->m_pDiaganosisLevel->GetRelativePosi(aspiration);
    p_builder->m_pDiaganosisFollow->GetRelativePosi(follow);
    EXPECT_GT(assessment.GetY(), suggest.GetY());
    EXPECT_EQ(assessment.GetY(), aspiration.GetY());
    EXPECT_LT(assessment.GetX(), aspiration.GetX());
    EXPECT_GT(follow.GetY(), assessment.GetY());

    keen_test::ExpectNoAppendedHandler(p_panel, keen_test::ListedNames(p_panel));
    // The press goes to the panel's own handling, which chooses the level.
    UChildMessage mail{p_builder->m_pTR2Btn->GetId(), LevelPanel::s_nMsgButtonCommand, 0, 0, 0};
    p_panel->HandleChildMessage(&mail);
    EXPECT_EQ(p_panel->GetCategory(), 2);
    EXPECT_EQ(p_panel->GetSelectCategory(), 2);
    // The panel has to go before the factory scope at the top of this test ends, which is earlier
    // than TearDown. The pointer is cleared so that TearDown does not delete it again.
    delete m_pPanel;
    m_pPanel = nullptr;
}
} // namespace
