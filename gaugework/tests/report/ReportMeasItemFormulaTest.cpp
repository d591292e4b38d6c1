// Formula names of obstetric report lines over the definition fixture: the
// fetal-weight and corrected-circumference tables, the GA authors the GA
// calculator object answers, and the item type the obstetric packages give.

#include "MeasDefFixture.h"
#include "NLSTranslate.h"
#include "ScopedAssertRecorder.h"
#include "ScopedNlsTable.h"
#include "UObAuthorList.h"
#include "UObject.h"
#include "UReportMeasItem.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

// Calls the two name walks directly, past the choice GetAllFormulaString makes from the id. That
// lets a test hand each walk an id of the wrong kind.
struct UReportMeasItemTestAccess
{
    static int32_t EFW(UReportMeasItem& item, int32_t n_id, std::vector<std::string>& names)
    {
        return item.GetEFWFormulaName(n_id, names);
    }
    static int32_t HCCACC(UReportMeasItem& item, int32_t n_id, std::vector<std::string>& names)
    {
        return item.GetHCCACCFormulaName(n_id, names);
    }
};

namespace
{
// This id and the next two give formula names with no calculator object alive. 6751 and 7720
// instead take their names from the authors the calculator object answers with.
constexpr int32_t kFormulaEFW = 100034;
constexpr int32_t kFormulaACc = 114884;
constexpr int32_t kFormulaHCc = 110559;
constexpr int32_t kFormulaFL = 6751;        // an obstetric measured item
constexpr int32_t kFormulaCalc = 7720;      // a calculated item
constexpr int32_t kFormulaPatient = 1033;   // a patient-information item
constexpr int32_t kFormulaOperation = 3690; // an operation, not an item

// The GA calculator object as the formula walk asks it: the custom GA
// formulas it adds and which authors have tables.
class FakeGACalculatorObject : public UObject
{
public:
    // Constructing the object is enough for an item to reach it, since no test passes it on. It
    // therefore has to be alive while the item is asked: the 6751 line in package 7 becomes type 3
    // with it and type 5 without it.
    FakeGACalculatorObject() : UObject(nullptr, 2466) {}
    void HandleSyncMessage(UMessage* p_msg) override
    {
        if (p_msg->Message == 26372)
        {
            EXPECT_EQ(p_msg->WParam, 1);
            // The sender passes the address of its own list as an integer in LParam, so the
            // authors appended here land directly in that list.
            auto* p_list = reinterpret_cast<UObAuthorList*>(static_cast<intptr_t>(p_msg->LParam));
            // Each author gets a full id and a display name. Skipping the 7 characters of
            // "Author." turns "Author.One" into "One", which is the key the translation table is
            // searched for.
            for (const char* sz_id : {"Author.One", "Author.Two", "Author.Three"})
                UObAuthorList::Append(p_list->nCount, p_list->arrAuthors, sz_id, sz_id + 7);
        }
        else if (p_msg->Message == 26377)
        {
            EXPECT_EQ(p_msg->WParam, 0);
            const std::string str_id = reinterpret_cast<const char*>(static_cast<intptr_t>(p_msg->LParam));
            // Every query is logged before it is answered, so the log also holds authors without a
            // table, in the order they were asked about. It grows across calls and is never
            // cleared here.
            asked.push_back(str_id);
            p_msg->Result = withTable.count(str_id) != 0 ? 1 : 0;
        }
    }
    std::vector<std::string> asked;
    // Author.Two is left out on purpose, so that one author is looked at and counted but adds no
    // name.
    std::set<std::string> withTable{"Author.One", "Author.Three"};
};

class ReportMeasItemFormulaTest : public meas_test::MeasDefFixture
{
protected:
    void SetUp() override
    {
        MeasDefFixture::SetUp();
        // The rows go in after the base SetUp and before the manager is first asked for. A fatal
        // failure in SetUp makes gtest skip the test body, so no test runs without a manager.
        AddRows("report/report-items.sql");
        ASSERT_NE(Manager(), nullptr);
    }
};

// The order matters: the fetal-weight test filters this list to build its expected result. It has
// 14 entries, matched by exact text.
const std::vector<std::string> kEFWNames = {
    "Hadlock(AC,FL)",  "Hadlock(AC,FL,BPD)", "Hadlock(AC,FL,HC)", "Hadlock(AC,FL,HC,BPD)", "Hadlock(AC,BPD)",
    "Shepard(AC,BPD)", "Merz1(AC,BPD)",      "Merz2(AC)",         "Hansmann(BPD,THD)",     "Tokyo(BPD,APTD,TTD,FL)",
    "Osaka(FL,BPD,FTA)", "Campbell(AC)",     "Schild(HC,AC,FL)",  "Persson(BPD,FL,MAD)"};
} // namespace

TEST_F(ReportMeasItemFormulaTest, CorrectedCircumferencesAppendTheirAuthorNames)
{
    UReportMeasItem item(kFormulaHCc);
    std::vector<std::string> names = {"x", "y"};
    // The return value is the length of the whole list, not the number of names added: 2 held plus
    // 6 new gives 8.
    EXPECT_EQ(item.GetAllFormulaString(kFormulaHCc, names), 8);
    EXPECT_EQ(names, (std::vector<std::string>{"x", "y", "Chitty", "Hadlock", "Nicolaides", "Jeanty", "Hansmann",
                                               "CFEF_2006"}));
    names.clear();
    // The id passed in decides the table, not the id the item was built with: this item holds
    // 110559 and still answers for 114884.
    EXPECT_EQ(item.GetAllFormulaString(kFormulaACc, names), 4);
    EXPECT_EQ(names, (std::vector<std::string>{"Chitty", "Hadlock", "Nicolaides", "CFEF_2006"}));

    // Asked for an id of the wrong kind, each reports and still answers.
    ScopedAssertRecorder asserts;
    names = {"keep"};
    EXPECT_EQ(UReportMeasItemTestAccess::HCCACC(item, kFormulaFL, names), 1);
    EXPECT_EQ(names, std::vector<std::string>{"keep"});
    // 15 is the one name already held plus the 14 entries of kEFWNames. The circumference walk
    // above added nothing for the same id and returned 1.
    EXPECT_EQ(UReportMeasItemTestAccess::EFW(item, kFormulaFL, names), 15);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"UHCCACCDefManager::GetInstance()->IsHCCACCResult(nItemId)",
                                                            "UEFWDefManager::IsEFWResult(nItemId)"}));
}

TEST_F(ReportMeasItemFormulaTest, FetalWeightsListTheOfferedFormulas)
{
    UReportMeasItem item(kFormulaEFW);
    std::vector<std::string> names;
    const int32_t n_count = item.GetAllFormulaString(kFormulaEFW, names);
    ASSERT_EQ(n_count, static_cast<int32_t>(names.size()));
    // Row 4 is offered only in some installations; every name offered is a
    // row of the table, in table order.
    std::vector<std::string> expected;
    // Filtering the table by the names returned gives them back in table order, each once. An
    // unknown name, a duplicate or a swapped pair in the result therefore makes the comparison
    // below fail.
    for (const std::string& name : kEFWNames)
        if (std::find(names.begin(), names.end(), name) != names.end())
            expected.push_back(name);
    EXPECT_EQ(names, expected);
    // At most one of the 14 rows may be absent.
    EXPECT_GE(n_count, 13);
}

TEST_F(ReportMeasItemFormulaTest, GAAuthorsAreThoseWhoseTablesExist)
{
    ScopedNlsTable nls;
    static const char block[] = "One\0Eins\0";
    // The block is a run of key and translation pairs, each string ending in a zero byte.
    // Subtracting 1 leaves out the extra zero the compiler adds to the literal, so 9 bytes are
    // passed.
    NLSSetup(block, sizeof(block) - 1);
    FakeGACalculatorObject calculator;
    UReportMeasItem item(kFormulaFL);
    std::vector<std::string> names = {"dropped"};
    // The count and the list differ here: three authors are looked at, two have tables. The name
    // held beforehand is gone too, so this path replaces the list where the circumference path
    // appends to it.
    EXPECT_EQ(item.GetAllFormulaString(kFormulaFL, names), 3) << "every author looked at counts";
    EXPECT_EQ(names, (std::vector<std::string>{"Eins", "Three"}));
    EXPECT_EQ(calculator.asked, (std::vector<std::string>{"Author.One", "Author.Two", "Author.Three"}));

    calculator.withTable.clear();
    names.clear();
    EXPECT_EQ(item.GetAllFormulaString(kFormulaCalc, names), 3);
    EXPECT_TRUE(names.empty());
    // The answer follows the count of authors, not the names: with no tables left the list is
    // empty and the item still has a formula.
    EXPECT_TRUE(item.IsHasFormula(kFormulaCalc, names));
}

TEST_F(ReportMeasItemFormulaTest, ItemsOtherThanMeasuredOrCalculatedHaveNoFormula)
{
    // The calculator is alive so that the empty log at the end proves it was not asked, rather
    // than that there was nobody to ask.
    FakeGACalculatorObject calculator;
    for (int32_t n_id : {kFormulaPatient, kFormulaOperation, 99999999})
    {
        UReportMeasItem item(n_id);
        std::vector<std::string> names = {"kept"};
        EXPECT_EQ(item.GetAllFormulaString(n_id, names), 0) << n_id;
        EXPECT_EQ(names, std::vector<std::string>{"kept"}) << n_id;
        // A list that already holds a name does not turn the answer to true.
        EXPECT_FALSE(item.IsHasFormula(n_id, names));
    }
    EXPECT_TRUE(calculator.asked.empty());
}

TEST_F(ReportMeasItemFormulaTest, ObstetricPackagesMarkWhetherTheItemHasFormulas)
{
    struct Case
    {
        int32_t nItem;
        int32_t nPack;
        bool bCalculator;
        int32_t nType;
    };
    // Type 3 marks an item with formulas and type 5 one without, in packages 7, 10, 12 and 14. In
    // packages 1 and 15 the line stays at type 2, the type a new measurement line starts with, and
    // so does the operation id in package 8.
    const Case cases[] = {
        {kFormulaEFW, 7, false, 3},  {kFormulaEFW, 1, false, 2},       {kFormulaEFW, 12, false, 3},
        {kFormulaFL, 7, true, 3},    {kFormulaFL, 7, false, 5},        {kFormulaPatient, 10, true, 5},
        {kFormulaHCc, 14, false, 3}, {kFormulaOperation, 8, true, 2},  {kFormulaFL, 15, true, 2}};
    for (const Case& c : cases)
    {
        // Declared before the item and created anew for each row, the calculator outlives the item
        // that may ask it and is gone before the next row, so a row marked false really runs
        // without one.
        std::unique_ptr<FakeGACalculatorObject> p_calculator;
        if (c.bCalculator)
            p_calculator = std::make_unique<FakeGACalculatorObject>();
        UReportMeasItem item(c.nItem);
        item.SetPackType(c.nPack);
        EXPECT_EQ(item.GetType(), c.nType) << c.nItem << " in " << c.nPack;
    }
}
