// The measurement pages and the method panel: an application page with
// and without sub-studies (sizes and rows), with the method panel (its
// place and its route of current items), a ruler family with fewer than two
// concrete rulers on the images (positions only), a route whose item has no
// function item (the panel hides), and choices while the function id is 0.

#include "TouchMeasScene.h"

#include "UChildMessage.h"
#include "UGroupBox.h"
#include "UMeasViewParser.h"
#include "URulerLib.h"
#include "UTouchMeasItemPackageSpec.h"
#include "UTouchPadMeasAppPage.h"
#include "UTouchPadMeasCaliperPage.h"
#include "UTouchPadMeasMethodPanel.h"
#include "UTouchPadMeasScrollableCtrlBox.h"
#include "UTouchPadMeasView.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace touchmeas_test;

namespace
{
class MeasPagesTest : public TouchMeasScene
{
protected:
    void SetUp() override
    {
        TouchMeasScene::SetUp();
        funcs = RegisterTree();
        spec = std::make_unique<UTouchMeasItemPackageSpec>(kTop, 0xFFFF, 0, true, false);
    }
    void TearDown() override
    {
        delete page;
        page = nullptr;
        spec.reset();
        TouchMeasScene::TearDown();
    }
    template <class P> P* Make()
    {
        auto* made = new P();
        made->ResetParent(TouchAppLayer());
        made->SetWidth(1920);
        made->SetHeight(1000);
        made->Show();
        page = made;
        return made;
    }
    static UPoint At(UGraphObject* object)
    {
        UPoint at;
        object->GetRelativePosi(at);
        return at;
    }

    std::map<int32_t, int32_t> funcs;
    std::unique_ptr<UTouchMeasItemPackageSpec> spec;
    UTouchPadMeasPage* page = nullptr;
};
} // namespace

TEST_F(MeasPagesTest, ApplicationPageWithAndWithoutSubStudies)
{
    struct Case
    {
        bool sub;
        int level;
        int rows;
    };
    for (const Case& c : {Case{true, 395, 2}, Case{false, 790, 4}})
    {
        spec->m_bHasSubStudy = c.sub;
        auto* app = Make<UTouchPadMeasAppPage>();
        app->SetSpec(spec.get());
        EXPECT_EQ(app->HasSubStudy(), c.sub);
        app->Construct();
        ASSERT_NE(app->GetBox(), nullptr);
        EXPECT_EQ(At(app->GetBox()).GetY(), 100);
        EXPECT_EQ(app->GetBox()->GetWidth(), 1490);
        EXPECT_EQ(app->GetBox()->GetHeight(), 790);
        UTouchPadMeasView* view = app->GetBox()->GetMeasView();
        EXPECT_EQ(view->GetLevelHeight(), c.level) << c.sub;
        EXPECT_EQ(view->GetRows(), c.rows) << c.sub;
        EXPECT_EQ(view->GetColumns(), 6);
        EXPECT_EQ(view->GetLevelCount(), 1);
        EXPECT_EQ(app->GetMethodPanel(), nullptr);
        EXPECT_EQ(app->GetType(), 232);
        delete page;
        page = nullptr;
        // The spec keeps the blank places the filling appended: start anew.
        spec = std::make_unique<UTouchMeasItemPackageSpec>(kTop, 0xFFFF, 0, true, false);
    }
}

TEST_F(MeasPagesTest, PagesWithoutSpecBuildNothing)
{
    auto* app = Make<UTouchPadMeasAppPage>();
    app->Construct();
    EXPECT_EQ(app->GetBox(), nullptr);
}

TEST_F(MeasPagesTest, CaliperPageHasOneLevelOfFourRows)
{
    auto caliper_spec = std::make_unique<UTouchMeasItemPackageSpec>(kTop, 0xFFFF, 0, false, false);
    auto* caliper = Make<UTouchPadMeasCaliperPage>();
    caliper->SetSpec(caliper_spec.get());
    caliper->Construct();
    ASSERT_NE(caliper->GetBox(), nullptr);
    EXPECT_EQ(caliper->GetBox()->GetWidth(), 1600);
    UTouchPadMeasView* view = caliper->GetBox()->GetMeasView();
    EXPECT_EQ(view->GetLevelHeight(), 790);
    EXPECT_EQ(view->GetRows(), 4);
    EXPECT_EQ(view->GetColumns(), 5);
    delete page;
    page = nullptr;
}

TEST_F(MeasPagesTest, MethodPanelFollowsTheCurrentItems)
{
    const int32_t pos = Register(kPosLen, kTop, 4, -1, "Pos Len");
    spec->m_bMethodPanel = true;
    // The current item: Pos Len at the first level.
    ASSERT_TRUE(spec->Navigate({kPosLen, kTop}, true, false));
    // Its function is on (an item whose function is off is no longer
    // current once the page is built).
    SetOn(pos, true);
    auto* app = Make<UTouchPadMeasAppPage>();
    app->SetSpec(spec.get());
    app->Construct();
    EXPECT_EQ(app->GetBox()->GetWidth(), 1220);
    EXPECT_EQ(app->GetBox()->GetMeasView()->GetColumns(), 5);
    UTouchPadMeasMethodPanel* panel = app->GetMethodPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(At(panel).GetX(), 1235);
    EXPECT_EQ(At(panel).GetY(), 125);
    EXPECT_EQ(panel->GetWidth(), 260);
    EXPECT_EQ(panel->GetHeight(), 1000 - 130);
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_EQ(panel->GetMeasId(), kPosLen);
    EXPECT_EQ(panel->GetFuncId(), pos);
    ASSERT_NE(panel->GetPositionsGroup(), nullptr);
    EXPECT_EQ(panel->GetPositionsGroup()->GetRadioBtnNum(), 4);
    // No position was stored: the first one is, and it is selected.
    int stored = 0;
    ASSERT_TRUE(UMeasParamMng::GetInstance()->GetPositionPropertyByMeasId(kPosLen, stored));
    EXPECT_EQ(stored, 5);
    EXPECT_EQ(panel->GetPositionsGroup()->GetCurSel(), 1);

    // The measurement moves to an item without function item: hidden.
    const std::vector<int32_t> route{kUnlisted, kTop};
    UMessage begin{};
    begin.Message = UTouchPadMeasPage::MSG_BEGIN_END;
    begin.WParam = 1;
    begin.LParam = static_cast<long long>(reinterpret_cast<intptr_t>(&route));
    app->HandleSyncMessage(&begin);
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_EQ(panel->GetPositionsGroup(), nullptr);
    EXPECT_EQ(panel->GetMeasId(), -1);
    // Back to Pos Len.
    const std::vector<int32_t> back{kPosLen, kTop};
    begin.LParam = static_cast<long long>(reinterpret_cast<intptr_t>(&back));
    app->HandleSyncMessage(&begin);
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_NE(panel->GetPositionsGroup(), nullptr);
    // One entry only, or show off: hidden.
    app->UpdateMethodPanel({kPosLen}, true);
    EXPECT_FALSE(panel->IsVisible());
}

TEST_F(MeasPagesTest, PanelWithoutCurrentChildStartsHidden)
{
    // Pos Len is current, but its function is off: the page forgets it.
    Register(kPosLen, kTop, 4, -1, "Pos Len");
    ASSERT_TRUE(spec->Navigate({kPosLen, kTop}, true, false));
    spec->m_bMethodPanel = true;
    auto* app = Make<UTouchPadMeasAppPage>();
    app->SetSpec(spec.get());
    app->Construct();
    ASSERT_NE(app->GetMethodPanel(), nullptr);
    EXPECT_EQ(spec->GetCurrentChildId(), -1);
    EXPECT_FALSE(app->GetMethodPanel()->IsVisible());
}

TEST_F(MeasPagesTest, FewerThanTwoConcreteRulersShowPositionsOnly)
{
    // A view mask under which at most one concrete ruler of family 65 is
    // supported.
    int mask = 0;
    const std::vector<RULER_TYPE> concrete = URulerLib::GetConerectListOfAbstract(65);
    ASSERT_GE(concrete.size(), 2u);
    for (int candidate = 1; candidate < 0x10000; candidate <<= 1)
    {
        int supported = 0;
        for (RULER_TYPE ruler : concrete)
            supported += UMeasViewParser::IsRulerSupportedByViews(ruler, candidate) ? 1 : 0;
        if (supported == 1)
        {
            mask = candidate;
            break;
        }
    }
    IdRecorder layer(2469, mask);
    auto* panel = new UTouchPadMeasMethodPanel(TouchAppLayer(), 1235, 870);
    panel->Fill(kPosTrace, 77, -1);
    EXPECT_NE(panel->GetPositionsGroup(), nullptr);
    EXPECT_EQ(panel->GetRulersGroup(), nullptr);
    // The panel ends there: no angles either, although the op has them.
    EXPECT_EQ(panel->GetAnglesGroup(), nullptr);
    EXPECT_EQ(panel->GetMeasId(), kPosTrace);
    // Without a measurement operation the panel stays empty.
    panel->Fill(kSub, 77, -1);
    EXPECT_EQ(panel->GetPositionsGroup(), nullptr);
    delete panel;
}

TEST_F(MeasPagesTest, ChoicesAreSentOnlyForAPositiveFunctionId)
{
    IdRecorder menu_manager(2474);
    touchtest::PublishRecorder published({UTouchPadMeasMethodPanel::PUB_SELECTION});
    auto* panel = new UTouchPadMeasMethodPanel(TouchAppLayer(), 1235, 870);
    panel->Fill(kImtAngles, 0, -1);
    UGroupBox* angles = panel->GetAnglesGroup();
    ASSERT_NE(angles, nullptr);
    ASSERT_GE(angles->GetRadioBtnNum(), 1);
    UChildMessage choice{};
    choice.Message = UTouchPadMeasMethodPanel::MAIL_GROUP_CHOICE;
    choice.ChildId = angles->GetId();
    choice.WParam = 1;
    panel->HandleChildMessage(&choice);
    EXPECT_TRUE(menu_manager.m_Received.empty());
    EXPECT_TRUE(published.published.empty());

    panel->Fill(kImtAngles, 55, -1);
    angles = panel->GetAnglesGroup();
    ASSERT_NE(angles, nullptr);
    choice.ChildId = angles->GetId();
    panel->HandleChildMessage(&choice);
    ASSERT_EQ(menu_manager.m_Received.size(), 1u);
    EXPECT_EQ(menu_manager.m_Received[0].message, UTouchPadMeasMethodPanel::MSG_ANGLE);
    EXPECT_EQ(menu_manager.m_Received[0].lParam, 55);
    ASSERT_EQ(published.published.size(), 1u);
    EXPECT_EQ(published.published[0].wParam, 0);
    EXPECT_EQ(published.published[0].lParam, 55);

    // A position choice is stored and sent with the value.
    panel->Fill(kPosLen, 56, -1);
    UGroupBox* positions = panel->GetPositionsGroup();
    ASSERT_NE(positions, nullptr);
    choice.ChildId = positions->GetId();
    choice.WParam = 3;
    panel->HandleChildMessage(&choice);
    int stored = 0;
    ASSERT_TRUE(UMeasParamMng::GetInstance()->GetPositionPropertyByMeasId(kPosLen, stored));
    EXPECT_EQ(stored, 7);
    ASSERT_EQ(menu_manager.m_Received.size(), 2u);
    EXPECT_EQ(menu_manager.m_Received[1].message, UTouchPadMeasMethodPanel::MSG_POSITION);
    EXPECT_EQ(menu_manager.m_Received[1].wParam, 7);
    EXPECT_EQ(menu_manager.m_Received[1].lParam, 56);
    delete panel;
}
