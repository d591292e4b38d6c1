// Correcting the automatic calculation by hand: a trace dragged with the
// mouse is written back column by column (the columns passed over on the
// straight line) and recalculated, the mean trace keeps clear of the max
// trace, cycle lines keep their spacing and rewrite the cycles when the
// edit ends, and nothing is written outside the image.

#include "AutoCalcTestKit.h"
#include "UAutoCalcPWMarkDrawer.h"

#include <cmath>

using namespace autocalc_test;

namespace
{
class AutoCalcEditTest : public AutoCalcTest
{
protected:
    // Three cycles of 100 columns from column 100, drawn, editable.
    URulerAutoCalc* Editable()
    {
        ThreeCycles();
        URulerAutoCalc* p_calc = Make();
        Tick(p_calc, URulerAutoCalc::s_nTicksPerUpdate);
        EXPECT_TRUE(p_calc->IsTraceDrawn());
        p_calc->SetEditAble(true);
        return p_calc;
    }
    static UMessage Mouse(int16_t x, int16_t y)
    {
        return MakeMessage(nullptr, 0, 0, 0, static_cast<long long>((uint32_t(uint16_t(y)) << 16) | uint16_t(x)));
    }
    static void Move(URulerAutoCalc* p_calc, int16_t x, int16_t y)
    {
        UMessage msg = Mouse(x, y);
        p_calc->MouseMove(&msg);
    }
    static void Press(URulerAutoCalc* p_calc)
    {
        UMessage msg = Mouse(0, 0);
        p_calc->MouseLBDown(&msg);
    }
    // The image's level of a row (rows 20 to 419), as the image side
    // defines it: (bottom - y - 1) x 256 / (bottom - top - 1) + 0.5,
    // truncated, at most 255.
    static int16_t LevelOfRow(int y)
    {
        const double f = double(420 - y - 1) * (256.0 / 399.0) + 0.5;
        return static_cast<int16_t>(std::min(255, static_cast<int>(std::trunc(f))));
    }
    // The row the max trace is drawn on at a column.
    static int MaxRowAt(URulerAutoCalc* p_calc, int x)
    {
        const auto& pieces = p_calc->GetMaxTraceDrawer()->GetTrace();
        for (const auto& piece : pieces)
        {
            for (const UPoint& p : piece)
            {
                if (p.GetX() == x)
                    return p.GetY();
            }
        }
        ADD_FAILURE() << "no max trace at " << x;
        return -1;
    }
};
} // namespace

TEST_F(AutoCalcEditTest, DraggingTheMaxTraceWritesTheStraightLineAndRecalculates)
{
    URulerAutoCalc* p_calc = Editable();
    const float f_ps_before = ItemValue(p_calc, 100136);
    const int n_lists = Published().ResultLists();
    p_calc->Active(0, 100, 150);
    EXPECT_TRUE(p_calc->IsEditing());
    Move(p_calc, 104, 140);

    // Column 104 at the mouse's level, then 100 to 103 on the line from
    // (100, 150) with the whole-pixel slope (140 - 150) / 4 = -2.
    const auto& writes = m_img->vecEdgeWrites;
    ASSERT_EQ(writes.size(), 5U);
    EXPECT_EQ(writes[0].nX, 104);
    EXPECT_EQ(writes[0].vecLevels, std::vector<int16_t>{LevelOfRow(140)});
    const int rows[] = {150, 148, 146, 144};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(writes[size_t(i + 1)].nX, 100 + i);
        EXPECT_EQ(writes[size_t(i + 1)].vecLevels, std::vector<int16_t>{LevelOfRow(rows[i])});
        EXPECT_EQ(m_img->mapMaxEdge[100 + i], LevelOfRow(rows[i]));
    }
    for (const auto& write : writes)
    {
        EXPECT_EQ(write.nTrace, 0);
        EXPECT_EQ(write.nArea, 2);
    }
    EXPECT_EQ(m_img->mapMaxEdge[104], LevelOfRow(140));
    // The trace is drawn again through the new column's level.
    EXPECT_EQ(MaxRowAt(p_calc, 104), p_calc->GetMaxTraceDrawer()->LevelToRow(LevelOfRow(140), false));
    EXPECT_NE(MaxRowAt(p_calc, 104), MaxRowAt(p_calc, 105));

    // The results follow at once: the raised start is the new peak.
    EXPECT_GT(Published().ResultLists(), n_lists);
    const float f_ps_edited = ItemValue(p_calc, 100136);
    EXPECT_GT(f_ps_edited, f_ps_before);
    // And they are what a full update of the edited trace gives.
    Tick(p_calc, URulerAutoCalc::s_nTicksPerUpdate);
    EXPECT_FLOAT_EQ(ItemValue(p_calc, 100136), f_ps_edited);
}

TEST_F(AutoCalcEditTest, AMeanPointTenPixelsBelowTheMaxTraceIsRefusedElevenAccepted)
{
    URulerAutoCalc* p_calc = Editable();
    const int o = MaxRowAt(p_calc, 150);
    p_calc->Active(1, 150, int16_t(o + 40));
    Move(p_calc, 150, int16_t(o + 10));
    EXPECT_TRUE(m_img->vecEdgeWrites.empty());
    Move(p_calc, 150, int16_t(o + 11));
    ASSERT_EQ(m_img->vecEdgeWrites.size(), 1U);
    EXPECT_EQ(m_img->vecEdgeWrites[0].nTrace, 1);
    EXPECT_EQ(m_img->vecEdgeWrites[0].nX, 150);
    EXPECT_EQ(m_img->mapMeanEdge[150], LevelOfRow(o + 11));
    // Not past the base line (row 380).
    Move(p_calc, 150, 381);
    EXPECT_EQ(m_img->vecEdgeWrites.size(), 1U);
}

TEST_F(AutoCalcEditTest, ALeftLineStopsThirtyPixelsFromTheNextAndFinishingRewritesTheFirstCycle)
{
    URulerAutoCalc* p_calc = Editable();
    p_calc->Active(3, 100, 200);
    Move(p_calc, 170, 200);
    EXPECT_EQ(p_calc->GetAxisDrawer(0)->GetCoord0().GetX(), 100);
    Move(p_calc, 169, 200);
    EXPECT_EQ(p_calc->GetAxisDrawer(0)->GetCoord0().GetX(), 169);
    EXPECT_TRUE(p_calc->GetAxisDrawer(0)->IsErased());
    Press(p_calc);
    EXPECT_EQ(m_img->nPeakPairWrites, 1);
    EXPECT_EQ(m_img->vecPeakPairs[0].Start().x, 169);
    EXPECT_EQ(m_img->vecPeakPairs[0].nSampleNum, 200 - 169 + 1);
    EXPECT_EQ(m_img->vecPeakPairs[1].Start().x, 200);
    // Drawn again at once from the new start.
    EXPECT_TRUE(p_calc->GetAxisDrawer(0)->HasLine());
    EXPECT_EQ(p_calc->GetAxisDrawer(0)->GetCoord0().GetX(), 169);
    EXPECT_EQ(p_calc->GetMaxTraceDrawer()->GetTrace().front().front().GetX(), 169);
    EXPECT_EQ(p_calc->GetEditIndex(), -1);
    EXPECT_FALSE(p_calc->IsEditing());
}

TEST_F(AutoCalcEditTest, AMiddleLineRewritesBothCyclesAndIsDrawnAtTheNextUpdate)
{
    URulerAutoCalc* p_calc = Editable();
    p_calc->Active(4, 200, 200);
    Move(p_calc, 270, 200);
    EXPECT_EQ(p_calc->GetAxisDrawer(1)->GetCoord0().GetX(), 200);
    Move(p_calc, 131, 200);
    EXPECT_EQ(p_calc->GetAxisDrawer(1)->GetCoord0().GetX(), 131);
    Press(p_calc);
    EXPECT_EQ(m_img->vecPeakPairs[0].End().x, 131);
    EXPECT_EQ(m_img->vecPeakPairs[0].nSampleNum, 131 - 100 + 1);
    EXPECT_EQ(m_img->vecPeakPairs[1].Start().x, 131);
    EXPECT_EQ(m_img->vecPeakPairs[1].nSampleNum, 300 - 131 + 1);
    EXPECT_FALSE(p_calc->GetAxisDrawer(1)->HasLine());
    Tick(p_calc, URulerAutoCalc::s_nTicksPerUpdate);
    EXPECT_TRUE(p_calc->GetAxisDrawer(1)->HasLine());
    EXPECT_EQ(p_calc->GetAxisDrawer(1)->GetCoord0().GetX(), 131);
}

TEST_F(AutoCalcEditTest, WithOneCycleTheLinesAreTheLeftAndTheRight)
{
    m_img->nDBaseLine = 380;
    std::vector<int16_t> max;
    std::vector<int16_t> mean;
    for (int i = 0; i <= 100; ++i)
    {
        max.push_back(int16_t(i < 30 ? 40 + 4 * i : std::max(40, 160 - (i - 30) * 2)));
        mean.push_back(int16_t(max.back() / 2));
    }
    Spectrum({100, 200}, max, mean, 100);
    URulerAutoCalc* p_calc = Make();
    Tick(p_calc, URulerAutoCalc::s_nTicksPerUpdate);
    p_calc->SetEditAble(true);
    EXPECT_TRUE(p_calc->GetAxisDrawer(1)->HasLine());
    EXPECT_FALSE(p_calc->GetAxisDrawer(2)->HasLine());
    // Index 4 is the right line: bounded by the left one only.
    p_calc->Active(4, 200, 200);
    Move(p_calc, 130, 200);
    EXPECT_EQ(p_calc->GetAxisDrawer(1)->GetCoord0().GetX(), 200);
    Move(p_calc, 131, 200);
    EXPECT_EQ(p_calc->GetAxisDrawer(1)->GetCoord0().GetX(), 131);
    Press(p_calc);
    EXPECT_EQ(m_img->vecPeakPairs[0].End().x, 131);
    EXPECT_EQ(m_img->vecPeakPairs[0].nSampleNum, 32);
    EXPECT_EQ(m_img->vecPeakPairs[0].Start().x, 100);
    // The right line updates at once.
    EXPECT_TRUE(p_calc->GetAxisDrawer(1)->HasLine());
}

TEST_F(AutoCalcEditTest, AMoveOutsideTheImagesRectangleWritesNothing)
{
    URulerAutoCalc* p_calc = Editable();
    const std::map<int, int16_t> before = m_img->mapMaxEdge;
    p_calc->Active(0, 150, 150);
    // Above the top row, at the right edge (exclusive), below the bottom.
    Move(p_calc, 150, 19);
    Move(p_calc, 1600, 150);
    Move(p_calc, 150, 420);
    EXPECT_TRUE(m_img->vecEdgeWrites.empty());
    EXPECT_EQ(m_img->mapMaxEdge, before);
    // The first row inside is taken.
    Move(p_calc, 150, 20);
    EXPECT_FALSE(m_img->vecEdgeWrites.empty());
}

TEST_F(AutoCalcEditTest, ARightPressCancelsTheMoveAndLeavingCommitsIt)
{
    URulerAutoCalc* p_calc = Editable();
    p_calc->Active(3, 100, 200);
    Move(p_calc, 160, 200);
    UMessage right = Mouse(160, 200);
    p_calc->MouseRBDown(&right);
    EXPECT_TRUE(p_calc->IsEditing());
    EXPECT_EQ(p_calc->GetEditIndex(), 3);
    EXPECT_EQ(m_img->nPeakPairWrites, 0);
    p_calc->OnMouseOut();
    EXPECT_EQ(m_img->nPeakPairWrites, 1);
    EXPECT_EQ(m_img->vecPeakPairs[0].Start().x, 160);
    EXPECT_FALSE(p_calc->IsEditing());
    EXPECT_EQ(p_calc->GetEditIndex(), -1);
}

TEST_F(AutoCalcEditTest, NothingMovesUnlessEditable)
{
    URulerAutoCalc* p_calc = Editable();
    p_calc->SetEditAble(false);
    p_calc->Active(0, 100, 150);
    Move(p_calc, 104, 140);
    Press(p_calc);
    EXPECT_TRUE(m_img->vecEdgeWrites.empty());
    // The edit is still open: finishing it needs no editable flag.
    EXPECT_TRUE(p_calc->IsEditing());
    p_calc->OnMouseOut();
    EXPECT_FALSE(p_calc->IsEditing());
}

TEST_F(AutoCalcEditTest, AnIndexPastTheLinesIsReportedAndEditsAsAnInnerLine)
{
    URulerAutoCalc* p_calc = Editable();
    p_calc->Active(12, 200, 200);
    EXPECT_TRUE(p_calc->IsEditing());
    Move(p_calc, 250, 200);
    Press(p_calc);
    // No line of that index moved; the cycles are written back unchanged.
    EXPECT_EQ(m_img->vecPeakPairs[0].Start().x, 100);
    EXPECT_EQ(m_img->vecPeakPairs[2].End().x, 400);
    m_vecExpectedReports = {"index >= 0 && index < URulerAutoCalc::MAX_AXIS_NUM + 2"};
}

namespace
{
// Reaches the local correction of a trace.
class LocalProbe : public URulerAutoCalc
{
public:
    using URulerAutoCalc::InitScaleList;
    using URulerAutoCalc::ModifyLocalPoints;
    using URulerAutoCalc::URulerAutoCalc;
};
} // namespace

TEST_F(AutoCalcEditTest, ALocalCorrectionMovesTheNeighboursByFallingWeights)
{
    // The registry's object makes the image's cycles known; the probe of
    // the same image draws them too.
    ThreeCycles();
    URulerAutoCalc* p_registered = Make();
    auto p_probe = std::make_unique<LocalProbe>(Image(), m_pView.get());
    Tick(p_probe.get(), URulerAutoCalc::s_nTicksPerUpdate);
    ASSERT_TRUE(p_probe->IsTraceDrawn());
    p_probe->Active(0, 150, 150);
    const std::map<int, int16_t> before = m_img->mapMaxEdge;
    // Three columns a side with the weights 2/3, 1/3 and 0.
    EXPECT_TRUE(p_probe->ModifyLocalPoints(3, 150, 30, 0, 0, 2));
    EXPECT_EQ(m_img->mapMaxEdge[149], before.at(149) + 20);
    EXPECT_EQ(m_img->mapMaxEdge[151], before.at(151) + 20);
    EXPECT_EQ(m_img->mapMaxEdge[148], before.at(148) + 10);
    EXPECT_EQ(m_img->mapMaxEdge[152], before.at(152) + 10);
    EXPECT_EQ(m_img->mapMaxEdge[147], before.at(147));
    EXPECT_EQ(m_img->mapMaxEdge[150], before.at(150));
    EXPECT_EQ(m_img->vecEdgeWrites.size(), 4U);
    // A list of two weights asked for keeps the list there is.
    EXPECT_TRUE(p_probe->ModifyLocalPoints(2, 250, 30, 0, 0, 2));
    EXPECT_EQ(m_img->mapMaxEdge[249], before.at(249) + 20);
    EXPECT_EQ(m_img->mapMaxEdge[248], before.at(248) + 10);
    // Not beyond the first cycle line.
    const size_t n_writes = m_img->vecEdgeWrites.size();
    EXPECT_TRUE(p_probe->ModifyLocalPoints(4, 100, 30, 0, 0, 2));
    for (size_t i = n_writes; i < m_img->vecEdgeWrites.size(); ++i)
        EXPECT_GE(m_img->vecEdgeWrites[i].nX, 100);
    delete p_registered;
}

TEST_F(AutoCalcEditTest, BothTracesTakeTheNewBaseLinesLevel)
{
    URulerAutoCalc* p_calc = Editable();
    EXPECT_EQ(p_calc->GetMaxTraceDrawer()->GetBaseLineLevel(), LevelOfRow(380));
    m_img->nDBaseLine = 220;
    p_calc->OnDImgBaseLinePosChanged();
    EXPECT_EQ(p_calc->GetMaxTraceDrawer()->GetBaseLineLevel(), LevelOfRow(220));
    EXPECT_EQ(p_calc->GetMeanTraceDrawer()->GetBaseLineLevel(), LevelOfRow(220));
}
