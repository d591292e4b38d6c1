/*
 * Drives the hip and bladder controllers against a faked image side and checks which ruler command
 * comes back, what the user is told and which values are kept. A test first sets the answers in
 * m_pImg, then builds a controller with Make and asks it for a ruler with Command; prompts,
 * mailbox posts and layer messages are read afterwards. The sagittal bladder controller takes its
 * input from transverse ones through a travel request to the parent, which the fixture answers
 * from vecBladderTree. Controllers are raw pointers that the tests delete themselves.
 */
#include "SpecialCtlHarness.h"

#include "UAutoBladderCrossController.h"
#include "UAutoBladderLineController.h"
#include "UAutoHIPController.h"
#include "URulerCrossEdgeCmd.h"
#include "URulerLineEdgeCmd.h"
#include "URulerLinesLocate.h"
#include "UTravelFunctor.h"

using namespace special_test;

namespace
{
class HipBladderControllerTest : public SpecialCtlHarness
{
protected:
    void SetUp() override
    {
        SpecialCtlHarness::SetUp();
        // LParam carries the address of a functor, which is then shown the listed objects in
        // order. The lambda captures this, so it reads the list at the moment of the request and a
        // test can fill it after SetUp. An empty list gives 0 without a visit.
        m_pParent->AnswerWith(UAutoBladderLineController::s_nReqTravel, [this](const UChildMessage& r) {
            auto* p_functor = reinterpret_cast<UTravelFunctor*>(static_cast<intptr_t>(r.LParam));
            for (UObjectData* p_node : vecBladderTree)
                p_functor->Visit(p_node);
            return 0LL;
        });
    }
    // The hip warning messages the layer got (wParam only).
    std::vector<int16_t> Warnings() const
    {
        std::vector<int16_t> vec_warnings;
        for (const meas_test::RecordedMessage& m : m_pLayer->Of(UAutoHIPController::s_nMsgHipWarning))
            vec_warnings.push_back(m.nWParam);
        return vec_warnings;
    }
    static std::string UnrecognizedText() { return UAutoBladderCrossController::s_szUnrecognized; }

    // Not owned: the test that fills it also deletes the controllers. The order counts, because of
    // equal group ids the one visited first wins.
    std::vector<UObjectData*> vecBladderTree;
};

TEST_F(HipBladderControllerTest, HipCommandFromTheThreeRecognisedLines)
{
    UAutoHIPController* p = Make<UAutoHIPController>(ids::kHipOp, UAutoHIPController::s_nHipRuler);
    // A ruler type other than the hip ruler is refused without a command.
    EXPECT_EQ(Command(p, 150), nullptr);
    std::unique_ptr<URulerCmd> cmd = Command(p, UAutoHIPController::s_nHipRuler);
    auto* p_lines = dynamic_cast<URulerLinesLocate*>(cmd.get());
    ASSERT_NE(p_lines, nullptr);
    ASSERT_EQ(p_lines->GetLineCount(), 3);
    EXPECT_EQ(p_lines->GetLines()[2], ULine(2, 1, 2, 2));
    EXPECT_TRUE(Posted(meas_test::FakeMeasLayer::s_nId).empty());
    delete p;
}

TEST_F(HipBladderControllerTest, HipRecognitionFailuresTellTheUserAndRestart)
{
    const struct
    {
        bool b_support;
        bool b_lines;
        // The second case has lines ready and still reports the unsupported state, so the support
        // check decides before the lines do.
        int32_t n_box;
    } cases[] = {{true, false, UAutoHIPController::s_nMsgRecognitionFailed},
                 {false, true, UAutoHIPController::s_nMsgImageStateUnsupported}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.n_box);
        // Posts from the previous case would break the exact counts of one below.
        UMail::TheMailBox.Clear();
        m_pImg->bSupportHip = c.b_support;
        m_pImg->bHipLines = c.b_lines;
        UAutoHIPController* p = Make<UAutoHIPController>(ids::kHipOp, UAutoHIPController::s_nHipRuler);
        EXPECT_EQ(Command(p, UAutoHIPController::s_nHipRuler), nullptr);
        const std::vector<meas_test::RecordedMessage> layer = Posted(meas_test::FakeMeasLayer::s_nId);
        ASSERT_EQ(layer.size(), 1U);
        EXPECT_EQ(layer[0].nMessage, c.n_box);
        const std::vector<meas_test::RecordedMessage> manager = Posted(UAutoHIPController::s_nMeasManagerId);
        ASSERT_EQ(manager.size(), 1U);
        EXPECT_EQ(manager[0].nMessage, UAutoHIPController::s_nMsgRestartMeas);
        // A failure posts twice: the reason to the layer and the restart, with WParam -1, to the
        // measurement manager.
        EXPECT_EQ(manager[0].nWParam, -1);
        delete p;
    }
    // Without an image side nothing is asked or told.
    UMail::TheMailBox.Clear();
    UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(nullptr);
    m_pImg = nullptr;
    UAutoHIPController* p = Make<UAutoHIPController>(ids::kHipOp, UAutoHIPController::s_nHipRuler);
    EXPECT_EQ(Command(p, UAutoHIPController::s_nHipRuler), nullptr);
    EXPECT_TRUE(Posted(meas_test::FakeMeasLayer::s_nId).empty());
    delete p;
}

TEST_F(HipBladderControllerTest, HipWarningForDecentredAngles)
{
    const struct
    {
        float f_alpha;
        // A warning needs a first angle (output 22) above zero and below 43: 42.9 and 0.5 give 1,
        // while 43.0 is already on the quiet side. An angle of exactly 0 gives 0 too. Output 23
        // stays at 70 throughout, so it plays no part in the differences.
        int16_t n_warning;
    } cases[] = {{0.0F, 0}, {42.9F, 1}, {43.0F, 0}, {60.0F, 0}, {0.5F, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.f_alpha);
        UAutoHIPController* p = Make<UAutoHIPController>(ids::kHipOp, UAutoHIPController::s_nHipRuler);
        m_pLayer->vecMessages.clear();
        DeliverOutputs(p, {{22, c.f_alpha, true, 13000}, {23, 70.0F, true, 13000}});
        // Comparing the whole vector also proves that just one message was sent. A good angle is
        // not silent; it sends an explicit 0.
        EXPECT_EQ(Warnings(), std::vector<int16_t>{c.n_warning});
        // The finish checks again.
        m_pLayer->vecMessages.clear();
        p->GetRulerController()->OnRulerDone();
        EXPECT_EQ(Warnings(), std::vector<int16_t>{c.n_warning});
        // The controller's end removes the warning.
        m_pLayer->vecMessages.clear();
        delete p;
        // The 0 is sent even when the last state was already 0, as in the 43.0 case.
        EXPECT_EQ(Warnings(), std::vector<int16_t>{0});
    }
}

TEST_F(HipBladderControllerTest, HipResultWithoutValueLeavesTheWarning)
{
    UAutoHIPController* p = Make<UAutoHIPController>(ids::kHipOp, UAutoHIPController::s_nHipRuler);
    // An output flagged as having no value sends nothing at all, unlike a real angle of 0, which
    // sends a 0.
    DeliverOutputs(p, {{22, 0.0F, false, 13000}});
    EXPECT_TRUE(Warnings().empty());
    for (UUnivMeasData& data : p->GetResult())
    {
        // Valid data with an empty value list is the edge case for the check at the finish, which
        // has to cope without a first element.
        data.m_vecData.clear();
        data.m_bValid = true;
    }
    p->GetRulerController()->OnRulerDone();
    EXPECT_TRUE(Warnings().empty());
    delete p;
    // A hip controller with another ruler gives no warning at all.
    m_pLayer->vecMessages.clear();
    UAutoHIPController* p_other = Make<UAutoHIPController>(ids::kHipOp, 1);
    DeliverOutputs(p_other, {{22, 30.0F, true, 13000}});
    EXPECT_TRUE(Warnings().empty());
    delete p_other;
}

TEST_F(HipBladderControllerTest, TransverseBladderNeedsTheEdge)
{
    const struct
    {
        bool b_answer;
        // The edge alone decides for the transverse plane: a negative answer with edge points
        // still yields a command, and a positive answer without them does not. The sagittal
        // controller differs, as it refuses on a negative answer even when points exist.
        bool b_edge;
    } cases[] = {{true, false}, {false, true}, {true, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.b_answer) + " edge " + std::to_string(c.b_edge));
        m_pPrompts->Clear();
        m_pImg->bBladderAnswer[1] = c.b_answer;
        m_pImg->vecBladderEdge[1] = c.b_edge ? std::vector<UPoint>{UPoint(9, 9), UPoint(10, 11)} : std::vector<UPoint>{};
        auto* p = Make<UAutoBladderCrossController>(ids::kXsBladderOp, UAutoBladderCrossController::s_nCrossEdgeRuler);
        std::unique_ptr<URulerCmd> cmd = Command(p, UAutoBladderCrossController::s_nCrossEdgeRuler);
        ASSERT_EQ(m_pImg->vecBladderCalls.back().nPlane, 1);
        if (!c.b_edge)
        {
            EXPECT_EQ(cmd, nullptr);
            ASSERT_EQ(m_pPrompts->Prompts().size(), 1U);
            EXPECT_EQ(m_pPrompts->Prompts()[0].strKind, "warning");
            EXPECT_EQ(m_pPrompts->Prompts()[0].strText, UnrecognizedText());
            EXPECT_EQ(p->GetBladderValues(), (std::array<float, 3>{0.0F, 0.0F, 0.0F}));
            // No second automatic attempt for the ruler type.
            const size_t n_calls = m_pImg->vecBladderCalls.size();
            EXPECT_EQ(Command(p, UAutoBladderCrossController::s_nCrossEdgeRuler), nullptr);
            // The unchanged call count shows that the refusal comes from the controller, before
            // the image side is asked again.
            EXPECT_EQ(m_pImg->vecBladderCalls.size(), n_calls);
        }
        else
        {
            auto* p_cross = dynamic_cast<URulerCrossEdgeCmd*>(cmd.get());
            ASSERT_NE(p_cross, nullptr);
            // Points counted from 1: the first line runs 3 -> 4, the second 1 -> 2.
            EXPECT_EQ(p_cross->GetFirstLine(), ULine(UPoint(5, 6), UPoint(7, 8)));
            EXPECT_EQ(p_cross->GetSecondLine(), ULine(UPoint(1, 2), UPoint(3, 4)));
            EXPECT_EQ(p_cross->GetEdgePoints(), m_pImg->vecBladderEdge[1]);
            EXPECT_EQ(p->GetBladderValues(), (std::array<float, 3>{4.5F, 5.5F, 6.5F}));
            EXPECT_TRUE(m_pPrompts->Prompts().empty());
        }
        delete p;
    }
}

TEST_F(HipBladderControllerTest, SagittalBladderTakesTheNewestTransverseValues)
{
    // One edge point is enough here. Without it the transverse controllers would keep zeros and
    // there would be nothing to tell apart.
    m_pImg->vecBladderEdge[1] = {UPoint(1, 1)};
    m_pImg->fBladderOut[0] = 1.0F;
    auto* p_old = Make<UAutoBladderCrossController>(ids::kXsBladderOp, 114, nullptr, 8);
    Command(p_old, 114);
    m_pImg->fBladderOut[0] = 2.0F;
    auto* p_new = Make<UAutoBladderCrossController>(ids::kXsBladderOp, 114, nullptr, 9);
    Command(p_new, 114);
    m_pImg->fBladderOut[0] = 3.0F;
    auto* p_same = Make<UAutoBladderCrossController>(ids::kXsBladderOp, 114, nullptr, 9);
    Command(p_same, 114);
    // The groups are 8, 9 and 9 with first values 1, 2 and 3. Group 9 beats 8, and p_new comes
    // before p_same, so 2 is expected.
    vecBladderTree = {p_old, p_new, p_same};

    m_pImg->vecBladderEdge[2] = {UPoint(4, 4), UPoint(5, 5)};
    auto* p_sag = Make<UAutoBladderLineController>(ids::kSagBladderOp, 115, nullptr, 10);
    // The asking controller is in the tree as well, with the greatest group id of all, 10. The
    // search has to pass over it because it is not a transverse one.
    vecBladderTree.push_back(p_sag);
    std::unique_ptr<URulerCmd> cmd = Command(p_sag, UAutoBladderLineController::s_nLineEdgeRuler);
    // This refers into the call list, so it must be read before a further Command can append to
    // that list and move its elements.
    const SpecialImgInterface::BladderCall& call = m_pImg->vecBladderCalls.back();
    EXPECT_EQ(call.nPlane, 2);
    // The greatest group id, the first of equal ones.
    EXPECT_FLOAT_EQ(call.fIn[0], 2.0F);
    EXPECT_FLOAT_EQ(call.fIn[1], 5.5F);
    EXPECT_FLOAT_EQ(call.fIn[2], 6.5F);
    auto* p_line = dynamic_cast<URulerLineEdgeCmd*>(cmd.get());
    ASSERT_NE(p_line, nullptr);
    EXPECT_EQ(p_line->GetLine(), ULine(UPoint(1, 2), UPoint(3, 4)));
    EXPECT_EQ(p_line->GetEdgePoints(), m_pImg->vecBladderEdge[2]);
    EXPECT_EQ(Command(p_sag, 114), nullptr);
    delete p_sag;
    delete p_same;
    delete p_new;
    delete p_old;
}

TEST_F(HipBladderControllerTest, SagittalBladderAloneOrUnrecognised)
{
    // The edge point is present, so the refusal here comes from the negative answer alone.
    m_pImg->bBladderAnswer[2] = false;
    m_pImg->vecBladderEdge[2] = {UPoint(4, 4)};
    auto* p_sag = Make<UAutoBladderLineController>(ids::kSagBladderOp, 115);
    EXPECT_EQ(Command(p_sag, UAutoBladderLineController::s_nLineEdgeRuler), nullptr);
    // Without a transverse controller the values are zero.
    const SpecialImgInterface::BladderCall& call = m_pImg->vecBladderCalls.back();
    EXPECT_EQ(call.fIn[0] + call.fIn[1] + call.fIn[2], 0.0F);
    ASSERT_EQ(m_pPrompts->Prompts().size(), 1U);
    EXPECT_EQ(m_pPrompts->Prompts()[0].strText, UnrecognizedText());
    const size_t n_calls = m_pImg->vecBladderCalls.size();
    EXPECT_EQ(Command(p_sag, UAutoBladderLineController::s_nLineEdgeRuler), nullptr);
    // As in the transverse plane, a failed automatic attempt is not repeated.
    EXPECT_EQ(m_pImg->vecBladderCalls.size(), n_calls);
    delete p_sag;
}
} // namespace
