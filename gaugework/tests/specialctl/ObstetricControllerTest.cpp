/*
 * Checks which ruler commands the obstetric line, ellipse, head-circumference and heart-rate
 * controllers give for a ruler type, and where the points in them come from. A fake image host
 * supplies recognition results, a recorder stands for the volume module, and hooks answer the
 * searches for other controllers and for the latest ruler line. A test sets these sources, makes a
 * controller, asks it for a command and casts the result to the expected kind. The call counters
 * on the host then tell whether the recognition was used at all. The fetus index is process-wide
 * and is set before the controllers that should belong to that fetus are made.
 */
#include "SpecialCtlHarness.h"

#include "UAutoEllipseController.h"
#include "UAutoLineController.h"
#include "UHCController.h"
#include "UKeenFHRController.h"
#include "URulerEllipseLocate.h"
#include "URulerInfo.h"
#include "URulerLineLocate.h"
#include "URulerPointLocate.h"
#include "UTravelFunctor.h"

#include <cstring>

using namespace special_test;

namespace
{
class ObstetricControllerTest : public SpecialCtlHarness
{
protected:
    void SetUp() override
    {
        SpecialCtlHarness::SetUp();
        // The study walks the tree below it for the finders.
        m_pParent->AnswerWith(UHCController::s_nReqTravel, [this](const UChildMessage& r) {
            // The request carries the functor's address. Visiting vecTree in order stands in for
            // the real walk, so an empty list means that the finders find nothing. The list does
            // not own its nodes; the tests delete them.
            auto* p_functor = reinterpret_cast<UTravelFunctor*>(static_cast<intptr_t>(r.LParam));
            for (UObjectData* p_node : vecTree)
                p_functor->Visit(p_node);
            return 0LL;
        });
        // Answers with a vertical line whose x is the chosen ruler's id, from y 5 to y 9, so the
        // points in a command reveal which ruler was picked. For ids {11, 12} the line runs from
        // (12, 5) to (12, 9). The asked ids are copied first, which lets a test check the
        // filtering as well.
        m_pLayer->Hook(UHCController::s_nMsgLatestRulerLine, [this](UMessage& m) {
            auto* p_param = reinterpret_cast<ULatestRulerLineParam*>(static_cast<intptr_t>(m.LParam));
            vecAskedIds.push_back(*p_param->pRulerIds);
            // The latest of the listed rulers is the one with the largest id.
            if (p_param->pRulerIds->empty())
            {
                // Nothing to choose from: the caller's line stays untouched, and max_element must
                // not be dereferenced on an empty list.
                m.Result = 0;
                return;
            }
            const int32_t n_latest = *std::max_element(p_param->pRulerIds->begin(), p_param->pRulerIds->end());
            *p_param->pLine = ULine(static_cast<int16_t>(n_latest), 5, static_cast<int16_t>(n_latest), 9);
            m.Result = 1;
        });
    }
    void TearDown() override
    {
        // The recorder goes before the harness is torn down, in the reverse of the order they were
        // set up.
        m_pVolume.reset();
        SpecialCtlHarness::TearDown();
    }
    // The volume-imaging module, answering that a volume image is active
    // and that the items are to be saved.
    void VolumeModuleOn()
    {
        // Resetting this recorder is how a test makes the volume image disappear again.
        m_pVolume = std::make_unique<meas_test::MeasRecorder>(UAutoLineController::s_nVolumeModuleId, 1);
    }
    // Twins, so that both fetus indexes exist.
    void SetFetus(short n_fetus)
    {
        UMeasParamMng::GetInstance()->SetFetusNum(2);
        UMeasParamMng::GetInstance()->SetOBFetusIndex(n_fetus);
    }

    // The controllers below the study, in the order the walk meets them.
    std::vector<UObjectData*> vecTree;
    // One entry for each latest-line request, holding the ruler ids it listed.
    std::vector<std::vector<int32_t>> vecAskedIds;
    std::unique_ptr<meas_test::MeasRecorder> m_pVolume;
};

TEST_F(ObstetricControllerTest, AutoLineAsksTheRecognitionOnlyForItsRuler)
{
    UAutoLineController* p = Make<UAutoLineController>(ids::kAutoLineOp, UAutoLineController::s_nLineRuler);
    // A ruler type the controller does not handle gives no command and must not cost a recognition
    // call either.
    EXPECT_EQ(Command(p, 92), nullptr);
    EXPECT_EQ(m_pImg->nObCalls, 0);
    std::unique_ptr<URulerCmd> cmd = Command(p, UAutoLineController::s_nLineRuler);
    auto* p_line = dynamic_cast<URulerLineLocate*>(cmd.get());
    ASSERT_NE(p_line, nullptr);
    EXPECT_EQ(p_line->GetFirstPoint(), m_pImg->obStart);
    EXPECT_EQ(p_line->GetSecondPoint(), m_pImg->obEnd);
    // The hints: six ages, none stored, passed with their size in bytes.
    ASSERT_EQ(m_pImg->vecGaSizes, std::vector<int>{24});
    EXPECT_EQ(m_pImg->vecGaLists[0], std::vector<int>(6, 0));
    delete p;

    // A host that finds nothing leaves the points at (0, 0); the command
    // still goes out.
    m_pImg->bObAnswers = false;
    // A new controller is needed, because this class gives a command only once for a ruler type
    // and the first one has used that up.
    p = Make<UAutoLineController>(ids::kAutoLineOp, UAutoLineController::s_nLineRuler);
    cmd = Command(p, UAutoLineController::s_nLineRuler);
    p_line = dynamic_cast<URulerLineLocate*>(cmd.get());
    ASSERT_NE(p_line, nullptr);
    EXPECT_EQ(p_line->GetFirstPoint(), UPoint(0, 0));
    EXPECT_EQ(p_line->GetSecondPoint(), UPoint(0, 0));
    delete p;
}

TEST_F(ObstetricControllerTest, AutoLineWithAVolumeImageUsesTheVolumeLine)
{
    VolumeModuleOn();
    m_pImg->bKeenPlansValid = true;
    UAutoLineController* p = Make<UAutoLineController>(ids::kAutoLineOp, UAutoLineController::s_nLineRuler);
    std::unique_ptr<URulerCmd> cmd = Command(p, UAutoLineController::s_nLineRuler);
    auto* p_line = dynamic_cast<URulerLineLocate*>(cmd.get());
    ASSERT_NE(p_line, nullptr);
    EXPECT_EQ(p_line->GetFirstPoint(), m_pImg->autoStart);
    // The volume line replaces the recognition, which is not even asked.
    EXPECT_EQ(m_pImg->nObCalls, 0);
    // The ruler being created starts at the volume line's start.
    URulerInfo info;
    // The creation record is passed by address and filled in place, so the cursor fields can be
    // read right after the call.
    Ask(p, 26516, 0, Addr(&info));
    EXPECT_TRUE(info.m_bPlaceCursor);
    EXPECT_EQ(info.m_cursorPoint, m_pImg->autoStart);
    // No volume image: the creation record stays as it was.
    m_pVolume.reset();
    URulerInfo plain;
    // The same controller is asked again after the module has gone, so it must look for the volume
    // image on each request and not remember the earlier answer.
    Ask(p, 26516, 0, Addr(&plain));
    EXPECT_FALSE(plain.m_bPlaceCursor);
    delete p;
}

TEST_F(ObstetricControllerTest, ViewReliabilityInPercent)
{
    // The expected value is the host's fraction times 100 plus 0.5: 0.873 gives 87.3 + 0.5 = 87.8,
    // and a host value of 0 still gives 0.5.
    const struct
    {
        float f_host;
        float f_expected;
    } cases[] = {{0.873F, 87.8F}, {0.0F, 0.5F}, {1.0F, 100.5F}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.f_host);
        m_pImg->fReliability = c.f_host;
        UAutoLineController* p_line = Make<UAutoLineController>(ids::kAutoLineOp, UAutoLineController::s_nLineRuler);
        EXPECT_FLOAT_EQ(Reliability(p_line), c.f_expected);
        // All three controllers are alive at once, so each gets a group id of its own.
        UAutoEllipseController* p_ac =
            Make<UAutoEllipseController>(ids::kACOp, UAutoEllipseController::s_nEllipseRuler, nullptr, kGroupId + 1);
        EXPECT_FLOAT_EQ(Reliability(p_ac), c.f_expected);
        UHCController* p_hc =
            Make<UHCController>(ids::kHCOp, UAutoEllipseController::s_nEllipseRuler, nullptr, kGroupId + 2);
        EXPECT_FLOAT_EQ(Reliability(p_hc), c.f_expected);
        delete p_hc;
        delete p_ac;
        delete p_line;
    }
    // Another ruler gets 0.5 whatever the host says.
    m_pImg->fReliability = 0.873F;
    UAutoEllipseController* p_ac = Make<UAutoEllipseController>(ids::kACOp, UAutoEllipseController::s_nLineRuler);
    // With the ellipse ruler the same host value gives 87.8 above; the ruler type alone makes the
    // difference.
    EXPECT_FLOAT_EQ(Reliability(p_ac), 0.5F);
    delete p_ac;
}

TEST_F(ObstetricControllerTest, GaListFillsAtMostTheGivenCount)
{
    UAutoLineController* p = Make<UAutoLineController>(ids::kAutoLineOp, UAutoLineController::s_nLineRuler);
    int32_t ga[8];
    // The filler -7 marks entries that were not written. The array is longer than six, so writing
    // past the count would show.
    std::fill(std::begin(ga), std::end(ga), -7);
    // An unexpected count raises the assertion, but the call goes on and clears exactly three
    // entries.
    UAutoLineController::GetGaList(p, ga, 3);
    EXPECT_EQ(Asserted("ga_num == 6"), 1);
    EXPECT_EQ(std::vector<int32_t>(ga, ga + 8), (std::vector<int32_t>{0, 0, 0, -7, -7, -7, -7, -7}));
    m_pAsserts->Clear();
    UAutoLineController::GetGaList(p, ga, UAutoLineController::s_nGaCount);
    EXPECT_EQ(Asserted("ga_num == 6"), 0);
    EXPECT_EQ(std::vector<int32_t>(ga, ga + 8), (std::vector<int32_t>{0, 0, 0, 0, 0, 0, -7, -7}));
    // A null array has only to be survived, even with the right count.
    UAutoLineController::GetGaList(p, nullptr, 6);
    EXPECT_EQ(UAutoLineController::GetLatestGa(p, nullptr, "OB.BPD"), 0);
    // Asserts were last cleared before the two list calls above, so this single one belongs to
    // GetLatestGa, which answers 0 without a database.
    EXPECT_EQ(Asserted("p_db_interface"), 1);
    delete p;
}

TEST_F(ObstetricControllerTest, AutoEllipseCommandsByRulerType)
{
    UAutoEllipseController* p = Make<UAutoEllipseController>(ids::kACOp, UAutoEllipseController::s_nEllipseRuler);
    std::unique_ptr<URulerCmd> line = Command(p, UAutoEllipseController::s_nLineRuler);
    auto* p_line = dynamic_cast<URulerLineLocate*>(line.get());
    ASSERT_NE(p_line, nullptr);
    // The line command carries no recognised points, unlike the one of the line controller; both
    // ends stay at (0, 0).
    EXPECT_EQ(p_line->GetFirstPoint(), UPoint(0, 0));
    for (int32_t n_type : UAutoEllipseController::s_aPointRulers)
    {
        std::unique_ptr<URulerCmd> point = Command(p, n_type);
        EXPECT_NE(dynamic_cast<URulerPointLocate*>(point.get()), nullptr) << n_type;
    }
    // Checked before the ellipse is requested, since that is the first command here that calls the
    // recognition.
    EXPECT_EQ(m_pImg->nObCalls, 0);
    std::unique_ptr<URulerCmd> ellipse = Command(p, UAutoEllipseController::s_nEllipseRuler);
    auto* p_ellipse = dynamic_cast<URulerEllipseLocate*>(ellipse.get());
    ASSERT_NE(p_ellipse, nullptr);
    EXPECT_EQ(p_ellipse->GetFirstLine(), m_pImg->obFirst);
    EXPECT_EQ(p_ellipse->GetSecondLine(), m_pImg->obSecond);
    // Six ages of 4 bytes each make 24.
    EXPECT_EQ(m_pImg->vecGaSizes, std::vector<int>{24});
    EXPECT_EQ(Command(p, 7), nullptr);
    delete p;
}

TEST_F(ObstetricControllerTest, HeadCircumferenceStartsOnTheBPDOfItsFetus)
{
    // Two BPD rulers of fetus 1 and one of fetus 2, then the HC of fetus 2.
    SetFetus(1);
    UMeasStepController* p_bpd1a = Make<UMeasStepController>(ids::kBPDOp, 1, nullptr, 4);
    UMeasStepController* p_bpd1b = Make<UMeasStepController>(ids::kBPDOp, 1, nullptr, 5);
    SetFetus(2);
    UMeasStepController* p_bpd2 = Make<UMeasStepController>(ids::kBPDOp, 1, nullptr, 6);
    UHCController* p_hc = Make<UHCController>(ids::kHCOp, UAutoEllipseController::s_nLineRuler, nullptr, 7);
    // The study's own HC controller is in the tree too, so the finder has to pick by operation as
    // well as by fetus.
    vecTree = {p_bpd1a, p_bpd1b, p_bpd2, p_hc};
    std::unique_ptr<URulerCmd> cmd = Command(p_hc, UAutoEllipseController::s_nLineRuler);
    ASSERT_EQ(vecAskedIds.size(), 1U);
    // Only the ruler of fetus 2 may be asked for. The BPD rulers of fetus 1 come earlier in the
    // tree and would appear here if the fetus were not compared.
    EXPECT_EQ(vecAskedIds[0], std::vector<int32_t>{p_bpd2->GetRulerId()});
    auto* p_line = dynamic_cast<URulerLineLocate*>(cmd.get());
    ASSERT_NE(p_line, nullptr);
    EXPECT_EQ(p_line->GetFirstPoint(), UPoint(static_cast<int16_t>(p_bpd2->GetRulerId()), 5));
    EXPECT_EQ(p_line->GetSecondPoint(), UPoint(static_cast<int16_t>(p_bpd2->GetRulerId()), 9));
    std::unique_ptr<URulerCmd> point = Command(p_hc, 16);
    auto* p_point = dynamic_cast<URulerPointLocate*>(point.get());
    ASSERT_NE(p_point, nullptr);
    // A point ruler gets the start of the BPD line, y 5, and not its end at y 9.
    EXPECT_EQ(p_point->GetPoint(), UPoint(static_cast<int16_t>(p_bpd2->GetRulerId()), 5));
    // The ruler being created starts at the BPD start too.
    URulerInfo info;
    info.m_eRulerType = static_cast<RULER_TYPE>(30);
    Ask(p_hc, 26516, 0, Addr(&info));
    EXPECT_TRUE(info.m_bPlaceCursor);
    EXPECT_EQ(info.m_cursorPoint, UPoint(static_cast<int16_t>(p_bpd2->GetRulerId()), 5));
    // Fetus 1's HC sees both of its BPD rulers.
    SetFetus(1);
    UHCController* p_hc1 = Make<UHCController>(ids::kHCOp, UAutoEllipseController::s_nLineRuler, nullptr, 8);
    vecTree.push_back(p_hc1);
    // Forgets the request of the other fetus, so entry 0 below is the one made by this controller.
    vecAskedIds.clear();
    p_hc1->SetState(UStepController::WAIT_STATE);
    cmd = Command(p_hc1, UAutoEllipseController::s_nLineRuler);
    ASSERT_EQ(vecAskedIds.size(), 1U);
    // Both rulers are listed, in tree order; choosing the latest is left to whoever answers the
    // request.
    EXPECT_EQ(vecAskedIds[0], (std::vector<int32_t>{p_bpd1a->GetRulerId(), p_bpd1b->GetRulerId()}));
    delete p_hc1;
    delete p_hc;
    delete p_bpd2;
    delete p_bpd1b;
    delete p_bpd1a;
}

TEST_F(ObstetricControllerTest, HeadCircumferenceWithoutBPD)
{
    SetFetus(1);
    UHCController* p_hc = Make<UHCController>(ids::kHCOp, UAutoEllipseController::s_nEllipseRuler);
    // The tree is empty, so there is no BPD line to start on, and the line and point types give no
    // command instead of one at (0, 0).
    for (int32_t n_type : {5, 6, 16, 30})
        EXPECT_EQ(Command(p_hc, n_type), nullptr) << n_type;
    URulerInfo info;
    info.m_eRulerType = static_cast<RULER_TYPE>(5);
    Ask(p_hc, 26516, 0, Addr(&info));
    EXPECT_FALSE(info.m_bPlaceCursor);
    // The ellipse still comes from the recognition.
    std::unique_ptr<URulerCmd> ellipse = Command(p_hc, UAutoEllipseController::s_nEllipseRuler);
    auto* p_ellipse = dynamic_cast<URulerEllipseLocate*>(ellipse.get());
    ASSERT_NE(p_ellipse, nullptr);
    EXPECT_EQ(p_ellipse->GetFirstLine(), m_pImg->obFirst);
    // With a volume image the volume ellipse.
    VolumeModuleOn();
    UHCController* p_volume = Make<UHCController>(ids::kHCOp, UAutoEllipseController::s_nEllipseRuler, nullptr, 9);
    ellipse = Command(p_volume, UAutoEllipseController::s_nEllipseRuler);
    p_ellipse = dynamic_cast<URulerEllipseLocate*>(ellipse.get());
    ASSERT_NE(p_ellipse, nullptr);
    // The second line comes from the volume ellipse, where the controller made before the module
    // was on used the recognised one.
    EXPECT_EQ(p_ellipse->GetSecondLine(), m_pImg->autoSecond);
    delete p_volume;
    delete p_hc;
}

TEST_F(ObstetricControllerTest, HeadCircumferenceIndexComesFromTheStoredHC)
{
    StoreValue(UHCController::s_nStoredHCItem, "", 0, 17.5F);
    StoreValue(UHCController::s_nStoredHCItem, "", 1, 17.9F);
    UHCController* p_hc = Make<UHCController>(ids::kHCOp, UAutoEllipseController::s_nEllipseRuler);
    const UMeasQualifier qualifier;
    // Values were stored under the stored item only, yet the result item is asked for. The
    // controller has to exchange the item before the lookup.
    const int16_t n_hc = p_hc->GetIndexFromDB(UHCController::s_nHCResultItem, qualifier);
    // The cache is cleared between lookups so that each index is worked out anew and not repeated
    // from an earlier call.
    p_hc->ClearIndexCache();
    UMeasStepController* p_plain = Make<UMeasStepController>(ids::kHCOp, 1, nullptr, kGroupId + 1);
    EXPECT_EQ(n_hc, p_plain->GetIndexFromDB(UHCController::s_nStoredHCItem, qualifier));
    p_plain->ClearIndexCache();
    // A plain step controller does not exchange the item, so its index for the result item
    // differs. Were the two equal, the comparison above would prove nothing.
    EXPECT_NE(n_hc, p_plain->GetIndexFromDB(UHCController::s_nHCResultItem, qualifier));
    delete p_plain;
    delete p_hc;
}

TEST_F(ObstetricControllerTest, FHRCommandOnEveryRulerStart)
{
    UKeenFHRController* p = Make<UKeenFHRController>(ids::kFHROp, 1);
    EXPECT_EQ(p->GetChannel(), 0);
    EXPECT_STREQ(p->GetClassName(), "UKeenFHRController");
    // The same ruler type is requested twice from one controller, and both requests must produce
    // the line.
    for (int n_start = 0; n_start < 2; ++n_start)
    {
        std::unique_ptr<URulerCmd> cmd = Command(p, 1);
        auto* p_line = dynamic_cast<URulerLineLocate*>(cmd.get());
        ASSERT_NE(p_line, nullptr) << n_start;
        EXPECT_EQ(p_line->GetFirstPoint(), UPoint(100, 200));
        EXPECT_EQ(p_line->GetSecondPoint(), UPoint(300, 400));
    }
    // Two commands took two host calls, so the second line was fetched again and not kept from the
    // first.
    EXPECT_EQ(m_pImg->nFHRCalls, 2);
    // The plain step controller serves a ruler type once.
    UAutoLineController* p_once = Make<UAutoLineController>(ids::kAutoLineOp, 1, nullptr, kGroupId + 1);
    EXPECT_NE(Command(p_once, UAutoLineController::s_nLineRuler), nullptr);
    EXPECT_EQ(Command(p_once, UAutoLineController::s_nLineRuler), nullptr);
    // No heart-rate data: no command, the user draws the line.
    m_pImg->bFHR = false;
    // The controller has delivered this line before; without data it must not fall back on the old
    // points.
    EXPECT_EQ(Command(p, 1), nullptr);
    delete p_once;
    delete p;
}
} // namespace
