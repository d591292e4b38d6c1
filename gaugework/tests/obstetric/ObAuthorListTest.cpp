// The author lists of the OB table library: the fetal-weight and
// corrected-circumference authors read from the formula name tables, through
// the library and the calculator object's message, and the GA authors of an
// item (its veterinary author and the custom GA tables) appended behind what
// a list already holds.

#include "ObDefinitionsTestSupport.h"
#include "ObTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "UCustomObFormulaInfo.h"
#include "UEFWDefManager.h"
#include "UFixedObTableHandler.h"
#include "UGACalculator.h"
#include "UHCCACCDefManager.h"
#include "UOBACCFormulaInfo.h"
#include "UOBFWFormulaInfo.h"
#include "UOBHCCFormulaInfo.h"
#include "UOBTableManager.h"
#include "UObAuthorList.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using ob_test::ObDefinitionsTest;
using ob_test::ScopedLawType;

namespace
{
using Entries = std::vector<std::pair<std::string, std::string>>;

Entries Read(const UObAuthorList& list)
{
    Entries entries;
    for (int32_t i = 0; i < list.nCount; ++i)
        entries.emplace_back(list.arrAuthors[i].szAuthorId, list.arrAuthors[i].szAuthorName);
    return entries;
}

// The fetal-weight formulas as the name table lists them, Hadlock5 only
// where it is offered.
Entries FetalWeightFormulas(bool b_with_hadlock5)
{
    const Entries all = {
        {"OB.EFW_Hadlock1", "Hadlock1"}, {"OB.EFW_Hadlock2", "Hadlock2"}, {"OB.EFW_Hadlock3", "Hadlock3"},
        {"OB.EFW_Hadlock4", "Hadlock4"}, {"OB.EFW_Hadlock5", "Hadlock5"}, {"OB.EFW_Shepard", "Shepard"},
        {"OB.EFW_Merz1", "Merz1"},       {"OB.EFW_Merz2", "Merz2"},       {"OB.EFW_Hansmann", "Hansmann"},
        {"OB.EFW_Tokyo", "Tokyo"},       {"OB.EFW_Osaka", "Osaka"},       {"OB.EFW_Campbell", "Campbell"},
        {"OB.EFW_Schild", "Schild"},     {"OB.EFW_Persson", "Persson"},
    };
    Entries offered;
    for (const auto& entry : all)
        if (b_with_hadlock5 || entry.first != "OB.EFW_Hadlock5")
            offered.push_back(entry);
    return offered;
}
} // namespace

TEST(ObAuthorListTest, FetalWeightAndCorrectedCircumferenceAuthors)
{
    const Entries hcc = {{"OB.HCc_Chitty", "HCc_Chitty"},   {"OB.HCc_Hadlock", "HCc_Hadlock"},
                         {"OB.HCc_Nicolaides", "HCc_Nicolaides"}, {"OB.HCc_Jeanty", "HCc_Jeanty"},
                         {"OB.HCc_Hansmann", "HCc_Hansmann"}, {"OB.HCc_CFEF_2006", "HCc_CFEF_2006"}};
    const Entries acc = {{"OB.ACc_Chitty", "ACc_Chitty"},
                         {"OB.ACc_Hadlock", "ACc_Hadlock"},
                         {"OB.ACc_Nicolaides", "ACc_Nicolaides"},
                         {"OB.ACc_CFEF_2006", "ACc_CFEF_2006"}};
    // The ids the definition managers hold for these items.
    ASSERT_EQ(UEFWDefManager::m_sEFWItemId[0], 100034);
    ASSERT_EQ(UEFWDefManager::m_sEFWItemId[1], 112434);
    ASSERT_EQ(UHCCACCDefManager::s_nHCcItemId, 110559);
    ASSERT_EQ(UHCCACCDefManager::s_nACcItemId, 114884);
    UOBTableManager lib(0, 0);
    for (const char* sz_law : {"CE", "FDA"})
    {
        ScopedLawType law(sz_law);
        const bool b_ce = std::string(sz_law) == "CE";
        struct Case
        {
            int32_t nItem;
            Entries expected;
        } cases[] = {
            {100034, FetalWeightFormulas(b_ce)}, {112434, FetalWeightFormulas(b_ce)}, {110559, hcc},
            {114884, acc}, {110514, {}}, {-1, {}},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(testing::Message() << sz_law << " item " << c.nItem);
            UObAuthorList list;
            list.nCount = 5; // the library's list starts afresh
            lib.GetObEFWFormulaList(c.nItem, list.nCount, list.arrAuthors);
            EXPECT_EQ(Read(list), c.expected);
            // The handler appends behind what a list holds.
            UObAuthorList appended;
            UObAuthorList::Append(appended.nCount, appended.arrAuthors, "first", "First");
            lib.GetSingleHandler()->GetEFWAuthorListOfMeasId(c.nItem, appended.nCount, appended.arrAuthors);
            ASSERT_EQ(appended.nCount, static_cast<int32_t>(c.expected.size()) + 1);
            EXPECT_STREQ(appended.arrAuthors[0].szAuthorId, "first");
            EXPECT_EQ(appended.arrAuthors[0].nFlag, 0);
        }
    }
}

TEST(ObAuthorListTest, FullListsAreReportedAndKeepTheirEntries)
{
    UOBTableManager lib(0, 0);
    ScopedAssertRecorder asserts;
    // 30 entries leave room for two of the six head formulas.
    UObAuthorList list;
    list.nCount = 30;
    lib.GetSingleHandler()->GetEFWAuthorListOfMeasId(110559, list.nCount, list.arrAuthors);
    EXPECT_EQ(list.nCount, 32);
    EXPECT_STREQ(list.arrAuthors[31].szAuthorId, "OB.HCc_Hadlock");
    EXPECT_EQ(asserts.Count(), 1u);
    // A count beyond the list on entry adds nothing.
    asserts.Clear();
    list.nCount = 33;
    lib.GetSingleHandler()->GetEFWAuthorListOfMeasId(100034, list.nCount, list.arrAuthors);
    EXPECT_EQ(list.nCount, 33);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "false");
}

// Messages are handled on the main task, which the fixture makes this thread.
TEST_F(ObDefinitionsTest, AuthorListMessageResetsTheListAndAsksTheLibrary)
{
    ScopedLawType law("CE");
    UGACalculator calc(nullptr, 0, 0);
    UObject sender;
    UObAuthorList list;
    list.nMeasId = 114884;
    list.nCount = 7;
    sender.SendSyncMessage(UGACalculator::s_nObjectId, UGACalculator::MSG_GET_EFW_LIST, 0,
                           static_cast<long long>(reinterpret_cast<intptr_t>(&list)));
    ASSERT_EQ(list.nCount, UOBACCFormulaInfo::m_naccSize);
    for (int32_t i = 0; i < list.nCount; ++i)
    {
        EXPECT_STREQ(list.arrAuthors[i].szAuthorId, UOBACCFormulaInfo::m_accNamePairs[i].szId);
        EXPECT_STREQ(list.arrAuthors[i].szAuthorName, UOBACCFormulaInfo::m_accNamePairs[i].szName);
    }
    list.nMeasId = 100034;
    sender.SendSyncMessage(UGACalculator::s_nObjectId, UGACalculator::MSG_GET_EFW_LIST, 0,
                           static_cast<long long>(reinterpret_cast<intptr_t>(&list)));
    EXPECT_EQ(Read(list), FetalWeightFormulas(true));
    ScopedAssertRecorder asserts;
    sender.SendSyncMessage(UGACalculator::s_nObjectId, UGACalculator::MSG_GET_EFW_LIST, 0, 0);
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "p_author_list");
}

TEST_F(ObDefinitionsTest, GAAuthorsOfAnItemAreAppendedBehindTheList)
{
    UOBTableManager lib(0, 0);
    const UCustomObTable tables[] = {
        ob_test::MakeCustomTable(ob_test::kBPDId, "OB.BPD_Mine", "Mine", UObTableItem::GA_TABLE),
        ob_test::MakeCustomTable(ob_test::kFLId, "OB.FL_Mine", "Femur", UObTableItem::GA_TABLE),
        ob_test::MakeCustomTable(ob_test::kBPDId, "OB.BPD_Growth", "Growth", UObTableItem::FG_TABLE),
        ob_test::MakeCustomTable(ob_test::kBPDId, "OB.BPD_Other", "Other", UObTableItem::GA_TABLE),
    };
    for (const UCustomObTable& table : tables)
        lib.RegisterCustomTable(&table);
    // A custom formula is listed only by its own list.
    UCustomObFormulaInfo formula;
    formula.eTableType = UObTableItem::GA_TABLE;
    formula.nMeasItemId = ob_test::kBPDId;
    formula.strAuthorId = "OB.BPD_Formula";
    formula.strAuthorName = "Formula";
    lib.RegisterCustomFormula(&formula);

    struct Case
    {
        int32_t nItem;
        Entries vet;    // behind the list's first entry
        Entries custom; // behind that
    } cases[] = {
        {ob_test::kBPDId, {{"OB.BPD", ""}}, {{"OB.BPD_Mine", "Mine"}, {"OB.BPD_Other", "Other"}}},
        {ob_test::kFLId, {{"OB.FL", ""}}, {{"OB.FL_Mine", "Femur"}}},
        {ob_test::kACcId, {{"OB.ACc", ""}}, {}}, // a calculated item is a measurement item too
        {3101, {}, {}},                          // an op is not
        {424242, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "item " << c.nItem);
        UObAuthorList list;
        UObAuthorList::Append(list.nCount, list.arrAuthors, "first", "First");
        lib.GetVetAuthor(c.nItem, list.nCount, list.arrAuthors);
        Entries expected = {{"first", "First"}};
        expected.insert(expected.end(), c.vet.begin(), c.vet.end());
        EXPECT_EQ(Read(list), expected);
        lib.GetAuthorListFromGACustomTable(c.nItem, list.nCount, list.arrAuthors);
        expected.insert(expected.end(), c.custom.begin(), c.custom.end());
        EXPECT_EQ(Read(list), expected);
        // The GA table list is the same two, started afresh.
        lib.GetObGATableList(c.nItem, list.nCount, list.arrAuthors);
        expected.erase(expected.begin());
        EXPECT_EQ(Read(list), expected);
    }
    // The calculator object's message gives the same list.
    UGACalculator calc(nullptr, 0, 0);
    calc.GetObTableLib()->RegisterCustomTable(&tables[3]);
    UObAuthorList list;
    list.nMeasId = ob_test::kBPDId;
    list.nCount = 9;
    calc.GetObGATableList(list);
    EXPECT_EQ(Read(list), (Entries{{"OB.BPD", ""}, {"OB.BPD_Other", "Other"}}));
}

TEST_F(ObDefinitionsTest, GAAuthorListsStopAtThirtyTwoEntries)
{
    UOBTableManager lib(0, 0);
    for (int32_t i = 0; i < UObAuthorList::s_nMaxAuthors; ++i)
    {
        const UCustomObTable table = ob_test::MakeCustomTable(ob_test::kBPDId, "OB.BPD_T" + std::to_string(i),
                                                "T" + std::to_string(i), UObTableItem::GA_TABLE);
        lib.RegisterCustomTable(&table);
    }
    ScopedAssertRecorder asserts;
    // The veterinary author comes first, so the last custom table has no
    // room left; a full list is not a fault.
    UObAuthorList list;
    lib.GetObGATableList(ob_test::kBPDId, list.nCount, list.arrAuthors);
    ASSERT_EQ(list.nCount, UObAuthorList::s_nMaxAuthors);
    EXPECT_STREQ(list.arrAuthors[0].szAuthorId, "OB.BPD");
    EXPECT_STREQ(list.arrAuthors[31].szAuthorId, "OB.BPD_T30");
    lib.GetVetAuthor(ob_test::kBPDId, list.nCount, list.arrAuthors);
    lib.GetAuthorListFromGACustomTable(ob_test::kBPDId, list.nCount, list.arrAuthors);
    EXPECT_EQ(list.nCount, UObAuthorList::s_nMaxAuthors);
    EXPECT_STREQ(list.arrAuthors[31].szAuthorId, "OB.BPD_T30");
    EXPECT_EQ(asserts.Count(), 0u);
    // 31 entries leave room for the veterinary author only.
    list.nCount = 31;
    lib.GetVetAuthor(ob_test::kBPDId, list.nCount, list.arrAuthors);
    lib.GetAuthorListFromGACustomTable(ob_test::kBPDId, list.nCount, list.arrAuthors);
    EXPECT_EQ(list.nCount, 32);
    EXPECT_STREQ(list.arrAuthors[31].szAuthorId, "OB.BPD");
    // A count outside the list on entry is reported and adds nothing; a
    // null list adds nothing.
    for (int32_t n_bad : {33, -1})
    {
        asserts.Clear();
        list.nCount = n_bad;
        lib.GetVetAuthor(ob_test::kBPDId, list.nCount, list.arrAuthors);
        lib.GetAuthorListFromGACustomTable(ob_test::kBPDId, list.nCount, list.arrAuthors);
        EXPECT_EQ(list.nCount, n_bad);
        ASSERT_EQ(asserts.Count(), 2u);
        EXPECT_EQ(asserts.Reported()[0], "false");
    }
    asserts.Clear();
    int32_t n_count = 0;
    lib.GetVetAuthor(ob_test::kBPDId, n_count, nullptr);
    lib.GetAuthorListFromGACustomTable(ob_test::kBPDId, n_count, nullptr);
    EXPECT_EQ(n_count, 0);
    EXPECT_EQ(asserts.Count(), 0u);
}
