/*
 * Checks how the breast and thyroid controllers work with an analysis module that they reach by
 * object id. The module stands in as a UObject that records the synchronous messages it gets,
 * fills in caliper points and answers the save question. Command turns two delivered points into a
 * line ruler; with fewer points, or with no module, there is no command.
 */
#include "SpecialCtlHarness.h"

#include "UMeasKeenBreastController.h"
#include "UMeasKeenThyroidController.h"
#include "URulerLineLocate.h"

using namespace special_test;

namespace
{
constexpr int32_t kBreastOp = 170900;
constexpr int32_t kThyroidOp = 170910;

// An analysis module: notes what it is told, fills the caliper points it
// was given and answers the save question.
class KeenAnalysisModule : public UObject
{
public:
    // The id is the only link: controllers are never handed a pointer to the module, so it has to
    // be alive under this id when they send.
    explicit KeenAnalysisModule(int n_id) : UObject(nullptr, n_id) {}
    std::vector<UPoint> vecPoints;
    long long nSaveAnswer = 0;
    std::vector<meas_test::RecordedMessage> vecMessages;

    void HandleSyncMessage(UMessage* p_msg) override
    {
        vecMessages.push_back({p_msg->Message, p_msg->WParam, p_msg->LParam});
        // LParam is the address of the sender's own vector, whose content is replaced by the
        // prepared points.
        if (p_msg->Message == 26230 && p_msg->LParam != 0)
            *reinterpret_cast<std::vector<UPoint>*>(static_cast<intptr_t>(p_msg->LParam)) = vecPoints;
        // Only WParam 6 gets the prepared answer. A question with another WParam reads 0, which
        // the controller takes as a refusal to save.
        if (p_msg->Message == 26661)
            p_msg->Result = p_msg->WParam == 6 ? nSaveAnswer : 0;
    }
};

class KeenBreastThyroidTest : public SpecialCtlHarness
{
};

TEST_F(KeenBreastThyroidTest, BreastCaliperFromTheModule)
{
    KeenAnalysisModule module(UMeasKeenBreastController::s_nBreastAnalysisId);
    module.vecPoints = {UPoint(10, 20), UPoint(30, 40)};
    auto* p = Make<UMeasKeenBreastController>(kBreastOp, 1);
    std::unique_ptr<URulerCmd> cmd = Command(p, 1);
    auto* p_line = dynamic_cast<URulerLineLocate*>(cmd.get());
    ASSERT_NE(p_line, nullptr);
    EXPECT_EQ(p_line->GetFirstPoint(), UPoint(10, 20));
    EXPECT_EQ(p_line->GetSecondPoint(), UPoint(30, 40));
    // The op is announced before the points are fetched.
    ASSERT_EQ(module.vecMessages.size(), 2U);
    // LParam carries the op id. A module that got the request for points first would not yet know
    // which measurement they are for.
    EXPECT_EQ(module.vecMessages[0], (meas_test::RecordedMessage{26625, 0, kBreastOp}));
    EXPECT_EQ(module.vecMessages[1].nMessage, 26230);
    EXPECT_STREQ(p->GetControllerName(), "UMeasKeenBreastController");
    delete p;
}

TEST_F(KeenBreastThyroidTest, OnePointOrNoModuleGivesNoCommand)
{
    for (const bool b_module : {true, false})
    {
        SCOPED_TRACE(b_module);
        // Declared inside the loop so that both modules are gone before the second round, which
        // needs them absent.
        std::unique_ptr<KeenAnalysisModule> p_breast;
        std::unique_ptr<KeenAnalysisModule> p_thyroid;
        if (b_module)
        {
            p_breast = std::make_unique<KeenAnalysisModule>(UMeasKeenBreastController::s_nBreastAnalysisId);
            p_thyroid = std::make_unique<KeenAnalysisModule>(2493);
            p_breast->vecPoints = {UPoint(5, 5)};
            p_thyroid->vecPoints = {UPoint(5, 5)};
        }
        auto* p_b = Make<UMeasKeenBreastController>(kBreastOp, 1);
        auto* p_t = Make<UMeasKeenThyroidController>(kThyroidOp, 1, nullptr, kGroupId + 1);
        EXPECT_EQ(Command(p_b, 1), nullptr);
        EXPECT_EQ(Command(p_t, 1), nullptr);
        // The controllers go before the modules, which are destroyed at the end of the round.
        delete p_t;
        delete p_b;
    }
}

TEST_F(KeenBreastThyroidTest, ResultsSavedOnlyWhenTheModuleSaysSo)
{
    const UUnivMeasData data;
    auto* p = Make<UMeasKeenBreastController>(kBreastOp, 1);
    EXPECT_FALSE(p->NeedSaveResult(data)) << "no module";
    // Built after the controller on purpose: the module is looked up at the time of the question,
    // not remembered from construction.
    KeenAnalysisModule module(UMeasKeenBreastController::s_nBreastAnalysisId);
    // Only the answer 1 means save. The 2 shows that it is not a test for nonzero.
    for (const auto& [n_answer, b_save] : {std::pair{1LL, true}, {2LL, false}, {0LL, false}})
    {
        module.nSaveAnswer = n_answer;
        EXPECT_EQ(p->NeedSaveResult(data), b_save) << n_answer;
    }
    delete p;
}

TEST_F(KeenBreastThyroidTest, ThyroidAutoDrawFlagNeedsARealPoint)
{
    KeenAnalysisModule module(2493);
    const struct
    {
        std::vector<UPoint> points;
        // A single coordinate of -1 does not make a point unreal: (-1, 20) with (30, 40) sets the
        // flag, while two points of (-1, -1) leave it off. Both cases still produce a line ruler.
        bool b_flag;
    } cases[] = {{{UPoint(-1, -1), UPoint(-1, -1)}, false}, {{UPoint(-1, 20), UPoint(30, 40)}, true}};
    for (const auto& c : cases)
    {
        module.vecPoints = c.points;
        auto* p = Make<UMeasKeenThyroidController>(kThyroidOp, 1);
        std::unique_ptr<URulerCmd> cmd = Command(p, 1);
        auto* p_line = dynamic_cast<URulerLineLocate*>(cmd.get());
        ASSERT_NE(p_line, nullptr);
        EXPECT_EQ(p_line->GetFirstPoint(), c.points[0]);
        EXPECT_EQ(p->GetAutoDrawFlg(), c.b_flag);
        delete p;
    }
}
} // namespace
