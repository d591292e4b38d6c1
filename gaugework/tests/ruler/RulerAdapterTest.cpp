// The user-interface adapters of the layer, the views and the rulers:
// rulers painted on a framework screen in their role colours (compared
// with the pictures of tests/data/ruler/make_adapter_refs.py), lighting up
// under the cursor, outside points while measuring, touch input, the
// strain adapter's two canvases, the factories' ports, and the screen
// cursor a ruler's drawer gives the view.

#include "MeasViewTestKit.h"
#include "PatternTestSupport.h"
#include "ReferenceImage.h"
#include "RulerTestKit.h"
#include "ScopedClipRectPool.h"
#include "ScopedLayoutKeys.h"
#include "UBitPatternExport.h"
#include "UChildMessage.h"
#include "UElasShellThickCtrl.h"
#include "UInCanvas.h"
#include "ULine.h"
#include "UMeasFactoryImp.h"
#include "UMeasLayer.h"
#include "UMeasLayerUIAdapter.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasView.h"
#include "UMeasViewUIAdapter.h"
#include "URulerCanvas.h"
#include "URulerFactoryImp.h"
#include "URulerStrainUIAdapter.h"
#include "URulerUIAdapter.h"
#include "ScreenTestSupport.h"
#include "UCursor.h"
#include "UMeasCursorShapeMng.h"
#include "UOutlinerCursorStrategy.h"
#include "QuietOutlinerEvents.h"
#include "UBLineDrawer.h"
#include "UEllipseDrawer.h"
#include "UObserverFactoryFetcher.h"
#include "UObserverFactoryImp.h"
#include "URuler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace ruler_test;

namespace
{
constexpr int kAdapterWidth = 200;
constexpr int kAdapterHeight = 150;
constexpr unsigned kAdapterBackground = 0xFF202020u;
// The colours of the reference script.
constexpr uint32_t kAdapterActive = 0x00FF00;
constexpr uint32_t kAdapterInactive = 0xFFFF00;
constexpr uint32_t kAdapterMapped = 0x3366CC;
constexpr uint32_t kAdapterHover = 0xFF3030;
constexpr uint32_t kAdapterResting = 0x30A0FF;

const std::vector<UPoint> kAdapterLineA = {{20, 20}, {90, 45}};
const std::vector<UPoint> kAdapterLineB = {{20, 80}, {95, 120}};
const std::vector<UPoint> kAdapterEllipse = {{185, 75}, {182, 83}, {175, 91}, {163, 95}, {150, 97}, {137, 95},
                                      {125, 91}, {118, 83}, {115, 75}, {118, 67}, {125, 59}, {137, 55},
                                      {150, 53}, {163, 55}, {175, 59}, {182, 67}, {185, 75}};

// The presets' ruler colours.
class AdapterColourAccessor : public UMeasPresetInfoAccessor
{
public:
    uint32_t GetActiveRulerColor() override { return kAdapterHover; }
    uint32_t GetRestingRulerColor() override { return kAdapterResting; }
};

class RulerAdapterTest : public RulerTest
{
protected:
    void SetUp() override
    {
        RulerTest::SetUp();
        m_keys.Set("RULER_ACTIVE_COLOR", std::to_string(kAdapterActive).c_str());
        m_keys.Set("RULER_INACTIVE_COLOR", std::to_string(kAdapterInactive).c_str());
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new AdapterColourAccessor);
        m_pScreen = std::make_unique<PatternScreen>(kAdapterWidth, kAdapterHeight, kAdapterBackground);
        m_pScreen->Show();
        m_pLayerPort = new UMeasLayerUIAdapter(m_pScreen.get(), 0);
        m_pLayerPort->Show();
        m_pViewPort = new UMeasViewUIAdapter(m_pLayerPort, 0, 0, 0, kAdapterWidth, kAdapterHeight);
        m_pViewPort->Show();
    }
    void TearDown() override
    {
        // The rulers delete their adapters, then the screen its tree.
        m_pView.reset();
        m_pScreen.reset();
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
        RulerTest::TearDown();
    }

    // A ruler of the type on the test view whose adapter lies in the view's
    // group, its outline drawn on the canvas; finished after two clicks.
    TestLineRuler* Ruler(const std::vector<UPoint>& outline, int n_type, bool b_finished,
                         URulerUIAdapter** pp_port = nullptr)
    {
        auto* p_port = new URulerUIAdapter(m_pViewPort);
        static_cast<URulerUIProxy*>(p_port)->Show();
        m_info.m_eRulerType = static_cast<RULER_TYPE>(n_type);
        m_info.m_nRulerId = ++m_nLabel;
        auto* p_ruler = new TestLineRuler(m_pView.get(), m_info, p_port);
        Draw(p_port, outline);
        if (b_finished)
        {
            Click(p_ruler, outline.front().GetX(), outline.front().GetY());
            Click(p_ruler, outline.back().GetX(), outline.back().GetY());
            EXPECT_TRUE(p_ruler->IsFinished());
        }
        if (pp_port != nullptr)
            *pp_port = p_port;
        return p_ruler;
    }
    // The outline as one piece of the ruler's canvas, as a drawer's
    // observer puts it.
    static UInGroupPtn* Draw(URulerUIAdapter* p_port, const std::vector<UPoint>& outline)
    {
        UInGroupPtn* p_piece = p_port->GetCanvas()->AddBitPtn(0, 0, 0);
        UBitPatternExport out(p_piece);
        for (size_t i = 1; i < outline.size(); ++i)
            ULine(outline[i - 1], outline[i]).SetCoordinate(&out, LINE_SOLID);
        out.Finish();
        p_piece->Show();
        return p_piece;
    }
    void TakeReports(const std::vector<std::string>& expected)
    {
        EXPECT_EQ(m_pAsserts->Reported(), expected);
        m_pAsserts->Clear();
    }
    int Differing(const char* sz_name)
    {
        m_pScreen->RepaintSystem();
        const std::vector<unsigned> pixels = m_pScreen->Pixels();
        return DiffWithReference("ruler/adapter", "../make_adapter_refs.py", sz_name, pixels.data(), kAdapterWidth, kAdapterHeight);
    }

    ScopedClipRectPool m_pool{65536};
    ScopedLayoutKeys m_keys;
    std::unique_ptr<PatternScreen> m_pScreen;
    UMeasLayerUIAdapter* m_pLayerPort = nullptr;
    UMeasViewUIAdapter* m_pViewPort = nullptr;
    int m_nLabel = 40;
};
} // namespace

TEST_F(RulerAdapterTest, RulersPaintInTheColoursOfTheirRoles)
{
    URulerUIAdapter* p_active = nullptr;
    URulerUIAdapter* p_finished = nullptr;
    URulerUIAdapter* p_white = nullptr;
    Ruler(kAdapterLineA, 1, false, &p_active);
    Ruler(kAdapterLineB, 1, true, &p_finished);
    Ruler(kAdapterEllipse, 91, false, &p_white);
    p_active->ChangeColor(RULER_COLOR_ACTIVE);
    p_finished->ChangeColor(RULER_COLOR_INACTIVE);
    p_white->ChangeColor(RULER_COLOR_WHITE);
    EXPECT_EQ(Differing("roles"), 0);
}

TEST_F(RulerAdapterTest, AColourMapPaintsTheInactiveRoleAndItsSideLineButNotTheActiveOne)
{
    const RulerColorMap map = {{RULER_COLOR_INACTIVE, kAdapterMapped}};
    URulerUIAdapter* p_active = nullptr;
    URulerUIAdapter* p_line = nullptr;
    URulerUIAdapter* p_ellipse = nullptr;
    Ruler(kAdapterLineA, 1, false, &p_active);
    Ruler(kAdapterLineB, 1, true, &p_line);
    Ruler(kAdapterEllipse, 91, true, &p_ellipse);
    for (URulerUIAdapter* p_port : {p_active, p_line, p_ellipse})
        p_port->SetRulerColorMap(map);
    p_active->ChangeColor(RULER_COLOR_ACTIVE);
    p_line->ChangeColor(RULER_COLOR_INACTIVE);
    p_ellipse->ChangeColor(RULER_COLOR_INACTIVE);
    EXPECT_EQ(Differing("colour_map"), 0);

    // The hover colour query answers the map's colour before the ruler.
    int n_colour = 0;
    UChildMessage query{0, URulerCanvas::s_nReqRestingColor, 0, static_cast<long long>(reinterpret_cast<intptr_t>(&n_colour)), 0};
    p_line->HandleChildRequest(&query);
    EXPECT_EQ(static_cast<uint32_t>(n_colour), kAdapterMapped);
}

TEST_F(RulerAdapterTest, OnlyTheInactiveRoleGivesAFinishedRulerItsSideLine)
{
    URulerUIAdapter* p_zero = nullptr;
    URulerUIAdapter* p_one = nullptr;
    Ruler(kAdapterLineA, 1, true, &p_zero);
    Ruler(kAdapterLineB, 1, true, &p_one);
    // Taken up again, both lose the side line; then each gets a role.
    p_zero->ClearSideLine();
    p_one->ClearSideLine();
    p_zero->ChangeColor(RULER_COLOR_ACTIVE);
    p_one->ChangeColor(RULER_COLOR_INACTIVE);
    EXPECT_EQ(Differing("side_line"), 0);
}

TEST_F(RulerAdapterTest, AFinishedRulerLightsUpUnderTheCursorAndRestsWhenItLeaves)
{
    URulerUIAdapter* p_port = nullptr;
    Ruler(kAdapterLineB, 1, true, &p_port);
    p_port->ChangeColor(RULER_COLOR_INACTIVE);
    m_pScreen->RepaintSystem();
    const std::vector<unsigned> resting = m_pScreen->Pixels();

    auto* p_piece = dynamic_cast<UInCanvas*>(static_cast<UObjectData*>(p_port->GetCanvas()->FirstChild()));
    ASSERT_NE(p_piece, nullptr);
    UMessage in = RulerMouse(40, 91);
    p_piece->OnMouseIn(&in);
    EXPECT_EQ(Differing("hover"), 0);
    // The view hears of the hover on its way in and out.
    p_piece->OnMouseOut();
    m_pScreen->RepaintSystem();
    EXPECT_EQ(m_pScreen->Pixels(), resting);
    size_t n_hover = 0;
    for (const ViewRequest& request : m_pView->vecRequests)
        n_hover += request.nMessage == URulerCanvas::s_nReqHover ? 1 : 0;
    EXPECT_EQ(n_hover, 2u);
}

TEST_F(RulerAdapterTest, ARulerThatMayNotBeEditedDoesNotLightUp)
{
    URulerUIAdapter* p_port = nullptr;
    TestLineRuler* p_ruler = Ruler(kAdapterLineB, 1, true, &p_port);
    p_port->ChangeColor(RULER_COLOR_INACTIVE);
    p_ruler->setCanbeEdit(false);
    m_pScreen->RepaintSystem();
    const std::vector<unsigned> before = m_pScreen->Pixels();
    auto* p_piece = dynamic_cast<UInCanvas*>(static_cast<UObjectData*>(p_port->GetCanvas()->FirstChild()));
    ASSERT_NE(p_piece, nullptr);
    UMessage in = RulerMouse(40, 91);
    p_piece->OnMouseIn(&in);
    UMessage click = RulerMouse(40, 91);
    p_piece->MouseLBDown(&click);
    m_pScreen->RepaintSystem();
    EXPECT_EQ(m_pScreen->Pixels(), before);
    EXPECT_FALSE(p_ruler->IsReActived());
}

TEST_F(RulerAdapterTest, SideLinesAreLeftOutForTheirOwnEdgeKindsAndWhileForbidden)
{
    struct Case
    {
        const char* szName;
        int nType;
        bool bForbidden;
        bool bSideLine;
    };
    const Case cases[] = {{"line", 1, false, true},
                          {"intima-media thickness", 82, false, false},
                          {"automatic nuchal translucency", 112, false, false},
                          {"forbidden", 1, true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        URulerUIAdapter* p_port = nullptr;
        TestLineRuler* p_ruler = Ruler(kAdapterLineB, c.nType, true, &p_port);
        p_port->ClearSideLine();
        p_port->SetForbiddenSideLine(c.bForbidden);
        p_port->ChangeColor(RULER_COLOR_INACTIVE);
        m_pScreen->RepaintSystem();
        // Above the first outline pixel lies the side line.
        EXPECT_EQ(m_pScreen->Pixels()[79 * kAdapterWidth + 20] == URulerUIAdapter::s_nSideLineColor, c.bSideLine);
        delete p_ruler;
    }
}

TEST_F(RulerAdapterTest, ATouchPressAppliesAtTheLastCursorPositionInsideTheRegionOnly)
{
    URulerUIAdapter* p_port = nullptr;
    TestLineRuler* p_ruler = Ruler(kAdapterLineA, 1, false, &p_port);
    p_port->SetCursorLastPosi(UPoint(30, 40));
    m_pView->region = URect(0, 0, 100, 100);

    // A touch move does not reach the ruler; a mouse move does.
    UMessage touch_move = RulerMouse(60, 60);
    touch_move.WParam = 2;
    p_port->MouseMove(&touch_move);
    EXPECT_TRUE(p_ruler->Drawer()->vecCalls.empty());

    UMessage inside = RulerMouse(70, 80);
    inside.WParam = 2;
    p_port->MouseLBDown(&inside);
    EXPECT_EQ(inside.WParam, 1);
    EXPECT_EQ(p_ruler->Drawer()->vecCalls, (std::vector<std::string>{"down 30,40"}));

    UMessage outside = RulerMouse(150, 120);
    outside.WParam = 2;
    p_port->MouseLBDown(&outside);
    EXPECT_EQ(outside.WParam, 1);
    EXPECT_EQ(p_ruler->Drawer()->vecCalls.size(), 1u);

    // A mouse press goes to the ruler where it is.
    UMessage mouse = RulerMouse(12, 14);
    p_port->MouseLBDown(&mouse);
    EXPECT_EQ(p_ruler->Drawer()->vecCalls.back(), "down 12,14");
}

namespace
{
// A view whose measuring state a test sets.
class MeasuringStateView : public UMeasView
{
public:
    using UMeasView::UMeasView;
    void SetState(int n_state) { m_nState = n_state; }
};
} // namespace

TEST_F(RulerAdapterTest, AnOutsidePointWhileMeasuringArrivesAtTheViewsLeftEdge)
{
    auto* p_view_port = new UMeasViewUIAdapter(m_pLayerPort, 0, 40, 30, 100, 80);
    MeasuringStateView view(m_pView.get(), 0, 40, 30, 100, 80, UGUID(0));
    view.SetUIProxy(p_view_port);
    p_view_port->SetMeasView(&view);
    struct Case
    {
        const char* szName;
        int nState;
        int x;
        int y;
        long long nExpected;
    };
    const long long n_upper = 0x7LL << 32;
    const Case cases[] = {
        {"measuring, right of the view", UMeasView::s_nStateMeasuring, 150, 60, RulerPoint(40, 60)},
        {"measuring, above the view", UMeasView::s_nStateMeasuring, 70, 10, RulerPoint(40, 10)},
        {"measuring, inside", UMeasView::s_nStateMeasuring, 70, 60, RulerPoint(70, 60) | n_upper},
        {"idle, outside", UMeasView::s_nStateIdle, 150, 60, RulerPoint(150, 60) | n_upper},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        view.SetState(c.nState);
        UMessage msg = RulerMouse(c.x, c.y);
        msg.LParam |= n_upper;
        p_view_port->MouseMove(&msg);
        EXPECT_EQ(msg.LParam, c.nExpected);
    }
    // Without a ruler the view leaves the move to the toolkit, which tells
    // the screen where the cursor is; the test screen is no process screen.
    TakeReports(std::vector<std::string>(4, "Id_Screen==id||Id_SecondScreen==id"));
}

TEST_F(RulerAdapterTest, TheViewPortAnswersItsBoundAndThePopQuestion)
{
    URect bound;
    UChildMessage ask_bound{0, UMeasViewUIAdapter::s_nReqViewBound, 0,
                            static_cast<long long>(reinterpret_cast<intptr_t>(&bound)), 0};
    EXPECT_TRUE(m_pViewPort->OnChildRequest(&ask_bound));
    EXPECT_EQ(bound, URect(0, 0, kAdapterWidth, kAdapterHeight));
    UChildMessage null_bound{0, UMeasViewUIAdapter::s_nReqViewBound, 0, 0, 0};
    EXPECT_TRUE(m_pViewPort->OnChildRequest(&null_bound));

    UChildMessage pop{0, UMeasViewUIAdapter::s_nReqPopping, 0, 0, 0};
    EXPECT_TRUE(m_pViewPort->OnChildRequest(&pop));
    EXPECT_EQ(pop.Result, 0);
    UChildMessage other{0, 27057, 0, 0, 0};
    EXPECT_FALSE(m_pViewPort->OnChildRequest(&other));
    EXPECT_FALSE(m_pViewPort->IsPopping());
    EXPECT_FALSE(m_pLayerPort->IsPopping());
}

TEST_F(RulerAdapterTest, TheLayerPortMovesAMergedRulerToTheViewUnderIt)
{
    struct Layer : UMeasLayer
    {
        Layer() : UMeasLayer(nullptr, 0) {}
        void Put(int n_slot, UMeasView* p_view) { m_apMeasView[n_slot] = p_view; }
        void Merge(UMeasView* p_view) { m_pMergedView = p_view; }
    } layer;
    layer.SetUIProxy(m_pLayerPort);
    auto* p_merged = new UMeasView(&layer, 0, 0, 0, 200, 150, UGUID(0));
    auto* p_merged_port = new UMeasViewUIAdapter(m_pLayerPort, 0, 0, 0, 200, 150);
    p_merged->SetUIProxy(p_merged_port);
    p_merged_port->SetMeasView(p_merged);
    auto* p_right = new UMeasView(&layer, 0, 100, 0, 100, 150, UGUID(0));
    auto* p_right_port = new UMeasViewUIAdapter(m_pLayerPort, 0, 100, 0, 100, 150);
    p_right->SetUIProxy(p_right_port);
    p_right_port->SetMeasView(p_right);
    p_merged->InitMeasViewType(MEAS_VIEW_B);
    p_right->InitMeasViewType(MEAS_VIEW_B);
    layer.Merge(p_merged);
    layer.Put(0, p_right);

    // A ruler drawn over the right image.
    struct RightRuler : TestLineRuler
    {
        using TestLineRuler::TestLineRuler;
        bool IsInRect(const URect& rect) override { return rect.PtInRect(150, 40); }
    };
    auto* p_port = new URulerUIAdapter(p_merged_port);
    m_info.m_nRulerId = 77;
    auto* p_ruler = new RightRuler(p_merged, m_info, p_port);
    Click(p_ruler, 120, 20);
    Click(p_ruler, 180, 60);
    ASSERT_TRUE(p_ruler->IsFinished());
    UChildMessage move{0, UMeasLayerUIAdapter::s_nReqReParent, 0, static_cast<long long>(reinterpret_cast<intptr_t>(p_ruler)), 0};
    EXPECT_TRUE(m_pLayerPort->OnChildRequest(&move));
    EXPECT_EQ(p_ruler->Parent(), p_right);
    EXPECT_EQ(p_port->Parent(), p_right_port);

    // A ruler without a view under it stays, and the request is answered.
    EXPECT_TRUE(m_pLayerPort->OnChildRequest(&move));
    EXPECT_EQ(p_ruler->Parent(), p_right);
    UChildMessage pop{0, UMeasLayerUIAdapter::s_nReqPopping, 0, 0, 0};
    m_pLayerPort->HandleChildRequest(&pop);
    EXPECT_EQ(pop.Result, 0);
    layer.Put(0, nullptr);
    layer.Merge(nullptr);
    delete p_right;
    delete p_merged;
}

TEST_F(RulerAdapterTest, TheStrainShellTakesTheMouseOnlyWhileItMayBeEdited)
{
    struct Case
    {
        int nType;
        bool bEditShell;
        bool bCanvasTransparent;
        bool bShellTransparent;
    };
    const Case cases[] = {{104, false, false, true}, {104, true, false, false}, {149, false, true, true},
                          {149, true, true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nType) + (c.bEditShell ? " editable shell" : ""));
        auto* p_port = new URulerStrainUIAdapter(m_pViewPort);
        auto* p_shell = new URulerCanvas(p_port, 0, 0xFFFFFF, 0, 0, kAdapterWidth, kAdapterHeight);
        p_port->SetShellCanvas(p_shell);
        m_info.m_eRulerType = static_cast<RULER_TYPE>(c.nType);
        auto* p_ruler = new TestLineRuler(m_pView.get(), m_info, p_port);
        UInGroupPtn* p_region = Draw(p_port, kAdapterLineA);
        UInGroupPtn* p_ring = p_shell->AddBitPtn(0, 0, 0);
        EXPECT_EQ(p_port->GetShellGraph(), p_shell);
        p_port->SetSupportEditShell(c.bEditShell);
        p_port->SetAllInGroupPtnMouseTransparent(false);
        EXPECT_EQ(p_region->GetMouseTransparent(), c.bCanvasTransparent);
        EXPECT_EQ(p_ring->GetMouseTransparent(), c.bShellTransparent);
        p_port->SetAllInGroupPtnMouseTransparent(true);
        EXPECT_TRUE(p_region->GetMouseTransparent());
        EXPECT_TRUE(p_ring->GetMouseTransparent());
        // The shell is hidden and shown through element 50.
        bool b_show = false;
        p_port->SetGuiElement(URulerStrainUIAdapter::s_nShellVisibleElement, &b_show);
        EXPECT_FALSE(p_shell->GetCanBeVisible());
        b_show = true;
        p_port->SetGuiElement(URulerStrainUIAdapter::s_nShellVisibleElement, &b_show);
        EXPECT_TRUE(p_shell->GetCanBeVisible());
        delete p_ruler;
    }
}

TEST_F(RulerAdapterTest, UnknownElementsAndTrackBallKindsAreReported)
{
    URulerUIAdapter* p_port = nullptr;
    Ruler(kAdapterLineA, 1, false, &p_port);
    EXPECT_EQ(p_port->SetGuiElement(0, nullptr), nullptr);
    EXPECT_EQ(p_port->GetGuiElement(0, nullptr), nullptr);
    EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{});
    p_port->SetGuiElement(3, nullptr);
    p_port->ResetTrackBallInfo(4, "x");
    EXPECT_EQ(m_pAsserts->Reported(), (std::vector<std::string>{"false", "false"}));
    m_pAsserts->Clear();
}

TEST_F(RulerAdapterTest, TheShellThicknessLabelChangesOnlyBeyondTheTolerance)
{
    UElasShellThickCtrl label(m_pScreen.get(), 0, 5, 5, 80, 20);
    label.ShowShellThickness(2.5f);
    EXPECT_STREQ(label.GetCaption(), "Shell 2.5mm");
    EXPECT_FLOAT_EQ(label.GetShownThickness(), 2.5f);
    label.SetCaption("kept");
    label.ShowShellThickness(2.5f + 5e-7f);
    label.ShowShellThickness(2.5f);
    EXPECT_STREQ(label.GetCaption(), "kept");
    label.ShowShellThickness(3.24f);
    EXPECT_STREQ(label.GetCaption(), "Shell 3.2mm");
    label.Hide();
}

TEST_F(RulerAdapterTest, TheFactoriesGiveTheAdaptersInTheirGroups)
{
    UMeasView view(m_pView.get(), 0, 0, 0, kAdapterWidth, kAdapterHeight, UGUID(0));
    view.SetUIProxy(m_pViewPort);
    m_pViewPort->SetMeasView(&view);
    URulerFactoryImp rulers;
    for (const int n_type : {5, 6, 103, 104, 143, 149, 188, 1, 91})
    {
        SCOPED_TRACE(n_type);
        URulerInfo info;
        info.m_eRulerType = static_cast<RULER_TYPE>(n_type);
        std::unique_ptr<URulerUIProxy> p_port(rulers.CreateRulerUIProxy(&view, info));
        ASSERT_NE(p_port, nullptr);
        auto* p_adapter = dynamic_cast<URulerUIAdapter*>(p_port.get());
        ASSERT_NE(p_adapter, nullptr);
        EXPECT_EQ(p_adapter->Parent(), m_pViewPort);
        EXPECT_EQ(p_adapter->UGraphGroup::GetBoundRect(), URect(0, 0, kAdapterWidth, kAdapterHeight));
        const bool b_shell = n_type != 1 && n_type != 91;
        EXPECT_EQ(dynamic_cast<URulerStrainUIAdapter*>(p_port.get()) != nullptr, b_shell);
        EXPECT_EQ(p_port->GetShellGraph() != nullptr, b_shell);
        EXPECT_NE(p_port->GetCanvas(), nullptr);
    }
    // Without a view port there is no group to put a ruler's in.
    UMeasView bare(m_pView.get(), 0, 0, 0, 10, 10, UGUID(0));
    URulerInfo info;
    EXPECT_EQ(rulers.CreateRulerUIProxy(&bare, info), nullptr);
    view.ForgetUIProxy();
    m_pViewPort->SetMeasView(nullptr);

    struct Layer : UMeasLayer
    {
        Layer() : UMeasLayer(nullptr, 0) {}
    } layer;
    UMeasFactoryImp views;
    EXPECT_EQ(views.CreateViewUIProxy(&layer, 0, 0, 10, 10), nullptr);
    layer.SetUIProxy(m_pLayerPort);
    std::unique_ptr<UMeasViewUIProxy> p_view_port(views.CreateViewUIProxy(&layer, 10, 20, 30, 40));
    auto* p_group = dynamic_cast<UMeasViewUIAdapter*>(p_view_port.get());
    ASSERT_NE(p_group, nullptr);
    EXPECT_EQ(p_group->Parent(), m_pLayerPort);
    EXPECT_EQ(p_view_port->GetViewBound(), URect(10, 20, 40, 60));
}

namespace
{
// A view port on a main screen that has a cursor, its view under a layer
// that holds no cursor change back, and a ruler whose drawer has the
// cursor shape manager of ruler mark 0 (the plus).
class ViewCursorTest : public RulerTest
{
protected:
    void SetUp() override
    {
        RulerTest::SetUp();
        m_pScreen = std::make_unique<TestMainScreen>(kAdapterWidth, kAdapterHeight);
        m_pAdapter = new UMeasViewUIAdapter(m_pScreen.get(), 0, 0, 0, kAdapterWidth, kAdapterHeight);
        m_pMeasView = std::make_unique<UMeasView>(&m_layer, 0, 0, 0, kAdapterWidth, kAdapterHeight, UGUID(0));
        m_pMeasView->SetUIProxy(m_pAdapter);
        m_pAdapter->SetMeasView(m_pMeasView.get());
        m_pRuler.reset(MakeRuler());
        m_pRuler->GetOutliner(0)->SetCursorShapeMng(new UMeasCursorShapeMng(0, 1));
        m_pRuler->GetOutliner(0)->ChangeColor(0x3366CC, -1);
        m_pScreen->GetCursor()->SetPosi(60, 50);
    }
    void TearDown() override
    {
        m_pRuler.reset();
        // The view deletes its port, a child of the screen.
        m_pMeasView.reset();
        m_pScreen.reset();
        RulerTest::TearDown();
    }
    void TakeReports(const std::vector<std::string>& expected)
    {
        EXPECT_EQ(m_pAsserts->Reported(), expected);
        m_pAsserts->Clear();
    }
    // The dots of the strategy the screen's cursor draws with.
    std::vector<std::pair<int, int>> CursorDots(uint32_t* p_colour = nullptr) const
    {
        std::vector<std::pair<int, int>> dots;
        auto* p_strategy = dynamic_cast<UDotsCursorStrategy*>(m_pScreen->GetCursor()->GetStrategy());
        for (int i = 0; p_strategy != nullptr && i < p_strategy->GetDotCount(); ++i)
        {
            dots.emplace_back(p_strategy->GetDot(i).x, p_strategy->GetDot(i).y);
            if (p_colour != nullptr)
                *p_colour = p_strategy->GetDot(i).colour;
        }
        std::sort(dots.begin(), dots.end());
        return dots;
    }

    ScopedClipRectPool m_pool{65536};
    std::unique_ptr<TestMainScreen> m_pScreen;
    RequestNotingLayer m_layer;
    UMeasViewUIAdapter* m_pAdapter = nullptr;
    std::unique_ptr<UMeasView> m_pMeasView;
    std::unique_ptr<TestLineRuler> m_pRuler;
};
} // namespace

TEST_F(ViewCursorTest, TheRulersDrawerGivesTheViewItsMarkAsTheCursor)
{
    ASSERT_EQ(m_pAdapter->GetViewCursorType(), UMeasViewUIAdapter::s_nViewCursor);
    m_pAdapter->SetHasMouse(true);
    m_pMeasView->SetCursorStrategy(m_pRuler.get());
    TakeReports({});

    EXPECT_EQ(m_pAdapter->GetViewCursorType(), IDU_USER_DEF);
    EXPECT_EQ(m_pAdapter->GetCursorSource(), int(IDU_USER_DEF));
    UCursor* p_cursor = m_pScreen->GetCursor();
    auto* p_strategy = dynamic_cast<UOutlinerCursorStrategy*>(p_cursor->GetStrategy());
    ASSERT_NE(p_strategy, nullptr);
    EXPECT_EQ(p_strategy->GetStrategyType(), 0);
    // The plus, nine pixels across, centred on the cursor at (60, 50), in
    // the drawer's colour.
    std::vector<std::pair<int, int>> expected;
    for (int d = -4; d <= 4; ++d)
    {
        expected.emplace_back(60 + d, 50);
        if (d != 0)
            expected.emplace_back(60, 50 + d);
    }
    std::sort(expected.begin(), expected.end());
    uint32_t n_colour = 0;
    EXPECT_EQ(CursorDots(&n_colour), expected);
    EXPECT_EQ(n_colour, 0xFF3366CCu);
    EXPECT_EQ(p_cursor->BoxBound(), URect(56, 46, 65, 55));

    // Another mark of the ruler gives another cursor: the square outline.
    m_pRuler->ResetShapeNumber(2);
    m_pMeasView->SetCursorStrategy(m_pRuler.get());
    const std::vector<std::pair<int, int>> square = CursorDots();
    EXPECT_EQ(square.size(), 32U);
    for (const auto& [x, y] : square)
        EXPECT_TRUE(x == 56 || x == 64 || y == 46 || y == 54) << x << "," << y;
}

TEST_F(ViewCursorTest, NoStrategyIsReportedAndTheViewKeepsItsCursor)
{
    m_pAdapter->SetViewCursorType(static_cast<ENUMCURSORSTRATEGYTYPE>(-1), m_pRuler->GetOutliner(0));
    TakeReports({"strategy"});
    m_pAdapter->SetViewCursorType(static_cast<ENUMCURSORSTRATEGYTYPE>(0), nullptr);
    TakeReports({"strategy"});
    EXPECT_EQ(m_pAdapter->GetViewCursorType(), UMeasViewUIAdapter::s_nViewCursor);
}

namespace
{
// The pixels of the screen that are not its background.
int Drawn(const std::vector<unsigned>& pixels)
{
    return int(std::count_if(pixels.begin(), pixels.end(), [](unsigned p) { return p != kAdapterBackground; }));
}
unsigned At(const std::vector<unsigned>& pixels, int x, int y)
{
    return pixels[size_t(y) * kAdapterWidth + size_t(x)];
}
} // namespace

// What a ruler's drawer shows, through the library's own observer on a
// piece of its own of the ruler's canvas: the line in the ruler's pen and
// the ruler's mark on both ends, in the canvas's colour; two drawers of one
// canvas side by side; a drawer that goes takes its piece along, and one
// whose canvas went first draws nothing more and frees nothing twice.
TEST_F(RulerAdapterTest, DrawersDrawTheirShapesOnPiecesOfTheirCanvas)
{
    UObserverFactoryImp factory;
    UObserverFactoryFetcher::GetInstance()->RegisterObserverFactory(&factory);
    QuietOutlinerEvents events;
    auto* p_port = new URulerUIAdapter(m_pViewPort);
    static_cast<URulerUIProxy*>(p_port)->Show();
    p_port->ChangeColor(RULER_COLOR_ACTIVE);
    const auto place = [](UOutliner& drawer, const std::vector<UPoint>& points) {
        for (const UPoint& p : points)
        {
            drawer.OnMouseMove(p.GetX(), p.GetY());
            drawer.OnMouseLBDown(p.GetX(), p.GetY());
        }
    };
    auto line = std::make_unique<UBLineDrawer>(&events);
    line->m_bLineDisplay = true;
    line->Attach(URuler::NewCanvasObserver(0, p_port->GetCanvas()));
    place(*line, {{20, 20}, {120, 20}});
    m_pScreen->RepaintSystem();
    std::vector<unsigned> pixels = m_pScreen->Pixels();
    // The line's pixels between the marks, and each end's mark (the plus
    // of nine by nine of a drawer without a cursor shape) around it: in the
    // active colour.
    const unsigned active = 0xFF000000u | kAdapterActive;
    for (int x = 30; x <= 110; ++x)
        EXPECT_EQ(At(pixels, x, 20), active) << x;
    for (const UPoint& end : {UPoint(20, 20), UPoint(120, 20)})
    {
        EXPECT_EQ(At(pixels, end.GetX(), end.GetY() - 4), active);
        EXPECT_EQ(At(pixels, end.GetX(), end.GetY() + 4), active);
        EXPECT_EQ(At(pixels, end.GetX() - 3, end.GetY() - 3), kAdapterBackground);
    }
    EXPECT_EQ(At(pixels, 70, 60), kAdapterBackground);
    const int oneLine = Drawn(pixels);

    // A second drawer of the same canvas, the other kind of observer: both
    // shapes show.
    auto ellipse = std::make_unique<UEllipseDrawer>(&events);
    ellipse->Attach(URuler::NewCanvasObserver(1, p_port->GetCanvas()));
    place(*ellipse, {{40, 90}, {160, 90}, {100, 120}});
    m_pScreen->RepaintSystem();
    pixels = m_pScreen->Pixels();
    EXPECT_EQ(At(pixels, 70, 20), active);
    EXPECT_EQ(At(pixels, 100, 120), active) << "the outline through the width point";
    EXPECT_EQ(At(pixels, 100, 90), kAdapterBackground) << "no axis inside a placed ellipse";
    EXPECT_GT(Drawn(pixels), oneLine + 200);

    // The line's drawer goes: its piece with it.
    line.reset();
    m_pScreen->RepaintSystem();
    pixels = m_pScreen->Pixels();
    EXPECT_EQ(At(pixels, 70, 20), kAdapterBackground);
    EXPECT_EQ(At(pixels, 100, 120), active);

    // The canvas goes first: the drawer that stays draws nothing more.
    delete p_port;
    ellipse->OnMouseMove(50, 50);
    ellipse->EraseAll();
    ellipse.reset();
    m_pScreen->RepaintSystem();
    EXPECT_EQ(Drawn(m_pScreen->Pixels()), 0);
    UObserverFactoryFetcher::GetInstance()->RegisterObserverFactory(nullptr);
}

// A view hides its rulers for a moment whenever it is brought above
// another view (the layer does so for the view a new ruler starts in) or
// resized, and shows them again: a finished ruler is drawn as before, and
// only its own port's Hide keeps it hidden.
TEST_F(RulerAdapterTest, ARulerStaysDrawnWhenItsViewIsRaisedOrResizedAndHidesOnlyThroughItsPort)
{
    URulerUIAdapter* p_shown = nullptr;
    URulerUIAdapter* p_hidden = nullptr;
    Ruler(kAdapterLineA, 1, true, &p_shown);
    Ruler(kAdapterLineB, 1, true, &p_hidden);
    p_shown->ChangeColor(RULER_COLOR_INACTIVE);
    p_hidden->ChangeColor(RULER_COLOR_INACTIVE);
    URulerUIProxy& hidden_port = *p_hidden;
    hidden_port.Hide();
    m_pScreen->RepaintSystem();
    const std::vector<unsigned> before = m_pScreen->Pixels();
    ASSERT_GT(Drawn(before), 60);
    EXPECT_EQ(At(before, 55, 100), kAdapterBackground);

    // The view of another image, made after this one, lies above it.
    auto* p_other = new UMeasViewUIAdapter(m_pLayerPort, 0, 0, kAdapterHeight / 2, kAdapterWidth, kAdapterHeight / 2);
    p_other->Show();
    ASSERT_FALSE(m_pViewPort->IsFirstSibling());
    m_pViewPort->PopViewToTop();
    ASSERT_TRUE(m_pViewPort->IsFirstSibling());
    m_pScreen->RepaintSystem();
    EXPECT_EQ(Drawn(m_pScreen->Pixels()), Drawn(before));
    EXPECT_EQ(m_pScreen->Pixels(), before);
    m_pViewPort->ChangeViewSize(URect(0, 0, kAdapterWidth, kAdapterHeight));
    m_pScreen->RepaintSystem();
    EXPECT_EQ(m_pScreen->Pixels(), before);
    EXPECT_TRUE(static_cast<URulerUIProxy*>(p_shown)->IsVisible());
    EXPECT_FALSE(hidden_port.IsVisible());

    hidden_port.Show();
    m_pScreen->RepaintSystem();
    EXPECT_GT(Drawn(m_pScreen->Pixels()), Drawn(before) + 60);
}
