// Relative controllers of the step controller (the calculation items that
// depend on its results), the sequence cache, the help text, showing and
// hiding, and recalculation on request.

#include "FakeMeasImgInterface.h"
#include "MeasRecorder.h"
#include "StepControllerHarness.h"
#include "StepTestController.h"
#include "UDBInterface.h"
#include "UDataCalcHandlerGenerator.h"
#include "UMeasDBData.h"
#include "UMeasDependentGraph.h"
#include "UPromptlyController.h"
#include "UPromptlyControllerCreateInfo.h"
#include "URelativeCalcDataInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using meas_test::MeasRecorder;
using meas_test::MeasSubscriber;
using meas_test::CrossRecord;
using meas_test::StepControllerHarness;
using step_test::StepTestController;
namespace ids = meas_test::step_ids;

namespace
{
// Drives a StepTestController below a recording parent and checks what it stores, requests and
// publishes. Tests put records in with SetResult, let AddRelativeCalcController make child
// controllers for the dependent calculation items, run CalcRelativeResult and read the values back
// with GetResult. The fixture supplies m_pParent, which records requests and can return prepared
// answers, m_pGroups, which collects published result groups, and m_pDb, which holds stored
// values. These recordings pile up within a test, so Forget or a clear of vecGroups comes before a
// step whose messages are counted alone.
constexpr int32_t kRelGroup = 11;

// The value of the controller's valid result of the item; NaN when none.
float RelValue(StepTestController& controller, int32_t n_item)
{
    UUnivMeasData data;
    // A missing record, an invalid one and one without data give the same NaN. EXPECT_NEAR fails
    // on NaN, so an absent result can't pass as a number. A test that has to tell the three apart
    // must call GetResult itself.
    if (!controller.GetResult(n_item, data) || !data.m_bValid || data.m_vecData.empty())
        return std::numeric_limits<float>::quiet_NaN();
    // Only the first data entry counts; a record may carry more behind it.
    return data.m_vecData.front().m_value.fValue;
}

// Keeps the order of the controller list and any duplicates, so a comparison with a literal vector
// checks order and single occurrence as well as membership.
std::vector<int32_t> RelItems(const StepTestController& controller)
{
    std::vector<int32_t> vec_items;
    for (const UPromptlyController* p : controller.GetRelativeControllers())
        vec_items.push_back(p->GetCalcItemId());
    return vec_items;
}

// Goes through the qualifier class instead of a literal, so the text has the form that class
// itself writes.
std::string RelQualifier(UQualifierCategory e_category, int n_value)
{
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(e_category, n_value);
    return qualifier.CreateQualifierString();
}

// Sits below a controller as its child and sends a message of the test's choice upward, the way a
// ruler or sub controller would. The answer of the parent comes back as the return value.
class RelChild : public UObject
{
public:
    explicit RelChild(UObject* p_parent) : UObject(p_parent, 0) {}
    long long Ask(int n_message, short n_wparam = 0, long long n_lparam = 0)
    {
        return RequestToParent(n_message, n_wparam, n_lparam);
    }
};

// Messages carry LParam as a long long, so a pointer goes through intptr_t on the way in, and the
// receiver casts it back the same way. The object must stay alive while the request runs.
long long RelAddress(const void* p)
{
    return static_cast<long long>(reinterpret_cast<intptr_t>(p));
}

// An image side that tells whether its images come from a cine file.
class RelCineImages : public meas_test::FakeMeasImgInterface
{
public:
    // Both flags are read at each call, so a test can change them after the object has been
    // registered.
    bool bCine = false;
    bool bFile = false;
    bool IsFromCineFile() override { return bCine; }
    bool IsFromFile() override { return bFile; }
};
} // namespace

class StepRelativeTest : public StepControllerHarness
{
protected:
    // A null p_save selects the fixture's strategy, so this helper can't build a controller
    // without one; a test that needs that calls the constructor directly.
    StepTestController* Make(int32_t n_meas_id = ids::kCrossOp, bool b_root = true,
                             UDataStrategyBase* p_save = nullptr, const char* sz_name = "Cross")
    {
        return new StepTestController(m_pParent.get(), kRelGroup, n_meas_id, sz_name, 1,
                                      p_save != nullptr ? p_save : &m_saveStrategy, b_root);
    }
};

TEST_F(StepRelativeTest, DependentItemsAreComputedFromTheControllersOwnResults)
{
    // The formulas of the five dependents of D1, written out here.
    struct Dependent
    {
        int32_t nItem;
        // Takes both inputs even where D2 is ignored, so that one table type serves the five
        // formulas. For D1 = 3 and D2 = 4 they give 6, 4, 9, 0.75 and 7.
        std::function<double(double, double)> fn;
    };
    const Dependent dependents[] = {
        {ids::kCrossTwice, [](double d1, double) { return 2 * d1; }},
        {ids::kCrossPlus, [](double d1, double) { return d1 + 1; }},
        {ids::kCrossSquare, [](double d1, double) { return d1 * d1; }},
        {ids::kCrossQuarter, [](double d1, double) { return d1 / 4; }},
        {ids::kCrossSum, [](double d1, double d2) { return d1 + d2; }},
    };
    const std::pair<float, float> inputs[] = {{3.0f, 4.0f}, {0.5f, 10.0f}, {120.0f, 0.25f}};
    for (const auto& [f_d1, f_d2] : inputs)
    {
        SCOPED_TRACE(f_d1);
        StepTestController* p_root = Make();
        p_root->SetResult(CrossRecord(ids::kCrossD1, f_d1));
        p_root->SetResult(CrossRecord(ids::kCrossD2, f_d2));
        p_root->AddRelativeCalcController(nullptr);
        // D2's dependent replaced the one D1 made: each item once, in order.
        EXPECT_EQ(RelItems(*p_root), (std::vector<int32_t>{ids::kCrossTwice, ids::kCrossPlus, ids::kCrossSquare,
                                                           ids::kCrossQuarter, ids::kCrossSum}));
        p_root->CalcRelativeResult();
        // The tolerance grows with the expected value because results are floats: for D1 = 120 the
        // square is 14400 and may be off by about 1.44, while a quarter of 0.5 must match to about
        // 0.0001.
        for (const Dependent& d : dependents)
            EXPECT_NEAR(RelValue(*p_root, d.nItem), d.fn(f_d1, f_d2), 1e-4 * (1 + d.fn(f_d1, f_d2))) << d.nItem;

        // A new value of D1 is taken up by the next calculation.
        p_root->SetResult(CrossRecord(ids::kCrossD1, f_d1 + 1));
        p_root->CalcRelativeResult();
        // With D1 raised from 3 to 4 the double goes from 6 to 8. The relatives aren't added again
        // in between, so the existing controllers must read the new value.
        EXPECT_NEAR(RelValue(*p_root, ids::kCrossTwice), 2 * (f_d1 + 1.0), 1e-3);
        delete p_root;
    }
}

TEST_F(StepRelativeTest, EachResultIsExpandedOnceUntilTheRelativesAreCleared)
{
    StepTestController* p_root = Make();
    p_root->SetResult(CrossRecord(ids::kCrossD1, 2.0f));
    p_root->AddRelativeCalcController(nullptr);
    const std::vector<UPromptlyController*> vec_first = p_root->GetRelativeControllers();
    ASSERT_EQ(vec_first.size(), 5u);
    // The controller sends 26564 to its parent once for each relative it makes here, so the five
    // dependents of D1 give five messages. The count reveals a repeated expansion even where the
    // resulting items would look the same.
    const size_t n_asked = m_pParent->Count(26564);
    EXPECT_EQ(n_asked, 5u);

    p_root->AddRelativeCalcController(nullptr);
    // Compares pointers, not item ids: controllers made anew for the same items would fail here.
    EXPECT_EQ(p_root->GetRelativeControllers(), vec_first);
    EXPECT_EQ(m_pParent->Count(26564), n_asked);

    // A result added later is expanded; the ones seen stay untouched.
    p_root->SetResult(CrossRecord(ids::kCrossD2, 1.0f));
    p_root->AddRelativeCalcController(nullptr);
    // D2 has one dependent, the sum, which D1 had already brought in. One more request goes out,
    // from 5 to 6, and the new controller for the sum takes the end of the list.
    EXPECT_EQ(m_pParent->Count(26564), n_asked + 1);
    EXPECT_EQ(RelItems(*p_root).back(), ids::kCrossSum);

    // Clearing must also forget which results were expanded. Otherwise the next call would take D1
    // and D2 as seen and leave the list empty.
    p_root->ClearRelativeControllers();
    EXPECT_TRUE(p_root->GetRelativeControllers().empty());
    p_root->AddRelativeCalcController(nullptr);
    EXPECT_EQ(p_root->GetRelativeControllers().size(), 5u);
}

TEST_F(StepRelativeTest, AddingAnItemAgainReplacesItsControllerAtTheEnd)
{
    StepTestController* p_root = Make();
    UDataCalcHandlerGenerator generator;
    // Makes a controller without the dependency expansion, so the test alone decides which items
    // are added and in what order.
    auto make = [&](int32_t n_item) {
        UPromptlyControllerCreateInfo info;
        info.m_nMeasId = ids::kCrossOp;
        info.m_nCalcItemId = n_item;
        info.m_nGroupId = kRelGroup;
        return generator.CreatePromptlyController(p_root, info);
    };
    UPromptlyController* p_twice = make(ids::kCrossTwice);
    UPromptlyController* p_plus = make(ids::kCrossPlus);
    UPromptlyController* p_twice_again = make(ids::kCrossTwice);
    ASSERT_NE(p_twice, nullptr);
    p_root->AddRelativeController(p_twice);
    p_root->AddRelativeController(p_plus);
    p_root->AddRelativeController(p_twice_again);
    // The list was twice, plus; adding twice again drops the first entry and appends the new one.
    // From here on the test uses only p_plus and p_twice_again.
    EXPECT_EQ(p_root->GetRelativeControllers(), (std::vector<UPromptlyController*>{p_plus, p_twice_again}));
    EXPECT_EQ(p_root->GetRelativeController(ids::kCrossTwice), p_twice_again);
    EXPECT_EQ(p_root->GetRelativeController(ids::kCrossSquare), nullptr);

    // The group id and the measurement id reach the relatives.
    p_root->SetGroupId(23);
    EXPECT_EQ(p_plus->GetGroupId(), 23);
    // Sets a different id first, so the cross op found afterwards can only come from the refresh.
    p_plus->SetMeasId(ids::kDistOp);
    p_root->RefreshRelativeControllerInfo();
    EXPECT_EQ(p_plus->GetMeasId(), ids::kCrossOp);
}

TEST_F(StepRelativeTest, AnItemThatNeedsNoCalculationLosesItsValue)
{
    StepTestController* p_root = Make();
    p_root->SetResult(CrossRecord(ids::kCrossD1, 3.0f));
    p_root->AddRelativeCalcController(nullptr);
    p_root->CalcRelativeResult();
    ASSERT_NEAR(RelValue(*p_root, ids::kCrossSquare), 9.0, 1e-4);

    // The square still holds 9 from the first run, which shows that a second run takes the old
    // value away and doesn't just skip the item.
    p_root->setNoCalc = {ids::kCrossSquare};
    m_pParent->Forget();
    p_root->CalcRelativeResult();
    UUnivMeasData square;
    // The record itself stays, with its flag off and its data emptied. RelValue would give NaN for
    // a missing record too, so the record is read directly.
    ASSERT_TRUE(p_root->GetResult(ids::kCrossSquare, square));
    EXPECT_FALSE(square.m_bValid);
    EXPECT_TRUE(square.m_vecData.empty());
    EXPECT_NEAR(RelValue(*p_root, ids::kCrossTwice), 6.0, 1e-4);
    // Every relative is announced with the completion state, then the end.
    ASSERT_EQ(m_pParent->Count(26565), 5u);
    // Index 2 is the square, as the messages follow the list order twice, plus, square, quarter,
    // sum. Its WParam of 0 is the state of an item left without a value.
    EXPECT_EQ(m_pParent->Of(26565)[2].nLParam, ids::kCrossSquare);
    EXPECT_EQ(m_pParent->Of(26565)[2].nWParam, 0);
    EXPECT_EQ(m_pParent->Sequence().back(), 26566);
}

TEST_F(StepRelativeTest, CandidateStrategyFollowsWhoseDataTheItemReads)
{
    // Two separate objects, so that comparing pointers tells which source the strategy came from.
    UDataBaseDataStrategy parent_strategy;
    UDataBaseDataStrategy given_strategy;
    struct Case
    {
        int32_t nOp;
        UDataStrategyBase* pGiven;
        bool bParentAnswers;
        // 0 none, 1 the given one, 2 the parent's, 3 the own save strategy.
        int nExpected;
    };
    const Case cases[] = {
        // The cross op holds D1 itself: the item reads only the controller.
        {ids::kCrossOp, &given_strategy, true, 0},
        // The distance op does not hold D1: the strategy is handed on.
        {ids::kDistOp, &given_strategy, true, 1},
        {ids::kDistOp, nullptr, true, 2},
        {ids::kDistOp, nullptr, false, 3},
        // A calculation op or a study reads only its own data.
        {ids::kCalcsOp, nullptr, true, 0},
        {2001, nullptr, true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nOp);
        // Answers last until they are cleared: without this, the case in which the parent gives
        // none would still get the strategy set in the round before.
        m_pParent->ClearAnswers();
        if (c.bParentAnswers)
            m_pParent->Answer(26564, RelAddress(&parent_strategy));
        StepTestController* p_root = Make(c.nOp);
        // D1 is stored whatever the op, so the same dependent is made in each round and the op
        // alone decides whether D1 counts as the controller's own data.
        p_root->SetResult(CrossRecord(ids::kCrossD1, 2.0f));
        p_root->AddRelativeCalcController(c.pGiven);
        UPromptlyController* p_twice = p_root->GetRelativeController(ids::kCrossTwice);
        ASSERT_NE(p_twice, nullptr);
        // Indexed by nExpected and built in each round, since two of its entries depend on the
        // case and the controller. Where the item reads foreign data, the given strategy comes
        // first, then the parent's answer, then the save strategy: the distance op with nothing
        // given and no answer ends at entry 3.
        UDataStrategyBase* const expected[] = {nullptr, c.pGiven, &parent_strategy, p_root->GetSaveStrategy()};
        EXPECT_EQ(p_twice->GetCandidateStrategy(), expected[c.nExpected]);
        EXPECT_EQ(p_twice->GetDefaultStrategy(), p_root->GetDefaultStrategy());
        EXPECT_EQ(p_twice->GetSaveStrategy(), nullptr);
        delete p_root;
    }
}

TEST_F(StepRelativeTest, ResultMembershipSkipsTheLeftVentricleVolumeOutputs)
{
    struct Case
    {
        int32_t nOp;
        int32_t nItem;
        bool bIn;
    };
    const Case cases[] = {
        {ids::kCrossOp, ids::kCrossD1, true},      {ids::kCrossOp, ids::kCrossCirc, true},
        {ids::kCrossOp, ids::kDist, false},        {ids::kLVIDdOp, ids::kLVIDd, true},
        {ids::kLVIDdOp, ids::kLVEDV, false},       {ids::kCalcsOp, ids::kCrossTwice, false},
        {ids::kRatioOp, ids::kRatioA, false},      {999999, ids::kDist, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nItem);
        StepTestController* p_root = Make(c.nOp);
        // No result is set on the controller, so the answer comes from the definition of the op
        // and not from stored records. That is why the LVIDd op can contain LVIDd yet deny LVEDV,
        // and why an unknown op contains nothing.
        EXPECT_EQ(p_root->IsInMeasOpResult(c.nItem), c.bIn);
        delete p_root;
    }
}

TEST_F(StepRelativeTest, SubControllerHandsRelativeRequestsToItsParent)
{
    int32_t n_seen_item = 0;
    std::string str_seen_qualifier;
    // Copies the fields while the request runs, because the address in LParam need not be good
    // after the handler returns.
    m_pParent->AnswerWith(26563, [&](const UChildMessage& m) {
        const auto* p_info = reinterpret_cast<const URelativeCalcDataInfo*>(static_cast<intptr_t>(m.LParam));
        n_seen_item = p_info->m_nItemId;
        str_seen_qualifier = p_info->m_strQualifier;
        return 0LL;
    });
    // Only the false root flag differs from the controller made further down: the sub controller
    // sends 26563 upward and keeps its own list empty, even though the parent answers 0.
    StepTestController* p_sub = Make(ids::kDistOp, false);
    p_sub->SetResult(CrossRecord(ids::kDist, 5.0f));
    p_sub->AddRelativeCalcController(nullptr);
    EXPECT_EQ(n_seen_item, ids::kDistHalf);
    EXPECT_TRUE(p_sub->GetRelativeControllers().empty());

    // A root controller takes such a request from below.
    StepTestController* p_root = Make(ids::kDistOp);
    p_root->SetResult(CrossRecord(ids::kDist, 5.0f));
    RelChild child(p_root);
    URelativeCalcDataInfo info;
    info.m_nItemId = ids::kDistHalf;
    // The same message that the sub controller sent is now handled by the root itself. Its own
    // results were never expanded here, so the one entry in the list stems from this request.
    child.Ask(26563, 0, RelAddress(&info));
    EXPECT_EQ(RelItems(*p_root), std::vector<int32_t>{ids::kDistHalf});
    // Not a calculation item: nothing is made.
    info.m_nItemId = ids::kDist;
    child.Ask(26563, 0, RelAddress(&info));
    EXPECT_EQ(RelItems(*p_root), std::vector<int32_t>{ids::kDistHalf});
}

TEST_F(StepRelativeTest, SequenceCacheIsKeyedByTheItemIdAlone)
{
    const std::string str_left = RelQualifier(QUAL_LOC, 1);
    const std::string str_right = RelQualifier(QUAL_LOC, 2);
    // One stored value for the left qualifier makes the next free sequences of left and right
    // differ.
    StoreValue(ids::kDist, str_left, 0, 1.0f);
    StepTestController* p_root = Make(ids::kDistOp);
    UDBInterface db(m_pDb);
    const UMeasQualifier left(str_left);
    UMeasQualifier right(str_right);
    right.ParseQualifierString();
    UMeasQualifier left_parsed(str_left);
    left_parsed.ParseQualifierString();
    const int16_t n_left = db.GetAvailableIndex(ids::kDist, &left_parsed);
    const int16_t n_right = db.GetAvailableIndex(ids::kDist, &right);
    // With equal numbers a cached answer couldn't be told from a fresh one, and the checks below
    // would prove nothing.
    ASSERT_NE(n_left, n_right);

    // This first call asks the database and fills the cache for the item.
    EXPECT_EQ(p_root->GetIndexFromDB(ids::kDist, left_parsed), n_left);
    // The other qualifier answers the cached sequence of the first.
    EXPECT_EQ(p_root->GetIndexFromDB(ids::kDist, right), n_left);
    p_root->ClearIndexCache();
    EXPECT_EQ(p_root->GetIndexFromDB(ids::kDist, right), n_right);
    // Overwrites an existing entry: the cache held n_right for this item after the previous call
    // and holds 2 from now on.
    p_root->AddIndexCache(ids::kDist, 2);
    EXPECT_EQ(p_root->GetIndexFromDB(ids::kDist, left_parsed), 2);

    // A record asks through its own qualifier text.
    p_root->ClearIndexCache();
    // The cache had to be emptied first, or the 2 entered above would answer for this record too,
    // whatever its qualifier.
    UUnivMeasData record = CrossRecord(ids::kDist, 1.0f, str_right);
    EXPECT_EQ(p_root->ApplyIndexForResult(&record), n_right);
}

TEST_F(StepRelativeTest, WithoutSaveStrategyTheSequenceIsMinusOneAndCached)
{
    // Built directly, since Make would put the fixture's strategy in place of the null.
    auto* p_root = new StepTestController(m_pParent.get(), kRelGroup, ids::kDistOp, "Dist", 1, nullptr, true);
    const UMeasQualifier none;
    EXPECT_EQ(p_root->GetIndexFromDB(ids::kDist, none), -1);
    // A value stored after the first question changes nothing: -1 comes back again.
    StoreValue(ids::kDist, "", 0, 1.0f);
    EXPECT_EQ(p_root->GetIndexFromDB(ids::kDist, none), -1);
    // An entry set by hand replaces the -1 and is returned although there is still no strategy to
    // ask.
    p_root->AddIndexCache(ids::kDist, 4);
    EXPECT_EQ(p_root->GetIndexFromDB(ids::kDist, none), 4);
}

TEST_F(StepRelativeTest, SubControllerAsksItsParentForSequencesAndRecordsNeedAnItem)
{
    m_pParent->Answer(26574, 2);
    StepTestController* p_sub = Make(ids::kDistOp, false);
    UUnivMeasData record = CrossRecord(ids::kDist, 1.0f);
    EXPECT_EQ(p_sub->ApplyIndexForResult(&record), 2);
    // The parent gets the address of the whole record, not just its item id, so it can read the
    // qualifier as well.
    EXPECT_EQ(m_pParent->Of(26574)[0].nLParam, RelAddress(&record));
    EXPECT_TRUE(m_pAsserts->Reported().empty());

    // An item id of -1 means no item. The request then trips an assertion, which m_pAsserts
    // records; the expected text is the asserted expression word for word, so rewording that
    // expression breaks this check.
    record.m_nItemId = -1;
    p_sub->ApplyIndexForResult(&record);
    EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{"p_univ_data->m_nDataId != -1"});
    m_pAsserts->Clear();
}

TEST_F(StepRelativeTest, HelpTextJoinsTheNameAndTheRulerText)
{
    struct Case
    {
        const char* szText;
        int16_t nWParam;
        std::string strSent;
    };
    // Text that begins with a colon is joined to the name directly, other text after an arrow. An
    // empty string still counts as text and gives "Cross->", whereas null sends no text at all and
    // a WParam of 0.
    const Case cases[] = {{":Step 2", 1, "Cross:Step 2"}, {"Step 2", 1, "Cross->Step 2"}, {"", 1, "Cross->"},
                          {nullptr, 0, ""}};
    StepTestController* p_root = Make();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.strSent);
        m_pParent->Forget();
        p_root->Help(c.szText);
        ASSERT_EQ(m_pParent->Count(26526), 1u);
        EXPECT_EQ(m_pParent->Of(26526)[0].nWParam, c.nWParam);
        EXPECT_EQ(m_pParent->Of(26526)[0].strText, c.strSent);
        if (c.szText == nullptr)
        {
            // The recorded text is empty for null, so the zero LParam is what shows that no string
            // was sent.
            EXPECT_EQ(m_pParent->Of(26526)[0].nLParam, 0);
        }
    }
    // The ruler controller's request takes the same way.
    RelChild child(p_root);
    m_pParent->Forget();
    child.Ask(26526, 1, RelAddress(":x"));
    EXPECT_EQ(m_pParent->Of(26526)[0].strText, "Cross:x");

    // The op caption replaces the name; an unknown op keeps the text.
    p_root->SetMeasId(ids::kDistOp);
    EXPECT_STREQ(p_root->GetHelpText(), "Dist");
    p_root->SetMeasId(999999);
    // The id is taken over even when no op is found for it; only the caption stays behind.
    EXPECT_EQ(p_root->GetMeasId(), 999999);
    EXPECT_STREQ(p_root->GetHelpText(), "Dist");
}

TEST_F(StepRelativeTest, ShowingAndHidingTheResultsOfARootController)
{
    StepTestController* p_root = Make();
    p_root->SetResult(CrossRecord(ids::kCrossD1, 2.0f));
    RelChild child(p_root);
    // Returns the show flags published since the last call and empties the list, so each
    // expectation sees its own step alone.
    auto states = [&] {
        std::vector<bool> vec_states;
        for (const auto& e : m_pGroups->vecGroups)
            vec_states.push_back(e.group.m_bState);
        m_pGroups->vecGroups.clear();
        return vec_states;
    };

    // An LParam of 0 hides. The first request publishes one group with its state off; the second
    // finds the results hidden already and publishes nothing.
    child.Ask(26570, 0, 0);
    EXPECT_TRUE(p_root->IsResultIsHidden());
    EXPECT_EQ(states(), std::vector<bool>{false});
    child.Ask(26570, 0, 0);
    EXPECT_EQ(states(), std::vector<bool>{});

    m_pParent->Forget();
    child.Ask(26570, 0, 1);
    EXPECT_FALSE(p_root->IsResultIsHidden());
    EXPECT_EQ(states(), std::vector<bool>{true});
    ASSERT_EQ(m_pParent->Count(26571), 1u);
    // Showing also tells the parent, with the group id in LParam.
    EXPECT_EQ(m_pParent->Of(26571)[0].nLParam, kRelGroup);

    // Shown again while shown: the window is cleared and filled anew.
    child.Ask(26570, 0, 1);
    EXPECT_EQ(states(), (std::vector<bool>{false, true}));

    // A sub controller asks its parent, naming itself.
    StepTestController* p_sub = Make(ids::kCrossOp, false);
    RelChild sub_child(p_sub);
    m_pParent->Forget();
    // The 5 reaches the parent as 1 and the 0 as 0: the flag is reduced to these two values and
    // moves to WParam, since LParam has to carry the sub controller's address.
    sub_child.Ask(26570, 0, 5);
    sub_child.Ask(26570, 0, 0);
    ASSERT_EQ(m_pParent->Count(26570), 2u);
    EXPECT_EQ(m_pParent->Of(26570)[0].nWParam, 1);
    EXPECT_EQ(m_pParent->Of(26570)[1].nWParam, 0);
    EXPECT_EQ(m_pParent->Of(26570)[0].nLParam, RelAddress(p_sub));
    // The sub controller only passed the hide request on, so its own state hasn't changed.
    EXPECT_FALSE(p_sub->IsResultIsHidden());
}

TEST_F(StepRelativeTest, RecoveringTheShowUsesTheBackupForNegativeIdsAndCineImages)
{
    // The backup holds D1 under group 99, while the controllers below hold D2 under kRelGroup, so
    // the published item tells which of the two groups was used.
    UMeasResultGroup backup;
    backup.m_nGroupId = 99;
    backup.m_vecResultList = {ids::kCrossD1};
    UMeasResultItem item;
    item.SetKey(ids::kCrossOp, ids::kCrossD1);
    backup.m_vecItem.push_back(item);

    auto* p_images = new RelCineImages();
    UMeasImgInterfaceMng::GetInstance()->RegisterImgInterface(p_images);
    struct Case
    {
        int32_t nMeasId;
        bool bCine;
        bool bFile;
        bool bBackup;
        bool bBackupItems;
        // -1 nothing published, 0 the controller's own group, 1 the backup.
        int nPublished;
    };
    // The backup is used when the measurement id is negative, or when the images come from a cine
    // but not from a file. With both flags set, or neither, a known op shows the controller's own
    // results. A backup without items publishes nothing.
    const Case cases[] = {
        {-5, false, false, true, true, 1},          {ids::kCrossOp, true, false, true, true, 1},
        {ids::kCrossOp, true, true, true, true, 0}, {ids::kCrossOp, false, false, true, true, 0},
        {-5, false, false, true, false, -1},
        // Without a backup the controller notifies: under no op nothing shows.
        {-5, false, false, false, false, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nMeasId << c.bCine << c.bFile << c.bBackup << c.bBackupItems);
        p_images->bCine = c.bCine;
        p_images->bFile = c.bFile;
        StepTestController* p_root = Make();
        p_root->SetResult(CrossRecord(ids::kCrossD2, 2.0f));
        if (c.bBackup)
        {
            UMeasResultGroup group = backup;
            // The result list is kept and just the items go, so the lack of items alone must stop
            // the publishing.
            if (!c.bBackupItems)
                group.m_vecItem.clear();
            p_root->BackUpAssignResult(group);
        }
        // Set after the result went in, so the record is stored under the cross op in each case
        // and only Recover sees the changed id.
        p_root->SetMeasId(c.nMeasId);
        // Cleared last, so that groups and requests from the steps above don't count as Recover's.
        m_pGroups->vecGroups.clear();
        m_pParent->Forget();
        p_root->Recover();
        // The parent is told once in each case, also when no group is published.
        EXPECT_EQ(m_pParent->Count(26571), 1u);
        if (c.nPublished < 0)
        {
            EXPECT_TRUE(m_pGroups->vecGroups.empty());
        }
        else
        {
            ASSERT_EQ(m_pGroups->vecGroups.size(), 1u);
            const UMeasResultGroup& published = m_pGroups->vecGroups[0].group;
            // The backup's id of 99 must not get out: its content is published under the
            // controller's own group.
            EXPECT_EQ(published.m_nGroupId, kRelGroup);
            EXPECT_TRUE(published.m_bState);
            ASSERT_EQ(published.m_vecItem.size(), 1u);
            EXPECT_EQ(published.m_vecItem[0].GetItemId(), c.nPublished == 1 ? ids::kCrossD1 : ids::kCrossD2);
            if (c.nPublished == 1)
            {
                EXPECT_EQ(published.m_vecResultList, backup.m_vecResultList);
            }
        }
        delete p_root;
    }
}

TEST_F(StepRelativeTest, BackupIsKeptFromTheFirstAssignment)
{
    StepTestController* p_root = Make();
    EXPECT_EQ(p_root->GetBackupResultGroup(), nullptr);
    UMeasResultGroup first;
    first.m_nGroupId = 1;
    UMeasResultGroup second;
    second.m_nGroupId = 2;
    p_root->BackUpAssignResult(first);
    // With a backup already held, this call has no effect; the group with id 1 stays.
    p_root->BackUpAssignResult(second);
    ASSERT_NE(p_root->GetBackupResultGroup(), nullptr);
    EXPECT_EQ(p_root->GetBackupResultGroup()->m_nGroupId, 1);
}

TEST_F(StepRelativeTest, BackApplicationRepublishesAfterRecovering)
{
    // The 2 is there to show that only an answer of exactly 1 leads to message 5422, not just a
    // non-zero one.
    for (const int64_t n_answer : {int64_t{0}, int64_t{1}, int64_t{2}})
    {
        SCOPED_TRACE(n_answer);
        MeasRecorder manager(2471, n_answer);
        MeasSubscriber done({5422});
        StepTestController* p_root = Make();
        p_root->Recover();
        // The question goes out once whatever the answer is.
        EXPECT_EQ(manager.Of(26622).size(), 1u);
        EXPECT_EQ(done.vecMessages.size(), n_answer == 1 ? 1u : 0u);
        delete p_root;
    }
}

TEST_F(StepRelativeTest, RecalculationRebuildsRelativesAndAnswersTheDisplayMethod)
{
    for (const int32_t n_method : {0, 1, 2})
    {
        for (const bool b_visible : {true, false})
        {
            SCOPED_TRACE(testing::Message() << n_method << b_visible);
            m_pPreset->nResultWindowDispMethod = n_method;
            // Made anew in each round, so its count starts at zero.
            MeasSubscriber refreshed({5376});
            // No results at all: the relatives are still cleared and rebuilt.
            StepTestController* p_empty = Make();
            p_empty->bVisible = b_visible;
            // The return value depends on the display method alone and is true only for 1;
            // visibility decides separately whether 5376 is published.
            EXPECT_EQ(p_empty->UpdateCalcResult(), n_method == 1);
            EXPECT_EQ(refreshed.vecMessages.size(), b_visible ? 1u : 0u);
            EXPECT_TRUE(p_empty->GetRelativeControllers().empty());

            StepTestController* p_root = Make();
            p_root->bVisible = b_visible;
            p_root->SetResult(CrossRecord(ids::kCrossD1, 2.0f));
            p_root->UpdateCalcResult();
            // The relatives weren't added beforehand, so UpdateCalcResult itself expands D1 into
            // its five dependents, whatever the method and visibility.
            EXPECT_EQ(p_root->GetRelativeControllers().size(), 5u);
            delete p_empty;
            delete p_root;
        }
    }
}

TEST_F(StepRelativeTest, RecalculateMessageStopsAtTheControllerThatTookIt)
{
    for (const int32_t n_method : {0, 1})
    {
        SCOPED_TRACE(n_method);
        m_pPreset->nResultWindowDispMethod = n_method;
        StepTestController* p_first = Make();
        StepTestController* p_second = Make();
        // Both are made visible because a hidden controller publishes no 5376, and the test counts
        // those messages to learn how many controllers ran.
        p_first->bVisible = true;
        p_second->bVisible = true;
        MeasSubscriber refreshed({5376});
        UObject publisher(nullptr, 0);
        publisher.PublishMessage(5435, 0, 0);
        // The later subscriber hears it first; with display method 1 it
        // takes the message and the earlier one never runs.
        EXPECT_EQ(refreshed.vecMessages.size(), n_method == 1 ? 1u : 2u);
        delete p_first;
        delete p_second;
    }
}

TEST_F(StepRelativeTest, CalculationControllerRefreshesOnlyObstetricEntries)
{
    StepTestController* p_root = Make();
    p_root->bCalcController = true;
    p_root->bVisible = true;
    p_root->SetResult(CrossRecord(ids::kCrossD1, 2.0f));
    MeasSubscriber refreshed({5376});
    p_root->UpdateOBData();
    EXPECT_TRUE(refreshed.vecMessages.empty());
    // The relatives are left alone.
    EXPECT_TRUE(p_root->GetRelativeControllers().empty());

    UUnivMeasData with_sd = CrossRecord(ids::kCrossD2, 2.0f);
    UResultDataItem sd;
    // The added entry of kind 4 is what this record has beyond the plain one for D1, and with it
    // UpdateOBData publishes the refresh it held back before.
    sd.m_nKind = 4;
    with_sd.m_vecData.push_back(sd);
    p_root->SetResult(with_sd);
    p_root->UpdateOBData();
    EXPECT_EQ(refreshed.vecMessages.size(), 1u);
}

TEST_F(StepRelativeTest, RefreshRecomputesAndNotifies)
{
    StepTestController* p_root = Make();
    p_root->SetResult(CrossRecord(ids::kCrossD1, 5.0f));
    m_pParent->Forget();
    m_pGroups->vecGroups.clear();
    // Expands, calculates and publishes in one call: no relatives exist yet, and D1 = 5 gives 6
    // for D1 + 1 straight after it.
    p_root->RefreshCalcResult();
    EXPECT_NEAR(RelValue(*p_root, ids::kCrossPlus), 6.0, 1e-4);
    ASSERT_EQ(m_pGroups->vecGroups.size(), 1u);
    EXPECT_EQ(m_pParent->Sequence().back(), 26557);
    // Without the parent only the group is published.
    m_pParent->Forget();
    p_root->NotifyResultWithoutParent();
    // The list wasn't cleared after the refresh, so the second group is the one just published.
    EXPECT_EQ(m_pGroups->vecGroups.size(), 2u);
    EXPECT_TRUE(m_pParent->vecRequests.empty());
}

TEST_F(StepRelativeTest, PatientVariablesCountAsTheControllersOwnData)
{
    UDataBaseDataStrategy given;
    struct Case
    {
        int32_t nOp;
        bool bSelfOnly;
    };
    for (const Case& c : {Case{ids::kLVIDdOp, true}, Case{ids::kLVIDsOp, false}})
    {
        SCOPED_TRACE(c.nOp);
        StepTestController* p_root = Make(c.nOp);
        // LVIDd is stored under both ops, but only the LVIDd op holds it as its own item.
        p_root->SetResult(CrossRecord(ids::kLVIDd, 4.0f));
        p_root->AddRelativeCalcController(&given);
        UPromptlyController* p_per_age = p_root->GetRelativeController(ids::kLVIDdPerAge);
        ASSERT_NE(p_per_age, nullptr);
        // The dependent also reads the patient's age. Under the LVIDd op it still gets no
        // candidate strategy, so the age doesn't count as foreign data; under the LVIDs op the
        // given one is handed on, because LVIDd itself is foreign there.
        EXPECT_EQ(p_per_age->GetCandidateStrategy(), c.bSelfOnly ? nullptr : &given);
        delete p_root;
    }
}

namespace
{
// Object 2485 as it would be with planes values in use: it answers 26123
// with 1 and, when told to, fills the stored-value request of 26209.
class RelPlanesObject : public UObject
{
public:
    explicit RelPlanesObject(bool b_fill) : UObject(nullptr, 2485), m_bFill(b_fill) {}
    std::vector<int32_t> vecMessages;
    int32_t nAskedItem = 0;
    int32_t nAskedIndex = 0;

    void HandleSyncMessage(UMessage* p_msg) override
    {
        vecMessages.push_back(p_msg->Message);
        if (p_msg->Message == 26123)
            p_msg->Result = 1;
        if (p_msg->Message == 26209 && p_msg->LParam != 0)
        {
            // LParam points at the sender's own request object, which is answered in place: the
            // valid flag set below is how the sender learns that a value is held.
            auto* p_request = reinterpret_cast<UMeasDBData*>(static_cast<intptr_t>(p_msg->LParam));
            nAskedItem = p_request->GetItemId();
            nAskedIndex = p_request->GetIndex();
            if (m_bFill)
                p_request->SetValidFlag(1);
        }
    }

private:
    // When false, the object still reports planes values in use but leaves the request unfilled,
    // which must count as no value held.
    bool m_bFill;
};
} // namespace

TEST_F(StepRelativeTest, HeadCircumferenceAddsTheItemsOfTheStoredObResultUnlessItIsHeld)
{
    // The dependents of the stored OB result, as the graphs give them; the
    // controller walks them from the end.
    std::vector<int32_t> vec_graph;
    UMeasDependentGraphManager::GetInstance()->GetRelativeId(vec_graph, ids::kObHC, 18);
    // The expected items are taken from the graph, so this check makes sure they aren't empty,
    // which would make the comparisons below pass too easily.
    ASSERT_EQ(vec_graph.size(), 2u);
    std::vector<int32_t> vec_expected{ids::kObHCc};
    vec_expected.insert(vec_expected.end(), vec_graph.rbegin(), vec_graph.rend());

    // Says where a head circumference value exists already: nowhere, in the database, or with the
    // planes object, which may also be asked and have none.
    enum class Held
    {
        None,
        Store,
        PlanesFilled,
        PlanesEmpty
    };
    struct Case
    {
        Held eHeld;
        bool bModify;
        bool bCreated;
        bool bInvalidated;
    };
    // The extra items are made only when no value is held. Modify state alone changes nothing;
    // together with a held value it also invalidates the dependent records. An empty planes object
    // gives the same outcome as none at all.
    const Case cases[] = {
        {Held::None, false, true, false},         {Held::None, true, true, false},
        {Held::Store, false, false, false},       {Held::Store, true, false, true},
        {Held::PlanesFilled, true, false, true},  {Held::PlanesEmpty, false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.eHeld) << c.bModify);
        UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
        // Each round gets an empty database, or the value stored in one round would count as held
        // in the next.
        m_pDb = new UDBMeasManage(UMeasPatientInfoDataDef());
        UMeasDataManager::Instance()->RegisterMeasDB(m_pDb);
        // The strategy has to be pointed at the new database, as it would otherwise go on using
        // the previous one.
        m_saveStrategy.SetDataSource(m_pDb);
        m_pAsserts->Clear();
        if (c.eHeld == Held::Store)
            StoreValue(ids::kObHC, "", 0, 20.0f);
        // Lives for one round only, so the rounds without planes find no object 2485 that answers.
        std::unique_ptr<RelPlanesObject> p_planes;
        if (c.eHeld == Held::PlanesFilled || c.eHeld == Held::PlanesEmpty)
            p_planes = std::make_unique<RelPlanesObject>(c.eHeld == Held::PlanesFilled);

        StepTestController* p_root = Make(ids::kObHeadOp);
        p_root->SetModifyState(c.bModify);
        p_root->SetResult(CrossRecord(ids::kObHead, 10.0f));
        // This record and the next go in valid, so that a cleared flag afterwards shows the
        // invalidation.
        p_root->SetResult(CrossRecord(ids::kObFromHC, 1.0f));
        p_root->SetResult(CrossRecord(ids::kObHCPlus, 1.0f));
        p_root->AddRelativeCalcController(nullptr);

        // The dependent of the head result itself is made even when a value is held; only the
        // items behind the stored value are left out.
        EXPECT_EQ(RelItems(*p_root), c.bCreated ? vec_expected : std::vector<int32_t>{ids::kObHCc});
        UUnivMeasData from_hc;
        UUnivMeasData hc_plus;
        ASSERT_TRUE(p_root->GetResult(ids::kObFromHC, from_hc));
        ASSERT_TRUE(p_root->GetResult(ids::kObHCPlus, hc_plus));
        EXPECT_EQ(from_hc.m_bValid, !c.bInvalidated);
        EXPECT_EQ(hc_plus.m_bValid, !c.bInvalidated);
        if (p_planes)
        {
            // 26123 is asked first (the prompt-controller choice asks it too).
            ASSERT_FALSE(p_planes->vecMessages.empty());
            EXPECT_EQ(p_planes->vecMessages.front(), 26123);
            EXPECT_EQ(std::count(p_planes->vecMessages.begin(), p_planes->vecMessages.end(), 26209), 1);
            EXPECT_EQ(p_planes->nAskedItem, ids::kObHC);
            EXPECT_EQ(p_planes->nAskedIndex, -2);
        }
        delete p_root;
    }
}

TEST_F(StepRelativeTest, RecalculationRecomputesShownItemsThatReadPatientData)
{
    // LVIDd/Age is shown with LVIDd and reads the patient's age: the
    // recalculation computes it anew. Under LVIDs it is not shown and the
    // stale value stays.
    for (const int32_t n_op : {ids::kLVIDdOp, ids::kLVIDsOp})
    {
        SCOPED_TRACE(n_op);
        StepTestController* p_root = Make(n_op);
        p_root->SetResult(CrossRecord(ids::kLVIDd, 4.0f));
        // A marker put in by hand, so that a value left untouched can be recognised afterwards.
        p_root->SetResult(CrossRecord(ids::kLVIDdPerAge, 999.0f));
        p_root->UpdateCalcResult();
        UUnivMeasData per_age;
        ASSERT_TRUE(p_root->GetResult(ids::kLVIDdPerAge, per_age));
        // Stale means the record is still valid and holds exactly the marker. The float comparison
        // is exact on purpose: 999 has an exact float form. A record invalidated or emptied by the
        // recalculation doesn't count as stale.
        const bool b_stale = per_age.m_bValid && !per_age.m_vecData.empty() &&
                             per_age.m_vecData.front().m_value.fValue == 999.0f;
        EXPECT_EQ(b_stale, n_op == ids::kLVIDsOp);
        delete p_root;
    }
}
