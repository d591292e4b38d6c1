// The fetal-weight and corrected-circumference author lists of the OB table
// library, read from the formula name tables, through the library and the
// calculator object's message.

#include "ObDefinitionsTestSupport.h"
#include "ObTestSupport.h"
#include "ScopedAssertRecorder.h"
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
