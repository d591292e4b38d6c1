// The rulers whose measurement is the path the cursor takes (the free-hand
// trace, the colour-percentage outline, the spectrum's manual trace and the
// strain outline): traced by a hand on a view whose mouse manager answers a
// ruler's request for a move where the cursor now is, as the framework's
// does, the path starts at the first click and holds only the places the
// hand went. A cursor put aside after the first click would be drawn into
// the path by that move and by the hand's next one back.

#include "RulerTestKit.h"
#include "UDrawerTrace.h"
#include "URulerCPP.h"
#include "URulerPWTrace.h"
#include "URulerStrainTrace.h"
#include "URulerTrace.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace ruler_test;

namespace
{
// The framework's mouse manager asked for a move (SendMouseMoveMessage).
constexpr int32_t kMoveAgain = 0x1001034;

class TracedPathRulersTest : public RulerTest
{
protected:
    void SetUp() override
    {
        RulerTest::SetUp();
        // A spectrum view over the whole region, for the spectrum's trace;
        // the other rulers take any view.
        Img().vecImgs.push_back(meas_test::FakeMeasImgInterface::MakeImg(7, 2));
        Img().spectrumRect = URect(0, 0, 640, 480);
        Img().nDBaseLine = 300;
        m_pView->region = URect(0, 0, 640, 480);
        m_pView->nBaseLine = 300;
    }

    // What the mouse manager does with the requests the ruler made since the
    // last call: a move to the cursor's place.
    void AnswerMoveRequests(URuler* p_ruler)
    {
        while (m_nAnswered < m_pMouseRes->Of(kMoveAgain).size())
        {
            ++m_nAnswered;
            Move(p_ruler, m_pPort->cursor.GetX(), m_pPort->cursor.GetY());
        }
    }
    // A hand traces the path: a click on its first point, a move to each
    // of the others and, to end it, a click on the last.
    void Trace(URuler* p_ruler, const std::vector<UPoint>& path, bool b_end = true)
    {
        m_nAnswered = m_pMouseRes->Of(kMoveAgain).size();
        Move(p_ruler, path.front().GetX(), path.front().GetY());
        Click(p_ruler, path.front().GetX(), path.front().GetY());
        AnswerMoveRequests(p_ruler);
        for (std::size_t i = 1; i < path.size(); ++i)
        {
            Move(p_ruler, path[i].GetX(), path[i].GetY());
            AnswerMoveRequests(p_ruler);
        }
        if (!b_end)
            return;
        Click(p_ruler, path.back().GetX(), path.back().GetY());
        AnswerMoveRequests(p_ruler);
    }
    static std::string Text(const UPoint* p_points, int n_count)
    {
        std::string text;
        for (int i = 0; i < n_count; ++i)
            text += " " + std::to_string(p_points[i].GetX()) + "," + std::to_string(p_points[i].GetY());
        return text;
    }

    std::size_t m_nAnswered = 0;
};
} // namespace

TEST_F(TracedPathRulersTest, ATracedPathStartsAtTheFirstClickAndHoldsOnlyThePlacesTheHandWent)
{
    struct Case
    {
        const char* szName;
        int nType;
        long long nViewType;
        std::vector<int32_t> vecOutputs;
        std::function<URuler*(UObject*, const URulerInfo&, URulerUIProxy*)> make;
        // An area trace closed along a row holds no pixel centre: its
        // closing click drops it, so its path is read before that click.
        bool bDroppedWhenClosed = false;
    };
    const auto trace = [](UObject* p, const URulerInfo& i, URulerUIProxy* port) -> URuler* {
        return new URulerTrace(p, -1, i, port);
    };
    const std::vector<Case> cases = {
        {"distance trace", 58, 0, {15}, trace},
        {"area trace", 6, 0, {10, 9}, trace, true},
        {"colour percentage outline", 153, 0, {10, 184},
         [](UObject* p, const URulerInfo& i, URulerUIProxy* port) -> URuler* {
             return new URulerCPP(p, -1, i, port);
         }},
        {"spectrum's manual trace", 32, 3, {41, 42, 45},
         [](UObject* p, const URulerInfo& i, URulerUIProxy* port) -> URuler* {
             return new URulerPWTrace(p, -1, i, port);
         }},
        {"strain outline", 104, 0, {10},
         [](UObject* p, const URulerInfo& i, URulerUIProxy* port) -> URuler* {
             return new URulerStrainTrace(p, -1, i, port);
         }},
    };
    // Along a row, a pixel or two a move.
    std::vector<UPoint> path;
    for (int x = 100; x <= 140; x += 1 + x % 2)
        path.emplace_back(int16_t(x), int16_t(200));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szName);
        m_pView->nViewType = c.nViewType;
        m_info.m_eRulerType = static_cast<RULER_TYPE>(c.nType);
        m_info.m_vecOutputItem = c.vecOutputs;
        m_pPort = new meas_test::RecordingRulerUIProxy();
        std::unique_ptr<URuler> p_ruler(c.make(m_pView.get(), m_info, m_pPort));
        AttachFactoryCalculator(p_ruler.get());
        Trace(p_ruler.get(), path, !c.bDroppedWhenClosed);
        ASSERT_TRUE(p_ruler->IsStarted());
        const auto* p_drawer = dynamic_cast<UDrawerTrace*>(p_ruler->GetOutliner(0));
        ASSERT_NE(p_drawer, nullptr);
        const UErose* p_trace = p_drawer->GetEroseData();
        ASSERT_NE(p_trace, nullptr);
        const std::string traced = Text(p_trace->GetPoints(), p_trace->GetPointNum());
        // The cursor stayed where the hand put it.
        EXPECT_EQ(m_pPort->cursor, path.back());
        ASSERT_GE(p_trace->GetPointNum(), 2) << traced;
        EXPECT_EQ(p_trace->GetPoints()[0], path[0]) << traced;
        EXPECT_EQ(p_trace->GetPoints()[1], path[1]) << traced;
        // On the row, never back (a closed outline ends on its start).
        for (int i = 1; i < p_trace->GetPointNum(); ++i)
        {
            const UPoint& p = p_trace->GetPoints()[i];
            EXPECT_EQ(p.GetY(), 200) << traced;
            const bool b_closing = i + 1 == p_trace->GetPointNum() && p == path[0];
            EXPECT_TRUE(b_closing || p.GetX() >= p_trace->GetPoints()[i - 1].GetX()) << traced;
        }
        if (c.bDroppedWhenClosed)
        {
            Click(p_ruler.get(), path.back().GetX(), path.back().GetY());
            EXPECT_FALSE(p_ruler->IsStarted());
            EXPECT_EQ(p_drawer->GetEroseData(), nullptr);
        }
    }
}
