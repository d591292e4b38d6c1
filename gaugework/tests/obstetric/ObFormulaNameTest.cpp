// The formula name tables of fetal weight, corrected circumferences and the
// fetal-weight growth percentile: their rows, the hidden row outside "CE",
// the translations, and agreement with the formula ids the definition
// managers hold.

#include "ScopedNlsTable.h"
#include "UEFWDefManager.h"
#include "UEFWGPFormulaInfo.h"
#include "UHCCACCDefManager.h"
#include "UMeasConfig.h"
#include "UOBACCFormulaInfo.h"
#include "UOBFWFormulaInfo.h"
#include "UOBHCCFormulaInfo.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
// Puts the installation's regulatory variant back after the test.
class ScopedLawType
{
public:
    // The initializer copies the current variant before the body replaces it; the other way round,
    // the destructor would put back the test's own value.
    explicit ScopedLawType(const char* sz_law) : m_strSaved(UMeasConfig::Instance()->GetLawType())
    {
        UMeasConfig::Instance()->SetLawType(sz_law);
    }
    // Runs at the end of the enclosing block, also when a failed ASSERT returns early from the
    // test, so a later test does not inherit the variant.
    ~ScopedLawType() { UMeasConfig::Instance()->SetLawType(m_strSaved.c_str()); }

private:
    std::string m_strSaved;
};

// Building a std::string from a null pointer is undefined, so null becomes a visible marker. It
// also keeps null apart from an empty string, which the growth percentile cases rely on.
std::string Text(const char* sz) { return sz != nullptr ? sz : "<null>"; }

struct EFWRow
{
    std::string id, name, param;
};

// The order is part of the expectation, since rows are compared by index. Hadlock5 must stay at
// index 4, the position the "FDA" case erases. Parameter names must be unique, as they are
// translated back to names: Hadlock(AC,BPD) and Shepard(AC,BPD) differ only by author.
const std::vector<EFWRow> kEFWRows = {
    {"OB.EFW_Hadlock1", "Hadlock1", "Hadlock(AC,FL)"},
    {"OB.EFW_Hadlock2", "Hadlock2", "Hadlock(AC,FL,BPD)"},
    {"OB.EFW_Hadlock3", "Hadlock3", "Hadlock(AC,FL,HC)"},
    {"OB.EFW_Hadlock4", "Hadlock4", "Hadlock(AC,FL,HC,BPD)"},
    {"OB.EFW_Hadlock5", "Hadlock5", "Hadlock(AC,BPD)"},
    {"OB.EFW_Shepard", "Shepard", "Shepard(AC,BPD)"},
    {"OB.EFW_Merz1", "Merz1", "Merz1(AC,BPD)"},
    {"OB.EFW_Merz2", "Merz2", "Merz2(AC)"},
    {"OB.EFW_Hansmann", "Hansmann", "Hansmann(BPD,THD)"},
    {"OB.EFW_Tokyo", "Tokyo", "Tokyo(BPD,APTD,TTD,FL)"},
    {"OB.EFW_Osaka", "Osaka", "Osaka(FL,BPD,FTA)"},
    {"OB.EFW_Campbell", "Campbell", "Campbell(AC)"},
    {"OB.EFW_Schild", "Schild", "Schild(HC,AC,FL)"},
    {"OB.EFW_Persson", "Persson", "Persson(BPD,FL,MAD)"},
};

// Collects the rows the iterator offers under the current variant and checks its protocol on the
// way. A new iterator stands before the first row, so Next must be called before anything is read.
// The checks are EXPECT because gtest's ASSERT macros need a function returning void.
std::vector<EFWRow> WalkEFW()
{
    std::vector<EFWRow> rows;
    UOBFWFormulaInfo::Iterator it;
    EXPECT_EQ(it.Id(), nullptr);
    while (it.Next())
    {
        EXPECT_TRUE(it.Valid());
        rows.push_back({it.Id(), it.Name(), it.NameWithParam()});
    }
    // Once Next has returned false the iterator stays at its end: the accessors give null and a
    // further Next is false again, without wrapping round to the first row.
    EXPECT_FALSE(it.Valid());
    EXPECT_EQ(it.Id(), nullptr);
    EXPECT_EQ(it.Name(), nullptr);
    EXPECT_EQ(it.NameWithParam(), nullptr);
    EXPECT_FALSE(it.Next());
    return rows;
}
} // namespace

TEST(ObFormulaNameTest, FetalWeightRowsAndHiddenRowOutsideCE)
{
    {
        // Each variant has its own block so that the first guard restores the setting before the
        // second one saves it.
        ScopedLawType law("CE");
        EXPECT_EQ(WalkEFW().size(), kEFWRows.size());
        // A second walk with a new iterator starts again from the first row.
        const std::vector<EFWRow> rows = WalkEFW();
        for (size_t i = 0; i < rows.size(); ++i)
        {
            EXPECT_EQ(rows[i].id, kEFWRows[i].id) << i;
            EXPECT_EQ(rows[i].name, kEFWRows[i].name) << i;
            EXPECT_EQ(rows[i].param, kEFWRows[i].param) << i;
        }
        EXPECT_EQ(Text(UOBFWFormulaInfo::GetNameById("OB.EFW_Hadlock5")), "Hadlock5");
        EXPECT_EQ(Text(UOBFWFormulaInfo::GetParamName("Hadlock5")), "Hadlock(AC,BPD)");
    }
    {
        ScopedLawType law("FDA");
        const std::vector<EFWRow> rows = WalkEFW();
        // Fatal on a mismatch, because the loop below indexes the expected rows by the walked
        // count, here 13 of 14.
        ASSERT_EQ(rows.size(), kEFWRows.size() - 1);
        std::vector<EFWRow> expected = kEFWRows;
        // With Hadlock5 gone the later rows move up by one, so Shepard is expected at index 4.
        expected.erase(expected.begin() + 4);
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].id, expected[i].id) << i;
        // The hidden row is missing from the lookups in all four directions as well as from the
        // walk, so a stored id or name of Hadlock5 translates to null outside "CE".
        EXPECT_EQ(UOBFWFormulaInfo::GetNameById("OB.EFW_Hadlock5"), nullptr);
        EXPECT_EQ(UOBFWFormulaInfo::GetIdByName("Hadlock5"), nullptr);
        EXPECT_EQ(UOBFWFormulaInfo::GetParamName("Hadlock5"), nullptr);
        EXPECT_EQ(UOBFWFormulaInfo::GetEFWName("Hadlock(AC,BPD)"), nullptr);
        // The last row is still found, which shows that a lookup skips the hidden row and does not
        // stop at it.
        EXPECT_EQ(Text(UOBFWFormulaInfo::GetNameById("OB.EFW_Persson")), "Persson");
    }
}

TEST(ObFormulaNameTest, FetalWeightTranslationsAreExact)
{
    // The loop covers Hadlock5 too, whose lookups give null under "FDA".
    ScopedLawType law("CE");
    for (const EFWRow& row : kEFWRows)
    {
        // The four lookups form two round trips: "Hadlock1" to "Hadlock(AC,FL)" and back, and
        // "OB.EFW_Hadlock1" to "Hadlock1" and back.
        EXPECT_EQ(Text(UOBFWFormulaInfo::GetParamName(row.name.c_str())), row.param);
        EXPECT_EQ(Text(UOBFWFormulaInfo::GetEFWName(row.param.c_str())), row.name);
        EXPECT_EQ(Text(UOBFWFormulaInfo::GetNameById(row.id.c_str())), row.name);
        EXPECT_EQ(Text(UOBFWFormulaInfo::GetIdByName(row.name.c_str())), row.id);
    }
    // An author is not a formula name; ids, names and parameter names do
    // not stand for one another; letter case counts.
    for (const char* sz : {"Hadlock", "ob.efw_hadlock1", "OB.EFW_Hadlock1 ", "hadlock1", ""})
    {
        // The strings are near misses: a bare prefix, wrong case, a trailing space and nothing at
        // all. Each must give null from every lookup, so matching is on the whole string without
        // trimming.
        EXPECT_EQ(UOBFWFormulaInfo::GetParamName(sz), nullptr) << sz;
        EXPECT_EQ(UOBFWFormulaInfo::GetNameById(sz), nullptr) << sz;
        EXPECT_EQ(UOBFWFormulaInfo::GetIdByName(sz), nullptr) << sz;
        EXPECT_EQ(UOBFWFormulaInfo::GetEFWName(sz), nullptr) << sz;
    }
    // These are valid names passed to a lookup that expects another column.
    EXPECT_EQ(UOBFWFormulaInfo::GetNameById("Hadlock1"), nullptr);
    EXPECT_EQ(UOBFWFormulaInfo::GetEFWName("Hadlock1"), nullptr);
    EXPECT_EQ(UOBFWFormulaInfo::GetParamName(nullptr), nullptr);
}

TEST(ObFormulaNameTest, CorrectedCircumferenceTables)
{
    struct Row
    {
        const char* id;
        const char* name;
        const char* author;
    };
    const std::vector<Row> hcc = {{"OB.HCc_Chitty", "HCc_Chitty", "Chitty"},
                                  {"OB.HCc_Hadlock", "HCc_Hadlock", "Hadlock"},
                                  {"OB.HCc_Nicolaides", "HCc_Nicolaides", "Nicolaides"},
                                  {"OB.HCc_Jeanty", "HCc_Jeanty", "Jeanty"},
                                  {"OB.HCc_Hansmann", "HCc_Hansmann", "Hansmann"},
                                  {"OB.HCc_CFEF_2006", "HCc_CFEF_2006", "CFEF_2006"}};
    const std::vector<Row> acc = {{"OB.ACc_Chitty", "ACc_Chitty", "Chitty"},
                                  {"OB.ACc_Hadlock", "ACc_Hadlock", "Hadlock"},
                                  {"OB.ACc_Nicolaides", "ACc_Nicolaides", "Nicolaides"},
                                  {"OB.ACc_CFEF_2006", "ACc_CFEF_2006", "CFEF_2006"}};
    // The loops below run over the expected rows and index the library's arrays, so the sizes must
    // agree before any element is read.
    ASSERT_EQ(UOBHCCFormulaInfo::m_nhccSize, static_cast<int32_t>(hcc.size()));
    ASSERT_EQ(UOBACCFormulaInfo::m_naccSize, static_cast<int32_t>(acc.size()));
    for (size_t i = 0; i < hcc.size(); ++i)
    {
        EXPECT_STREQ(UOBHCCFormulaInfo::m_hccNamePairs[i].szId, hcc[i].id);
        // For these tables the parameter name is the bare author, so "HCc_Chitty" gives "Chitty",
        // where the fetal-weight table gives a name with its measurements.
        EXPECT_EQ(Text(UOBHCCFormulaInfo::GetParamName(hcc[i].name)), hcc[i].author);
        EXPECT_EQ(Text(UOBHCCFormulaInfo::GetHCCName(hcc[i].author)), hcc[i].name);
        // GetHCCACCName must give the same answer as GetHCCName here; the class decides which
        // table is searched, as the abdominal loop shows for its own pair.
        EXPECT_EQ(Text(UOBHCCFormulaInfo::GetHCCACCName(hcc[i].author)), hcc[i].name);
        EXPECT_EQ(Text(UOBHCCFormulaInfo::GetNameById(hcc[i].id)), hcc[i].name);
        EXPECT_EQ(Text(UOBHCCFormulaInfo::GetIdByName(hcc[i].name)), hcc[i].id);
    }
    for (size_t i = 0; i < acc.size(); ++i)
    {
        EXPECT_STREQ(UOBACCFormulaInfo::m_accNamePairs[i].szId, acc[i].id);
        EXPECT_EQ(Text(UOBACCFormulaInfo::GetParamName(acc[i].name)), acc[i].author);
        EXPECT_EQ(Text(UOBACCFormulaInfo::GetACCName(acc[i].author)), acc[i].name);
        EXPECT_EQ(Text(UOBACCFormulaInfo::GetHCCACCName(acc[i].author)), acc[i].name);
        EXPECT_EQ(Text(UOBACCFormulaInfo::GetNameById(acc[i].id)), acc[i].name);
        EXPECT_EQ(Text(UOBACCFormulaInfo::GetIdByName(acc[i].name)), acc[i].id);
    }
    // "Hadlock" is found only as an author of the circumference tables.
    EXPECT_EQ(UOBFWFormulaInfo::GetParamName("Hadlock"), nullptr);
    EXPECT_EQ(Text(UOBHCCFormulaInfo::GetHCCName("Hadlock")), "HCc_Hadlock");
    EXPECT_EQ(Text(UOBACCFormulaInfo::GetACCName("Hadlock")), "ACc_Hadlock");
    // Jeanty has a head formula but no abdominal one, so the lookup gives null and does not fall
    // back to the other table.
    EXPECT_EQ(UOBACCFormulaInfo::GetACCName("Jeanty"), nullptr);
    EXPECT_EQ(UOBHCCFormulaInfo::GetNameById("ob.hcc_chitty"), nullptr);
    // GetParamName takes the formula name, "HCc_Chitty", and not the author it returns.
    EXPECT_EQ(UOBHCCFormulaInfo::GetParamName("Chitty"), nullptr);
    EXPECT_EQ(UOBACCFormulaInfo::GetIdByName(nullptr), nullptr);
}

// The name tables and the definition managers list the same built-in
// formulas: a formula added to one and not the other would be offered
// without a calculation, or calculated without a name.
TEST(ObFormulaNameTest, NameTablesAgreeWithDefinitionManagers)
{
    // Under another variant the walk would leave out Hadlock5 and the set would be one id short of
    // the definitions.
    ScopedLawType law("CE");
    std::set<std::string> names_efw;
    for (UOBFWFormulaInfo::Iterator it; it.Next();)
        names_efw.insert(it.Id());
    std::set<std::string> defs_efw;
    for (const UEFWDefDescription& row : UEFWDefManager::m_sEFWDefDescription)
        defs_efw.insert(row.szFormulaId);
    // Sets make this comparison independent of row order, but they also swallow duplicates; the
    // comparison of the two counts that follows covers that side.
    EXPECT_EQ(names_efw, defs_efw);
    EXPECT_EQ(UOBFWFormulaInfo::m_nSize, UEFWDefManager::s_nEFWDefNum);

    ASSERT_EQ(UOBHCCFormulaInfo::m_nhccSize, UHCCACCDefManager::s_nHCCDefNum);
    for (int32_t i = 0; i < UOBHCCFormulaInfo::m_nhccSize; ++i)
    {
        // The circumference tables are compared index by index, so here the order must agree too:
        // a row inserted in one table has to go to the same place in the other. The displayed name
        // must also equal the manager's formula key.
        EXPECT_STREQ(UOBHCCFormulaInfo::m_hccNamePairs[i].szId, UHCCACCDefManager::m_sHCCDefDescription[i].szFormulaId);
        EXPECT_STREQ(UOBHCCFormulaInfo::m_hccNamePairs[i].szName,
                     UHCCACCDefManager::m_sHCCDefDescription[i].szFormulaKey);
    }
    ASSERT_EQ(UOBACCFormulaInfo::m_naccSize, UHCCACCDefManager::s_nACCDefNum);
    for (int32_t i = 0; i < UOBACCFormulaInfo::m_naccSize; ++i)
    {
        EXPECT_STREQ(UOBACCFormulaInfo::m_accNamePairs[i].szId, UHCCACCDefManager::m_sACCDefDescription[i].szFormulaId);
        EXPECT_STREQ(UOBACCFormulaInfo::m_accNamePairs[i].szName,
                     UHCCACCDefManager::m_sACCDefDescription[i].szFormulaKey);
    }
}

TEST(ObFormulaNameTest, GrowthPercentileFormulasAndTranslatedNone)
{
    ScopedNlsTable nls;
    struct Case
    {
        int32_t value;
        const char* id;
        const char* name;
    };
    // Values outside the enumeration, 7 and -1, give an empty string and not null; Text would turn
    // null into "<null>" and fail the comparison. These cases run before a translation is
    // installed, so "None" is still expected as it stands.
    const Case cases[] = {{0, "OB.EFW.GP_Hadlock", "Hadlock"}, {1, "OB.EFW.GP_Brenner", "Brenner"},
                          {2, "OB.EFW.GP_William", "William"}, {3, "None", "None"},
                          {7, "", ""},                          {-1, "", ""}};
    for (const Case& c : cases)
    {
        const auto e_type = static_cast<UEFWGPFormulaType>(c.value);
        EXPECT_EQ(Text(UEFWGPFormulaInfo::GetFormulaID(e_type)), c.id) << c.value;
        EXPECT_EQ(Text(UEFWGPFormulaInfo::GetFormulaName(e_type)), c.name) << c.value;
    }
    // The block holds a key and its translation, each ended by a zero byte. The literal adds one
    // more terminator, so the size passed is 12 - 1 = 11 bytes. Static storage keeps the bytes
    // valid after the test returns.
    static const char block[] = "None\0Keine\0";
    NLSSetup(block, sizeof(block) - 1);
    // The id of the "none" choice is translated as well as its name, so comparing it with the
    // literal "None" fails once a translation is active. The Hadlock name has no entry in the
    // block and stays as it is.
    EXPECT_EQ(Text(UEFWGPFormulaInfo::GetFormulaID(EFW_GP_NONE)), "Keine");
    EXPECT_EQ(Text(UEFWGPFormulaInfo::GetFormulaName(EFW_GP_NONE)), "Keine");
    EXPECT_EQ(Text(UEFWGPFormulaInfo::GetFormulaName(EFW_GP_HADLOCK)), "Hadlock");
}
