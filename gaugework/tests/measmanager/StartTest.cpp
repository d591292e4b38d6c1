// The start processor: the key index table, short keys bound to chains of
// package, study and item (the preset service's rows come from a recorder),
// the soft key, the empty package, the automatic fetal heart rate and the
// checks before a start.

#include "CustomizedStreamixMassMeas.h"
#include "ManagerFixture.h"
#include "UBaseMeasOpDef.h"
#include "UMail.h"
#include "UMeasAutoTestTable.h"
#include "UMeasDefManagerEx.h"
#include "UMeasKeenFlowInterface.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasShortkeyPair.h"
#include "UMeasStartInfo.h"
#include "UMeasStartMsgProcessor.h"
#include "UMeasStepController.h"
#include "UMeasStreamixInterface.h"
#include "UMeasZuvavirAccessor.h"
#include "UPoint.h"
#include "USubMeasMsgProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace measmanager_test
{
namespace
{
namespace ids = meas_test::step_ids;

// The function id behind key index 1, the default index of PressKey. The two belong together: a
// chain bound to this id is found only when that index is pressed.
constexpr int32_t kFirstKey = 1001573;

// Notes what reaches the chain's end after the built-in processors, with
// copies of the start requests.
class StartNoter : public USubMeasMsgProcessor
{
public:
    // The journal belongs to the fixture and is shared with the layer's hook, so lines from both
    // sides stand in one sequence and their order can be compared.
    StartNoter(UMeasManager* p_manager, std::vector<std::string>* p_journal)
        : USubMeasMsgProcessor(p_manager), m_pJournal(p_journal)
    {
    }
    // The values are copied because the message belongs to its sender and may be gone when a test
    // looks. An lParam that was an address must not be followed later.
    struct Seen
    {
        int nMessage;
        int16_t nWParam;
        int64_t nLParam;
    };
    std::vector<Seen> vecSeen;
    // This and the fields below keep the values of the last start request; clearing vecSeen does
    // not reset them.
    std::list<int32_t> lstStartChain;
    // The two flags start out opposite to what a key start is expected to carry (default used,
    // ruler not switched), so a request that never arrived cannot pass for a correct one.
    bool bUseDefault = false;
    bool bRulerSwitched = true;
    std::vector<int32_t> vecStudyChain;
    bool OnMessage(UMessage* p_msg) override
    {
        vecSeen.push_back({p_msg->Message, p_msg->WParam, p_msg->LParam});
        // Gives lines such as "proc:26139", the form that LineBefore is asked for.
        m_pJournal->push_back("proc:" + std::to_string(p_msg->Message));
        if (p_msg->Message == 26139)
        {
            // For this message lParam is the address of the start info, so its content has to be
            // copied out during the call.
            const auto* p_info = reinterpret_cast<const UMeasStartInfo*>(static_cast<intptr_t>(p_msg->LParam));
            lstStartChain = p_info->m_lstItemChain;
            bUseDefault = p_info->UseDefault();
            bRulerSwitched = p_info->RulerSwitched();
        }
        if (p_msg->Message == 26141)
            vecStudyChain = *reinterpret_cast<const std::vector<int32_t>*>(static_cast<intptr_t>(p_msg->LParam));
        // Noting a message must not count as handling it, so the answer is false for whatever
        // arrives.
        return false;
    }
    std::vector<int> Messages() const
    {
        // Keeps arrival order and repeats, so a position in this list tells which message came
        // first.
        std::vector<int> vec_ids;
        for (const Seen& s : vecSeen)
            vec_ids.push_back(s.nMessage);
        return vec_ids;
    }

private:
    std::vector<std::string>* m_pJournal;
};

// The Zuvavir side answering the user's role.
class RoleAccessor : public UMeasZuvavirAccessor
{
public:
    std::string strRole;
    // The role is read at each question, so a test may set strRole after the accessor has been
    // registered.
    std::string GetCurrenUserRole() override { return strRole; }
};

class StartTest : public ManagerTest
{
protected:
    void SetUp() override
    {
        // The manager, the layer and the study service used below come from the base fixture, so
        // it has to be set up first.
        ManagerTest::SetUp();
        m_pNoter = new StartNoter(m_pManager, &m_vecJournal);
        // Registered after the manager's own processors, the noter sees only what they let pass.
        // That is why a false Saw(n) for a message a test has sent means that a processor took it.
        m_pManager->RegisterMsgProcessor(m_pNoter);
        m_pLayer->Hook(26176, [this](UMessage& msg) {
            m_vecJournal.push_back("layer:26176/" + std::to_string(msg.LParam));
        });
        // The preset service hands out the rows bound to the asked key.
        m_pStudyService->mapHooks[26413] = [this](UMessage& msg) {
            // The vector is both question and answer: its first row names the key, and the bound
            // rows are returned in the same vector.
            auto* p_rows = reinterpret_cast<std::vector<UMeasShortkeyPair>*>(static_cast<intptr_t>(msg.LParam));
            // The key has to be read before the clear below wipes it. An empty question becomes
            // -1, which no test binds, so it gets no rows.
            const int32_t n_func = p_rows->empty() ? -1 : p_rows->front().m_Data.nFuncId;
            p_rows->clear();
            const auto it = m_mapKeys.find(n_func);
            if (it == m_mapKeys.end())
                return;
            for (size_t i = 0; i < it->second.size(); ++i)
            {
                UMeasShortkeyPair row;
                row.m_Data.nFuncId = n_func;
                // The level is the place in the chain: {package, study, item} becomes rows with
                // levels 0, 1 and 2, all with the same function id.
                row.m_Data.nLevel = static_cast<int32_t>(i);
                row.m_Data.nMeasId = it->second[i];
                p_rows->push_back(row);
            }
        };
    }
    void TearDown() override
    {
        // The accessor manager is reached through a static instance and outlives the test, so the
        // role accessor is taken out before the next test can be answered by it.
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(nullptr);
        ManagerTest::TearDown();
    }
    // Binds the chain to the first key and presses it.
    void PressKey(const std::vector<int32_t>& vec_chain, short n_index = 1)
    {
        // The binding is always made for the first key. With another index the service is asked
        // for another id and does not find this chain.
        m_mapKeys[kFirstKey] = vec_chain;
        Send(26137, n_index);
    }
    // The journal line right before the first line given.
    std::string LineBefore(const std::string& str_line) const
    {
        // Only the first occurrence counts. With "layer:26176/1" followed by "proc:26139", asking
        // for the latter gives the former; a line that is absent or stands first gives an empty
        // string.
        const auto it = std::find(m_vecJournal.begin(), m_vecJournal.end(), str_line);
        return it == m_vecJournal.end() || it == m_vecJournal.begin() ? std::string() : *(it - 1);
    }
    bool Saw(int n_message) const
    {
        // Looks at what was noted since vecSeen was last cleared, so a test with several passes
        // clears it before each one.
        const auto vec_ids = m_pNoter->Messages();
        return std::find(vec_ids.begin(), vec_ids.end(), n_message) != vec_ids.end();
    }

    StartNoter* m_pNoter = nullptr;
    std::map<int32_t, std::vector<int32_t>> m_mapKeys;
};
} // namespace

TEST_F(StartTest, KeyIndexTable)
{
    size_t n_pairs = 0;
    // Both ends of a range belong to it, hence the + 1. The cases below show the runs 1 to 15, 16
    // to 30 and 51 to 62, which give 15 + 15 + 12 = 42.
    for (const auto& range : UMeasStartMsgProcessor::KeyIndexTable())
        n_pairs += static_cast<size_t>(range.nLastIndex - range.nFirstIndex + 1);
    EXPECT_EQ(n_pairs, 42u);
    struct Case
    {
        int32_t nIndex;
        int32_t nFuncId;
    };
    // The cases sit on the edges of the runs. Within a run the id grows with the index, 1001573 +
    // 14 = 1001587 for index 15, but index 16 jumps to 1001594, so one offset cannot serve all
    // keys.
    const Case cases[] = {{1, 1001573},  {15, 1001587}, {16, 1001594}, {30, 1001608}, {51, 1002925},
                          {62, 1002936}, {0, -1},       {31, -1},      {50, -1},      {63, -1},
                          {-1, -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nIndex);
        m_pAsserts->Clear();
        EXPECT_EQ(UMeasStartMsgProcessor::GetFuncIdByIndex(c.nIndex), c.nFuncId);
        // An index outside the runs gives -1 and one assert, a known one is silent; the recorder
        // is cleared in each pass to keep the counts apart.
        EXPECT_EQ(m_pAsserts->Count(), c.nFuncId < 0 ? 1u : 0u);
    }
}

TEST_F(StartTest, UnknownKeyIndexStartsNothing)
{
    for (short n_index : {0, 31, 50, 63})
    {
        SCOPED_TRACE(n_index);
        m_pAsserts->Clear();
        m_pLayer->vecMessages.clear();
        m_pStudyService->vecMessages.clear();
        Send(26137, n_index);
        EXPECT_EQ(m_pAsserts->Count(), 1u);
        EXPECT_TRUE(m_pStudyService->Of(26413).empty());
        EXPECT_EQ(m_pLayer->Count(26301), 0u);
        // The key message is taken by the start processor even when its index is unknown, so it
        // does not travel on to the noter.
        EXPECT_FALSE(Saw(26137));
    }
    EXPECT_EQ(State(), UMeasManager::MEAS_OFF);
}

TEST_F(StartTest, AValidChainEntersTraceAndStartsTheItem)
{
    // Index 62 stands for 1002936, so the chain is bound by hand here; PressKey would bind it to
    // the first key.
    m_mapKeys[1002936] = {kPackVascular, kStudyVesselB, ids::kDistOp};
    Send(26137, 62);
    // The layer was prepared first, the rows asked with the key's id.
    ASSERT_FALSE(m_pLayer->vecMessages.empty());
    EXPECT_EQ(m_pLayer->vecMessages.front().nMessage, 26301);
    ASSERT_EQ(m_pStudyService->Of(26413).size(), 1u);
    EXPECT_EQ(State(), UMeasManager::MEAS_TRACE);
    // 26161 and 26113 went to the manager; the package and view type went
    // on to the tree.
    const std::vector<int> vec_ids = m_pNoter->Messages();
    const auto pos = [&](int n_message) {
        return std::find(vec_ids.begin(), vec_ids.end(), n_message) - vec_ids.begin();
    };
    // Has to hold before positions are compared: for a message that never came, pos gives the
    // length of the list, which could satisfy a comparison by accident.
    ASSERT_TRUE(Saw(26161) && Saw(26129) && Saw(26130) && Saw(26139));
    EXPECT_LT(pos(26161), pos(26129));
    EXPECT_LT(pos(26129), pos(26130));
    EXPECT_LT(pos(26130), pos(26139));
    // Goes through every package and view message, not just the first, so a later one with another
    // value would fail too.
    for (const auto& s : m_pNoter->vecSeen)
    {
        if (s.nMessage == 26129)
        {
            EXPECT_EQ(s.nLParam, kPackVascular);
        }
        if (s.nMessage == 26130)
        {
            EXPECT_EQ(s.nLParam, MEAS_VIEW_B);
        }
    }
    // The package and the study were chosen by messages of their own, so the start request carries
    // the item alone.
    EXPECT_EQ(m_pNoter->lstStartChain, (std::list<int32_t>{ids::kDistOp}));
    EXPECT_TRUE(m_pNoter->bUseDefault);
    EXPECT_FALSE(m_pNoter->bRulerSwitched);
    // The layer learns of the start right before the request goes out.
    EXPECT_EQ(LineBefore("proc:26139"), "layer:26176/1");
    EXPECT_FALSE(Saw(26141));
}

TEST_F(StartTest, AnItemInASubStudyCarriesItsChainItemFirst)
{
    PressKey({kPackVascular, kStudyVesselB, kStudyManagerSub, ids::kDistOp});
    // The order is the reverse of the key's: the item comes first, then the sub-study above it.
    // The package and the main study are again left out.
    EXPECT_EQ(m_pNoter->lstStartChain, (std::list<int32_t>{ids::kDistOp, kStudyManagerSub}));
}

TEST_F(StartTest, AStudyToStartGoesAsTheItemList)
{
    // The chain ends in a study instead of an op, which selects 26141 with a vector of ids in
    // place of 26139 with a start info.
    PressKey({kPackVascular, kStudyVesselB, kStudyManagerSub});
    EXPECT_TRUE(Saw(26141));
    EXPECT_EQ(m_pNoter->vecStudyChain, (std::vector<int32_t>{kStudyManagerSub}));
    EXPECT_FALSE(Saw(26139));
    // rfind with position 0 asks whether the line begins with the text. Unlike for an item, the
    // line before this request is not the layer's notice of a start.
    EXPECT_EQ(LineBefore("proc:26141").rfind("layer:26176", 0), std::string::npos);
}

TEST_F(StartTest, BrokenChainsStartNothing)
{
    // Rows that leave out nMask get the B view, so that only the row meant to fail on the image's
    // mask does so for that reason.
    struct Case
    {
        const char* szWhy;
        std::vector<int32_t> vecChain;
        std::vector<MEAS_VIEW_TYPE> vecViews;
        // The view mask of the image the item would be measured on.
        int64_t nMask = 1 << MEAS_VIEW_B;
    };
    const Case cases[] = {
        {"package and study only", {kPackVascular, kStudyVesselB}, {MEAS_VIEW_B}},
        {"general package", {1303, 2302, ids::kDistOp}, {MEAS_VIEW_B}},
        {"no such package", {1399, kStudyVesselB, ids::kDistOp}, {MEAS_VIEW_B}},
        {"study of another package", {kPackVascular, 2302, ids::kDistOp}, {MEAS_VIEW_B}},
        {"study's view not shown", {kPackVascular, kStudyVesselB, ids::kDistOp}, {MEAS_VIEW_M}},
        {"item not below the study", {kPackVascular, kStudyVesselB, ids::kPwOp}, {MEAS_VIEW_B}},
        {"item below an item", {kPackVascular, kStudyVesselB, ids::kDistOp, ids::kCrossOp}, {MEAS_VIEW_B}},
        {"item not measurable on the image", {kPackVascular, kStudyVesselB, ids::kDistOp}, {MEAS_VIEW_B},
         1 << MEAS_VIEW_D},
        {"no rows", {}, {MEAS_VIEW_B}},
    };
    const int64_t n_mask = m_pLayer->nViewMask;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szWhy);
        m_pLayer->vecViewTypes = c.vecViews;
        m_pLayer->nViewMask = c.nMask;
        m_pLayer->vecMessages.clear();
        m_pNoter->vecSeen.clear();
        PressKey(c.vecChain);
        // The layer is prepared once even for a chain that is then refused: the rows are checked
        // after the preparation. Trace and the start requests must not follow.
        EXPECT_EQ(m_pLayer->Count(26301), 1u);
        EXPECT_EQ(State(), UMeasManager::MEAS_OFF);
        EXPECT_FALSE(Saw(26161));
        EXPECT_FALSE(Saw(26139));
        EXPECT_FALSE(Saw(26141));
    }
    m_pLayer->nViewMask = n_mask;
}

TEST_F(StartTest, AShortKeyWaitsForBothKeysAndAnOrdinaryImage)
{
    enum Blocker
    {
        TRACE_KEY,
        CALIPER_KEY,
        TC_IMAGE,
        TVI_IMAGE
    };
    // Each pass sets one blocker and, through the comparisons below, takes back the others, so
    // every blocker is shown to be enough by itself.
    for (Blocker e_blocker : {TRACE_KEY, CALIPER_KEY, TC_IMAGE, TVI_IMAGE})
    {
        SCOPED_TRACE(e_blocker);
        UFuncLibrary* p_library = UFuncLibrary::GetInstance();
        // The function library is a shared instance. The two image passes come last and leave both
        // keys without the disabled state for whatever runs next.
        p_library->SetFuncState(1000802, FUNC_STATE_DISABLED, e_blocker == TRACE_KEY);
        p_library->SetFuncState(1000803, FUNC_STATE_DISABLED, e_blocker == CALIPER_KEY);
        m_pImg->bTC = e_blocker == TC_IMAGE;
        m_pImg->bTVI = e_blocker == TVI_IMAGE;
        m_pLayer->vecMessages.clear();
        m_pStudyService->vecMessages.clear();
        PressKey({kPackVascular, kStudyVesselB, ids::kDistOp});
        // The refusal comes earlier than for a broken chain: neither are the rows asked for nor is
        // the layer prepared.
        EXPECT_TRUE(m_pStudyService->Of(26413).empty());
        EXPECT_EQ(m_pLayer->Count(26301), 0u);
        EXPECT_EQ(State(), UMeasManager::MEAS_OFF);
    }
}

TEST_F(StartTest, StartableQuestion)
{
    // Not an operation: no question to the layer.
    EXPECT_EQ(Send(26240, 0, kPackVascular), 0);
    EXPECT_EQ(m_pLayer->Count(26132), 0u);
    EXPECT_EQ(Send(26240, 0, ids::kDistOp), 1);
    EXPECT_EQ(m_pLayer->Count(26132), 1u);
    // Only the low 32 bits of lParam name the id.
    EXPECT_EQ(Send(26240, 0, (1LL << 32) | ids::kDistOp), 1);
    // The question is answered by a processor and goes no further, whatever the answer was.
    EXPECT_FALSE(Saw(26240));
    // The automatic-calculation questions are the result assignment's; an
    // id that names no op cannot take the automatic results.
    EXPECT_EQ(Send(26242, 0, 999999), 0);
    Send(26241, 0, 999999);
    EXPECT_FALSE(Saw(26241));
    EXPECT_FALSE(Saw(26242));
}

TEST_F(StartTest, SoftKeyStartsTheItemWithTheRulerType)
{
    Send(26136, 7, ids::kCrossOp);
    ASSERT_EQ(m_pLayer->Count(26176), 1u);
    EXPECT_EQ(m_pLayer->Of(26176)[0].nLParam, 1);
    // The soft key's 26136 is taken and goes on as 26135 with both parameters unchanged: ruler
    // type 7 in wParam and the op in lParam.
    ASSERT_TRUE(Saw(26135));
    const auto it = std::find_if(m_pNoter->vecSeen.begin(), m_pNoter->vecSeen.end(),
                                 [](const StartNoter::Seen& s) { return s.nMessage == 26135; });
    EXPECT_EQ(it->nWParam, 7);
    EXPECT_EQ(it->nLParam, ids::kCrossOp);
    EXPECT_FALSE(Saw(26136));
}

TEST_F(StartTest, TraceFromTheEmptyPackage)
{
    for (bool b_flag : {true, false})
    {
        SCOPED_TRACE(b_flag);
        // The first pass ends in trace, so measurement is switched off before the next one starts.
        Send(26118);
        m_pManager->GetRootController()->EnableStartDefaultItem(b_flag);
        m_pMenuMng->vecMessages.clear();
        m_pNoter->vecSeen.clear();
        Send(26238);
        ASSERT_EQ(m_pMenuMng->Of(26244).size(), 1u);
        EXPECT_EQ(m_pMenuMng->Of(26244)[0].nWParam, 4);
        EXPECT_EQ(m_pMenuMng->Of(26244)[0].nLParam, 0);
        EXPECT_EQ(State(), UMeasManager::MEAS_TRACE);
        // The root's flag must come out as it went in. Running with both values catches a start
        // that changes the flag for its own use and does not put it back, which one value alone
        // could hide.
        EXPECT_EQ(m_pManager->GetRootController()->IsEnableStartDefaultItem(), b_flag);
        EXPECT_EQ(Send(26307), 1000004);
    }
}

TEST_F(StartTest, AutomaticTestStartsTheTableItem)
{
    auto* p_role = new RoleAccessor();
    // With another role the request is dropped before the table is looked at, as the test for
    // engineers shows.
    p_role->strRole = "Engineer";
    UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(p_role);
    // The points are checked against this image. The cases put its last inside point at x 99 and y
    // 79; x 100 or y 80 is already outside, and one such point refuses the whole set.
    m_pImg->vecImgs = {meas_test::FakeMeasImgInterface::MakeImg(1, 0)};
    UMeasAutoTestTable* p_table = UMeasAutoTestTable::GetMeasAutoTestTable();
    struct Case
    {
        const char* szWhy;
        short nType;
        std::vector<UPoint> vecPoints;
        bool bPointsGiven;
        int32_t nItem;      // 0: nothing starts
        int16_t nRuler;
        // The answer 1 stands for a point outside the image. An unknown test type also starts
        // nothing but answers 0, so 0 alone does not tell that an item was started.
        long long nAnswer;
    };
    // The table's items: type 1 the B distance, type 6 the D trace.
    const Case cases[] = {
        {"inside", 1, {UPoint(0, 0), UPoint(99, 79)}, true, 100010, -1, 0},
        {"right edge is outside", 1, {UPoint(10, 10), UPoint(100, 10)}, true, 0, 0, 1},
        {"bottom edge is outside", 1, {UPoint(10, 80)}, true, 0, 0, 1},
        {"no points", 1, {}, false, 100010, -1, 0},
        {"the trace test skips the check", 6, {UPoint(500, 500)}, true, 100066, 34, 0},
        {"no such test", 9, {}, false, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.szWhy);
        Send(26118);
        m_pNoter->vecSeen.clear();
        // The message takes a plain address, so a local copy is sent and the constant table of
        // cases stays untouched.
        std::vector<UPoint> vec_points = c.vecPoints;
        // An lParam of 0 means that no points are given, and the distance then starts without the
        // check against the image.
        EXPECT_EQ(Send(26138, c.nType, c.bPointsGiven ? Addr(&vec_points) : 0), c.nAnswer);
        const auto it = std::find_if(m_pNoter->vecSeen.begin(), m_pNoter->vecSeen.end(),
                                     [](const StartNoter::Seen& s) { return s.nMessage == 26135; });
        if (c.nItem == 0)
        {
            EXPECT_EQ(it, m_pNoter->vecSeen.end());
            EXPECT_EQ(State(), UMeasManager::MEAS_OFF);
            // A refused row has no item, so there is nothing further to compare or to clear in the
            // table.
            continue;
        }
        EXPECT_EQ(State(), UMeasManager::MEAS_TRACE);
        ASSERT_NE(it, m_pNoter->vecSeen.end());
        EXPECT_EQ(it->nWParam, c.nRuler);
        EXPECT_EQ(it->nLParam, c.nItem);
        if (c.bPointsGiven)
        {
            // Points that were accepted are kept in the table under the id of the started item.
            EXPECT_EQ(p_table->GetItemPoints(c.nItem).size(), c.vecPoints.size());
        }
        // The table is shared between passes. Two rows start item 100010, so points left from the
        // first would still be there for the one that gives none.
        p_table->SetItemPoints(c.nItem, {});
    }
}

TEST_F(StartTest, AGenericMeasurementThatCannotBeClonedStartsNothing)
{
    meas_test::MeasSubscriber made({5477});
    CustomizedStreamixMassMeas record;
    // No op has this id, so there is no definition to clone from.
    record.m_nOpId = 999999;
    record.m_ExamMode = UGUID(meas_test::kExamB);
    record.m_strName = "Span";
    // The message is built by hand because the answer comes back in its own lParam: the record's
    // address goes in, and -1 comes out when no op could be made.
    UMessage msg{};
    msg.Message = 26243;
    msg.WParam = 255;
    msg.LParam = Addr(&record);
    m_pManager->HandleSyncMessage(&msg);
    EXPECT_EQ(msg.LParam, -1);
    EXPECT_TRUE(made.vecMessages.empty());
    EXPECT_EQ(m_pLayer->Count(26176), 0u);
    EXPECT_FALSE(Saw(26239));
    // The failed request still ends at the processor; it is neither announced by 5477 nor passed
    // along the chain.
    EXPECT_FALSE(Saw(26243));
}

// Cloning makes a definition: its own suite, so that the new op stays in
// a definition database of its own.
class CloneStartTest : public StartTest
{
protected:
    // The host puts the exam mode in the general package's region.
    class RegionPreset : public meas_test::StepPresetAccessor
    {
    public:
        int32_t GetAppRegion(const UGUID&) override { return 1301; }
    };
    void SetUp() override
    {
        // The study service hooked below exists only after the base fixture's set-up.
        StartTest::SetUp();
        m_pPreset = new RegionPreset();
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(m_pPreset);
        // No current report template to append the new items to.
        m_pStudyService->mapHooks[26400] = [](UMessage& msg) { msg.Result = 0; };
    }
    // Sends the clone request; the answer is the id the message carries.
    long long Clone(const char* sz_name)
    {
        CustomizedStreamixMassMeas record;
        record.m_nOpId = ids::kDistOp;
        record.m_ExamMode = UGUID(meas_test::kExamB);
        record.m_strName = sz_name;
        UMessage msg{};
        msg.Message = 26243;
        msg.WParam = 255;
        msg.LParam = Addr(&record);
        // The call is synchronous, so the local record lives as long as its address is in use.
        // Afterwards lParam holds the id of the op.
        m_pManager->HandleSyncMessage(&msg);
        return msg.LParam;
    }
};

TEST_F(CloneStartTest, AClonedGenericMeasurementIsAnnouncedAndStarted)
{
    meas_test::MeasSubscriber made({5477});
    const long long n_id = Clone("Span");
    ASSERT_GT(n_id, 0);
    // The returned id is looked up in the definition manager to show that it names a real op,
    // marked as custom, and not just a positive number.
    const UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(static_cast<int32_t>(n_id));
    ASSERT_NE(p_op, nullptr);
    EXPECT_TRUE(p_op->IsCustomOp());
    ASSERT_EQ(made.vecMessages.size(), 1u);
    EXPECT_EQ(made.vecMessages[0].nLParam, n_id);
    ASSERT_EQ(m_pLayer->Count(26176), 1u);
    EXPECT_EQ(m_pLayer->Of(26176)[0].nLParam, 1);
    // The study is told to start the new item after the layer is prepared.
    ASSERT_TRUE(Saw(26239));
    const auto it = std::find_if(m_pNoter->vecSeen.begin(), m_pNoter->vecSeen.end(),
                                 [](const StartNoter::Seen& s) { return s.nMessage == 26239; });
    EXPECT_EQ(it->nWParam, 255);
    EXPECT_EQ(it->nLParam, n_id);
    EXPECT_EQ(LineBefore("proc:26239"), "layer:26176/1");

    // The same name again takes the op made before.
    m_pNoter->vecSeen.clear();
    // The repeated name gives the same id instead of a second definition, yet the op is announced
    // and started again; so the count of 5477 messages grows to two.
    EXPECT_EQ(Clone("Span"), n_id);
    ASSERT_EQ(made.vecMessages.size(), 2u);
    EXPECT_EQ(made.vecMessages[1].nLParam, n_id);
    EXPECT_TRUE(Saw(26239));
}

// The flow-feature panels' insert requests reach the manager through the
// mailbox: the record the request names is the one the processor clones
// from. Both kinds of request clone and start alike.
TEST_F(CloneStartTest, TheFlowFeatureInsertRequestsAreClonedAndStarted)
{
    using StartFn = bool (*)(int, const std::map<std::string, std::string>&, const std::string&, const UGUID&);
    // The definitions outlast a single test of this suite, so the names differ from each other and
    // from "Span"; otherwise an op made earlier would be taken and nothing cloned.
    const struct
    {
        const char* szWho;
        StartFn pStart;
        const char* szName;
    } kCases[] = {
        {"Streamix", &UMeasStreamixInterface::StartInsertTypeMeas, "Stretch"},
        {"KeenFlow", &UMeasKeenFlowInterface::StartInsertTypeMeas, "Reach"},
    };
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.szWho);
        m_pNoter->vecSeen.clear();
        meas_test::MeasSubscriber made({5477});
        ASSERT_TRUE(c.pStart(ids::kDistOp, {}, c.szName, UGUID(meas_test::kExamB)));
        // A true answer from the start function means only that the request was posted. Nothing is
        // cloned until the mailbox is emptied below.
        EXPECT_TRUE(made.vecMessages.empty());
        // Delivered as the loop does: to the object of the receiver id.
        UMessage posted{};
        int n_delivered = 0;
        // Get takes one message at a time until none is left. The count afterwards makes sure that
        // a single request was posted and that nothing else was mixed in.
        while (UMail::TheMailBox.Get(posted))
        {
            UObject loop(nullptr, 0);
            loop.SendSyncMessage(posted.ReceiverId(), posted.Message, posted.WParam, posted.LParam);
            ++n_delivered;
        }
        EXPECT_EQ(n_delivered, 1);
        ASSERT_EQ(made.vecMessages.size(), 1u);
        const int32_t n_id = static_cast<int32_t>(made.vecMessages[0].nLParam);
        const UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_id);
        ASSERT_NE(p_op, nullptr);
        EXPECT_TRUE(p_op->IsCustomOp());
        // The caption is the requested name with a star behind it: "Stretch" becomes "Stretch*".
        EXPECT_EQ(std::string(p_op->GetCaption()), std::string(c.szName) + "*");
        ASSERT_TRUE(Saw(26239));
    }
}

TEST_F(StartTest, AutomaticTestOnlyForEngineers)
{
    auto* p_role = new RoleAccessor();
    UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(p_role);
    p_role->strRole = "Sonographer";
    // Type 6 starts without any check of points when an engineer asks, so here the role is the
    // only thing that can hold it back.
    Send(26138, 6, 0);
    EXPECT_EQ(State(), UMeasManager::MEAS_OFF);
    // The request is taken even though the role refuses it, so it does not reach the noter.
    EXPECT_FALSE(Saw(26138));
    EXPECT_FALSE(Saw(26135));
    EXPECT_EQ(m_pLayer->Count(26176), 0u);
}

namespace
{
// The automatic fetal-heart-rate controller as the tree knows it: by its
// class name.
class FhrController : public UMeasStepController
{
public:
    FhrController(UObject* p_parent, int32_t n_group)
        : UMeasStepController(p_parent, n_group, ids::kDistOp, "", 0, nullptr, nullptr, true, SKIP_DONE_MEAS_ITEM)
    {
    }
    const char* GetClassName() const override { return "UKeenFHRController"; }
};
} // namespace

TEST_F(StartTest, AutomaticHeartRateWithItsControllerInTheTree)
{
    Send(26114, 1);
    // Choosing the package builds the branch below the root. The controller needs the package's
    // current child as its parent, so both levels are checked before it is added.
    Send(26129, 0, kPackVascular);
    auto* p_package = m_pManager->GetRootController()->GetCurrrentChild();
    ASSERT_NE(p_package, nullptr);
    ASSERT_NE(p_package->GetCurrrentChild(), nullptr);
    // The group id is wider than 16 bits on purpose, so that the cut made by wParam becomes
    // visible.
    new FhrController(p_package->GetCurrrentChild(), 0x12345);

    // Switched on with data: the layer refreshes the results of the
    // controller's group (its low 16 bits).
    m_pImg->bAutoFHR = true;
    m_pImg->bAutoFHRData = true;
    m_pLayer->vecMessages.clear();
    Send(26354);
    ASSERT_EQ(m_pLayer->Count(26354), 1u);
    // 0x12345 loses its upper part and arrives as 0x2345. The cast makes the comparison unsigned,
    // as wParam is a signed 16-bit value.
    EXPECT_EQ(static_cast<uint16_t>(m_pLayer->Of(26354)[0].nWParam), 0x2345);
    EXPECT_EQ(m_pLayer->Count(26346), 0u);

    // Switched off: the screen and the package's results are cleared.
    m_pImg->bAutoFHR = false;
    m_pNoter->vecSeen.clear();
    m_pLayer->vecMessages.clear();
    // The data flag is still true from before, so it is the switch alone that decides between
    // refreshing and clearing.
    Send(26354);
    EXPECT_EQ(m_pLayer->Count(26354), 0u);
    EXPECT_EQ(m_pLayer->Count(26346), 1u);
    EXPECT_TRUE(Saw(26264));
    EXPECT_TRUE(Saw(26333));
}

TEST_F(StartTest, AutomaticHeartRateSwitchedOffOnlyClears)
{
    // Without the controller in the tree, neither message does anything.
    for (int n_message : {26354, 26355})
    {
        SCOPED_TRACE(n_message);
        m_pImg->bAutoFHR = false;
        // Data is present but the function is off: with no controller in the tree there are no
        // results to clear, so the layer gets neither message.
        m_pImg->bAutoFHRData = true;
        m_pLayer->vecMessages.clear();
        Send(n_message);
        EXPECT_EQ(m_pLayer->Count(26346), 0u);
        EXPECT_EQ(m_pLayer->Count(26354), 0u);
        EXPECT_EQ(State(), UMeasManager::MEAS_OFF);
        EXPECT_TRUE(Saw(26157));
    }
    // Switched on with data and no controller yet: the item is started in
    // trace, and trace is left again by the key press that follows.
    m_pImg->bAutoFHR = true;
    m_pNoter->vecSeen.clear();
    m_pLayer->vecMessages.clear();
    Send(26354);
    const auto it = std::find_if(m_pNoter->vecSeen.begin(), m_pNoter->vecSeen.end(),
                                 [](const StartNoter::Seen& s) { return s.nMessage == 26135; });
    ASSERT_NE(it, m_pNoter->vecSeen.end());
    // The automatic start names no ruler type, hence -1, and the item id is the one that the layer
    // is also given with 26511.
    EXPECT_EQ(it->nWParam, -1);
    EXPECT_EQ(it->nLParam, 129781);
    ASSERT_EQ(m_pLayer->Count(26511), 1u);
    EXPECT_EQ(m_pLayer->Of(26511)[0].nLParam, 129781);
    EXPECT_EQ(State(), UMeasManager::MEAS_OFF);
}
} // namespace measmanager_test
