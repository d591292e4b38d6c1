// The automatic calculation on screen: traces, cycle lines and point
// marks painted through the handlers' canvases on a framework screen
// (compared with the pictures of tests/data/autocalc/make_autocalc_refs.py),
// the base line's level (against the same script's table), the lines
// lighting up under the mouse, the drawing objects' life, and the
// automatic VTI trace on a vertically reversed spectrum.

#include "AutoCalcTestKit.h"
#include "PatternTestSupport.h"
#include "ReferenceImage.h"
#include "ScopedLayoutKeys.h"
#include "TextTableRows.h"
#include "UAutoCalcPWMarkDrawer.h"
#include "UAutoCalcPWMarkHandler.h"
#include "UInGroupPtn.h"
#include "UMeasViewUIAdapter.h"
#include "UPWAutoLabelDrawer.h"
#include "URulerKeenVTI.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace autocalc_test;

namespace
{
constexpr int kDrawWidth = 320;
constexpr int kDrawHeight = 160;
constexpr unsigned kDrawBackground = 0xFF202020u;
// The colours of the reference script.
constexpr uint32_t kMaxColour = 0xFFFF00;
constexpr uint32_t kMeanColour = 0x00FFFF;
constexpr uint32_t kAxisColour = 0x30A0FF;
constexpr uint32_t kPointColour = 0xFF30FF;
constexpr uint32_t kActiveRulerColour = 0xFF3030;
constexpr uint32_t kPresetActiveColour = 0x30FF30;

class HoverAccessor : public UMeasPresetInfoAccessor
{
public:
    uint32_t GetActiveRulerColor() override { return kPresetActiveColour; }
};

// The script's envelope: by phase p in a cycle of 80 columns.
int16_t LevelOfPhase(int p)
{
    return static_cast<int16_t>(p <= 35 ? 20 + 4 * p : 160 - 3 * (p - 35));
}

UInGroupPtn* FirstPiece(UBitPtnGroup* p_group)
{
    UInGroupPtn* p_piece = nullptr;
    if (p_group != nullptr)
        p_group->TravelInGroup(
            [](UInGroupPtn* p_child, void* p_out) {
                *static_cast<UInGroupPtn**>(p_out) = p_child;
                return false;
            },
            &p_piece);
    return p_piece;
}

class AutoCalcDrawTest : public AutoCalcTest
{
protected:
    void SetUp() override
    {
        AutoCalcTest::SetUp();
        m_keys.Set("MeasAutoMaxCurveColor", std::to_string(kMaxColour).c_str());
        m_keys.Set("MeasAutoMeanCurveColor", std::to_string(kMeanColour).c_str());
        m_keys.Set("MeasAutoAxis", std::to_string(kAxisColour).c_str());
        m_keys.Set("MeasAutoPointColor", std::to_string(kPointColour).c_str());
        m_keys.Set("RULER_ACTIVE_RULER_COLOR", std::to_string(kActiveRulerColour).c_str());
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new HoverAccessor);
        m_pScreen = std::make_unique<PatternScreen>(kDrawWidth, kDrawHeight, kDrawBackground);
        m_pScreen->Show();
        auto* p_port = new UMeasViewUIAdapter(m_pScreen.get(), 0, 0, 0, kDrawWidth, kDrawHeight);
        p_port->Show();
        m_pScreenView = std::make_unique<UMeasView>(m_pViewParent.get(), 0, 0, 0, kDrawWidth, kDrawHeight, Image());
        m_pScreenView->SetUIProxy(p_port);
        m_pScreenView->SetImgActive(true);
        ImageEntry().bound = URect(0, 0, 320, 140);
        m_img->nDBaseLine = 130;
        m_img->fDVelocityScale = 1.0F;
        m_img->fDTimeScale = 8.0F;
    }
    void TearDown() override
    {
        // The objects first, then their view (which deletes its port), then
        // the screen.
        UMeasAutoCalcMng::GetInstance()->ClearAllRuler();
        m_pScreenView.reset();
        m_pScreen.reset();
        AutoCalcTest::TearDown();
    }
    // The script's spectrum over the boundary columns.
    void ScriptSpectrum(const std::vector<int>& bounds)
    {
        std::vector<int16_t> max;
        std::vector<int16_t> mean;
        for (int x = bounds.front(); x <= bounds.back(); ++x)
        {
            max.push_back(LevelOfPhase((x - bounds.front()) % 80));
            mean.push_back(int16_t(max.back() / 2));
        }
        Spectrum(bounds, max, mean, bounds.front());
    }
    // A main image of its own, of the rectangle.
    void MainImage(const URect& rect)
    {
        meas_test::FakeImg main = meas_test::FakeMeasImgInterface::MakeImg(7, 2);
        main.bound = rect;
        m_img->vecImgs.push_back(main);
        m_img->mainImg = main.id;
        m_img->bHasMainImg = true;
    }
    URulerAutoCalc* Drawn()
    {
        URulerAutoCalc* p_calc = UMeasAutoCalcMng::GetInstance()->AddAutoCalcRuler(Image(), m_pScreenView.get());
        Tick(p_calc, URulerAutoCalc::s_nTicksPerUpdate);
        return p_calc;
    }
    std::vector<unsigned> Pixels()
    {
        m_pScreen->RepaintSystem();
        return m_pScreen->Pixels();
    }
    int Differing(const char* sz_name)
    {
        const std::vector<unsigned> pixels = Pixels();
        return DiffWithReference("autocalc/draw", "../make_autocalc_refs.py", sz_name, pixels.data(), kDrawWidth,
                                 kDrawHeight);
    }

    ScopedLayoutKeys m_keys;
    std::unique_ptr<PatternScreen> m_pScreen;
    std::unique_ptr<UMeasView> m_pScreenView;
};

// Exposes the conversions of the base line.
class LevelProbe : public URulerAutoCalc
{
public:
    using URulerAutoCalc::ConvertToSpeedEdgePoint;
    using URulerAutoCalc::GetBaseLineLevel;
    using URulerAutoCalc::URulerAutoCalc;
};
} // namespace

TEST_F(AutoCalcDrawTest, TwoCyclesDrawBothTracesAndThreeLines)
{
    ScriptSpectrum({30, 110, 190});
    URulerAutoCalc* p_calc = Drawn();
    ASSERT_TRUE(p_calc->IsTraceDrawn());
    EXPECT_EQ(Differing("two_cycles"), 0);
    // Three lines, at the first start and at both ends, and no more.
    for (int k = 0; k < URulerAutoCalc::MAX_AXIS_NUM; ++k)
    {
        SCOPED_TRACE(k);
        UAutoCalcPWMarkDrawer* p_line = p_calc->GetAxisDrawer(k);
        ASSERT_NE(p_line, nullptr);
        EXPECT_EQ(p_line->HasLine(), k < 3);
    }
    EXPECT_EQ(p_calc->GetAxisDrawer(0)->GetCoord0().GetX(), 30);
    EXPECT_EQ(p_calc->GetAxisDrawer(2)->GetCoord0().GetX(), 190);
    EXPECT_TRUE(p_calc->GetLabelDrawer()->GetReticles().empty());
}

TEST_F(AutoCalcDrawTest, APeakPastTheMainImagesRightEdgeIsMarkedAtTheWrappedColumn)
{
    MainImage(URect(0, 0, 240, 140));
    ScriptSpectrum({220, 300});
    URulerAutoCalc* p_calc = Drawn();
    ASSERT_TRUE(p_calc->IsTraceDrawn());
    EXPECT_EQ(Differing("wrapped_peak"), 0);
    const auto& reticles = p_calc->GetLabelDrawer()->GetReticles();
    ASSERT_EQ(reticles.size(), 3U);
    // The peak 35 columns into the cycle: 255 wraps to 15.
    EXPECT_EQ(reticles[0].first.GetX(), 15);
    EXPECT_EQ(reticles[0].second, 0);
    EXPECT_EQ(reticles[1].second, 2);
    EXPECT_EQ(reticles[2].first.GetX(), 60);
    EXPECT_EQ(reticles[2].second, 4);
}

TEST_F(AutoCalcDrawTest, ThePointModeWithItsPeakOutsideTheImageGetsNoMark)
{
    MainImage(URect(0, 0, 640, 140));
    SelectParameters([](UPWAutoTraceParameterData& p) { p.m_aSwitch[UPWAutoTraceParameterData::PV] = 1; });
    ScriptSpectrum({300, 380});
    m_img->vecPeakPairsPV = m_img->vecPeakPairs;
    URulerAutoCalc* p_calc = Drawn();
    // The first update takes the parameters up; the second measures.
    Tick(p_calc, URulerAutoCalc::s_nTicksPerUpdate);
    ASSERT_TRUE(p_calc->IsPointMode());
    ASSERT_NE(p_calc->GetLabelDrawer(), nullptr);
    EXPECT_EQ(p_calc->GetPointModeMark().GetX(), 0);
    EXPECT_TRUE(p_calc->GetLabelDrawer()->GetReticles().empty());
    EXPECT_EQ(Differing("point_outside"), 0);
}

TEST_F(AutoCalcDrawTest, ACycleLineLightsUpUnderTheMouseAndGoesBackToItsRestingColour)
{
    ScriptSpectrum({30, 110, 190});
    URulerAutoCalc* p_calc = Drawn();
    UAutoCalcPWMarkHandler* p_handler = p_calc->GetHandler(UAutoCalcPWMarkHandler::s_nFirstAxis + 1);
    UInGroupPtn* p_canvas = FirstPiece(p_handler);
    ASSERT_NE(p_canvas, nullptr);
    // The line of the first end: its top dot.
    const size_t n_dot = 110;
    EXPECT_EQ(Pixels()[n_dot], 0xFF000000u | kAxisColour);
    p_canvas->OnMouseIn(nullptr);
    EXPECT_EQ(p_handler->PenColor(), 0xFF000000u | kPresetActiveColour);
    EXPECT_EQ(Pixels()[n_dot], 0xFF000000u | kPresetActiveColour);
    p_canvas->OnMouseOut();
    EXPECT_EQ(p_handler->PenColor(), 0xFF000000u | kAxisColour);
    EXPECT_EQ(Pixels()[n_dot], 0xFF000000u | kAxisColour);
    // The other lines stayed as they were.
    EXPECT_EQ(p_calc->GetHandler(UAutoCalcPWMarkHandler::s_nFirstAxis)->PenColor(), 0xFF000000u | kAxisColour);
}

TEST_F(AutoCalcDrawTest, APressOnACanvasActivatesItsElement)
{
    ScriptSpectrum({30, 110, 190});
    URulerAutoCalc* p_calc = Drawn();
    UInGroupPtn* p_max = p_calc->GetMaxTraceCanvas();
    ASSERT_NE(p_max, nullptr);
    EXPECT_TRUE(p_max->GetMouseTransparent());
    p_calc->SetCurveMouseTransparent(false);
    EXPECT_FALSE(p_max->GetMouseTransparent());
    UMessage press = MakeMessage(nullptr, 0, 0, 0, (60 << 16) | 70);
    p_max->MouseLBDown(&press);
    EXPECT_EQ(p_calc->GetEditIndex(), 0);
    EXPECT_TRUE(p_calc->IsEditing());
    // The trace is being edited: further presses go to the calculation.
    EXPECT_TRUE(p_max->GetMouseTransparent());
    EXPECT_EQ(p_calc->GetHandler(0)->PenColor(), 0xFF000000u | kActiveRulerColour);
}

TEST_F(AutoCalcDrawTest, ClearingTheShapeErasesEveryElement)
{
    MainImage(URect(0, 0, 240, 140));
    ScriptSpectrum({220, 300});
    URulerAutoCalc* p_calc = Drawn();
    ASSERT_FALSE(p_calc->GetLabelDrawer()->GetReticles().empty());
    m_img->vecPeakPairs.clear();
    Tick(p_calc, URulerAutoCalc::s_nTicksPerUpdate);
    EXPECT_FALSE(p_calc->IsTraceDrawn());
    EXPECT_TRUE(p_calc->GetMaxTraceDrawer()->GetTrace().empty());
    EXPECT_TRUE(p_calc->GetLabelDrawer()->GetReticles().empty());
    EXPECT_EQ(Differing("point_outside"), 0);
}

TEST_F(AutoCalcDrawTest, TheVTITraceOfAReversedSpectrumIsTheUprightOneUpsideDown)
{
    m_img->bKeenVTI = true;
    ScriptSpectrum({30, 110, 190});
    const URect image = ImageEntry().bound;
    auto turn = [&](int y) { return image.Top() <= y && y < image.Bottom() ? image.Top() + image.Bottom() - 1 - y : y; };
    const int n_base_line = m_img->nDBaseLine;
    const std::vector<unsigned> background = Pixels();
    struct Picture
    {
        std::vector<std::vector<UPoint>> vecTrace;
        std::vector<unsigned> vecPixels;
    };
    // The same spectrum, its base line on the row the image shows it on.
    auto draw = [&](bool b_vrev) {
        m_img->bVRev = b_vrev;
        m_img->nDBaseLine = b_vrev ? turn(n_base_line) : n_base_line;
        Picture drawn;
        URulerAutoCalc* p_calc = Drawn();
        EXPECT_NE(dynamic_cast<URulerKeenVTI*>(p_calc), nullptr);
        if (p_calc == nullptr || !p_calc->IsTraceDrawn())
        {
            ADD_FAILURE() << "no trace";
            return drawn;
        }
        drawn.vecTrace = p_calc->GetMaxTraceDrawer()->GetTrace();
        drawn.vecPixels = Pixels();
        UMeasAutoCalcMng::GetInstance()->ClearAllRuler();
        return drawn;
    };
    const Picture upright = draw(false);
    const Picture reversed = draw(true);
    ASSERT_EQ(Pixels(), background);
    ASSERT_FALSE(upright.vecTrace.empty());

    // The trace's points turn over within the image rectangle.
    std::vector<std::vector<UPoint>> turned = upright.vecTrace;
    for (std::vector<UPoint>& piece : turned)
        for (UPoint& p : piece)
            p = UPoint(p.GetX(), int16_t(turn(p.GetY())));
    EXPECT_EQ(reversed.vecTrace, turned);

    // So do its pixels, column by column; the line between two points may
    // take its steps one row apart when drawn the other way up. The cycle
    // lines run from the top down either way (their dashes start at the
    // top): their columns are left out.
    auto lit = [&](const std::vector<unsigned>& pixels, int x, bool b_turn) {
        std::vector<int> rows;
        for (int y = 0; y < kDrawHeight; ++y)
            if (pixels[size_t(y * kDrawWidth + x)] != background[size_t(y * kDrawWidth + x)])
                rows.push_back(b_turn ? turn(y) : y);
        return rows;
    };
    auto within_a_row = [](const std::vector<int>& rows, const std::vector<int>& of) {
        return std::all_of(rows.begin(), rows.end(), [&](int y) {
            return std::any_of(of.begin(), of.end(), [y](int z) { return std::abs(y - z) <= 1; });
        });
    };
    int n_columns = 0;
    int n_unturned = 0;
    for (int x = 0; x < kDrawWidth; ++x)
    {
        if (x == 30 || x == 110 || x == 190)
            continue;
        SCOPED_TRACE(x);
        const std::vector<int> expected = lit(upright.vecPixels, x, true);
        const std::vector<int> got = lit(reversed.vecPixels, x, false);
        n_columns += expected.empty() ? 0 : 1;
        n_unturned += lit(upright.vecPixels, x, false) != got ? 1 : 0;
        EXPECT_EQ(got.empty(), expected.empty());
        EXPECT_TRUE(within_a_row(got, expected));
        EXPECT_TRUE(within_a_row(expected, got));
    }
    // The trace spans its cycles, and upside down it is another picture.
    EXPECT_GT(n_columns, 150);
    EXPECT_GT(n_unturned, 150);
}

TEST_F(AutoCalcDrawTest, TheBaseLinesLevelFollowsTheScale)
{
    int n_rows = 0;
    for (const text_table::Row& row : text_table::ReadRows(std::string(TEST_DATA_DIR) + "/autocalc/levels.tsv", 5))
    {
        const std::vector<std::string>& f = row.vecFields;
        SCOPED_TRACE(row.vecFields[0] + " " + f[1] + " " + f[2] + " " + f[3]);
        ImageEntry().bound = URect(0, std::stoi(f[1]), 1600, std::stoi(f[0]));
        m_img->nDBaseLine = std::stoi(f[2]);
        m_img->bVRev = f[3] == "1";
        LevelProbe probe(Image(), m_pView.get());
        EXPECT_EQ(probe.GetBaseLineLevel(), std::stoi(f[4]));
        auto n_row = static_cast<int16_t>(m_img->nDBaseLine);
        probe.ConvertToSpeedEdgePoint(&n_row, 1);
        EXPECT_EQ(n_row, std::stoi(f[4]));
        ++n_rows;
    }
    EXPECT_EQ(n_rows, 9);
}

TEST_F(AutoCalcDrawTest, WithoutAnObserverFactoryTheLackIsReported)
{
    UObserverFactoryFetcher::GetInstance()->RegisterObserverFactory(nullptr);
    ScriptSpectrum({30, 110, 190});
    URulerAutoCalc* p_calc = Drawn();
    EXPECT_NE(p_calc->GetMaxTraceDrawer(), nullptr);
    UMeasAutoCalcMng::GetInstance()->ClearAllRuler();
    m_vecExpectedReports = {"p_factory"};
}
