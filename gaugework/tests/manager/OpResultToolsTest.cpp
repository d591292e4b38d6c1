// Result lists of ops with displayed, hidden, reported and unusable results
// under a test option set, and the report item kinds of every node kind.

#include "FacadeTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "UBaseMeasOpDef.h"
#include "UMeasOpResultTools.h"
#include "UBaseMeasItemDefEx.h"
#include "UMeasOptionManager.h"
#include "UMeasDefManagerEx.h"
#include "UReportItemInfo.h"

#include <gmock/gmock.h>

using namespace manager_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Op 11021: 12001 shown and reported, 12002 shown only, 12003 reported
// only, 12018 shown and reported but refused by the option set.
constexpr int32_t kOp = 11021;

// Until this runs, 12018 is listed like any other displayed result, so a test that wants both
// states must ask before calling it. The accessor is handed over as a bare new, and no pointer to
// it is kept here.
void UseOptionSet() { UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(new OptionSetAccessor({12018})); }
} // namespace

using OpResultToolsTest = FacadeTest;

// The same op is asked before and after the option set is registered. The loss of 12018 can
// therefore only come from the option set, and it shows that the list is worked out at the time of
// the call.
TEST_F(OpResultToolsTest, ShownResultsLeaveOutHiddenAndUnusableItems)
{
    std::vector<int32_t> vec;
    UMeasOpResultTools::GetResultList(kOp, vec);
    EXPECT_THAT(vec, ElementsAre(12001, 12002, 12018));
    UseOptionSet();
    // Emptied so that the next expectation sees the ids of one call only, whether or not the call
    // empties its output itself.
    vec.clear();
    UMeasOpResultTools::GetResultList(kOp, vec);
    EXPECT_THAT(vec, ElementsAre(12001, 12002));
    vec.clear();
    UMeasOpResultTools::GetResultList(3002, vec); // a pseudo op's own results
    EXPECT_THAT(vec, ElementsAre(6001));
    vec.clear();
    UMeasOpResultTools::GetResultList(999999, vec);
    EXPECT_THAT(vec, IsEmpty());
}

TEST_F(OpResultToolsTest, DisplaySetMembership)
{
    UseOptionSet();
    struct Case
    {
        int32_t nOp;
        int32_t nItem;
        bool bExpected;
    };
    // The false rows differ in their reason: 12003 is reported but not displayed, 12018 is refused
    // by the option set, 6001 is no result of kOp, 999999 is unknown, and 6001 in the op column is
    // an item id. The row 4001/7001 shows that a calculation op's result is not in the display
    // set, although GetAllResultList does list it.
    const Case cases[] = {{kOp, 12001, true},  {kOp, 12002, true}, {kOp, 12003, false}, {kOp, 12018, false},
                          {kOp, 6001, false},  {3001, 6001, true}, {3001, 6002, false}, {999999, 6001, false},
                          {6001, 6001, false}, {4001, 7001, false}};
    for (const Case& c : cases)
        EXPECT_EQ(UMeasOpResultTools::IsInDispSet(c.nOp, c.nItem), c.bExpected) << c.nOp << "/" << c.nItem;
}

// The membership test that passes over other ids before asking types gives
// the answer of the plain walk over every displayed result, for every op
// and item of the fixture and ids beside them.
TEST_F(OpResultToolsTest, DisplaySetMembershipEqualsThePlainWalk)
{
    UseOptionSet();
    // The reference answer: an unknown op gives false, and so does a walk that ends without a
    // match. Null targets are stepped over, because a result may have no item behind it.
    auto plain_walk = [](int32_t n_op, int32_t n_item) {
        UBaseMeasOpDef* p_op = UMeasDefManagerEx::GetInstance()->GetOpItemById(n_op);
        if (p_op == nullptr)
            return false;
        UMeasOpDef::OpResult it(p_op, true);
        while (it.Next())
        {
            UBaseMeasItemDefEx* p_item = it.CurrTarget();
            // The first displayed result with the wanted id settles the answer. If it is unusable
            // the walk does not go on to look for a second one.
            if (p_item != nullptr && p_item->GetNodeId() == n_item)
                return UMeasOptionManager::GetInstance()->IsItemUsable(p_item);
        }
        return false;
    };
    // Counts the positive answers. Without it the test would also pass if both sides said false
    // for every pair.
    int n_members = 0;
    for (int32_t n_op : {kOp, 3001, 3002, 4001, 6001, 11000, 11020, 11022, 999999})
    {
        // This range takes in the fixture's items 6001, 6002 and 7001 with their neighbours, and
        // the next loop those from 12001 to 12024. Together they make 1011 + 31 = 1042 ids for
        // each op.
        for (int32_t n_item = 5995; n_item <= 7005; ++n_item)
            EXPECT_EQ(UMeasOpResultTools::IsInDispSet(n_op, n_item), plain_walk(n_op, n_item)) << n_op << "/" << n_item;
        for (int32_t n_item = 11995; n_item <= 12025; ++n_item)
        {
            const bool b_member = UMeasOpResultTools::IsInDispSet(n_op, n_item);
            n_members += b_member ? 1 : 0;
            EXPECT_EQ(b_member, plain_walk(n_op, n_item)) << n_op << "/" << n_item;
        }
    }
    // The two certain members are 12001 and 12002 of kOp. Members found in the first range, such
    // as 6001 of op 3001, are not counted.
    EXPECT_GE(n_members, 2);
}

// 12018 stays in the list although the option set refuses it: the reported results do not depend
// on the option set, unlike the displayed ones. Both report functions must give the same ids in
// the same order.
TEST_F(OpResultToolsTest, ReportedResultsInReportOrder)
{
    UseOptionSet();
    std::vector<int32_t> vec;
    UMeasOpResultTools::GetMeasOpRptResult(kOp, vec);
    EXPECT_THAT(vec, ElementsAre(12001, 12003, 12018));
    std::vector<int32_t> vec_rpt;
    UMeasOpResultTools::GetMeasOpResult4Rpt(kOp, vec_rpt);
    EXPECT_EQ(vec_rpt, vec);
    vec.clear();
    UMeasOpResultTools::GetMeasOpRptResult(3002, vec); // its one result is not reported
    EXPECT_THAT(vec, IsEmpty());
}

TEST_F(OpResultToolsTest, AllResultsOfOpsStudiesAndCalculationOps)
{
    UseOptionSet();
    // The 42 is there to show that the call appends to the vector and keeps what it holds. A
    // caller that wants only the new ids has to clear the vector first, as is done below.
    std::vector<int32_t> vec = {42};
    UMeasOpResultTools::GetAllResultList(kOp, vec);
    EXPECT_THAT(vec, ElementsAre(42, 12001, 12002, 12003, 12018));
    vec.clear();
    // Study 2001: op 3001 (with the two PW items the manager's rows add),
    // pseudo op 3002, calculation op 4001, a place holder.
    UMeasOpResultTools::GetAllResultList(2001, vec);
    // 6001 comes twice, once from op 3001 and once from pseudo op 3002, because results are joined
    // op after op without removing duplicates. The place holder adds nothing.
    EXPECT_THAT(vec, ElementsAre(6001, 6002, 100136, 100137, 6001, 7001));
    std::vector<int32_t> vec_meas, vec_calc;
    // The same six ids as above, now split by kind with their order kept: five measured ones in
    // the first vector and 7001 in the second.
    UMeasOpResultTools::GetElasAllResultList(2001, vec_meas, vec_calc);
    EXPECT_THAT(vec_meas, ElementsAre(6001, 6002, 100136, 100137, 6001));
    EXPECT_THAT(vec_calc, ElementsAre(7001));
    vec_meas.clear();
    vec_calc.clear();
    // A calculation op asked on its own fills only the second vector.
    UMeasOpResultTools::GetAllResultList(10000040, vec_meas, vec_calc);
    EXPECT_THAT(vec_meas, IsEmpty());
    EXPECT_THAT(vec_calc, ElementsAre(100000002));
}

TEST_F(OpResultToolsTest, AllResultsOfWhatIsNoOpIsReported)
{
    // Must exist before the calls below, since their asserts are what the last expectation reads.
    ScopedAssertRecorder asserts;
    std::vector<int32_t> vec, vec_calc;
    // 6001 exists but is an item, while 999999 does not exist at all. Both end the same way: one
    // assert for each call and untouched output.
    UMeasOpResultTools::GetAllResultList(6001, vec);
    UMeasOpResultTools::GetAllResultList(999999, vec, vec_calc);
    EXPECT_THAT(vec, IsEmpty());
    EXPECT_THAT(vec_calc, IsEmpty());
    EXPECT_THAT(asserts.Reported(), ElementsAre("p_op_def", "p_op_def"));
}

TEST_F(OpResultToolsTest, ResultByOutputType)
{
    UMeasDefManagerEx* p_mgr = Manager();
    const UBaseMeasOpDef* p_lv = p_mgr->GetOpItemById(11010);
    ASSERT_NE(p_lv, nullptr);
    EXPECT_EQ(UMeasOpResultTools::GetResultByOutputType(p_lv, 15), 12014);
    EXPECT_EQ(UMeasOpResultTools::GetResultByOutputType(p_lv, 0), 12013);
    // No result has output type 7. Failure is only checked as "not positive", here and for the
    // study id and the null op below, so a caller should test for a value above 0 and not for one
    // particular number.
    EXPECT_LE(UMeasOpResultTools::GetResultByOutputType(p_lv, 7), 0);
    EXPECT_LE(UMeasOpResultTools::GetResultByOutputType(p_mgr->GetOpItemById(2001), 0), 0);
    EXPECT_LE(UMeasOpResultTools::GetResultByOutputType(nullptr, 0), 0);
}

using ReportItemInfoTest = FacadeTest;

TEST_F(ReportItemInfoTest, KindOfEveryNodeKind)
{
    // The row for id 101 needs the automatic calculation op, so the test stops here if the manager
    // has none.
    ASSERT_NE(Manager()->CheckAutoCalcOp(), nullptr);
    struct Case
    {
        int32_t nId;
        const char* szWhat;
        // In the rows below, ops carry 0x10 and items 0x20, joined with 0x01 for measured and 0x02
        // for calculated, so a calculation item is 0x20 + 0x02 = 0x22. A custom report study adds
        // 0x08 to the 0x04 of a report study.
        int32_t nType;
        const char* szName;
    };
    // The rows with 0x40 expect an empty name even where the node exists, as for study 2001.
    // Custom items and ops show a star after their name, but the custom report study does not. The
    // automatic calculation op counts as a measure op, 0x11.
    const Case cases[] = {
        {8000, "top report study", 0x04, "Report"},
        {8001, "standard report study", 0x04, "Abdomen"},
        {9000001, "custom report study", 0x0C, "IMTReportTemplate"},
        {6001, "measured item", 0x21, "Liver Length"},
        {100000001, "custom measured item", 0x21, "My Item*"},
        {7001, "calculation item", 0x22, "L/W"},
        {100000002, "custom calculation item", 0x22, "My Calc*"},
        {12022, "elastography calculation item", 0x22, "Calc"},
        {12023, "fetal-weight calculation item", 0x22, "EFW"},
        {12024, "measured item of type 26", 0x21, "OB GA"},
        {12020, "patient information item", 0x40, ""},
        {3001, "measure op", 0x11, "ABD Liver"},
        {3002, "pseudo op", 0x11, "ABD Liver IMT"},
        {10000030, "custom measure op", 0x11, "My Op*"},
        {10000050, "custom pseudo op", 0x11, "My IMT*"},
        {4001, "calculation op", 0x12, "Ratio"},
        {11023, "fetal-weight calculation op", 0x12, "EFW"},
        {10000040, "custom calculation op", 0x12, "My Calc*"},
        {101, "the automatic calculation op", 0x11, "autocalc"},
        {2001, "study", 0x40, ""},
        {10000020, "custom study", 0x40, ""},
        {5001, "place holder", 0x40, ""},
        {1001, "package", 0x40, ""},
        {10000010, "custom package", 0x40, ""},
        {999999, "unknown id", 0x40, ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(UReportItemInfo::GetItemType(c.nId), c.nType) << c.nId << " " << c.szWhat;
        EXPECT_EQ(UReportItemInfo::GetItemName(c.nId), c.szName) << c.nId << " " << c.szWhat;
    }
}
