// Display names of the stored formula choices: the GA formula among the GA
// authors the OB table library lists for an item, the EFW formula through
// the fetal-weight name table, and the choice by kind of item.

#include "ObQueryTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedNlsTable.h"
#include "UCustomObFormulaInfo.h"
#include "UCustomObTable.h"
#include "UDBInterface.h"
#include "UDBMeasManage.h"
#include "UMeasQualifier.h"
#include "UOBTableManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace query_test;

namespace
{
constexpr int32_t kEFW2 = 112434;  // the second fetal-weight result
constexpr int32_t kUnknown = 424242; // no item of the definitions
constexpr int32_t kGAFormula = 1;
constexpr int32_t kEFWFormula = 2;
constexpr int32_t kHCCACCFormula = 4;

class FormulaNameQueryTest : public ObQueryTest
{
protected:
    void SetUp() override
    {
        ObQueryTest::SetUp();
        m_pDb = std::make_unique<UDBMeasManage>(UMeasPatientInfoDataDef());
    }
    void TearDown() override
    {
        m_pDb.reset();
        ObQueryTest::TearDown();
    }

    // The user's GA authors of the library: custom GA tables and formulas of
    // both kinds, of which only the GA ones are the item's GA authors.
    void RegisterUserAuthors()
    {
        UOBTableManager* p_lib = m_pCalc->GetObTableLib();
        ASSERT_NE(p_lib, nullptr);
        RegisterTable(*p_lib, kBPD, "OB.BPD_Mine", "Mine", UObTableItem::GA_TABLE);
        RegisterTable(*p_lib, kBPD, "OB.BPD_Growth", "Growth", UObTableItem::FG_TABLE);
        RegisterTable(*p_lib, kEFW, "OB.EFW_Mine", "Weights", UObTableItem::GA_TABLE);
        RegisterFormula(*p_lib, kBPD, "OB.BPD_Formula", "Formula", UObTableItem::GA_TABLE);
        RegisterFormula(*p_lib, kBPD, "OB.BPD_FGFormula", "Curve", UObTableItem::FG_TABLE);
        RegisterFormula(*p_lib, kFL, "OB.FL_Formula", "Femur", UObTableItem::GA_TABLE);
    }
    static void RegisterTable(UOBTableManager& lib, int32_t n_item, const char* sz_id, const char* sz_name,
                              UObTableItem::UObTableType e_type)
    {
        const UCustomObTable bundle = ob_test::MakeCustomTable(n_item, sz_id, sz_name, e_type);
        lib.RegisterCustomTable(&bundle);
    }
    static void RegisterFormula(UOBTableManager& lib, int32_t n_item, const char* sz_id, const char* sz_name,
                                UObTableItem::UObTableType e_type)
    {
        UCustomObFormulaInfo formula;
        formula.eTableType = e_type;
        formula.nMeasItemId = n_item;
        formula.strAuthorId = sz_id;
        formula.strAuthorName = sz_name;
        lib.RegisterCustomFormula(&formula);
    }

    std::unique_ptr<UDBMeasManage> m_pDb;
    UMeasQualifier m_q; // no category
};
} // namespace

TEST_F(FormulaNameQueryTest, GAFormulaNameIsTheMatchingAuthorOfTheLibrarysList)
{
    ScopedNlsTable nls;
    static const char block[] = "Mine\0Meins\0";
    NLSSetup(block, sizeof(block) - 1);
    UDBInterface db(m_pDb.get());
    ScopedAssertRecorder asserts;

    // Without a GA calculator there is no author at all.
    ASSERT_TRUE(m_pDb->SaveFormula("OB.BPD", kBPD, &m_q, kGAFormula));
    std::string str_name = "before";
    EXPECT_EQ(db.GetMeasFormulaName(kBPD, &m_q, str_name), -1);
    EXPECT_EQ(str_name, "before");

    InstallCalculator();
    RegisterUserAuthors();
    // The item's list: its veterinary author "OB.BPD", the custom GA table,
    // the custom GA formula. Built-in tables and growth sources are not in
    // it.
    struct Case
    {
        int32_t nItem;
        const char* szStored; // the GA formula stored, null for none
        int32_t nAnswer;
        const char* szName;
    } cases[] = {
        {kFL, nullptr, -1, "before"},            // authors, but no formula
        {kBPD, "OB.BPD", 0, ""},                 // the veterinary author has no name
        {kBPD, "OB.BPD_Mine", 1, "Meins"},       // translated
        {kBPD, "OB.BPD_Formula", 2, "Formula"},
        {kBPD, "ob.bpd_mine", -1, ""},           // exact text only
        {kBPD, "OB.BPD_Hadlock", -1, ""},        // a built-in table
        {kBPD, "OB.BPD_Growth", -1, ""},         // growth table
        {kBPD, "OB.BPD_FGFormula", -1, ""},      // growth formula
        {kBPD, "Mine", -1, ""},                  // a display name is no author
        {kFL, "OB.FL_Formula", 1, "Femur"},
        {kUnknown, "OB.BPD_Mine", -1, "before"}, // no author for the item
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nItem << " " << (c.szStored != nullptr ? c.szStored : "(none)"));
        if (c.szStored != nullptr)
        {
            ASSERT_TRUE(m_pDb->SaveFormula(c.szStored, c.nItem, &m_q, kGAFormula));
        }
        str_name = "before";
        EXPECT_EQ(db.GetMeasFormulaName(c.nItem, &m_q, str_name), c.nAnswer);
        EXPECT_EQ(str_name, c.szName);
    }
    // The GA formula is read per fetus, whatever else the qualifier holds.
    UMeasQualifier fetus_b;
    ASSERT_TRUE(fetus_b.SetValueByCategory(QUAL_FETUS, 1));
    UMeasQualifier fetus_b_left = fetus_b;
    ASSERT_TRUE(fetus_b_left.SetValueByCategory(QUAL_LOC, 1));
    ASSERT_TRUE(m_pDb->SaveFormula("OB.BPD_Formula", kBPD, &fetus_b, kGAFormula));
    ASSERT_TRUE(m_pDb->SaveFormula("OB.BPD_Mine", kBPD, &m_q, kGAFormula));
    EXPECT_EQ(db.GetMeasFormulaName(kBPD, &fetus_b_left, str_name), 2);
    EXPECT_EQ(str_name, "Formula");
    EXPECT_EQ(db.GetMeasFormulaName(kBPD, &m_q, str_name), 1);
    EXPECT_EQ(str_name, "Meins");
    EXPECT_EQ(asserts.Count(), 0u);

    // A null store has no formula: the name stays.
    UDBInterface none(nullptr);
    str_name = "before";
    EXPECT_EQ(none.GetMeasFormulaName(kBPD, &m_q, str_name), -1);
    EXPECT_EQ(str_name, "before");
}

TEST_F(FormulaNameQueryTest, EFWFormulaNameComesFromTheFetalWeightTable)
{
    UDBInterface db(m_pDb.get());
    ScopedAssertRecorder asserts;
    std::string str_name = "before";
    EXPECT_EQ(db.GetEFWFormulaName(kEFW, &m_q, str_name), -1);
    EXPECT_EQ(str_name, "before"); // nothing stored

    struct Case
    {
        const char* szLaw;
        int32_t nItem;
        const char* szStored;
        const char* szName;
    } cases[] = {
        {"FDA", kEFW, "OB.EFW_Hadlock1", "Hadlock1"},
        {"FDA", kEFW2, "OB.EFW_Persson", "Persson"},
        {"FDA", kEFW, "OB.EFW_Hadlock5", "before"}, // offered under "CE" only
        {"CE", kEFW, "OB.EFW_Hadlock5", "Hadlock5"},
        {"CE", kEFW, "Hadlock1", "before"},         // a name is no id
        {"CE", kEFW, "ob.efw_hadlock1", "before"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.szLaw << " " << c.nItem << " " << c.szStored);
        ob_test::ScopedLawType law(c.szLaw);
        ASSERT_TRUE(m_pDb->SaveFormula(c.szStored, c.nItem, &m_q, kEFWFormula));
        str_name = "before";
        EXPECT_EQ(db.GetEFWFormulaName(c.nItem, &m_q, str_name), -1);
        EXPECT_EQ(str_name, c.szName);
    }
    EXPECT_EQ(asserts.Count(), 0u);
    // Another item is reported and still answered.
    ASSERT_TRUE(m_pDb->SaveFormula("OB.EFW_Shepard", kBPD, &m_q, kEFWFormula));
    EXPECT_EQ(db.GetEFWFormulaName(kBPD, &m_q, str_name), -1);
    EXPECT_EQ(str_name, "Shepard");
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Reported()[0], "UEFWDefManager::IsEFWResult(nItemId)");
}

TEST_F(FormulaNameQueryTest, FormulaNameByKindOfItem)
{
    InstallCalculator();
    RegisterUserAuthors();
    UDBInterface db(m_pDb.get());
    ScopedAssertRecorder asserts;
    ASSERT_TRUE(m_pDb->SaveFormula("OB.EFW_Hadlock2", kEFW, &m_q, kEFWFormula));
    ASSERT_TRUE(m_pDb->SaveFormula("OB.EFW_Mine", kEFW, &m_q, kGAFormula));
    ASSERT_TRUE(m_pDb->SaveFormula("OB.HCc_Jeanty", kHCc, &m_q, kHCCACCFormula));
    ASSERT_TRUE(m_pDb->SaveFormula("OB.HCc_Mine", kHCc, &m_q, kGAFormula));
    ASSERT_TRUE(m_pDb->SaveFormula("OB.ACc_Chitty", kACc, &m_q, kHCCACCFormula));
    ASSERT_TRUE(m_pDb->SaveFormula("OB.BPD_Mine", kBPD, &m_q, kGAFormula));
    ASSERT_TRUE(m_pDb->SaveFormula("OB.HCc_Hadlock", kBPD, &m_q, kHCCACCFormula));
    struct Case
    {
        int32_t nItem;
        bool bNotEFW;
        const char* szName;
    } cases[] = {
        {kEFW, false, "Hadlock2"}, // the EFW name
        {kEFW, true, "Weights"},   // the GA formula name
        {kHCc, false, "HCc_Jeanty"},
        {kHCc, true, "HCc_Jeanty"},
        {kACc, false, "ACc_Chitty"},
        {kBPD, false, "Mine"},
        {kBPD, true, "Mine"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nItem << (c.bNotEFW ? " not EFW" : ""));
        std::string str_name = "before";
        db.GetFormulaName(c.nItem, &m_q, str_name, c.bNotEFW);
        EXPECT_EQ(str_name, c.szName);
    }
    EXPECT_EQ(asserts.Count(), 0u);
}
