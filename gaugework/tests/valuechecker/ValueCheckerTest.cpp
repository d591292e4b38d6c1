// The value checker over rows saved in a real working database: the
// qualifier each operation would be measured with now (side, angle, own
// categories, HQE pair), the colour-pixel and right-atrium-pressure
// operations, calculation operations and studies asked angle by angle.

#include "MeasValueSaver.h"
#include "NLSTranslate.h"
#include "ScopedAssertRecorder.h"
#include "ScriptedDefinitionSuite.h"
#include "UBaseMeasOpDef.h"
#include "UDBMeasManage.h"
#include "UMeasDataManager.h"
#include "UMeasDefManagerEx.h"
#include "UMeasParamMng.h"
#include "UMeasPatientInfoDataDef.h"
#include "UMeasQualifier.h"
#include "UMeasValueChecker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Ids of definition/valuechecker-items.sql.
constexpr int32_t kCheckSideOp = 167100, kCheckSideItem = 167101;
// In these pairs the item's id is the operation's id plus one. The ids must agree with the script
// that SetUpTestSuite loads.
constexpr int32_t kCheckAngleOp = 167200, kCheckAngleItem = 167201;
constexpr int32_t kCheckWallOp = 167300, kCheckWallItem = 167301;
constexpr int32_t kCheckHQEOp = 167400, kCheckHQEItem = 167401;
// The three items stand in the order in which the operation visits them, and the own-categories
// test depends on that order.
constexpr int32_t kCheckOwnOp = 167500, kCheckOwnBefore = 167501, kCheckOwnItem = 167502, kCheckOwnAfter = 167503;
// Both operations hold the same three results below, so a different answer comes from the
// operation's own setting and not from its items.
constexpr int32_t kCheckShownOp = 167600, kCheckMeasuredOp = 167650;
constexpr int32_t kCheckShownItem = 167601, kCheckHiddenItem = 167602, kCheckShownCalc = 167603;
constexpr int32_t kCheckCppOp = 167700, kCheckCppItem = 167701;
constexpr int32_t kCheckRapOp = 167800, kCheckRapItem = 167801;
constexpr int32_t kCheckCalcOp = 167900, kCheckCalcItem = 167901;
// The loop study's partner has the next id, 2992, and is reached as kCheckLoopStudy + 1.
constexpr int32_t kCheckStudy = 2990, kCheckHolderStudy = 2993, kCheckLoopStudy = 2991;

// Used both as the stored QUAL_LOC value and as the argument of SetMeasSide, so a stored side and
// a current side can be compared directly.
constexpr int32_t kCheckLeft = 1, kCheckRight = 2;

// The qualifier text of the given category values, as the store files it.
std::string CheckQualText(std::initializer_list<std::pair<UQualifierCategory, int>> values)
{
    // Building the text through the real qualifier keeps the tests independent of how it is
    // written. A refused value is reported but doesn't stop the others, so the text returned may
    // then lack that category.
    UMeasQualifier qualifier;
    for (const auto& [e_category, n_value] : values)
        EXPECT_TRUE(qualifier.SetValueByCategory(e_category, n_value)) << e_category << "=" << n_value;
    return qualifier.GetQualifier();
}
} // namespace

// Definitions are loaded once for the whole suite, as the tests only look them up. The parameters,
// the store and the assert record are made anew for each test, since those are what the tests
// change.
class ValueCheckerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { meas_test::ScriptedDefinitionSuite::Start("definition/valuechecker-items.sql"); }
    static void TearDownTestSuite() { meas_test::ScriptedDefinitionSuite::Stop(); }

    void SetUp() override
    {
        // Drops the side, angle and HQE state that an earlier test may have set; the next
        // GetInstance starts from the defaults, on which several tests rely.
        UMeasParamMng::DelInstance();
        m_pAsserts = std::make_unique<ScopedAssertRecorder>();
        NewStore(-1);
        // What building the store reported is not the test's.
        m_pAsserts->Clear();
    }
    void TearDown() override
    {
        // The registration goes first, then the pointer to the store. Store writes through m_pDb
        // without a check, so after this a value can be saved only once NewStore has run again.
        UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
        m_pDb = nullptr;
        // Undoes the translation that the caption test installs; otherwise later tests would look
        // for the pressure operation under a translated caption.
        NLSResetForTesting();
        m_pAsserts.reset();
        UMeasParamMng::DelInstance();
    }

    // A fresh working database as the current exam's store, whose patient
    // has the right-atrium pressure given (-1: none).
    void NewStore(int32_t n_rap)
    {
        // Replaces the store alone. The measurement parameters keep their values, so a side or
        // angle set before this call still applies to the next question.
        UMeasPatientInfoDataDef info;
        info.m_nRAP = n_rap;
        m_pDb = new UDBMeasManage(info);
        UMeasDataManager::Instance()->RegisterMeasDB(m_pDb);
    }

    void Store(int32_t n_item, const std::string& str_qualifier, int32_t n_index = 0)
    {
        // The value saved is the same each time, because the checker is asked whether a value
        // exists and not what it is. Item, index and qualifier are what tell the rows apart.
        ASSERT_TRUE(meas_value_saver::SaveOneValue(*m_pDb, n_item, n_index, 3001, 12.5F, 2, str_qualifier))
            << n_item << " " << str_qualifier;
    }

    template <class T>
    static T* Def(int32_t n_id)
    {
        // The cast gives null both for an unknown id and for a definition of another kind. The
        // failure is reported here but null is still returned, so a caller that needs the pointer
        // must stop by itself.
        T* p_def = dynamic_cast<T*>(UMeasDefManagerEx::GetInstance()->GetOpItemById(n_id));
        EXPECT_NE(p_def, nullptr) << n_id;
        return p_def;
    }

    std::unique_ptr<ScopedAssertRecorder> m_pAsserts;
    UDBMeasManage* m_pDb = nullptr;
};

TEST_F(ValueCheckerTest, NothingStoredNoStoreOrNoOperationAnswersFalse)
{
    const int32_t a_ops[] = {kCheckSideOp, kCheckAngleOp, kCheckHQEOp, kCheckOwnOp, kCheckShownOp,
                             kCheckCppOp,  kCheckRapOp,   kCheckCalcOp, kCheckStudy};
    for (int32_t n_op : a_ops)
    {
        // Makes sure the operation exists, so that the false below means "no value" and not "no
        // such operation".
        ASSERT_NE(UMeasDefManagerEx::GetInstance()->GetOpItemById(n_op), nullptr) << n_op;
        EXPECT_FALSE(UMeasValueChecker::HasValue(n_op, -1)) << n_op;
    }
    EXPECT_FALSE(UMeasValueChecker::HasValue(999999, -1));
    EXPECT_FALSE(UMeasValueChecker::HasValue(kCheckSideItem, -1)) << "an item is no operation";

    // Values saved, then the store goes: nothing to ask, nothing breaks.
    Store(kCheckSideItem, CheckQualText({{QUAL_LOC, kCheckRight}}));
    Store(kCheckCppItem, "");
    // Must be true first, or the false answers after the store is gone would prove nothing. No
    // side was set here, so this also shows that fresh parameters stand on Right.
    ASSERT_TRUE(UMeasValueChecker::HasValue(kCheckSideOp, -1));
    UMeasDataManager::Instance()->RegisterMeasDB(nullptr);
    m_pDb = nullptr;
    EXPECT_FALSE(UMeasValueChecker::HasValue(kCheckSideOp, -1));
    EXPECT_FALSE(UMeasValueChecker::HasValue(kCheckCppOp, -1));
    EXPECT_FALSE(UMeasValueChecker::HasValue(kCheckRapOp, -1));
    EXPECT_FALSE(UMeasValueChecker::HasMeasQualValue(Def<UMeasOpDef>(kCheckSideOp), "Loc=Right"));
    // Unknown ids, an item's id and a missing store are ordinary questions to the checker: it
    // answers false without raising an assert.
    EXPECT_TRUE(m_pAsserts->Reported().empty());
}

TEST_F(ValueCheckerTest, SideOfTheStoredValueMustBeTheCurrentSide)
{
    struct Case
    {
        int32_t nStoredSide;
        int32_t nIndex;
        int32_t nParamSide;
        bool bExpected;
    };
    const Case a_cases[] = {
        {kCheckLeft, 0, kCheckRight, false},
        {kCheckLeft, 0, kCheckLeft, true},
        {kCheckRight, 0, kCheckRight, true},
        {kCheckRight, 0, kCheckLeft, false},
        // Any measurement counts, not only the first.
        {kCheckLeft, 3, kCheckLeft, true},
    };
    for (const Case& c : a_cases)
    {
        SCOPED_TRACE(testing::Message() << "stored " << c.nStoredSide << " index " << c.nIndex << ", side "
                                        << c.nParamSide);
        NewStore(-1);
        Store(kCheckSideItem, CheckQualText({{QUAL_LOC, c.nStoredSide}}), c.nIndex);
        // The side is set after the value was saved, so it can only act on the question. A value
        // stored for Left with the side then on Right is asked for as Right and not found.
        UMeasParamMng::GetInstance()->SetMeasSide(c.nParamSide);
        EXPECT_EQ(UMeasValueChecker::HasValue(kCheckSideOp, -1), c.bExpected);
    }
}

TEST_F(ValueCheckerTest, AngleArgumentReplacesTheParametersAngleOnlyInsideItsRange)
{
    struct Case
    {
        int32_t nStoredAngle;
        int32_t nParamAngle;
        int32_t nAskedAngle;
        bool bExpected;
    };
    // Only 1 to 12 replace the parameter's angle. With 3 stored and 1 as parameter, asking 3 finds
    // the value, while asking 13 falls back to 1 and finds nothing; with 3 as parameter the same
    // 13 finds it. The rows with 0, 1, 12 and 13 hold both ends of the range.
    const Case a_cases[] = {
        {3, 1, 3, true},   {3, 1, -1, false}, {3, 3, -1, true},  {3, 1, 0, false},
        {3, 3, 0, true},   {3, 1, 13, false}, {3, 3, 13, true},  {12, 1, 12, true},
        {1, 1, 12, false}, {1, 12, 1, true},
    };
    for (const Case& c : a_cases)
    {
        SCOPED_TRACE(testing::Message() << "stored " << c.nStoredAngle << ", parameter " << c.nParamAngle
                                        << ", asked " << c.nAskedAngle);
        NewStore(-1);
        Store(kCheckAngleItem, CheckQualText({{QUAL_ANGLE, c.nStoredAngle}}));
        UMeasParamMng::GetInstance()->SetMeasAngle(c.nParamAngle);
        EXPECT_EQ(UMeasValueChecker::HasValue(kCheckAngleOp, c.nAskedAngle), c.bExpected);
    }
}

TEST_F(ValueCheckerTest, StudyAsksItsWallOperationForTheAnglesOfTheCurrentSide)
{
    struct Case
    {
        int32_t nStoredAngle;
        int32_t nSide;
        bool bExpected;
    };
    // Left asks 5 to 12, Right 1 to 5 and 10 to 12.
    const Case a_cases[] = {
        {2, kCheckRight, true}, {2, kCheckLeft, false}, {6, kCheckLeft, true},  {6, kCheckRight, false},
        {9, kCheckLeft, true},  {9, kCheckRight, false}, {5, kCheckLeft, true}, {5, kCheckRight, true},
        {10, kCheckLeft, true}, {12, kCheckRight, true}, {1, kCheckLeft, false}, {4, kCheckRight, true},
    };
    for (const Case& c : a_cases)
    {
        SCOPED_TRACE(testing::Message() << "stored angle " << c.nStoredAngle << ", side " << c.nSide);
        NewStore(-1);
        // The wall op files its value under the parameters' wall (Far).
        Store(kCheckWallItem, CheckQualText({{QUAL_WALL, 2}, {QUAL_ANGLE, c.nStoredAngle}}));
        UMeasParamMng::GetInstance()->SetMeasSide(c.nSide);
        // The study is asked without an angle and supplies each angle to its wall operation in
        // turn; one hit is enough for true.
        EXPECT_EQ(UMeasValueChecker::HasValue(kCheckStudy, -1), c.bExpected);
    }
    // Asked alone, without an angle, the wall op has no such value.
    NewStore(-1);
    Store(kCheckWallItem, CheckQualText({{QUAL_WALL, 2}, {QUAL_ANGLE, 2}}));
    UMeasParamMng::GetInstance()->SetMeasSide(kCheckRight);
    EXPECT_TRUE(UMeasValueChecker::HasValue(kCheckStudy, -1));
    // The same row that the study just found at angle 2: asked directly with -1, the operation
    // uses the parameters' angle, which was never set to 2.
    EXPECT_FALSE(UMeasValueChecker::HasValue(kCheckWallOp, -1));
    // A value under another wall is not the one the study asks for.
    NewStore(-1);
    // The side is still Right, so angle 2 is among those asked and the wall alone differs: 1
    // stored against 2 asked.
    Store(kCheckWallItem, CheckQualText({{QUAL_WALL, 1}, {QUAL_ANGLE, 2}}));
    EXPECT_FALSE(UMeasValueChecker::HasValue(kCheckStudy, -1));
}

TEST_F(ValueCheckerTest, StudyCountsItsOtherSubOperationsAndSkipsPlaceHolders)
{
    UMeasParamMng::GetInstance()->SetMeasSide(kCheckRight);
    // The stored value belongs to the side operation, another part of the same study. It follows
    // the current side like any value of that operation, so changing the side to Left turns the
    // answer to true with nothing new saved.
    Store(kCheckSideItem, CheckQualText({{QUAL_LOC, kCheckLeft}}));
    EXPECT_FALSE(UMeasValueChecker::HasValue(kCheckStudy, -1));
    UMeasParamMng::GetInstance()->SetMeasSide(kCheckLeft);
    EXPECT_TRUE(UMeasValueChecker::HasValue(kCheckStudy, -1));
    // A study of place holders only.
    EXPECT_FALSE(UMeasValueChecker::HasValue(kCheckHolderStudy, -1));
    EXPECT_TRUE(m_pAsserts->Reported().empty());
}

TEST_F(ValueCheckerTest, StudiesHoldingEachOtherAreAskedOnce)
{
    // Neither study has a value: the question ends.
    EXPECT_FALSE(UMeasValueChecker::HasValue(kCheckLoopStudy, -1));
    // The op inside the inner study is still found.
    Store(kCheckAngleItem, "");
    // Asked from both ends, since the operation sits in just one of the two studies and must also
    // be reached through the other.
    EXPECT_TRUE(UMeasValueChecker::HasValue(kCheckLoopStudy, -1));
    EXPECT_TRUE(UMeasValueChecker::HasValue(kCheckLoopStudy + 1, -1));
}

TEST_F(ValueCheckerTest, HQEPairedItemIsAlsoAskedWithTheStateTurnedRound)
{
    struct Case
    {
        const char* szStored;
        int32_t nParamHQE;
        bool bExpected;
    };
    // No definition parameter asks for the HQE category, so the check text
    // never carries it and the turned-round text asks for Off.
    const Case a_cases[] = {
        {"", -1, true},        {"HQE=Off", -1, true}, {"HQE=Off", 1, true}, {"HQE=Off", 2, true},
        {"HQE=On", -1, false}, {"HQE=On", 2, false},  {"Loc=Left", -1, false},
    };
    for (const Case& c : a_cases)
    {
        SCOPED_TRACE(testing::Message() << "stored '" << c.szStored << "', parameter HQE " << c.nParamHQE);
        NewStore(-1);
        // The text is parsed and written out again, so the row is filed in the form the qualifier
        // class produces and not as typed in the table.
        UMeasQualifier stored(c.szStored);
        ASSERT_TRUE(stored.ParseQualifierString());
        Store(kCheckHQEItem, stored.GetQualifier());
        UMeasParamMng::GetInstance()->SetElasHQEParam(c.nParamHQE);
        EXPECT_EQ(UMeasValueChecker::HasValue(kCheckHQEOp, -1), c.bExpected);
    }
    // Without the pairing parameter the Off value is not found.
    NewStore(-1);
    // The side matches the default Right, so the added HQE category is the one thing that keeps
    // this value from being found.
    Store(kCheckSideItem, CheckQualText({{QUAL_LOC, kCheckRight}, {QUAL_HQE, 2}}));
    EXPECT_FALSE(UMeasValueChecker::HasValue(kCheckSideOp, -1));
}

TEST_F(ValueCheckerTest, ItemWithOwnCategoriesChangesTheTextForTheItemsAfterIt)
{
    // Right is the side of fresh parameters, so this is the text the operation starts with.
    const std::string str_op = CheckQualText({{QUAL_LOC, kCheckRight}});
    // The own item's categories (distance) with the E metric.
    const std::string str_own = CheckQualText({{QUAL_DIST, 3}, {QUAL_METRIC, 0}});
    struct Case
    {
        int32_t nItem;
        std::string strStored;
        bool bExpected;
    };
    // The operation's text holds until the own item is reached, then the own text takes its place
    // and stays. So the item before is found under Loc alone, while the own item and the one after
    // it are found under distance and metric alone.
    const Case a_cases[] = {
        {kCheckOwnBefore, str_op, true},  {kCheckOwnBefore, str_own, false}, {kCheckOwnItem, str_op, false},
        {kCheckOwnItem, str_own, true},   {kCheckOwnAfter, str_own, true},   {kCheckOwnAfter, str_op, false},
        {kCheckOwnItem, CheckQualText({{QUAL_DIST, 3}}), false},
    };
    for (const Case& c : a_cases)
    {
        SCOPED_TRACE(testing::Message() << "item " << c.nItem << " stored '" << c.strStored << "'");
        NewStore(-1);
        Store(c.nItem, c.strStored);
        // One row per store, so a true answer can come from the item under test only.
        EXPECT_EQ(UMeasValueChecker::HasValue(kCheckOwnOp, -1), c.bExpected);
    }
}

TEST_F(ValueCheckerTest, DisplayedResultsOrMeasuredItemsAreVisited)
{
    struct Case
    {
        int32_t nOp;
        int32_t nItem;
        bool bExpected;
    };
    // The first operation visits its displayed results, measured or calculated, and passes over
    // the hidden item. The second visits its measured items, hidden or not, and passes over the
    // calculation.
    const Case a_cases[] = {
        {kCheckShownOp, kCheckShownItem, true},     {kCheckShownOp, kCheckHiddenItem, false},
        {kCheckShownOp, kCheckShownCalc, true},     {kCheckMeasuredOp, kCheckShownItem, true},
        {kCheckMeasuredOp, kCheckHiddenItem, true}, {kCheckMeasuredOp, kCheckShownCalc, false},
    };
    for (const Case& c : a_cases)
    {
        SCOPED_TRACE(testing::Message() << "op " << c.nOp << " item " << c.nItem);
        NewStore(-1);
        Store(c.nItem, "");
        EXPECT_EQ(UMeasValueChecker::HasValue(c.nOp, -1), c.bExpected);
    }
}

TEST_F(ValueCheckerTest, ColourPixelOperationCountsAnyStoredValue)
{
    UMeasParamMng::GetInstance()->SetMeasSide(kCheckRight);
    // Stored for Left while the current side is Right: a check by qualifier would miss it, so a
    // true answer shows that the qualifier is not compared for this operation.
    Store(kCheckCppItem, CheckQualText({{QUAL_LOC, kCheckLeft}, {QUAL_CPP, 3}}));
    EXPECT_TRUE(UMeasValueChecker::HasValue(kCheckCppOp, -1));
    // The same kind of value on a plain side op is not the current one.
    Store(kCheckSideItem, CheckQualText({{QUAL_LOC, kCheckLeft}, {QUAL_CPP, 3}}));
    EXPECT_FALSE(UMeasValueChecker::HasValue(kCheckSideOp, -1));
    // Another item's value does not count.
    NewStore(-1);
    Store(kCheckSideItem, "");
    // The qualifier is ignored but the item is not; the new store holds a row of the side
    // operation's item only.
    EXPECT_FALSE(UMeasValueChecker::HasValue(kCheckCppOp, -1));
}

TEST_F(ValueCheckerTest, RightAtriumPressureIsThePatientsValue)
{
    struct Case
    {
        int32_t nPatientRap;
        bool bStoredValue;
        bool bExpected;
    };
    // The stored row makes no difference either way: with -1 a saved value still gives false, and
    // with 5 the answer is true with nothing saved. A pressure of 0 is a real value, as only -1
    // stands for none.
    const Case a_cases[] = {
        {-1, false, false}, {-1, true, false}, {5, false, true}, {0, true, true},
    };
    for (const Case& c : a_cases)
    {
        SCOPED_TRACE(testing::Message() << "patient RAP " << c.nPatientRap << ", stored " << c.bStoredValue);
        // The pressure comes with the patient data given to the store, so each case needs its own
        // store.
        NewStore(c.nPatientRap);
        if (c.bStoredValue)
        {
            Store(kCheckRapItem, "");
        }
        EXPECT_EQ(UMeasValueChecker::HasValue(kCheckRapOp, -1), c.bExpected);
    }
}

TEST_F(ValueCheckerTest, RightAtriumPressureIsKnownByTheTranslatedCaption)
{
    // Under a translation the caption "RAP" is a plain operation's.
    static const char s_block[] = "RAP\0PAD\0";
    NLSSetup(s_block, sizeof s_block);
    NewStore(5);
    // The operation's caption is compared with the translated text, "PAD", and no longer matches.
    // The patient's pressure of 5 then counts for nothing, and the operation needs a stored value
    // like any other.
    EXPECT_FALSE(UMeasValueChecker::HasValue(kCheckRapOp, -1));
    Store(kCheckRapItem, "");
    EXPECT_TRUE(UMeasValueChecker::HasValue(kCheckRapOp, -1));
}

TEST_F(ValueCheckerTest, CalculationOperationUsesItsOwnQualifier)
{
    UCalcOpDef* p_calc = Def<UCalcOpDef>(kCheckCalcOp);
    ASSERT_NE(p_calc, nullptr);
    Store(kCheckCalcItem, CheckQualText({{QUAL_LOC, kCheckLeft}}));
    UMeasParamMng::GetInstance()->SetMeasSide(kCheckRight);
    // HasValue builds the text from the current side, so the Left value is missed on Right and
    // found once the side is Left.
    EXPECT_FALSE(UMeasValueChecker::HasValue(kCheckCalcOp, -1));
    UMeasParamMng::GetInstance()->SetMeasSide(kCheckLeft);
    EXPECT_TRUE(UMeasValueChecker::HasValue(kCheckCalcOp, -1));

    const std::string str_left = CheckQualText({{QUAL_LOC, kCheckLeft}});
    const std::string str_right = CheckQualText({{QUAL_LOC, kCheckRight}});
    // Here the caller gives the text. The side is Left at this point, yet the question for Right
    // is false, so the given text decides and not the parameters.
    EXPECT_TRUE(UMeasValueChecker::HasCalcQualValue(p_calc, str_left.c_str()));
    EXPECT_FALSE(UMeasValueChecker::HasCalcQualValue(p_calc, str_right.c_str()));
    // A null text doesn't match the row stored for Left, and a null operation answers false
    // instead of being read.
    EXPECT_FALSE(UMeasValueChecker::HasCalcQualValue(p_calc, nullptr));
    EXPECT_FALSE(UMeasValueChecker::HasCalcQualValue(nullptr, str_left.c_str()));
    // The measured item the calculation reads is no item of the op.
    NewStore(-1);
    // Stored under exactly the text asked for, so only the item can be the reason for the false
    // answer.
    Store(kCheckSideItem, str_left);
    EXPECT_FALSE(UMeasValueChecker::HasCalcQualValue(p_calc, str_left.c_str()));
}

TEST_F(ValueCheckerTest, QualifierTextQuestionVisitsEveryMeasuredItem)
{
    UMeasOpDef* p_measured = Def<UMeasOpDef>(kCheckMeasuredOp);
    UMeasOpDef* p_shown = Def<UMeasOpDef>(kCheckShownOp);
    ASSERT_NE(p_measured, nullptr);
    ASSERT_NE(p_shown, nullptr);
    const std::string str_left = CheckQualText({{QUAL_LOC, kCheckLeft}});
    // The hidden item is the one HasValue passes over for kCheckShownOp, which makes it the row
    // that tells the two questions apart.
    Store(kCheckHiddenItem, str_left);
    Store(kCheckShownCalc, "");
    // No display filter here, even for the op that asks for displayed ones.
    EXPECT_TRUE(UMeasValueChecker::HasMeasQualValue(p_measured, str_left.c_str()));
    EXPECT_TRUE(UMeasValueChecker::HasMeasQualValue(p_shown, str_left.c_str()));
    EXPECT_FALSE(UMeasValueChecker::HasMeasQualValue(p_measured, "Loc=Right"));
    // The calculated result is not a measured item; a null text is empty.
    EXPECT_FALSE(UMeasValueChecker::HasMeasQualValue(p_measured, nullptr));
    // Must stand before the null operation below, which adds a report to the same record.
    EXPECT_TRUE(m_pAsserts->Reported().empty());

    EXPECT_FALSE(UMeasValueChecker::HasMeasQualValue(nullptr, str_left.c_str()));
    // A null measured operation answers false and also raises one assert, recorded under the name
    // of the checked pointer. The comparison is with the whole list, so a second report would fail
    // too.
    EXPECT_EQ(m_pAsserts->Reported(), std::vector<std::string>{"p_meas_op"});
}
