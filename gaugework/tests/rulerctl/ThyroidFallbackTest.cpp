// The automatic thyroid controller (first caliper from the analysis module,
// saving and the analysis in the result group) and the controller data
// strategy's fallback to the other automatically drawn thyroid controllers
// of the control tree.

#include "RulerCtlFakes.h"
#include "SqliteFileTestSupport.h"
#include "UControllerDataStrategy.h"
#include "UEnvironmentConfig.h"
#include "UMeasControlBaseElement.h"
#include "UMeasDBData.h"
#include "UMeasKeenThyroidController.h"
#include "UMeasResultGroup.h"
#include "UMeasStepControllerFinder.h"
#include "URulerController.h"
#include "URulerLineLocate.h"
#include "UUnivMeasData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <vector>

namespace rulerctl_test
{
namespace
{
// The thyroid analysis module: caliper points and the save answer from the
// test; every message noted.
class ThyroidAnalysisFake : public UObject
{
public:
    // The code under test reaches this fake through the id 2493. Destroying the fake is therefore
    // how a test plays an absent module.
    ThyroidAnalysisFake() : UObject(nullptr, 2493) {}
    std::vector<UPoint> vecPoints;
    long long nSaveAnswer = 0;
    std::vector<SeenLayerMessage> vecMessages;
    void HandleSyncMessage(UMessage* p_msg) override
    {
        // LParam is noted as a bare number. For 26230 it is an address that holds only during the
        // call, so tests should read back plain values only, such as the measurement id sent with
        // 26625.
        vecMessages.push_back({p_msg->Message, p_msg->WParam, p_msg->LParam});
        // The points are returned by filling the caller's vector, not through Result. An empty
        // vecPoints thus leaves the caller with no points, which the tests use as "no answer".
        if (p_msg->Message == 26230 && p_msg->LParam != 0)
            *FromParam<std::vector<UPoint>>(p_msg->LParam) = vecPoints;
        else if (p_msg->Message == 26661 && p_msg->WParam == 6)
            p_msg->Result = nSaveAnswer;
    }
    // Gives the ids in order of arrival, so one comparison checks which messages came, how many
    // and in what sequence.
    std::vector<int> Ids() const
    {
        std::vector<int> ids;
        for (const SeenLayerMessage& m : vecMessages)
            ids.push_back(m.nMessage);
        return ids;
    }
};

class ThyroidTreeRoot : public UMeasControlBaseElement
{
public:
    ThyroidTreeRoot() : UMeasControlBaseElement(nullptr, 0) {}
    // The walk starts at the root and visits plain tree elements as well as controllers, so a
    // functor must sort out what it is given.
    void WalkAll(UTravelFunctor& functor) { Travel(this, functor); }
};

// The measurement manager: 26157 walks the tree; 26672 answers the
// analysis state.
class ThyroidManagerFake : public UObject
{
public:
    ThyroidManagerFake() : UObject(nullptr, 2471) {}
    ThyroidTreeRoot root;
    int nWalks = 0;
    long long nAnalysisState = 0;
    void HandleSyncMessage(UMessage* p_msg) override
    {
        if (p_msg->Message == 26157 && p_msg->LParam != 0)
        {
            // Counted so that a test can tell a value found by the fallback walk from one the
            // asker already had.
            ++nWalks;
            root.WalkAll(*FromParam<UTravelFunctor>(p_msg->LParam));
        }
        else if (p_msg->Message == 26672)
        {
            p_msg->Result = nAnalysisState;
        }
    }
};

class ThyroidFallbackTest : public RulerCtlTest
{
protected:
    void SetUp() override
    {
        RulerCtlTest::SetUp();
        m_pAnalysis = std::make_unique<ThyroidAnalysisFake>();
        m_pManager = std::make_unique<ThyroidManagerFake>();
        // The study hangs under the manager's root, so the manager has to exist first, and the
        // study must be made anew whenever the manager is replaced.
        m_pStudy = new UMeasControlBaseElement(&m_pManager->root, 2201);
    }
    void TearDown() override
    {
        // The manager goes first, while the analysis fake and the base fixture are still there for
        // anything its tree does on the way out.
        m_pManager.reset();
        m_pAnalysis.reset();
        // The configuration is a singleton. Without the reset, the ini file bound by one test
        // would still count in the next.
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        RulerCtlTest::TearDown();
    }

    UMeasKeenThyroidController* Thyroid(int32_t n_meas_id, bool b_auto_draw)
    {
        auto* p = new UMeasKeenThyroidController(m_pStudy, 1, n_meas_id, "Nodule", 1, nullptr, nullptr, true,
                                                 static_cast<CALCITEMMEASMETHOD>(1));
        if (b_auto_draw)
        {
            // The auto-draw flag is set here as a side effect of CreateRulerCmd, which needs a
            // real point from the analysis module. The command itself is not wanted and is deleted
            // at once. The two points stay in the fake afterwards.
            m_pAnalysis->vecPoints = {UPoint(10, 20), UPoint(30, 40)};
            delete p->CreateRulerCmd(static_cast<RULER_TYPE>(1), RulerCtlImage(1));
        }
        return p;
    }
    // A valid result of the item with one float value.
    static void AddResult(UBaseMeasController* p, int32_t n_item_id, float f_value)
    {
        UUnivMeasData data;
        data.m_nItemId = n_item_id;
        data.m_bValid = true;
        UResultDataItem item;
        item.m_nUnit = 3002;
        item.m_nValueType = 0;
        item.m_nDataFlag = 2;
        item.m_value.fValue = f_value;
        data.m_vecData.push_back(item);
        // Written straight into the controller's own result list, so no calculation or saving step
        // of the controller gets in between.
        p->GetResult().push_back(data);
    }
    // A new strategy for each read keeps nothing from an earlier one. An empty optional means
    // GetFinalData refused, which a plain float could not tell from a stored 0.
    static std::optional<float> Read(UBaseMeasController* p, int32_t n_item_id)
    {
        UControllerDataStrategy strategy;
        strategy.SetDataSource(p);
        UMeasDBData row;
        if (!strategy.GetFinalData(row, n_item_id, nullptr))
            return std::nullopt;
        return row.GetFloatValue();
    }

    std::unique_ptr<ThyroidAnalysisFake> m_pAnalysis;
    std::unique_ptr<ThyroidManagerFake> m_pManager;
    UMeasControlBaseElement* m_pStudy = nullptr;
};

TEST_F(ThyroidFallbackTest, FirstCaliperComesFromTheAnalysisModule)
{
    // Two separate rules are tried. A command needs two points, whatever their coordinates. The
    // flag needs one point with neither coordinate at -1: (-1,20) and (30,40) set it through the
    // second point, (-1,20) and (30,-1) do not. The lone point (30,40) therefore sets the flag but
    // yields no command.
    struct ThyroidCmdCase
    {
        const char* szName;
        std::vector<UPoint> vecPoints;
        bool bCommand;
        bool bAutoDraw;
    } cases[] = {
        {"no module answer", {}, false, false},
        {"no lesion", {UPoint(-1, -1), UPoint(-1, -1)}, true, false},
        {"one real point is enough", {UPoint(-1, 20), UPoint(30, 40)}, true, true},
        {"half-set point is no real point", {UPoint(-1, 20), UPoint(30, -1)}, true, false},
        {"a lone point gives no command", {UPoint(30, 40)}, false, true},
    };
    for (const ThyroidCmdCase& test_case : cases)
    {
        SCOPED_TRACE(test_case.szName);
        m_pAnalysis->vecMessages.clear();
        m_pAnalysis->vecPoints = test_case.vecPoints;
        auto* p_thyroid = Thyroid(3301, false);
        std::unique_ptr<URulerCmd> cmd(p_thyroid->CreateRulerCmd(static_cast<RULER_TYPE>(1), RulerCtlImage(2)));
        // The module is told the measurement id with 26625 before it is asked for the points with
        // 26230; swapped messages would fail here.
        EXPECT_EQ(m_pAnalysis->Ids(), (std::vector<int>{26625, 26230}));
        EXPECT_EQ(m_pAnalysis->vecMessages[0].nLParam, 3301);
        // This has to stop the test on a mismatch, since the lines below use the command.
        ASSERT_EQ(cmd != nullptr, test_case.bCommand);
        if (test_case.bCommand)
        {
            auto* p_line = dynamic_cast<URulerLineLocate*>(cmd.get());
            ASSERT_NE(p_line, nullptr);
            // The points go into the command unchanged, including the (-1,-1) pair that stands for
            // no lesion.
            EXPECT_EQ(p_line->GetFirstPoint(), test_case.vecPoints[0]);
            EXPECT_EQ(p_line->GetSecondPoint(), test_case.vecPoints[1]);
        }
        EXPECT_EQ(p_thyroid->GetAutoDrawFlg(), test_case.bAutoDraw);
        EXPECT_STREQ(p_thyroid->GetControllerName(), "UMeasKeenThyroidController");
    }
}

TEST_F(ThyroidFallbackTest, AutoDrawFlagStaysOnceSet)
{
    auto* p_thyroid = Thyroid(3301, true);
    ASSERT_TRUE(p_thyroid->GetAutoDrawFlg());
    // The second answer holds no real point, so this call would not set the flag by itself. It
    // must not clear it either: the strategy's fallback depends on the flag after the first
    // caliper.
    m_pAnalysis->vecPoints = {UPoint(-1, -1), UPoint(-1, -1)};
    delete p_thyroid->CreateRulerCmd(static_cast<RULER_TYPE>(1), RulerCtlImage(1));
    EXPECT_TRUE(p_thyroid->GetAutoDrawFlg());
}

TEST_F(ThyroidFallbackTest, PlacingCommandReachesTheRulerOnce)
{
    auto* p_thyroid = Thyroid(3301, false);
    const UMeasResult::VALUE_MEANING items[] = {UMeasResult::MEANING_DIST};
    auto* p_ruler = new URulerController(p_thyroid, 9, 1, static_cast<RULER_TYPE>(1), 1, items, 0);
    // Links both ways: the ruler has the thyroid controller as parent, and the controller knows
    // its ruler. The request below goes in at the ruler and comes back with the command the
    // controller makes.
    p_thyroid->SetRulerController(p_ruler);
    m_pAnalysis->vecPoints = {UPoint(1, 2), UPoint(3, 4)};
    const UGUID image = RulerCtlImage(5);
    std::unique_ptr<URulerCmd> first(p_ruler->GetCmdParam(&image));
    // The cast gives null for a missing command as well as for one of another type, so one check
    // covers both.
    ASSERT_NE(dynamic_cast<URulerLineLocate*>(first.get()), nullptr);
    // Ruler type 1 is placed once per controller.
    EXPECT_EQ(p_ruler->GetCmdParam(&image), nullptr);
}

TEST_F(ThyroidFallbackTest, ResultsAreSavedOnlyWhenTheModuleSaysSo)
{
    auto* p_thyroid = Thyroid(3301, false);
    UUnivMeasData data;
    // Exactly 1 means save; 2 shows that being non-zero is not enough. The 1 comes last on purpose
    // of the next step: with the module gone the answer must be false, though the module last said
    // yes.
    for (long long n_answer : {0LL, 2LL, 1LL})
    {
        SCOPED_TRACE(n_answer);
        m_pAnalysis->nSaveAnswer = n_answer;
        EXPECT_EQ(p_thyroid->NeedSaveResult(data), n_answer == 1);
    }
    m_pAnalysis.reset();
    EXPECT_FALSE(p_thyroid->NeedSaveResult(data));
}

TEST_F(ThyroidFallbackTest, AnalysisJoinsTheResultGroupInTheAnalysisStateUnlessHidden)
{
    TempFolder folder;
    struct ThyroidGroupCase
    {
        // Two conditions decide: the manager must report state 1, and the hide key must not be
        // "1". An absent key and the value "2" both leave the analysis in.
        const char* szName;
        long long nState;
        const char* szHide;  // null: key absent
        bool bAdded;
    } cases[] = {
        {"not in the analysis state", 0, nullptr, false},
        {"analysis state, key absent", 1, nullptr, true},
        {"analysis state, hidden", 1, "1", false},
        {"analysis state, other value", 1, "2", true},
    };
    auto* p_thyroid = Thyroid(3301, false);
    for (const ThyroidGroupCase& test_case : cases)
    {
        SCOPED_TRACE(test_case.szName);
        const std::string str_ini = folder.File("envconfig.ini");
        {
            // The inner block closes the stream, so the text is on disk before Reload reads it.
            // Opening the file again empties it, so no key from an earlier case remains.
            std::ofstream ini(str_ini);
            ini << "[CONFIG]\n";
            if (test_case.szHide != nullptr)
                ini << "HideThyroidResultWindow=" << test_case.szHide << "\n";
        }
        UEnvironmentConfig::GetInstance()->BindProfileFile(str_ini.c_str());
        // The path is the same in each case and only the content changes, so the singleton has to
        // read the file again.
        UEnvironmentConfig::GetInstance()->Reload();
        m_pManager->nAnalysisState = test_case.nState;
        // Cleared just before the call, because the check below takes any message at all as proof
        // that the module was read.
        m_pAnalysis->vecMessages.clear();
        UMeasResultGroup group;
        p_thyroid->AddExtraResult(group);
        // The analysis is read from the module only when it is added.
        EXPECT_EQ(!m_pAnalysis->vecMessages.empty(), test_case.bAdded);
    }
}

TEST_F(ThyroidFallbackTest, FinderCollectsMeasurementControllersInWalkOrder)
{
    auto* p_first = Thyroid(3301, false);
    auto* p_plain = new UMeasStepController(m_pStudy, 1, 3302, "Plain", 1, nullptr, nullptr, true,
                                            static_cast<CALCITEMMEASMETHOD>(1));
    auto* p_other_study = new UMeasControlBaseElement(&m_pManager->root, 2202);
    auto* p_last = Thyroid(3303, false);
    // The helper put this controller under the first study. Moving it to the second makes the
    // expected order span two branches of the tree.
    p_last->ResetParent(p_other_study);
    UMeasStepControllerFinder finder;
    m_pManager->root.WalkAll(finder);
    EXPECT_EQ(finder.m_vecFound, (std::vector<UStepController*>{p_first, p_plain, p_last}));
    // Null and an element that is no measurement controller are passed over, so the count stays at
    // three.
    finder.Visit(nullptr);
    finder.Visit(m_pStudy);
    EXPECT_EQ(finder.m_vecFound.size(), 3u);
    UMeasStepControllerFinder copy(finder);
    // The finder holds bare pointers, so a copy lists the same controllers and does not duplicate
    // them.
    EXPECT_EQ(copy.m_vecFound, finder.m_vecFound);
    UMeasStepControllerFinder moved(std::move(copy));
    EXPECT_EQ(moved.m_vecFound.size(), 3u);
}

TEST_F(ThyroidFallbackTest, StrategyFallsBackToOtherAutoDrawnThyroidControllers)
{
    // The fallback walk is taken only when the asker itself is auto-drawn and lacks the item. It
    // then takes the first auto-drawn thyroid controller holding it: 1.5 from the first, or 2.5
    // from the second if the first is not auto-drawn.
    struct ThyroidStrategyCase
    {
        const char* szName;
        bool bAskerAuto;
        bool bFirstAuto;
        bool bSecondAuto;
        bool bPlainHasValue;
        std::optional<float> fExpected;
        int nWalks;
    } cases[] = {
        {"first auto-drawn thyroid with the value", true, true, true, false, 1.5f, 1},
        {"skips thyroids not auto-drawn", true, false, true, false, 2.5f, 1},
        {"none auto-drawn", true, false, false, false, std::nullopt, 1},
        {"plain controllers never count", true, false, false, true, std::nullopt, 1},
        {"asker not auto-drawn: no walk", false, true, true, false, std::nullopt, 0},
    };
    for (const ThyroidStrategyCase& test_case : cases)
    {
        SCOPED_TRACE(test_case.szName);
        // Reset on its own line because plain assignment would build the new manager before
        // destroying the old one, and two objects with the same id would exist for a moment. The
        // new manager also starts with an empty tree and a walk count of 0.
        m_pManager.reset();
        m_pManager = std::make_unique<ThyroidManagerFake>();
        m_pStudy = new UMeasControlBaseElement(&m_pManager->root, 2201);
        auto* p_asker = Thyroid(3301, test_case.bAskerAuto);
        // Placed ahead of both thyroid candidates, so its 0.5 would be met first if plain
        // controllers counted.
        auto* p_plain = new UMeasStepController(m_pStudy, 1, 3302, "Plain", 1, nullptr, nullptr, true,
                                                static_cast<CALCITEMMEASMETHOD>(1));
        auto* p_first = Thyroid(3303, test_case.bFirstAuto);
        auto* p_second = Thyroid(3304, test_case.bSecondAuto);
        if (test_case.bPlainHasValue)
            AddResult(p_plain, 7001, 0.5f);
        AddResult(p_first, 7001, 1.5f);
        AddResult(p_second, 7001, 2.5f);
        // The asker gets only item 7002. Asking it for 7001 must go to the tree, while asking for
        // 7002 must not.
        AddResult(p_asker, 7002, 9.0f);

        EXPECT_EQ(Read(p_asker, 7001), test_case.fExpected);
        EXPECT_EQ(m_pManager->nWalks, test_case.nWalks);
        // The asker's own value needs no walk.
        EXPECT_EQ(Read(p_asker, 7002), 9.0f);
        // Compared with the count from before the second read, so an unneeded walk would show as
        // one too many.
        EXPECT_EQ(m_pManager->nWalks, test_case.nWalks);
    }
}
} // namespace
} // namespace rulerctl_test
