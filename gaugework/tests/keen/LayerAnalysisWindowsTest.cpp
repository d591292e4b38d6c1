// The measurement layer's handling of the analysis windows on a test
// screen: the breast mass window made, replaced and removed (26227 wParam
// 0, 26228), its saving only while the breast analysis asks and the
// thyroid analysis does not (wParam 2, a failed save logged), its reload
// (wParam 3); the thyroid radar window made, replaced, refreshed (wParam
// 4, then 26640 to the nodule panel) and removed (26233, 26234).

#include "KeenScreenFixture.h"
#include "KeenThyroidForms.h"
#include "MeasOuterHost.h"
#include "MeasRecorder.h"

#include "CaptureLogOutput.h"
#include "ScopedAssertRecorder.h"
#include "ScopedLargeBufPools.h"
#include "UKeenBreastMassWindow.h"
#include "UKeenThyroidMassRadarWindow.h"
#include "UKeenThyroidRadarLoc.h"
#include "UMeasLayer.h"
#include "UMessage.h"
#include "UUIFontGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class LayerAnalysisWindowsTest : public keen_test::ScreenFixture
{
protected:
    // The base runs first because m_pParent is null until the screen has started, and the layer is
    // handed that parent below. The radar's view creator has to be in place before a test sends
    // 26233.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        UUIFontGroup::Instance()->AddGroup("Label", ScopedGuiFonts::Sans(12), ScopedGuiFonts::Sans(12));
        UKeenThyroidRadarLoc::ResetForTesting();
        UKeenThyroidMassRadarWindow::m_pViewCreator = &keen_test::MakeRadarForm;
        m_pLayer = std::make_unique<UMeasLayer>(nullptr, UMeasLayer::s_nLayerId);
        m_pLayer->SetKeenBreastAnalysisTouchPadParent(m_pParent);
    }
    void TearDown() override
    {
        // The layer takes its windows with it, so it goes while the screen and the parent widget
        // still exist. The static creator is cleared afterwards so that it does not leak into
        // other tests.
        m_pLayer.reset();
        UKeenThyroidMassRadarWindow::m_pViewCreator = nullptr;
        UKeenThyroidRadarLoc::ResetForTesting();
        ScreenFixture::TearDown();
    }
    // Goes through the message system by the layer's id instead of calling the layer directly. The
    // sender is a temporary, which is enough because the call is synchronous.
    void Send(int n_msg, short n_wparam = 0)
    {
        UObject sender(nullptr, 0);
        sender.SendSyncMessage(UMeasLayer::s_nLayerId, n_msg, n_wparam, 0);
    }
    static UObject* Object(int n_id) { return UObject::GetDestObj(n_id); }

    // These objects answer under the ids the layer and its windows send to: the two analysis
    // objects and the nodule panel (2494). Being declared before m_pLayer, they also outlive it.
    meas_test::MeasOuterHost m_Breast{UKeenBreastMassWindow::ID_BREAST_ANALYSIS};
    meas_test::MeasOuterHost m_Thyroid{2493};
    meas_test::MeasRecorder m_NodulePanel{2494};
    std::unique_ptr<UMeasLayer> m_pLayer;
};

TEST_F(LayerAnalysisWindowsTest, TheBreastMassWindowIsMadeReplacedAndRemoved)
{
    // Counts 5365 only; the comparison adds 0 or 1. As a local object it has to unsubscribe before
    // it goes out of scope.
    struct Listener : UObject
    {
        Listener() : UObject(nullptr, 0) { SubscribeMessage(5365); }
        ~Listener() override { UnSubscribeMessage(5365); }
        void HandleSyncMessage(UMessage* p_msg) override { n_heard += p_msg->Message == 5365; }
        int n_heard = 0;
    } listener;
    Send(26227, 0);
    UKeenBreastMassWindow* p_first = m_pLayer->GetKeenBreastMassWindow();
    ASSERT_NE(p_first, nullptr);
    EXPECT_EQ(Object(UKeenBreastMassWindow::ID_WINDOW), p_first);
    EXPECT_TRUE(p_first->IsVisible());
    EXPECT_EQ(listener.n_heard, 1);
    // The second request replaces the window, so p_first must not be used from here on. Its
    // address is not compared either, since a new window may be allocated at the same place; what
    // counts is that the id leads to the window the layer now holds.
    Send(26227, 0);
    ASSERT_NE(m_pLayer->GetKeenBreastMassWindow(), nullptr);
    EXPECT_EQ(Object(UKeenBreastMassWindow::ID_WINDOW), m_pLayer->GetKeenBreastMassWindow());
    Send(26228);
    EXPECT_EQ(m_pLayer->GetKeenBreastMassWindow(), nullptr);
    EXPECT_EQ(Object(UKeenBreastMassWindow::ID_WINDOW), nullptr);
    Send(26228); // nothing to remove
}

TEST_F(LayerAnalysisWindowsTest, WithoutATouchPanelParentTheWindowIsReportedAndStillMade)
{
    m_pLayer->SetKeenBreastAnalysisTouchPadParent(nullptr);
    ScopedAssertRecorder asserts;
    Send(26227, 0);
    EXPECT_NE(m_pLayer->GetKeenBreastMassWindow(), nullptr);
    // Asserted, not merely expected, because front() on an empty list is undefined.
    ASSERT_FALSE(asserts.Reported().empty());
    EXPECT_EQ(asserts.Reported().front(), "m_pKeenBreastAnalysisTouchPadParent");
}

TEST_F(LayerAnalysisWindowsTest, BreastFindingsAreSavedOnlyWhenTheBreastAnalysisAsks)
{
    Send(26227, 0);
    struct Case
    {
        int n_breast;
        int n_thyroid;
        bool b_visible;
        bool b_saves;
    };
    // The first case meets all three conditions, and each of the others breaks exactly one: the
    // breast analysis does not ask, the thyroid analysis asks too, or the window is hidden.
    for (const Case& c : {Case{1, 0, true, true}, Case{0, 0, true, false}, Case{1, 1, true, false},
                          Case{1, 0, false, false}})
    {
        SCOPED_TRACE(::testing::Message() << c.n_breast << c.n_thyroid << c.b_visible);
        m_Breast.Answer(26663, c.n_breast);
        m_Thyroid.Answer(26663, c.n_thyroid);
        m_pLayer->GetKeenBreastMassWindow()->SetVisible(c.b_visible);
        // A fresh capture for each case, so a line logged by one case is not counted in the next.
        ScopedCaptureLog log;
        Send(26227, 2);
        // No service names a mass: the save writes nothing and says so.
        int n_logged = 0;
        // The logged failure serves as the sign that a save was tried: 1 for the first case, 0 for
        // the other three.
        for (const CapturedLine& line : log.LinesOf("zuvavir.gaugework"))
            n_logged += line.text.find("breast mass findings") != std::string::npos;
        EXPECT_EQ(n_logged, c.b_saves ? 1 : 0);
    }
}

TEST_F(LayerAnalysisWindowsTest, AReloadAsksTheServiceForTheCurrentMassAgain)
{
    // The service names left mass 1 as the first one.
    m_Breast.OnMessage(26649, [](const UMessage& msg) {
        if (auto* p_first = meas_test::MeasOuterHost::Payload<std::vector<int>>(msg))
            *p_first = {1, 1};
        return 0;
    });
    Send(26227, 0);
    // The window already asks while it is being made, so the count is taken afterwards and only
    // the growth caused by the reload is checked. The exact number of questions is left open.
    const size_t n_before = m_Breast.vecMessages.size();
    Send(26227, 3);
    EXPECT_GT(m_Breast.vecMessages.size(), n_before);
    m_pLayer->GetKeenBreastMassWindow()->SetVisible(false);
    const size_t n_hidden = m_Breast.vecMessages.size();
    // A hidden window is not reloaded: the count has to stay exactly as it was.
    Send(26227, 3);
    EXPECT_EQ(m_Breast.vecMessages.size(), n_hidden);
}

TEST_F(LayerAnalysisWindowsTest, TheRadarWindowIsMadeRefreshedAndRemoved)
{
    Send(26233);
    UKeenThyroidMassRadarWindow* p_radar = m_pLayer->GetKeenThyroidRadarWindow();
    ASSERT_NE(p_radar, nullptr);
    EXPECT_EQ(Object(UKeenThyroidMassRadarWindow::s_nObjectId), p_radar);
    EXPECT_TRUE(p_radar->IsVisible());
    Send(26233);
    // Fetched again because the second 26233 replaced the window the old pointer named.
    p_radar = m_pLayer->GetKeenThyroidRadarWindow();
    ASSERT_NE(p_radar, nullptr);
    EXPECT_EQ(Object(UKeenThyroidMassRadarWindow::s_nObjectId), p_radar);

    // One refresh reaches the nodule panel while the radar is visible. The count then stays at 1
    // for a hidden radar and, after 26234, for no radar at all.
    Send(26227, 4);
    EXPECT_EQ(m_NodulePanel.Of(26640).size(), 1u);
    p_radar->SetVisible(false);
    Send(26227, 4);
    EXPECT_EQ(m_NodulePanel.Of(26640).size(), 1u);

    Send(26234);
    EXPECT_EQ(m_pLayer->GetKeenThyroidRadarWindow(), nullptr);
    EXPECT_EQ(Object(UKeenThyroidMassRadarWindow::s_nObjectId), nullptr);
    Send(26227, 4);
    EXPECT_EQ(m_NodulePanel.Of(26640).size(), 1u);
}

TEST_F(LayerAnalysisWindowsTest, TheLayerTakesItsWindowsAlongWhenItGoes)
{
    Send(26227, 0);
    Send(26233);
    // Neither 26228 nor 26234 is sent, so only the layer's destructor can have removed the
    // windows. The reset in TearDown then finds an empty pointer and does nothing.
    m_pLayer.reset();
    EXPECT_EQ(Object(UKeenBreastMassWindow::ID_WINDOW), nullptr);
    EXPECT_EQ(Object(UKeenThyroidMassRadarWindow::s_nObjectId), nullptr);
}
} // namespace
