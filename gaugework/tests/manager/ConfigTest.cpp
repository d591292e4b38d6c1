// The configuration: licensed packages, application regions, the user and
// the kind of application, and the report filter rules.

#include "ManagerTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "UBaseMeasItemDefEx.h"
#include "UBaseMeasOpDef.h"
#include "UMeasCodes.h"
#include "UMeasConfig.h"
#include "UMeasOptionManager.h"
#include "UMessage.h"
#include "UObject.h"

#include <climits>
#include <functional>
#include <set>

using namespace manager_test;

namespace
{
// The measurement manager (object 2471), asked whether it runs for a back
// application.
class FakeMeasManager : public UObject
{
public:
    // The id handed to the base class is what lets IsBackApp find this object, so the fake counts
    // as the measurement manager while it is alive. Its answer is fixed at construction.
    explicit FakeMeasManager(int64_t n_answer) : UObject(nullptr, UMeasConfig::s_nMeasManagerId), m_nAnswer(n_answer) {}
    void HandleSyncMessage(UMessage* p_msg) override
    {
        // Other messages leave Result as it came, so the fake influences this one question and
        // nothing else.
        if (p_msg->Message == UMeasConfig::s_nMsgIsBackApp)
            p_msg->Result = m_nAnswer;
    }

private:
    int64_t m_nAnswer;
};

// A preset accessor that refuses the definitions the test names.
class TestPresetAccessor : public UMeasPresetInfoAccessor
{
public:
    // Node ids to refuse. Items and ops share the one set, and an empty set refuses nothing.
    std::set<int32_t> setUnusable;
    bool IsItemUsable(UBaseMeasItemDefEx* p_item) override { return setUnusable.count(p_item->GetNodeId()) == 0; }
    bool IsOpItemUsable(UBaseMeasOpDef* p_op) override { return setUnusable.count(p_op->GetNodeId()) == 0; }
};

// Registers a new accessor that reports the given package numbers as missing. The pointer comes
// back so that a test can still change the accessor, as the role test does with strRole; the tests
// here never delete it.
TestZuvavirAccessor* InstallZuvavir(std::set<int32_t> unavailable)
{
    auto* p_accessor = new TestZuvavirAccessor();
    p_accessor->setUnavailable = std::move(unavailable);
    UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(p_accessor);
    return p_accessor;
}
} // namespace

// Runs one table twice, first with no accessor registered and then with one that lacks two
// packages. Names must match exactly: "imt" is unknown although "IMT" is known, and empty and null
// names answer false instead of failing.
TEST_F(ManagerTest, PackagesAvailableByName)
{
    UMeasConfig* p_config = UMeasConfig::Instance();
    const struct
    {
        const char* name;
        bool without_accessor;
        // RIMT stays available when IMT is missing, so the two must have separate package numbers;
        // a match on part of the name would break this column.
        bool with_imt_and_cardiac_missing;
    } cases[] = {
        {"IMT", true, false},
        {"RIMT", true, true},
        {"Cardiac Package", true, false},
        {"Small Parts Package", true, true},
        {"STQ NOT CS", true, true},
        {"SW ELASTOGRAPHY", false, false}, // never
        {"Unknown Package", false, false},
        {"imt", false, false},
        {"", false, false},
        {nullptr, false, false},
    };
    // This pass has to come before InstallZuvavir, because its column describes the state without
    // an accessor, where the known packages count as available except SW ELASTOGRAPHY.
    for (const auto& c : cases)
        EXPECT_EQ(p_config->IsPackAvailable(c.name), c.without_accessor) << (c.name ? c.name : "null");
    // The accessor works with package numbers, not names, so the IMT name is translated first.
    // With these two missing, "IMT" and "Cardiac Package" turn false and the other rows keep their
    // answer.
    InstallZuvavir({UMeasConfig::GetPackNumber("IMT"), MEAS_PACK_CARDIAC});
    for (const auto& c : cases)
        EXPECT_EQ(p_config->IsPackAvailable(c.name), c.with_imt_and_cardiac_missing) << (c.name ? c.name : "null");
    EXPECT_STREQ(p_config->GetLawType(), "CE");
}

// A region is usable when it is known and its package is available. Regions 2, 10 and 14 drop out
// once the animal and cardiac packages are missing, while 15 is refused even with everything
// available.
TEST_F(ManagerTest, ApplicationRegionsUsableByTheirPackages)
{
    UMeasOptionManager* p_options = UMeasOptionManager::GetInstance();
    const struct
    {
        // The values 0 and 18 lie just outside the listed range of 1 to 17, and INT_MIN and
        // INT_MAX check that extreme numbers are turned down rather than used as an index.
        int32_t region;
        bool all_available;
        bool animal_and_cardiac_missing;
    } cases[] = {
        {1, true, true},   {2, true, false},  {3, true, true},    {7, true, true},      {9, true, true},
        {10, true, false}, {14, true, false}, {15, false, false}, {16, true, true},     {17, true, true},
        {0, false, false}, {-1, false, false}, {18, false, false}, {99, false, false}, {INT_MIN, false, false},
        {INT_MAX, false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(p_options->IsAppRegionUsable(c.region), c.all_available) << c.region;
    InstallZuvavir({UMeasConfig::GetPackNumber("Animal Package"), MEAS_PACK_CARDIAC});
    for (const auto& c : cases)
        EXPECT_EQ(p_options->IsAppRegionUsable(c.region), c.animal_and_cardiac_missing) << c.region;
    // One usable region is enough: 1 and 3, for example, still pass although 2, 10 and 14 have
    // just been lost.
    EXPECT_TRUE(p_options->IsAnyAppRegionUsable());

    std::vector<int32_t> regions;
    // The iterator starts before the first region, so Next must succeed before Current is read. It
    // does not filter by usability: 2, 10, 14 and 15 appear although they are refused at this
    // point, while 7 and 16 are usable yet not listed. The order is a fixed one, not numeric.
    UMeasOptionManager::AppRegionIterator it;
    while (it.Next())
        regions.push_back(it.Current().nRegion);
    EXPECT_EQ(regions, (std::vector<int32_t>{1, 9, 10, 11, 12, 13, 14, 15, 5, 2, 3, 6, 8, 4, 17}));
}

TEST_F(ManagerTest, EngineerUserAndBackApplication)
{
    UMeasConfig* p_config = UMeasConfig::Instance();
    EXPECT_FALSE(p_config->IsBackApp()); // no measurement manager
    EXPECT_FALSE(p_config->IsEngineerUser()); // no accessor
    // The pointer is kept because the test changes the role on the registered accessor. Each
    // change shows in the next call, so IsEngineerUser must not remember an earlier answer.
    TestZuvavirAccessor* p_accessor = InstallZuvavir({});
    p_accessor->strRole = "Engineer";
    EXPECT_TRUE(p_config->IsEngineerUser());
    p_accessor->strRole = "Doctor";
    EXPECT_FALSE(p_config->IsEngineerUser());
    // Back to Engineer, so that the false answer inside the next block can come only from the back
    // application and not from the role.
    p_accessor->strRole = "Engineer";
    {
        // The block ends this manager's life before the next one is built, so two objects never
        // claim the same id at once.
        FakeMeasManager manager(1);
        EXPECT_TRUE(p_config->IsBackApp());
        EXPECT_FALSE(p_config->IsEngineerUser());
    }
    // An answer of 2 is not a yes, although it is nonzero; of the two answers tried, 1 is the one
    // that means back application.
    FakeMeasManager other(2);
    EXPECT_FALSE(p_config->IsBackApp());
}

// Walks the reasons for leaving a node out of the report: a refusal by the host, a missing licence
// for its region or kind, or children that are all left out. The rows must stay in order, because
// some rely on a change made to a node by an earlier row.
TEST_F(ManagerTest, ReportFilterRules)
{
    UMeasDefManagerEx* p_manager = Manager();
    UMeasOptionManager* p_options = UMeasOptionManager::GetInstance();
    // Fetched once because the prepare steps below change this very node. Parameter 14 is set to 1
    // in "IMT item without IMT" and is still 1 in "IMT item with IMT"; a later row sets it to 0,
    // and the item then no longer depends on the IMT package.
    auto* p_item = dynamic_cast<UMeasDAGNode*>(p_manager->SearchNode(6002));
    ASSERT_NE(p_item, nullptr);
    const int32_t n_small_parts = MEAS_PACK_SMALL_PARTS;
    const int32_t n_imt = UMeasConfig::GetPackNumber("IMT");
    const int32_t n_ste = UMeasConfig::GetPackNumber("SW STE CS");
    const struct
    {
        const char* what;
        int32_t node;
        // Package numbers reported as missing for this row.
        std::set<int32_t> unavailable;
        // Node ids the preset accessor refuses. For op 3001, refusing 6001, 6002, 100136 and
        // 100137 hides the op, while leaving 100137 usable keeps it. Study 8002 has no children
        // and is kept, so an empty list does not count as all left out.
        std::set<int32_t> unusable;
        // Optional change to a node before the check. It is not undone, so the second elastography
        // row still sees the unique name set by the first.
        std::function<void()> prepare;
        bool filtered;
    } cases[] = {
        {"item of no region", 6001, {}, {}, nullptr, false},
        {"item the host refuses", 6001, {}, {6001}, nullptr, true},
        {"item of a region without licence", 100000001, {n_small_parts}, {}, nullptr, true},
        {"item of a licensed region", 100000001, {}, {}, nullptr, false},
        {"IMT item without IMT", 6002, {n_imt}, {}, [&] { p_item->setParameter(14, 1); }, true},
        {"IMT item with IMT", 6002, {}, {}, nullptr, false},
        {"wall parameter 0 is no IMT item", 6002, {n_imt}, {}, [&] { p_item->setParameter(14, 0); }, false},
        {"op of a region without licence", 10000030, {n_small_parts}, {}, nullptr, true},
        {"op the host refuses", 3001, {}, {3001}, nullptr, true},
        {"op with every result left out", 3001, {}, {6001, 6002, 100136, 100137}, nullptr, true},
        {"op with one result shown", 3001, {}, {6001, 6002, 100136}, nullptr, false},
        {"report study with every item left out", 8001, {}, {6001, 7001}, nullptr, true},
        {"report study with one item shown", 8001, {}, {6001}, nullptr, false},
        {"report study without children", 8002, {}, {}, nullptr, false},
        {"package", 1001, {}, {}, nullptr, false},
        {"elastography study without SW STE CS", 2002, {n_ste}, {},
         [&] { dynamic_cast<UMeasDAGNode*>(p_manager->SearchNode(2002))->SetUniqueName("SID.GEN.Elas.RAC"); }, true},
        {"elastography study with SW STE CS", 2002, {}, {}, nullptr, false},
    };
    for (const auto& c : cases)
    {
        // Both accessors are new for each row, so refusals do not carry over to the next one; only
        // the changes to nodes do.
        InstallZuvavir(c.unavailable);
        auto* p_preset = new TestPresetAccessor();
        p_preset->setUnusable = c.unusable;
        UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(p_preset);
        if (c.prepare)
            c.prepare();
        auto* p_node = dynamic_cast<UMeasDAGNode*>(p_manager->SearchNode(c.node));
        ASSERT_NE(p_node, nullptr) << c.what;
        EXPECT_EQ(p_options->IsReportItemBeFilter(p_node), c.filtered) << c.what;
    }
    // The recorder must exist before the call with null, or the assertion would not be noted. Null
    // is reported and then answered as not filtered.
    ScopedAssertRecorder asserts;
    EXPECT_FALSE(p_options->IsReportItemBeFilter(nullptr));
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"NULL != p_item"});
}

// An op without a region is usable by itself, but under a study it also needs the study to be
// usable. Here op 3001 loses only the answer given together with its parent.
TEST_F(ManagerTest, OpUnderAParentNeedsTheParentUsable)
{
    UMeasDefManagerEx* p_manager = Manager();
    UMeasOptionManager* p_options = UMeasOptionManager::GetInstance();
    UBaseMeasOpDef* p_study = p_manager->GetOpItemById(10000020); // region 3
    UBaseMeasOpDef* p_op = p_manager->GetOpItemById(3001);        // no region
    EXPECT_TRUE(p_options->IsOpItemUsable(p_op, p_study));
    // Region 3 of the study depends on the small parts package, so this takes the licence from the
    // study and leaves the op untouched.
    InstallZuvavir({MEAS_PACK_SMALL_PARTS});
    EXPECT_TRUE(p_options->IsOpItemUsable(p_op));
    EXPECT_FALSE(p_options->IsOpItemUsable(p_op, p_study));
    ScopedAssertRecorder asserts;
    EXPECT_FALSE(p_options->IsItemUsable(nullptr));
    EXPECT_FALSE(p_options->IsOpItemUsable(nullptr));
    // One assertion for each of the two null calls; both also answer false.
    EXPECT_EQ(asserts.Count(), 2u);
}
