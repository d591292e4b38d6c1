// The spectrum trace rulers and the automatic trace's data source: the
// scope the envelopes are asked with, the base-line level, the placement
// up to the spectrum's right edge, the freeze guard, a scope change, the
// image changes that re-read the spectrum, the factory's rows and a trace
// measured through its calculator.

#include "../ruler/RulerTestKit.h"
#include "PWMarkDrawerShapeInfo.h"
#include "UDrawerPWTrace.h"
#include "UMeasParamMng.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasView.h"
#include "UPWAutoDataReader.h"
#include "UPWAutoTraceDrawer.h"
#include "UPWVolFlowAutoTraceDrawer.h"
#include "URulerAutoPWMark.h"
#include "URulerFactoryImpBase.h"
#include "URulerMeanTraceCmd.h"
#include "URulerPWSpline.h"
#include "URulerPWTrace.h"
#include "URulerVolFlowAutoPWMark.h"
#include "USplinePWDrawer.h"

#include <gtest/gtest.h>

using namespace ruler_test;

namespace
{
// Answers the volume-flow method with a fixed number, so a test can choose whether the mean trace
// is drawn. It has to be registered before the ruler is made.
class VolFlowPreset : public UMeasPresetInfoAccessor
{
public:
    explicit VolFlowPreset(int32_t n_method) : m_nMethod(n_method) {}
    int32_t GetVolFlowMethod() override { return m_nMethod; }

private:
    int32_t m_nMethod;
};

// Gives the ruler tests a fake spectrum image and a view that agree in rectangle, base line and
// velocity scale, so screen and image rows coincide. A test that changes just one side can then
// tell which of them the ruler reads.
class TraceRulersTest : public RulerTest
{
protected:
    void SetUp() override
    {
        RulerTest::SetUp();
        // The scope lives in a singleton that outlasts the test, so it is saved before a test can
        // change it and put back in TearDown.
        m_nSavedScope = UMeasParamMng::GetInstance()->GetPWScope();
        Img().vecImgs.push_back(meas_test::FakeMeasImgInterface::MakeImg(7, 2));
        Img().spectrumRect = URect(40, 0, 640, 480);
        Img().fDVelocityScale = 0.5F;
        Img().fDTimeScale = 4.0F;
        Img().nDBaseLine = 300;
        Img().boundRect = URect(0, 20, 640, 420);
        m_pView->region = URect(0, 20, 640, 420);
        m_pView->nViewType = 3;
        m_pView->nBaseLine = 300;
        m_pView->fVelocityScale = 0.5F;
    }
    void TearDown() override
    {
        UMeasParamMng::GetInstance()->SetPWScope(m_nSavedScope);
        // Takes out the preset accessor a test may have registered; otherwise the next test would
        // get its volume-flow method from it.
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(nullptr);
        RulerTest::TearDown();
    }
    // An automatic ruler as the factory makes it.
    template <typename T> T* MakeAuto(int n_type, std::vector<int32_t> outputs = {41, 42, 43, 44, 45, 21})
    {
        // The type and the wanted outputs go into m_info first, because the ruler's constructor is
        // given m_info.
        m_info.m_eRulerType = static_cast<RULER_TYPE>(n_type);
        m_info.m_vecOutputItem = std::move(outputs);
        m_pPort = new meas_test::RecordingRulerUIProxy();
        auto* p_ruler = new T(m_pView.get(), -1, m_info, m_pPort);
        // Naming the class calls the base version directly. A volume-flow ruler then calls its own
        // version as well, and ends up with the volume-flow drawer instead of the plain one.
        p_ruler->URulerAutoPWMark::CreateAutoTraceDrawer(&p_ruler->GetRulerInfo());
        if constexpr (std::is_same_v<T, URulerVolFlowAutoPWMark>)
            p_ruler->CreateAutoTraceDrawer(&p_ruler->GetRulerInfo());
        // The calculator is made from the ruler's own info and not from m_info. GetRulerInfo hands
        // it out as const, while the factory wants a pointer it may write through, hence the cast.
        auto* p_info = const_cast<URulerInfo*>(&p_ruler->GetRulerInfo());
        // The factory may give no calculator for a type; the ruler is then returned without one.
        if (URulerResultCalculator* p_calc = URulerCalculatorFactory().CreateCalculator(p_info))
        {
            p_ruler->SetRulerCauculator(p_calc);
            PrepareTestCalculator(p_ruler);
        }
        // The caller owns the ruler and deletes it at the end of the test.
        return p_ruler;
    }
    // Levels of a spectrum peak across columns 100 .. 300.
    void Envelopes()
    {
        for (int x = 60; x <= 340; ++x)
        {
            // The peak is at column 180, with 200 for the maximum and 100 for the mean. The
            // distance d is at most 160, at column 340, where the levels are 40 and 20, so the
            // lower limits of 20 and 10 do not cut in.
            const int d = std::abs(x - 180);
            Img().mapMaxEdge[x] = int16_t(std::max(20, 200 - d));
            Img().mapMeanEdge[x] = int16_t(std::max(10, 100 - d / 2));
        }
    }
    int m_nSavedScope = 2;
};
} // namespace

// Checks that the reader turns its scope into the mode the image is asked with, then that it
// passes on scales and cycles, and last that IsPWScopeZero follows the shared parameters.
TEST_F(TraceRulersTest, TheReaderAsksWithTheModeOfItsScope)
{
    struct Row
    {
        int nScope;
        int nMode;
    };
    UPWAutoDataReader reader(Img().vecImgs.front().id, true);
    EXPECT_EQ(reader.GetPWScope(), 2) << "a new reader traces the whole spectrum";
    // The row with -1 sets no scope and so sees the new reader's default; it must stay first, as
    // the later rows change the same reader. Scope 5 is none of the known ones and falls back to
    // mode 0.
    for (const Row& row : {Row{-1, 2}, Row{1, 1}, Row{2, 2}, Row{0, 0}, Row{5, 0}})
    {
        if (row.nScope >= 0)
            reader.SetPWScope(row.nScope);
        // Cleared for each row, so the two modes compared below come from this row's maximum and
        // mean request.
        Img().vecEdgeKinds.clear();
        const int16_t columns[3] = {100, 101, 102};
        int16_t trace[3] = {};
        reader.GetMaxSpeedAddr(columns, trace, 3, URect());
        reader.GetMeanSpeedAddr(columns, trace, 3, URect());
        EXPECT_EQ(Img().vecEdgeKinds, (std::vector<int>{row.nMode, row.nMode})) << "scope " << row.nScope;
    }
    int n_base = 0;
    float f_v = 0.0F;
    float f_t = 0.0F;
    reader.GetDImgVelAndTimeInfo(n_base, f_v, f_t);
    EXPECT_EQ(n_base, 300);
    EXPECT_EQ(f_v, 0.5F);
    EXPECT_EQ(f_t, 4.0F);
    // The first two cycles lie in the asked range of 100 to 300, the third does not. The outputs
    // start as -1, so the third slot staying at -1 shows that no further cycle was written.
    Img().vecValidCycles = {{110, 180}, {180, 250}, {400, 450}};
    int starts[4] = {-1, -1, -1, -1};
    int ends[4] = {-1, -1, -1, -1};
    reader.GetValidPwCyclePosInfo(100, 300, starts, ends, 4);
    EXPECT_EQ(std::vector<int>(starts, starts + 3), (std::vector<int>{110, 180, -1}));
    // The reader's own scope is still 5 from the last row, yet the answer changes with the
    // singleton: this question is not about the reader's own scope.
    UMeasParamMng::GetInstance()->SetPWScope(0);
    EXPECT_TRUE(reader.IsPWScopeZero());
    UMeasParamMng::GetInstance()->SetPWScope(1);
    EXPECT_FALSE(reader.IsPWScopeZero());
}

TEST_F(TraceRulersTest, TheBaseLineLevelRunsOverTheRectanglesRows)
{
    const URect rect(0, 20, 640, 420);
    EXPECT_EQ(URulerAutoPWMark::BaseLineLevel(rect, 419, false), 0) << "the bottom row";
    EXPECT_EQ(URulerAutoPWMark::BaseLineLevel(rect, 20, false), 255) << "the top row: 256 limited";
    EXPECT_EQ(URulerAutoPWMark::BaseLineLevel(rect, 20, true), 0);
    // Row 220 is 199 of the 399 row steps above the bottom row, and 199 * 256 / 399 = 127.7,
    // expected as 128.
    EXPECT_EQ(URulerAutoPWMark::BaseLineLevel(rect, 220, false), 128);
    // A rectangle without a step between its rows holds no scale: no
    // level rather than a division by zero, as the common algorithms rule.
    EXPECT_EQ(URulerAutoPWMark::BaseLineLevel(URect(0, 20, 640, 22), 21, false), 0);
    // With one row or none there is no step to divide by. The answer is below zero, so it cannot
    // be taken for level 0, which is the valid level of the bottom row.
    EXPECT_LT(URulerAutoPWMark::BaseLineLevel(URect(0, 20, 640, 21), 20, false), 0);
    EXPECT_LT(URulerAutoPWMark::BaseLineLevel(URect(0, 20, 640, 20), 20, false), 0);
}

TEST_F(TraceRulersTest, TheEdgeSearchFindsTheSpectrumsRightEdge)
{
    struct Row
    {
        const char* szName;
        URect rect;
        int nSpectrumRight;
        int nEdge;
    };
    // The third row gives 399 because the right side of a rectangle is not part of it: with a
    // right side of 400 the last column inside is 399. The second returns the right border 42
    // unsearched, although the spectrum ends at 41. In the last the spectrum is empty, and the
    // search ends at the left border.
    const std::vector<Row> rows = {
        {"inside at the right border", URect(40, 0, 600, 480), 640, 600},
        {"two columns wide: no search", URect(40, 0, 42, 480), 41, 42},
        {"found inside", URect(40, 0, 600, 480), 400, 399},
        {"none inside", URect(40, 0, 600, 480), 40, 40},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.szName);
        URect spectrum(40, 0, row.nSpectrumRight, 480);
        // The lambda captures nothing; the spectrum reaches it through the void pointer, which is
        // given as the last argument of the search.
        auto inside = [](void* p, int x, int y) { return static_cast<URect*>(p)->PtInRect(x, y); };
        EXPECT_EQ(URulerAutoPWMark::SearchSpectrumEdge(row.rect, 240, inside, &spectrum), row.nEdge);
    }
}

// The spectrum covers columns 0 to 399 of a view 600 wide, so the trace must stop at the spectrum
// and not at the view's edge.
TEST_F(TraceRulersTest, ACommandPlacesTheTraceOverTheDisplayedSpectrum)
{
    Envelopes();
    Img().spectrumRect = URect(0, 0, 400, 480);
    m_pView->region = URect(0, 20, 600, 420);
    m_controller.fnMakeCmd = [] { return new URulerMeanTraceCmd(true); };
    auto* p_ruler = MakeAuto<URulerAutoPWMark>(34);
    p_ruler->ExeCommand();
    UPWAutoTraceDrawer* p_drawer = p_ruler->GetAutoTraceDrawer();
    ASSERT_NE(p_drawer, nullptr);
    EXPECT_TRUE(p_drawer->IsDrawMeanTrace()) << "the command's mean trace";
    ASSERT_EQ(p_drawer->GetPoints().size(), 2U);
    // The trace starts at the left of the region, on its middle row: (20 + 420) / 2 = 220. No
    // mouse message is involved.
    EXPECT_EQ(p_drawer->GetPoints()[0], UPoint(0, 220));
    EXPECT_EQ(p_drawer->GetPoints()[1], UPoint(398, 220)) << "the edge 399, less one";

    // No command: nothing placed.
    m_controller.fnMakeCmd = nullptr;
    auto* p_other = MakeAuto<URulerAutoPWMark>(34);
    p_other->ExeCommand();
    // State 0 means that the drawer has not been given a point.
    EXPECT_EQ(p_other->GetAutoTraceDrawer()->GetCurState(), 0);
    delete p_other;
    delete p_ruler;
}

TEST_F(TraceRulersTest, ALiveImageRefusesTheFirstPoint)
{
    // A frame binding of 0 stands for the live image here, and 1 for a frozen one.
    m_pView->nFrameBinding = 0;
    auto* p_ruler = MakeAuto<URulerAutoPWMark>(34);
    Move(p_ruler, 100, 200);
    UMessage msg = RulerMouse(100, 200);
    p_ruler->MouseLBDown(&msg);
    // The refused click still counts as processed, so it is not passed on as if the ruler had
    // ignored it. The ruler has not started and can take the same click once the image is frozen.
    EXPECT_TRUE(UMail::MessageBeenProcessed(&msg));
    EXPECT_FALSE(p_ruler->IsStarted());
    EXPECT_EQ(p_ruler->GetAutoTraceDrawer()->GetCurState(), 0);
    m_pView->nFrameBinding = 1;
    Click(p_ruler, 100, 200);
    EXPECT_EQ(p_ruler->GetAutoTraceDrawer()->GetCurState(), 1);
    delete p_ruler;
}

TEST_F(TraceRulersTest, AScopeChangeRereadsTheTraceForTheNewScope)
{
    Envelopes();
    // Set before the ruler is made, so the trace begins with scope 2 and the change to 1 is a real
    // one.
    UMeasParamMng::GetInstance()->SetPWScope(2);
    auto* p_ruler = MakeAuto<URulerAutoPWMark>(34);
    Click(p_ruler, 100, 200);
    // No move is sent after this. The handler has to take the end of the trace from the cursor the
    // port reports, which is why the last point must come out at column 250.
    m_pPort->cursor = UPoint(250, 200);
    // Forgets the requests of the click, so the first mode recorded afterwards belongs to the
    // scope change.
    Img().vecEdgeKinds.clear();
    // The singleton is changed before the message is sent, because the message carries no scope:
    // its two arguments are 0.
    UMeasParamMng::GetInstance()->SetPWScope(1);
    UMessage msg = MakeMessage(nullptr, 0, URuler::s_nMsgPwScope, 0, 0);
    p_ruler->HandleSubscribedMessage(&msg);
    EXPECT_EQ(p_ruler->GetAutoTraceDrawer()->GetPWScope(), 1);
    ASSERT_FALSE(Img().vecEdgeKinds.empty());
    EXPECT_EQ(Img().vecEdgeKinds.front(), 1);
    EXPECT_EQ(p_ruler->GetAutoTraceDrawer()->GetPoints().back(), UPoint(250, 200));
    delete p_ruler;
}

TEST_F(TraceRulersTest, ImageChangesRereadTheSpectrumExceptAMoveByTimeStamp)
{
    auto* p_ruler = MakeAuto<URulerAutoPWMark>(34);
    UPWAutoTraceDrawer* p_drawer = p_ruler->GetAutoTraceDrawer();
    EXPECT_EQ(p_drawer->GetBaseLineLevel(), URulerAutoPWMark::BaseLineLevel(URect(0, 20, 640, 420), 300, false));
    m_pView->nBaseLine = 100;
    m_pView->nVRevert = 1;
    // The view already has the new base line and flip at this point, and a move by time stamp must
    // leave both unread. The later flip change then picks up the two together.
    p_ruler->SetConcernedParamInDrawer(CHANGED_MOVE_BY_TIME_STAMP);
    EXPECT_EQ(p_ruler->GetBaseLine(), 300);
    EXPECT_FALSE(p_drawer->GetVRevertFlag());
    p_ruler->SetConcernedParamInDrawer(CHANGED_VERTICAL_FLIP);
    EXPECT_EQ(p_ruler->GetBaseLine(), 100);
    EXPECT_TRUE(p_drawer->GetVRevertFlag());
    // The level is worked out again from the new base line and the new direction; updating just
    // one of them would give a different number.
    EXPECT_EQ(p_drawer->GetBaseLineLevel(), URulerAutoPWMark::BaseLineLevel(URect(0, 20, 640, 420), 100, true));
    delete p_ruler;
}

// Follows an automatic trace from the mouse to the result: the drawer's record must hold samples
// and cycles, and the controller must have received a peak velocity from them.
TEST_F(TraceRulersTest, AnAutomaticTraceIsMeasuredOverItsCycles)
{
    Envelopes();
    Img().vecValidCycles = {{120, 180}, {180, 240}};
    auto* p_ruler = MakeAuto<URulerAutoPWMark>(34);
    Click(p_ruler, 100, 200);
    Move(p_ruler, 260, 200);
    // The drawer hands out a record the caller has to free, so it goes straight into a unique_ptr.
    std::unique_ptr<DrawerShapeInfo> p_info(p_ruler->GetAutoTraceDrawer()->GetDrawerShapeInfo());
    auto* p_pw = dynamic_cast<PWMarkDrawerShapeInfo*>(p_info.get());
    ASSERT_NE(p_pw, nullptr);
    EXPECT_TRUE(p_pw->m_bTrace);
    // Both end columns count: 260 - 100 + 1 = 161 samples. Index 80 is therefore column 180, where
    // Envelopes has its peak.
    EXPECT_EQ(p_pw->GetSampleCount(), 161);
    EXPECT_EQ(p_pw->m_vecCycleStart, (std::vector<int32_t>{120, 180}));
    EXPECT_EQ(p_pw->m_vecMax[80], 200) << "the level of column 180";
    ASSERT_FALSE(m_controller.vecSets.empty());
    // Set when the last result set holds meaning 41 with a value between 1 and 1e15, which rules
    // out a zero as well as the invalid mark.
    bool b_ps = false;
    for (const meas_test::RecordedResult& r : m_controller.vecSets.back().vecResults)
        b_ps = b_ps || (r.nMeaning == 41 && r.fValue.has_value() && *r.fValue > 1.0F && *r.fValue < 1e15F);
    EXPECT_TRUE(b_ps) << "the peak velocity of the cycles";
    delete p_ruler;
}

// Builds each trace ruler through the factory itself and not through MakeAuto, and tells the
// products apart by the classes of the ruler and its drawer. The types come in pairs that share a
// branch, except 97.
TEST_F(TraceRulersTest, TheFactoryBuildsEachTraceRulerWithItsDrawer)
{
    struct Product : URulerFactoryImpBase
    {
        URulerUIProxy* CreateRulerUIProxy(UMeasView*, const URulerInfo&) override
        {
            return new meas_test::RecordingRulerUIProxy();
        }
    } product;
    UObject parent(nullptr, 0);
    UMeasView view(&parent, 0, 0, 0, 640, 480, Img().vecImgs.front().id);
    // Method 2 is registered before the loop, because the drawer of type 97 is expected to show
    // the mean trace.
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new VolFlowPreset(2));
    for (int n_type : {32, 120, 33, 121, 34, 122, 97})
    {
        SCOPED_TRACE(n_type);
        URulerInfo info = m_info;
        info.m_eRulerType = static_cast<RULER_TYPE>(n_type);
        std::unique_ptr<URuler> p_ruler(product.CreateRawRuler(&view, info, new meas_test::RecordingRulerUIProxy()));
        ASSERT_NE(p_ruler, nullptr);
        UOutliner* p_drawer = p_ruler->GetOutliner(0);
        switch (n_type)
        {
        case 32:
        case 120:
            EXPECT_NE(dynamic_cast<URulerPWTrace*>(p_ruler.get()), nullptr);
            EXPECT_NE(dynamic_cast<UDrawerPWTrace*>(p_drawer), nullptr);
            EXPECT_EQ(p_drawer->GetDotsLen(), 4);
            EXPECT_EQ(p_drawer->GetSpaceLen(), 3);
            break;
        case 33:
        case 121:
            EXPECT_NE(dynamic_cast<URulerPWSpline*>(p_ruler.get()), nullptr);
            ASSERT_NE(dynamic_cast<USplinePWDrawer*>(p_drawer), nullptr);
            // No limit was set in the info, so the spline drawer must fall back to the ruler's
            // default number of control points.
            EXPECT_EQ(static_cast<USplinePWDrawer*>(p_drawer)->GetCtrPointLimit(), URulerPWSpline::s_nDefaultCtrlPoints);
            break;
        case 97:
            ASSERT_NE(dynamic_cast<UPWVolFlowAutoTraceDrawer*>(p_drawer), nullptr);
            EXPECT_TRUE(static_cast<UPWVolFlowAutoTraceDrawer*>(p_drawer)->IsDrawMeanTrace());
            break;
        default:
            EXPECT_NE(dynamic_cast<UPWAutoTraceDrawer*>(p_drawer), nullptr);
            // The cast above would accept a derived drawer too, so this one makes sure that types
            // 34 and 122 did not get the volume-flow drawer.
            EXPECT_EQ(dynamic_cast<UPWVolFlowAutoTraceDrawer*>(p_drawer), nullptr);
            EXPECT_EQ(p_drawer->GetDotsLen(), 8);
            break;
        }
    }
}

TEST_F(TraceRulersTest, ASplineTraceMayFinishWithTwoControlPoints)
{
    m_info.m_eRulerType = static_cast<RULER_TYPE>(33);
    // The limit of 6 is an upper one: the test shows that a trace may end long before it is
    // reached.
    m_info.m_nAutoTraceCtrlPointLimit = 6;
    m_pPort = new meas_test::RecordingRulerUIProxy();
    auto* p_ruler = new URulerPWSpline(m_pView.get(), -1, m_info, m_pPort);
    EXPECT_FALSE(p_ruler->IsFinishing());
    Move(p_ruler, 100, 200);
    Click(p_ruler, 100, 200);
    EXPECT_FALSE(p_ruler->IsFinishing());
    // The move brings in the cursor as a second control point. One fixed point alone was not
    // enough to finish.
    Move(p_ruler, 150, 180);
    EXPECT_TRUE(p_ruler->IsFinishing()) << "the fixed point and the cursor";
    delete p_ruler;
}

TEST_F(TraceRulersTest, AManualTraceIsMeasuredFromItsPoints)
{
    m_info.m_eRulerType = static_cast<RULER_TYPE>(32);
    m_info.m_vecOutputItem = {41, 42, 45};
    m_pPort = new meas_test::RecordingRulerUIProxy();
    auto* p_ruler = new URulerPWTrace(m_pView.get(), -1, m_info, m_pPort);
    auto* p_info = const_cast<URulerInfo*>(&p_ruler->GetRulerInfo());
    // The calculator is attached before the first click, as the results are recorded while the
    // points come in.
    p_ruler->SetRulerCauculator(URulerCalculatorFactory().CreateCalculator(p_info));
    PrepareTestCalculator(p_ruler);
    // Starts on the base line, at velocity 0. Each later column rises two rows, so column 140 is
    // at row 300 - 80 = 220.
    Click(p_ruler, 100, 300);
    for (int x = 101; x <= 140; ++x)
        Move(p_ruler, x, 300 - (x - 100) * 2);
    ASSERT_FALSE(m_controller.vecSets.empty());
    // Stays 0 if the last set has no meaning 41, so a missing result fails the comparison with 40.
    float f_ps = 0.0F;
    for (const meas_test::RecordedResult& r : m_controller.vecSets.back().vecResults)
    {
        if (r.nMeaning == 41)
            f_ps = r.fValue.value_or(0.0F);
    }
    // 80 rows above the base line at 0.5 cm/s a row.
    EXPECT_FLOAT_EQ(f_ps, 40.0F);
    delete p_ruler;
}

TEST_F(TraceRulersTest, TheVolumeFlowTraceDrawsTheMeanTraceForTheMeanVelocityMethodOnly)
{
    struct Row
    {
        int32_t nMethod;
        bool bMean;
    };
    for (const Row& row : {Row{2, true}, Row{1, false}, Row{0, false}})
    {
        SCOPED_TRACE(row.nMethod);
        // Registered before MakeAuto, which creates the drawer whose mean trace depends on the
        // method.
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new VolFlowPreset(row.nMethod));
        auto* p_ruler = MakeAuto<URulerVolFlowAutoPWMark>(97);
        auto* p_drawer = dynamic_cast<UPWVolFlowAutoTraceDrawer*>(p_ruler->GetAutoTraceDrawer());
        ASSERT_NE(p_drawer, nullptr);
        EXPECT_EQ(p_drawer->IsDrawMeanTrace(), row.bMean);
        // The new drawer must start with the shared scope, whatever value that has at the moment.
        EXPECT_EQ(p_drawer->GetPWScope(), UMeasParamMng::GetInstance()->GetPWScope());
        delete p_ruler;
    }
}
