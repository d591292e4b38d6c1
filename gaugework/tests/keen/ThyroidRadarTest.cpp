// The thyroid radar window on a test screen with a location table of its
// own: the markers and polygon of a result, the fill of the total and its
// level text, the display switch, messages 4, 5, 6 and 26269, a missing
// location file, a result without features and a window without a form
// creator. The polygon's pixels are compared with a Pillow drawing of the
// same vertices.

#include "KeenScreenFixture.h"
#include "KeenThyroidForms.h"
#include "ThyroidFormCheck.h"

#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "RunProgram.h"
#include "ScopedAssertRecorder.h"
#include "ScopedEnvConfig.h"
#include "ScopedLargeBufPools.h"
#include "SkinIconFolder.h"
#include "UButton.h"
#include "UFormBuildTools.h"
#include "UImage.h"
#include "UImageDevice.h"
#include "UKeenThyroidMassRadarWindow.h"
#include "UKeenThyroidMassRadarWindow_UIBuilder.h"
#include "UKeenThyroidRadarCtrl.h"
#include "UKeenThyroidRadarLoc.h"
#include "UKeenThyroidRadarWidget.h"
#include "ULabel.h"
#include "UMessage.h"
#include "UObject.h"
#include "UPainter.h"
#include "UUIFontGroup.h"
#include "URect.h"
#include "URegion.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace
{
using RadarWindow = UKeenThyroidMassRadarWindow;
using RadarPolygon = UKeenThyroidRadarWidget;

// The window with its appended-handler table within reach.
class RadarProbe : public RadarWindow
{
public:
    // Opens the inherited handler lookup to ExpectNoAppendedHandler, which has to tell mails taken
    // by the form from those left to the window.
    bool TakenByAppendedHandler(UChildMessage* p_mail) { return OnHandlerChildMsg(p_mail); }
};

// TEST_DATA_DIR is set by the build, so the tests do not depend on the directory they are started
// from.
std::string RadarFixture(const std::string& name) { return std::string(TEST_DATA_DIR) + "/keen/" + name; }

// The numbers are cast without a check, so a test can pass -1 for unset or a code outside the
// enumeration. Codes run on across the groups: composition 0 to 3, echogenicity 4 to 7, shape 8
// and 9, margin 10 to 13, foci 14 to 17.
UKeenThyroidNodulAnalyseResult NoduleResult(int n_composition, int n_echogenicity, int n_shape, int n_margin,
                                      std::vector<int> vec_foci, int n_category)
{
    UKeenThyroidNodulAnalyseResult result;
    result.eComposition = static_cast<THYROID_ANAYLSIS_VALUE>(n_composition);
    result.eEchogenicity = static_cast<THYROID_ANAYLSIS_VALUE>(n_echogenicity);
    result.eShape = static_cast<THYROID_ANAYLSIS_VALUE>(n_shape);
    result.eMargin = static_cast<THYROID_ANAYLSIS_VALUE>(n_margin);
    for (int n : vec_foci)
        result.vecEchogenicFoci.push_back(static_cast<THYROID_ANAYLSIS_VALUE>(n));
    result.nCategory = n_category;
    return result;
}

std::string LabelText(ULabel* p_label)
{
    // Returns "?" for a missing label or caption, which keeps it apart from a level label that is
    // there and has been emptied to "".
    return p_label != nullptr && p_label->GetCaption() ? p_label->GetCaption() : "?";
}

// The pools come before the screen, which takes pixels from them.
struct RadarPools
{
    // Held in a base class and not as a member of the fixture, because members are built after the
    // base classes and so would come too late for the screen.
    ScopedLargeBufPools m_Pools;
};

// Base classes are built in the order listed and destroyed in reverse, so RadarPools has to stay
// in front of ScreenFixture. The fixture gives each test a fresh location table and one window,
// and offers two views of the chart: its painted pixels and an independent mask of the same
// polygon.
class ThyroidRadarTest : private RadarPools, public keen_test::ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // This colour and width draw the outline. The pixel tests rely on both: strong blue marks
        // the stroke, and a lone dot stays within two pixels of its centre.
        m_Screen.m_Keys.Set("INEEDLE_ANGLE_INDICATOR_NEEDLE_COLOR", "65535"); // 0x00FFFF
        m_Screen.m_Keys.Set("INEEDLE_ANGLE_INDICATOR_NEEDLELINE_WIDTH", "2");
        // The icon's size sets the marker's size. With 20 by 20 a marker's centre lies 10 pixels
        // right of and below its corner, an offset the vertex checks use.
        m_Skin.Add(UKeenThyroidRadarCtrl::s_szIconName, 20, 20);
        m_Skin.Add("Dialog_KeenThyroid_Radar_Background", 228, 216);
        UUIFontGroup::Instance()->AddGroup("Label", ScopedGuiFonts::Sans(12), ScopedGuiFonts::Sans(12));
        // The location table is read once and then kept for the whole process. Without this reset
        // a test would see the file of the test before it, whatever its own configuration names.
        UKeenThyroidRadarLoc::ResetForTesting();
        RadarWindow::m_pViewCreator = &keen_test::MakeRadarForm;
    }
    void TearDown() override
    {
        // The window goes while the screen and the skin still exist. A test that opens a second
        // window deletes the first itself and nulls the pointer.
        delete m_pWindow;
        m_pWindow = nullptr;
        RadarWindow::m_pViewCreator = nullptr;
        UKeenThyroidRadarLoc::ResetForTesting();
        ScreenFixture::TearDown();
    }

    RadarWindow* Open(const std::string& str_display = "")
    {
        std::string lines = "KeenThyroidRadarLoc=" + RadarFixture("radar-loc.ini") + "\n";
        // With an empty argument the key is left out altogether, which is a case of its own and
        // not the same as "0".
        if (!str_display.empty())
            lines += "IsDisplayKeenThyroidTR=" + str_display + "\n";
        // Ends the old configuration before the new one starts. Assignment alone would build the
        // new one first and end the old one after it, so the two would overlap in the wrong order.
        m_pEnv.reset();
        m_pEnv = std::make_unique<ScopedEnvConfig>(lines);
        // The creator and the location table are used during construction, so the configuration
        // has to be in place by now. The fixture owns the window.
        m_pWindow = new RadarWindow();
        return m_pWindow;
    }
    long long Send(int n_msg, short n_wparam, long long n_lparam)
    {
        UObject sender(nullptr, 0);
        return sender.SendSyncMessage(RadarWindow::s_nObjectId, n_msg, n_wparam, n_lparam);
    }
    // The radar widget painted on its own, with the painter at the
    // widget's place, into a screen-sized picture of one colour.
    std::vector<uint32_t> PaintRadar()
    {
        RadarPolygon* p_radar = m_pWindow->GetRadarWidget();
        // An EXPECT, since ASSERT cannot be used in a function that returns a value. The widget is
        // therefore tested again below, and without one the caller gets a plain background.
        EXPECT_NE(p_radar, nullptr);
        UImage image(kScreenW, kScreenH, nullptr, 0);
        // Filled with one known colour, so that any pixel the widget leaves alone can be
        // recognised afterwards.
        for (int i = 0; i < kScreenW * kScreenH; ++i)
            image.Data()[i] = kBackground;
        if (p_radar != nullptr)
        {
            UImageDevice device(&image);
            URegion region(URect(0, 0, kScreenW, kScreenH));
            // The painter's origin is the widget's place on the screen. Pixel (x, y) of the
            // picture is therefore screen point (x, y), the same coordinates the vertices and the
            // mask use.
            UPainter painter(&device, &device, &region, p_radar->GetPosi()->GetX(), p_radar->GetPosi()->GetY());
            p_radar->Paint(&painter);
        }
        // Copied out because the image ends with this function.
        return std::vector<uint32_t>(image.Data(), image.Data() + kScreenW * kScreenH);
    }
    // Pillow's mask of the polygon through the vertices.
    std::string Mask(const std::vector<RadarPolygon::Vertex>& vec_vertices)
    {
        std::string str_points;
        // Each vertex becomes "x,y;", so (130, 40) is written as "130,40;". The order of the
        // vertices is the order of the edges.
        for (const RadarPolygon::Vertex& v : vec_vertices)
            str_points += std::to_string(v.x) + "," + std::to_string(v.y) + ";";
        const std::string str_out = m_Dir.Path() + "/mask.bin";
        // Run as a separate program, so the expected shape does not come from the painter under
        // test. The result is one byte per pixel: 1 inside, 0 outside, and another value near the
        // outline, where the two drawings may differ.
        EXPECT_EQ(RunProgram({"/usr/bin/python3", RadarFixture("radar_polygon.py"), std::to_string(kScreenW),
                              std::to_string(kScreenH), str_points, str_out}),
                  0);
        return ReadWholeFile(str_out);
    }

    // Large enough for the whole window, which the test table puts at (40, 30) with 300 by 350
    // pixels, so it ends at (340, 380).
    static constexpr int kScreenW = 400;
    static constexpr int kScreenH = 400;
    // Opaque dark grey. Its blue part, 0x20, is far below the 0xA0 that the tests take as the sign
    // of the stroke.
    static constexpr uint32_t kBackground = 0xFF202020u;
    ScopedTempDir m_Dir;
    SkinIconFolder m_Skin;
    // Held by pointer so that Open can replace the configuration between two windows of one test.
    std::unique_ptr<ScopedEnvConfig> m_pEnv;
    RadarWindow* m_pWindow = nullptr;
};

TEST_F(ThyroidRadarTest, TheWindowLiesWhereTheTableSaysWithItsForm)
{
    RadarWindow* p_window = Open();
    EXPECT_EQ(p_window->GetId(), RadarWindow::s_nObjectId);
    // The position comes from radar-loc.ini, so this also shows that the file named in the
    // configuration was found and read.
    EXPECT_EQ(p_window->GetPosi()->GetX(), 40);
    EXPECT_EQ(p_window->GetPosi()->GetY(), 30);
    EXPECT_EQ(p_window->GetWidth(), 300);
    EXPECT_EQ(p_window->GetHeight(), 350);
    ASSERT_NE(p_window->GetBgWidget(), nullptr);
    ASSERT_NE(p_window->GetRadarShow(), nullptr);
    ASSERT_NE(p_window->GetLevelLabel(), nullptr);
    // The axis texts are checked through the window's getters, which are indexed by the window's
    // own axis names.
    EXPECT_EQ(LabelText(p_window->GetAxisLabel(RadarWindow::kShape)), "Shape");
    EXPECT_EQ(LabelText(p_window->GetAxisLabel(RadarWindow::kEchogenicFoci)), "Echogenic Foci");
    EXPECT_EQ(LabelText(p_window->GetAxisLabel(RadarWindow::kComposition)), "Composition");
    EXPECT_TRUE(p_window->GetRadarShow()->IsTransparent());
    EXPECT_NE(p_window->GetRadarShow()->GetImage(UWidget::STATE_NORMAL), nullptr);
    // No thyroid analysis answers: the current nodule has no feature.
    EXPECT_EQ(p_window->GetRadarWidget(), nullptr);
    EXPECT_TRUE(p_window->GetMarkers().empty());
}

TEST_F(ThyroidRadarTest, FourteenPointsFillInTheHighestColourAndShowTR5)
{
    RadarWindow* p_window = Open();
    const UKeenThyroidNodulAnalyseResult result = NoduleResult(3, 7, 9, 13, {14, 17}, 5);
    // The result travels as an address in the long parameter. The message is synchronous, so a
    // local result lives long enough.
    ASSERT_EQ(Send(RadarWindow::s_nMsgUpdate, 0, reinterpret_cast<intptr_t>(&result)), 0);
    RadarPolygon* p_radar = p_window->GetRadarWidget();
    ASSERT_NE(p_radar, nullptr);
    // 14 is the largest total in the level table, and 7 points are already enough for TR5 and for
    // this fill colour.
    EXPECT_EQ(p_radar->GetTotal(), 14);
    EXPECT_EQ(RadarPolygon::FillColourOf(p_radar->GetTotal()), 0x99F44E34u);
    EXPECT_EQ(LabelText(p_window->GetLevelLabel()), "TR5");
    // Widgets report screen positions, so the window's corner is subtracted. The chart then lies
    // at (12, 51), where the form places its chart area.
    EXPECT_EQ(p_radar->GetPosi()->GetX() - p_window->GetPosi()->GetX(), 12);
    EXPECT_EQ(p_radar->GetPosi()->GetY() - p_window->GetPosi()->GetY(), 51);
    EXPECT_EQ(p_radar->GetWidth(), 228);
    EXPECT_EQ(p_radar->GetHeight(), 216);

    // The marker places of 3, 3, 3, 2 and 3 points, in the order shape,
    // composition, foci, echogenicity, margin.
    const auto& positions = p_window->GetMarkerPositions();
    EXPECT_EQ(positions[RadarWindow::kShape].x, 40);
    EXPECT_EQ(positions[RadarWindow::kShape].y, 80);
    EXPECT_EQ(positions[RadarWindow::kComposition].x, 160);
    EXPECT_EQ(positions[RadarWindow::kComposition].y, 170);
    EXPECT_EQ(positions[RadarWindow::kEchogenicFoci].y, 30);
    EXPECT_EQ(positions[RadarWindow::kEchogenicity].x, 70);
    EXPECT_EQ(positions[RadarWindow::kMargin].x, 190);
    // Markers inside the window, shape first, composition second.
    ASSERT_EQ(p_window->GetMarkers().size(), 5u);
    // The table holds screen positions. The shape marker at x = 40 is thus at 0 inside a window
    // that starts at 40, and the composition marker at y = 170 is at 170 - 30 = 140.
    EXPECT_EQ(p_window->GetMarkers()[0]->GetPosi()->GetX() - p_window->GetPosi()->GetX(), 40 - 40);
    EXPECT_EQ(p_window->GetMarkers()[1]->GetPosi()->GetY() - p_window->GetPosi()->GetY(), 170 - 30);
    for (UKeenThyroidRadarCtrl* p_marker : p_window->GetMarkers())
        EXPECT_TRUE(p_marker->IsVisible());
    const RadarPolygon::Vertex foci = p_radar->GetVertices()[RadarPolygon::kEchogenicFoci];
    // A vertex is the centre of its marker and not its corner: the foci marker is at y = 30, and
    // 30 + 10 = 40.
    EXPECT_EQ(foci.x, 130);
    EXPECT_EQ(foci.y, 40);

    // The fill matches Pillow's polygon through foci, shape, echogenicity,
    // composition and margin, at the markers' centres on the screen; the
    // outline carries the stroke colour.
    const auto& v = p_radar->GetVertices();
    // Looks for the centre among all vertices, because markers and vertices are kept in different
    // orders.
    for (UKeenThyroidRadarCtrl* p_marker : p_window->GetMarkers())
    {
        const int n_cx = p_marker->GetPosi()->GetX() + 10, n_cy = p_marker->GetPosi()->GetY() + 10;
        EXPECT_TRUE(std::any_of(v.begin(), v.end(), [&](const RadarPolygon::Vertex& p) {
            return p.x == n_cx && p.y == n_cy;
        })) << n_cx << "," << n_cy;
    }
    // The vertices are passed in the order in which they follow one another around the chart.
    // Another order would describe a polygon with crossing edges and not the one painted.
    const std::string mask = Mask(
        {v[RadarPolygon::kEchogenicFoci], v[RadarPolygon::kShape], v[RadarPolygon::kEchogenicity],
         v[RadarPolygon::kComposition], v[RadarPolygon::kMargin]});
    // Stops the test if the script wrote nothing or too little, since the loop below reads the
    // mask at each pixel's index.
    ASSERT_EQ(mask.size(), static_cast<size_t>(kScreenW) * kScreenH);
    const std::vector<uint32_t> pixels = PaintRadar();
    // The pixel at x = 126, y = 120, well inside the polygon. It serves as the reference: the fill
    // must be one even colour, so the other inner pixels have to equal it.
    const uint32_t inside = pixels[120 * kScreenW + 126];
    EXPECT_NE(inside, kBackground);
    int n_inside = 0;
    // Counts strong blue in the band near the outline. The blended fill has a blue of about 44 and
    // the background 32, both well below the limit of 160, while the stroke has 255.
    int n_stroke = 0;
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        if (mask[i] == 1)
        {
            EXPECT_EQ(pixels[i], inside) << i % kScreenW << "," << i / kScreenW;
            ++n_inside;
        }
        else if (mask[i] == 0)
        {
            EXPECT_EQ(pixels[i], kBackground) << i % kScreenW << "," << i / kScreenW;
        }
        else if ((pixels[i] & 0xFFu) > 0xA0u)
        {
            // Only the stroke (0x00FFFF) brings blue: the fill and the
            // background have little.
            ++n_stroke;
        }
    }
    // Guards against an empty comparison: with a blank mask or a missing outline, the loop alone
    // could pass without having compared any fill or stroke.
    EXPECT_GT(n_inside, 10000);
    EXPECT_GT(n_stroke, 200);
    // The fill is the total's colour laid over the background.
    const uint32_t r = (inside >> 16) & 0xFF, g = (inside >> 8) & 0xFF, b = inside & 0xFF;
    // Alpha 0x99 is 153, so red is (244 * 153 + 32 * 102) / 255, about 159. The tolerance of 2
    // leaves room for rounding in the blending.
    EXPECT_NEAR(r, (0xF4 * 0x99 + 0x20 * (255 - 0x99)) / 255, 2);
    EXPECT_NEAR(g, (0x4E * 0x99 + 0x20 * (255 - 0x99)) / 255, 2);
    EXPECT_NEAR(b, (0x34 * 0x99 + 0x20 * (255 - 0x99)) / 255, 2);
}

TEST_F(ThyroidRadarTest, CompositionAloneIsADotWithTR1)
{
    RadarWindow* p_window = Open();
    const UKeenThyroidNodulAnalyseResult by_category = NoduleResult(2, -1, -1, -1, {}, 1);
    // The second argument says whether the result comes fresh from the algorithm. With false the
    // label follows the result's category, here 1.
    p_window->UpdateChart(by_category, false);
    RadarPolygon* p_radar = p_window->GetRadarWidget();
    ASSERT_NE(p_radar, nullptr);
    EXPECT_EQ(p_radar->GetTotal(), 1);
    EXPECT_EQ(LabelText(p_window->GetLevelLabel()), "TR1");
    // Only the composition marker has a place.
    int n_visible = 0;
    // Counts the visible markers, since markers of unset features exist but stay hidden.
    for (UKeenThyroidRadarCtrl* p_marker : p_window->GetMarkers())
        n_visible += p_marker->IsVisible();
    EXPECT_EQ(n_visible, 1);
    const RadarPolygon::Vertex dot = p_radar->GetVertices()[RadarPolygon::kComposition];
    EXPECT_EQ(dot.x, 160);
    EXPECT_EQ(dot.y, 160);
    // Unset features get a marked coordinate and not 0, so that they are not joined to the polygon
    // as a corner of the screen.
    EXPECT_EQ(p_radar->GetVertices()[RadarPolygon::kShape].x, RadarPolygon::s_nUnsetCoordinate);
    // A dot in the stroke colour and no fill anywhere else.
    const std::vector<uint32_t> pixels = PaintRadar();
    EXPECT_GT(pixels[160 * kScreenW + 160] & 0xFFu, 0xA0u);
    // The background's red is exactly 0x20, so a value below that shows the stroke, which has no
    // red, lying over it.
    EXPECT_LT((pixels[160 * kScreenW + 160] >> 16) & 0xFFu, 0x20u);
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        const int x = static_cast<int>(i % kScreenW), y = static_cast<int>(i / kScreenW);
        // Leaves out a square of five by five pixels around the dot; outside it the picture must
        // be untouched background.
        if (std::abs(x - 160) > 2 || std::abs(y - 160) > 2)
        {
            EXPECT_EQ(pixels[i], kBackground) << x << "," << y;
        }
    }
}

TEST_F(ThyroidRadarTest, TheDisplaySwitchDecidesAFreshAlgorithmLevel)
{
    {
        RadarWindow* p_window = Open("1");
        // With the switch at 1 a fresh result is judged by its points: 1 point gives TR1, although
        // the result carries no category.
        p_window->UpdateChart(NoduleResult(2, -1, -1, -1, {}, -1), true);
        EXPECT_EQ(LabelText(p_window->GetLevelLabel()), "TR1");
        // Not from the algorithm: the category (none) leaves it.
        p_window->UpdateChart(NoduleResult(3, 7, -1, -1, {}, -1), false);
        EXPECT_EQ(LabelText(p_window->GetLevelLabel()), "TR1");
        // Deleted before the next Open, which would otherwise overwrite the pointer while two
        // windows share one object id.
        delete m_pWindow;
        m_pWindow = nullptr;
    }
    {
        RadarWindow* p_window = Open("0");
        // Puts a known text on the label first, so that "unchanged" can be told from "empty" in
        // the check that follows.
        ASSERT_EQ(Send(RadarWindow::s_nMsgLevel, 3, 1), 0);
        EXPECT_EQ(LabelText(p_window->GetLevelLabel()), "TR3");
        // With the switch at 0 a fresh result does not touch the label, neither by its points nor
        // by its category 5.
        p_window->UpdateChart(NoduleResult(3, 7, 9, 13, {17}, 5), true);
        EXPECT_EQ(LabelText(p_window->GetLevelLabel()), "TR3");
        // Without the algorithm flag the category speaks.
        p_window->UpdateChart(NoduleResult(3, 7, 9, 13, {17}, 5), false);
        EXPECT_EQ(LabelText(p_window->GetLevelLabel()), "TR5");
        delete m_pWindow;
        m_pWindow = nullptr;
    }
    {
        // Without the key a fresh result goes by its category.
        RadarWindow* p_window = Open();
        // The category 2 wins although these features would give more than TR2 by their points.
        p_window->UpdateChart(NoduleResult(3, 7, -1, -1, {}, 2), true);
        EXPECT_EQ(LabelText(p_window->GetLevelLabel()), "TR2");
    }
}

TEST_F(ThyroidRadarTest, CategoriesAgainstTheLevelOfTheTotal)
{
    RadarWindow* p_window = Open();
    struct Case
    {
        UKeenThyroidNodulAnalyseResult result;
        const char* label;
    };
    // 3 + 3 = 6 points, level 4.
    const std::vector<Case> cases = {
        {NoduleResult(3, 7, -1, -1, {}, 4), "TR4"},
        {NoduleResult(3, 7, -1, -1, {}, 2), "TR2"},
        {NoduleResult(3, 7, -1, -1, {}, -1), "TR2"}, // none: unchanged
        {NoduleResult(3, 7, -1, -1, {}, 9), ""},
        {NoduleResult(-1, -1, -1, 12, {15}, 3), "TR3"}, // 2 + 1 = 3 points, level 3
    };
    // The cases run in order on one window, and the third depends on the second: its category -1
    // leaves the TR2 already shown. Category 9 is not a level and empties the label.
    for (const Case& c : cases)
    {
        p_window->UpdateChart(c.result, false);
        EXPECT_EQ(LabelText(p_window->GetLevelLabel()), c.label) << c.result.nCategory;
    }
}

TEST_F(ThyroidRadarTest, LevelVisibilityAndHideMessages)
{
    RadarWindow* p_window = Open();
    // The short parameter is the level and the long one says whether to apply it.
    Send(RadarWindow::s_nMsgLevel, 5, 1);
    EXPECT_EQ(LabelText(p_window->GetLevelLabel()), "TR5");
    Send(RadarWindow::s_nMsgLevel, 2, 0); // not applied
    EXPECT_EQ(LabelText(p_window->GetLevelLabel()), "TR5");
    // Levels 0 and -1 sent by message empty the label. A result with category -1 behaves
    // differently and leaves the label as it was.
    Send(RadarWindow::s_nMsgLevel, 0, 1);
    EXPECT_EQ(LabelText(p_window->GetLevelLabel()), "");
    Send(RadarWindow::s_nMsgLevel, -1, 1);
    EXPECT_EQ(LabelText(p_window->GetLevelLabel()), "");

    Send(RadarWindow::s_nMsgVisibility, 1, 0);
    EXPECT_TRUE(p_window->IsVisible());
    Send(RadarWindow::s_nMsgVisibility, 0, 0);
    EXPECT_FALSE(p_window->IsVisible());
    // Shown again first, or the hide message would be tested on a window that is already hidden.
    Send(RadarWindow::s_nMsgVisibility, 1, 0);
    Send(RadarWindow::s_nMsgHide, 0, 0);
    EXPECT_FALSE(p_window->IsVisible());

    // 2 hides and publishes 5549.
    struct Listener : UObject
    {
        // Created after the earlier hides, and subscribed by the constructor, so the count of 1
        // belongs to the last message alone.
        Listener() : UObject(nullptr, 0) { SubscribeMessage(RadarWindow::s_nMsgHidden); }
        // The listener is a local object, so its subscription must end with it and not outlast the
        // test.
        ~Listener() override { UnSubscribeMessage(RadarWindow::s_nMsgHidden); }
        void HandleSyncMessage(UMessage* p_msg) override { n_heard += p_msg->Message == RadarWindow::s_nMsgHidden; }
        int n_heard = 0;
    } listener;
    Send(RadarWindow::s_nMsgVisibility, 1, 0);
    Send(RadarWindow::s_nMsgHideAndTell, 0, 0);
    EXPECT_FALSE(p_window->IsVisible());
    EXPECT_EQ(listener.n_heard, 1);
}

TEST_F(ThyroidRadarTest, AResultWithoutFeaturesRemovesTheChart)
{
    RadarWindow* p_window = Open();
    p_window->UpdateChart(NoduleResult(3, 7, 9, 13, {17}, 5), false);
    ASSERT_NE(p_window->GetRadarWidget(), nullptr);
    // The first update built a chart, so this checks its removal and not just its absence. Widget
    // and markers have to be fetched again after an update; pointers from before it may no longer
    // be valid.
    p_window->UpdateChart(NoduleResult(-1, -1, -1, -1, {}, -1), false);
    EXPECT_EQ(p_window->GetRadarWidget(), nullptr);
    EXPECT_TRUE(p_window->GetMarkers().empty());
    // An unknown code counts as unset, as does an empty foci list.
    p_window->UpdateChart(NoduleResult(42, -1, -1, -1, {}, -1), false);
    EXPECT_EQ(p_window->GetRadarWidget(), nullptr);
}

TEST_F(ThyroidRadarTest, WithoutALocationFileEverythingLiesAtZero)
{
    // Set up by hand, because Open names the table that exists. The path lies in the test's own
    // temporary directory, where nothing has been written under that name.
    m_pEnv.reset();
    m_pEnv = std::make_unique<ScopedEnvConfig>("KeenThyroidRadarLoc=" + m_Dir.Path() + "/missing.ini\n");
    m_pWindow = new RadarWindow();
    EXPECT_EQ(m_pWindow->GetPosi()->GetX(), 0);
    EXPECT_EQ(m_pWindow->GetPosi()->GetY(), 0);
    m_pWindow->UpdateChart(NoduleResult(3, 7, 9, 13, {17}, 5), false);
    // The features are set, so the chart widget is made; what is missing is a place for its
    // points.
    ASSERT_NE(m_pWindow->GetRadarWidget(), nullptr);
    // A place of zero counts as no place. The markers stay hidden instead of piling up in the
    // corner, and the vertices below remain unset.
    for (UKeenThyroidRadarCtrl* p_marker : m_pWindow->GetMarkers())
        EXPECT_FALSE(p_marker->IsVisible());
    for (const RadarPolygon::Vertex& v : m_pWindow->GetRadarWidget()->GetVertices())
    {
        EXPECT_EQ(v.x, RadarPolygon::s_nUnsetCoordinate);
        EXPECT_EQ(v.y, RadarPolygon::s_nUnsetCoordinate);
    }
    for (uint32_t pixel : PaintRadar())
        ASSERT_EQ(pixel, kBackground);
}

TEST_F(ThyroidRadarTest, TheTableIsReadOnceAndGathersEverySection)
{
    const std::string str_ini = m_Dir.Path() + "/loc.ini";
    // Section names are not part of a key. KEY_ONE stands in [A] with 12 and in [C] with 13, and
    // the later value replaces the earlier one.
    WriteWholeFile(str_ini, "[A]\nKEY_ONE=12\nKEY_TWO=\n[B]\nKEY_THREE=-7\n[C]\nKEY_ONE=13\n");
    ScopedEnvConfig env("KeenThyroidRadarLoc=" + str_ini + "\n");
    UKeenThyroidRadarLoc* p_loc = UKeenThyroidRadarLoc::GetInstance();
    EXPECT_EQ(p_loc->GetValue("KEY_ONE"), 13);
    // An empty value and a missing key both give 0, so a caller cannot tell them apart.
    EXPECT_EQ(p_loc->GetValue("KEY_TWO"), 0);
    EXPECT_EQ(p_loc->GetValue("KEY_THREE"), -7);
    EXPECT_EQ(p_loc->GetValue("KEY_NONE"), 0);
    // The file changes on disk while the table is loaded, and the old 13 must still be returned
    // until the reset.
    WriteWholeFile(str_ini, "[A]\nKEY_ONE=99\n");
    EXPECT_EQ(UKeenThyroidRadarLoc::GetInstance()->GetValue("KEY_ONE"), 13);
    UKeenThyroidRadarLoc::ResetForTesting();
    // Asks for the instance again instead of using p_loc, which was obtained before the reset.
    EXPECT_EQ(UKeenThyroidRadarLoc::GetInstance()->GetValue("KEY_ONE"), 99);
    // A key is the feature's prefix, the score and the suffix joined without separators, which is
    // how entries in the location file have to be spelled.
    EXPECT_EQ(UKeenThyroidRadarLoc::FeatureKey("KEENTHYROID_SHAPE_SCORES", 3, "_POSITION_X"),
              "KEENTHYROID_SHAPE_SCORES3_POSITION_X");
}

TEST_F(ThyroidRadarTest, WithoutACreatorTheWindowIsReportedAndStillWorks)
{
    RadarWindow::m_pViewCreator = nullptr;
    ScopedAssertRecorder asserts;
    RadarWindow* p_window = Open();
    // Compares the whole list, so exactly one report is allowed for the missing creator.
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"m_pViewCreator"});
    EXPECT_EQ(p_window->GetLevelLabel(), nullptr);
    p_window->UpdateChart(NoduleResult(3, 7, 9, 13, {17}, 5), false);
    // There is no level label now, and the message must still be taken without one.
    Send(RadarWindow::s_nMsgLevel, 5, 1);
    // The chart is made by the window itself and not by the form, so it appears without a creator.
    EXPECT_NE(p_window->GetRadarWidget(), nullptr);
}

TEST_F(ThyroidRadarTest, LevelTexts)
{
    // The index is the total of points: 0 and 1 give TR1, 2 gives TR2, 3 gives TR3, 4 to 6 give
    // TR4, and 7 to 14 give TR5.
    const std::vector<std::string> by_total = {"TR1", "TR1", "TR2", "TR3", "TR4", "TR4", "TR4", "TR5",
                                               "TR5", "TR5", "TR5", "TR5", "TR5", "TR5", "TR5"};
    for (int n = 0; n < 15; ++n)
        EXPECT_EQ(RadarWindow::LevelTextOfTotal(n), by_total[static_cast<size_t>(n)]) << n;
    EXPECT_EQ(RadarWindow::LevelTextOfTotal(-1), "");
    // LevelText takes a level and LevelTextOfTotal takes points, so the same number can differ:
    // level 5 is TR5, while 5 points are TR4.
    EXPECT_EQ(RadarWindow::LevelText(1), "TR1");
    EXPECT_EQ(RadarWindow::LevelText(4), "TR4");
    EXPECT_EQ(RadarWindow::LevelText(5), "TR5");
    EXPECT_EQ(RadarWindow::LevelText(6), "");
    // The top byte, 0x99, is the alpha, the same in each entry. The colours change at the same
    // totals as the level texts: at 2, 3, 4 and 7 points.
    const std::vector<uint32_t> fills = {0x99BBF99B, 0x99BBF99B, 0x99FCF16D, 0x99FFCE00, 0x99F28106,
                                         0x99F28106, 0x99F28106, 0x99F44E34, 0x99F44E34};
    for (int n = 0; n < 9; ++n)
        EXPECT_EQ(RadarPolygon::FillColourOf(n), fills[static_cast<size_t>(n)]) << n;
}
// The real form: the chart area and every label under the background
// widget, the labels at their axes, no caption on the chart area or the
// level label, no focus index or handler from the form.
TEST_F(ThyroidRadarTest, TheFormPutsTheChartAndEveryLabelOnTheBackground)
{
    keen_test::PlainFactoryScope factory;
    RadarWindow::m_pViewCreator = &UKeenThyroidMassRadarWindow_UIBuilder::Create;
    // Set directly, as Open would create a plain RadarWindow and not the probe needed for the
    // handler check.
    m_pEnv = std::make_unique<ScopedEnvConfig>("KeenThyroidRadarLoc=" + RadarFixture("radar-loc.ini") + "\n");
    auto* p_window = new RadarProbe();
    m_pWindow = p_window;
    auto* p_builder = dynamic_cast<UKeenThyroidMassRadarWindow_UIBuilder*>(p_window->GetUIBuilder());
    ASSERT_NE(p_builder, nullptr);
    EXPECT_EQ(p_builder->m_pForm, p_window);
    EXPECT_EQ(p_window->GetWidth(), 300);
    EXPECT_EQ(p_window->GetHeight(), 350);
    keen_test::ExpectGolden(p_window, "UKeenThyroidMassRadarWindow");

    // The window takes the widgets the form made.
    ASSERT_NE(p_window->GetBgWidget(), nullptr);
    // Compares pointers, so the window must use the form's own widgets and not others that look
    // the same.
    EXPECT_EQ(p_window->GetBgWidget(), p_builder->m_pBgWidget);
    EXPECT_EQ(p_window->GetRadarShow(), p_builder->m_pradarshow);
    EXPECT_EQ(p_window->GetLevelLabel(), p_builder->m_plabelAss);
    EXPECT_EQ(p_window->GetAxisLabel(RadarWindow::kEchogenicFoci), p_builder->m_plabelEchogenicfoci);

    struct Placed
    {
        // Positions here are relative to the background widget, so they do not depend on where the
        // location table puts the window.
        UGraphObject* pWidget;
        int nX, nY, nWidth, nHeight;
    };
    const Placed a_placed[] = {
        {p_builder->m_pradarshow, 12, 51, 228, 216},        {p_builder->m_plabelAss, 90, 300, 101, 31},
        {p_builder->m_plabelshape, 10, 70, 121, 21},        {p_builder->m_plabelMargin, 210, 70, 81, 31},
        {p_builder->m_plabelEchogenicity, 10, 270, 121, 31}, {p_builder->m_plabelComposition, 160, 270, 121, 31},
        {p_builder->m_plabelEchogenicfoci, 80, 20, 141, 31},
    };
    for (const Placed& placed : a_placed)
    {
        ASSERT_NE(placed.pWidget, nullptr);
        // The same checks run for each row, so the widget's name is added to a failure message to
        // show which one is meant.
        SCOPED_TRACE(placed.pWidget->GetGraphObjectName().CStr());
        // Checks the direct parent. A label placed on the window itself could have the right
        // position and would still fail here.
        EXPECT_EQ(placed.pWidget->Parent(), static_cast<UObjectData*>(p_builder->m_pBgWidget));
        UPoint at(0, 0);
        placed.pWidget->GetRelativePosi(at);
        EXPECT_EQ(at.GetX(), placed.nX);
        EXPECT_EQ(at.GetY(), placed.nY);
        EXPECT_EQ(placed.pWidget->GetWidth(), placed.nWidth);
        EXPECT_EQ(placed.pWidget->GetHeight(), placed.nHeight);
    }
    keen_test::ExpectNoAppendedHandler(p_window, keen_test::ListedNames(p_window));
}
} // namespace
