// The query interface itself: construction on a store or on none, copies,
// patient data (and the temporary store that is not asked for it), find
// data, reference data, vascular ratio pass-throughs and the shear-wave
// elasticity types, with the 1024-byte limit of handed-out texts.

#include "QueryFixture.h"
#include "UDataBase.h"
#include "UMeasConfig.h"
#include "UMeasPatItemValue.h"
#include "UMeasPresetInfoAccessor.h"
#include "UMeasZuvavirAccessor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using query_test::QueryFixture;

namespace
{
// A store of passing values: it keeps no patient data and counts the
// patient questions that reach it.
class TempStore : public UDataBase
{
public:
    // Makes the interface treat this store as temporary: in the test that uses it, patient
    // questions are expected to go to the registered exam store, with one assert for each.
    bool IsTempDB() override { return true; }
    void StartTransaction() override {}
    void CommitTransaction() override {}
    void RollBack() override {}
    bool IsDBInTransaction() override { return false; }
    void ClearAllData() override {}
    // Leaves the argument untouched, so a value that came from here would keep its default instead
    // of the saved pressure. The call itself shows only in the counter.
    void GetPatientInfo(UMeasPatientInfoDataDef&) override { ++nPatientReads; }
    void SavePatientInfo(const UMeasPatientInfoDataDef&) override { ++nPatientSaves; }

    // Both counters only go up. They must still be 0 after a save, a read and a read by id; only
    // the later GetPatientInfo call raises the read counter to 1.
    int nPatientReads = 0;
    int nPatientSaves = 0;
};

class PatItemRecorder : public UMeasPresetInfoAccessor
{
public:
    // One entry reads "name=value/second", for example "RAP=5/0", so a single vector comparison
    // checks the names, both numbers, the number of calls and their order.
    void SavePatInfoItem(const UMeasPatItemValue& item) override
    {
        items.push_back(item.GetName() + "=" + std::to_string(item.GetValue()) + "/" +
                        std::to_string(item.GetSecond()));
    }
    // Holds the entries in call order. The object belongs to the holder once registered, so this
    // has to be read before the accessor is replaced or unregistered.
    std::vector<std::string> items;
};

class PackSwitch : public UMeasZuvavirAccessor
{
public:
    explicit PackSwitch(bool b_cs) : m_bCs(b_cs) {}
    bool IsMeasPackAvailable(int32_t n_number) override
    {
        // The flag decides for the "SW STE CS" pack alone; any other pack number is answered as
        // available, so the two settings of the switch differ in that one pack.
        return n_number != UMeasConfig::GetPackNumber("SW STE CS") || m_bCs;
    }

private:
    bool m_bCs;
};

// A text of `n_count` copies of `str_unit`.
std::string Repeat(const std::string& str_unit, size_t n_count)
{
    // The count is in copies, not bytes: 600 copies of a two-byte character give 1200 bytes. A
    // count of 0 gives an empty text.
    std::string out;
    for (size_t i = 0; i < n_count; ++i)
        out += str_unit;
    return out;
}

// Walks from lead byte to lead byte, taking the length of a character from its first byte and
// checking that the bytes after it are continuation bytes. An empty text passes. A text cut inside
// a character fails, which is what the cutting test needs to see.
bool IsWholeUtf8(const std::string& str_text)
{
    size_t i = 0;
    while (i < str_text.size())
    {
        // The cast matters where char is signed: a byte such as 0xC3 would otherwise be negative,
        // compare below 0x80 and count as a one-byte character.
        const auto c = static_cast<unsigned char>(str_text[i]);
        // The leading bits give the length: 0xC3 >> 5 is 0x6, so 2 bytes; 0xE4 >> 4 is 0xE, so 3;
        // 0xF0 >> 3 is 0x1E, so 4. A continuation byte such as 0xA9 matches none of them and gives
        // 0.
        const size_t n_len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // Catches a last character whose tail was cut off, and by that also keeps the inner loop
        // from indexing past the end of the text.
        if (n_len == 0 || i + n_len > str_text.size())
            return false;
        for (size_t k = 1; k < n_len; ++k)
        {
            // A continuation byte has 10 as its top two bits; the mask 0xC0 keeps just those.
            if ((static_cast<unsigned char>(str_text[i + k]) & 0xC0U) != 0x80U)
                return false;
        }
        i += n_len;
    }
    return true;
}
} // namespace

class QueryFoundationTest : public QueryFixture
{
};

TEST_F(QueryFoundationTest, ANullStoreIsReportedOnceAndEveryOperationAnswersNothing)
{
    UDBInterface db(nullptr);
    EXPECT_EQ(CountReported("NULL != m_pDataBase"), 1);
    EXPECT_EQ(db.GetDataSource(), nullptr);

    UMeasQualifier qualifier("Loc=Left");
    // The flag is set to 2 first so that a 0 afterwards proves the call reset it. The text is
    // expected to survive: a read that finds nothing clears the flag, not the value.
    UDBStrData text;
    text.SetFlag(2);
    text.SetValue("kept");
    db.GetFindDataStrValue(text, 6301, &qualifier);
    EXPECT_EQ(text.GetFlag(), 0);
    EXPECT_STREQ(text.GetValue(), "kept");
    text.SetFlag(2);
    db.GetRefDataInfo(text, 6301, &qualifier);
    EXPECT_EQ(text.GetFlag(), 0);
    text.SetFlag(2);
    db.GetSWEIDataElasType(text, 115343);
    EXPECT_EQ(text.GetFlag(), 0);
    // Without a store the type falls back to E, and the item to display is the item that was asked
    // about.
    EXPECT_EQ(db.GetSWEIDataRptElasType(115344), UMeasDefFacade::SWEI_E);
    EXPECT_EQ(db.GetSWEIResultDisplayItem(115344), 115344);
    text.SetFlag(3);
    EXPECT_FALSE(db.SaveSWEIDataElasType(text, 115343, 0));

    // The start value 7 is one the call must leave alone; the false result is the only sign that
    // no condition was read.
    int32_t n_condition = 7;
    EXPECT_FALSE(db.GetVasRatioRefItemCond(6321, "", n_condition, true));
    EXPECT_EQ(n_condition, 7);
    EXPECT_FALSE(db.SaveVasRatioRefItemCond(6321, "", 1, 2, false));
    EXPECT_FALSE(db.IsItemDisplayInReport(6321));
    EXPECT_FALSE(db.IsVasRatioResultDisplay(6321));
    EXPECT_FALSE(db.SavePatientBasicData(UMeasPatientInfoDataDef()));
    // Two different start values, so that a write to either one, or an exchange of the two, would
    // be noticed.
    int32_t n_value = 5;
    int32_t n_unit = 6;
    db.GetPatientInfoById(0, n_value, n_unit);
    EXPECT_EQ(n_value, 5);
    EXPECT_EQ(n_unit, 6);
    // This call and the two saves after it return nothing, so all that can be checked is that they
    // come back and add no assert, which the count at the end covers.
    db.SetPatientInfoById(0, 9);
    UDBIntData score;
    db.SaveFetusScoreData(score, 6301, &qualifier);
    db.SaveBreastFindData(text, 6301, &qualifier);
    // The patient copy is still handed out without a store, so callers get a pointer and not null.
    EXPECT_NE(db.GetPatientInfo(), nullptr);
    // Only the construction was reported; the operations answered quietly.
    EXPECT_EQ(m_pAsserts->Count(), 1U);
}

TEST_F(QueryFoundationTest, CopiesShareTheStoreAndKeepTheirOwnPatientCopy)
{
    UDBInterface first(m_pDb.get());
    EXPECT_EQ(m_pAsserts->Count(), 0U);
    UMeasPatientInfoDataDef info;
    info.m_nRAP = 12;
    first.SavePatientBasicData(info);
    // The pointer is kept to compare addresses later: the second interface must hold the same
    // pressure in a record of its own.
    const UMeasPatientInfoDataDef* p_first = first.GetPatientInfo();
    EXPECT_EQ(p_first->m_nRAP, 12);

    UDBInterface copy(first);
    EXPECT_EQ(copy.GetDataSource(), m_pDb.get());
    EXPECT_NE(copy.GetPatientInfo(), p_first);
    EXPECT_EQ(copy.GetPatientInfo()->m_nRAP, 12);

    // The target of the assignment starts on a different store, so the check after it can only
    // pass if the store pointer was really replaced. The local store is declared before the
    // interface and therefore outlives it.
    UDBMeasManage other{UMeasPatientInfoDataDef()};
    UDBInterface assigned(&other);
    assigned = first;
    EXPECT_EQ(assigned.GetDataSource(), m_pDb.get());

    // Destroying through the base pointer of a derived facade is allowed.
    std::unique_ptr<UDBInterface> p_owned = std::make_unique<UDBInterface>(m_pDb.get());
    // Reset must not detach the interface from its store.
    p_owned->Reset();
    EXPECT_EQ(p_owned->GetDataSource(), m_pDb.get());
}

TEST_F(QueryFoundationTest, ThePatientCopyFollowsTheStoreAtEachCall)
{
    UDBInterface db(m_pDb.get());
    // Keeps the address of the interface's own record, through which the test watches when that
    // record changes.
    const UMeasPatientInfoDataDef* p_info = db.GetPatientInfo();
    UMeasPatientInfoDataDef info;
    // Reads the whole record before changing one field, so the save puts back the other fields as
    // they were.
    db.GetPatientBasicData(info);
    info.m_nRAP = 4;
    ASSERT_TRUE(db.SavePatientBasicData(info));
    EXPECT_EQ(p_info->m_nRAP, -1); // not refreshed until asked again
    // The same address comes back with new contents, so a pointer taken earlier stays usable but
    // shows the store's state as of the last call.
    EXPECT_EQ(db.GetPatientInfo(), p_info);
    EXPECT_EQ(p_info->m_nRAP, 4);
}

TEST_F(QueryFoundationTest, TheRightAtrialPressureIgnoresTheIdAndReachesTheHost)
{
    // The holder owns what is registered and deletes it in TearDown.
    auto* p_host = new PatItemRecorder();
    UMeasPresetInfoAccessorMng::Instance()->RegisterAccessor(p_host);
    UDBInterface db(m_pDb.get());
    // Zero, a positive and a negative id: the result has to be the same kind for each of them.
    const int32_t ids[] = {0, 17, -3};
    int32_t n_pressure = 5;
    for (int32_t n_id : ids)
    {
        db.SetPatientInfoById(n_id, n_pressure);
        int32_t n_value = -99;
        int32_t n_unit = -99;
        // Reads with another id than the one written, such as 18 after 17. Getting the pressure
        // back shows that neither call looks at the id.
        db.GetPatientInfoById(n_id + 1, n_value, n_unit);
        EXPECT_EQ(n_value, n_pressure) << n_id;
        EXPECT_EQ(n_unit, UMeasPatientInfoDataDef().m_eRAPUnit) << n_id;
        UMeasPatientInfoDataDef stored;
        // Goes to the store directly, so a pressure that was kept only in the interface's own copy
        // would not pass.
        m_pDb->GetPatientInfo(stored);
        EXPECT_EQ(stored.m_nRAP, n_pressure) << n_id;
        // A new pressure for each pass (5, 10, 15) keeps a value left over from the pass before
        // from passing as the new one.
        n_pressure += 5;
    }
    EXPECT_EQ(p_host->items, (std::vector<std::string>{"RAP=5/0", "RAP=10/0", "RAP=15/0"}));
    EXPECT_EQ(m_pAsserts->Count(), 0U);
}

TEST_F(QueryFoundationTest, ATemporaryStoreIsReportedAndTheExamStoreAnswersPatientQuestions)
{
    auto* p_exam = new UDBMeasManage(UMeasPatientInfoDataDef());
    // The exam store must be registered before the first patient question, since that is where the
    // interface is expected to find it.
    UMeasDataManager::Instance()->RegisterMeasDB(p_exam);
    TempStore temp;
    UDBInterface db(&temp);
    UMeasPatientInfoDataDef info;
    info.m_nRAP = 21;
    EXPECT_TRUE(db.SavePatientBasicData(info));
    UMeasPatientInfoDataDef back;
    db.GetPatientBasicData(back);
    int32_t n_value = 0;
    int32_t n_unit = 0;
    db.GetPatientInfoById(0, n_value, n_unit);
    UMeasPatientInfoDataDef in_exam;
    // Copies the exam store's record out while the store is still registered; p_exam is not
    // touched after the unregistering that follows.
    p_exam->GetPatientInfo(in_exam);
    UMeasDataManager::Instance()->RegisterMeasDB(nullptr);

    EXPECT_EQ(in_exam.m_nRAP, 21);
    EXPECT_EQ(back.m_nRAP, 21);
    EXPECT_EQ(n_value, 21);
    EXPECT_EQ(temp.nPatientReads, 0);
    EXPECT_EQ(temp.nPatientSaves, 0);
    // One report for each of the save, the read and the read by id.
    EXPECT_EQ(CountReported("Can not run to here!"), 3);
    // The patient copy is not a patient operation: it reads the store the
    // interface was made on.
    db.GetPatientInfo();
    EXPECT_EQ(temp.nPatientReads, 1);
}

TEST_F(QueryFoundationTest, FindDataIsSavedReadAndRemovedByAnEmptyHolder)
{
    UDBInterface db(m_pDb.get());
    UMeasQualifier fetus("Fetus=A");
    UMeasQualifier other("Fetus=B");
    // The score goes in as an integer and comes back through the text read as "7": both kinds of
    // find data share one text form in the store.
    UDBIntData score;
    score.SetFlag(2);
    score.SetValue(7);
    db.SaveFetusScoreData(score, 6301, &fetus);
    UDBStrData finding;
    finding.SetFlag(2);
    finding.SetValue("BI-RADS 3");
    // Saving with a null qualifier files the text under the empty qualifier. The cases below find
    // it with an empty qualifier object but not with a null one, so saving and reading treat null
    // differently.
    db.SaveBreastFindData(finding, 6303, nullptr);

    struct Case
    {
        int32_t nItem;
        const UMeasQualifier* pQualifier;
        int32_t nState;
        const char* szText;
    };
    const UMeasQualifier empty;
    const Case cases[] = {
        {6301, &fetus, 3, "7"},
        {6301, &other, 0, "before"},
        {6303, &empty, 3, "BI-RADS 3"},
        {6303, nullptr, 0, "before"}, // a null qualifier is answered with nothing
        {6302, &fetus, 0, "before"},
    };
    for (const Case& c : cases)
    {
        UDBStrData out;
        // Text and unit get start values that must survive a read without a result; a hit replaces
        // the unit 4 with 13000.
        out.SetValue("before");
        out.SetUnit(4);
        db.GetFindDataStrValue(out, c.nItem, c.pQualifier);
        EXPECT_EQ(out.GetFlag(), c.nState) << c.nItem;
        EXPECT_STREQ(out.GetValue(), c.szText) << c.nItem;
        EXPECT_EQ(out.GetUnit(), c.nState != 0 ? 13000 : 4) << c.nItem;
    }
    std::string str_stored;
    // Find data is keyed by the item number written as text, together with the qualifier string.
    ASSERT_TRUE(m_pDb->GetAnalysisData(str_stored, "6301", fetus.GetQualifier()));
    EXPECT_EQ(str_stored, "7");

    // Saving a holder that was never filled removes the row, and the store's own read then fails
    // instead of giving an empty text.
    db.SaveFetusScoreData(UDBIntData(), 6301, &fetus);
    db.SaveBreastFindData(UDBStrData(), 6303, nullptr);
    EXPECT_FALSE(m_pDb->GetAnalysisData(str_stored, "6301", fetus.GetQualifier()));
    EXPECT_FALSE(m_pDb->GetAnalysisData(str_stored, "6303", ""));
}

TEST_F(QueryFoundationTest, HandedOutTextsAreCutBeforeACharacterThatDoesNotFit)
{
    struct Case
    {
        const char* szName;
        std::string strStored;
        size_t nExpected;
    };
    // The expected sizes are bytes. One byte plus 511 two-byte characters make 1023, and the next
    // character would end at 1025, so it is dropped whole. 341 three-byte characters also make
    // 1023, and 2 + 255 * 4 makes 1022.
    const Case cases[] = {
        {"ascii at the limit", std::string(1024, 'a'), 1024},
        {"ascii beyond", std::string(1100, 'b'), 1024},
        {"two-byte characters", Repeat("\xC3\xA9", 600), 1024},
        {"one byte then two-byte", "x" + Repeat("\xC3\xA9", 600), 1023},
        {"three-byte characters", Repeat("\xE4\xB8\xAD", 400), 1023},
        {"four-byte characters", "ab" + Repeat("\xF0\x9F\x98\x80", 300), 1022},
    };
    UDBInterface db(m_pDb.get());
    UMeasQualifier qualifier("Loc=Left");
    for (const Case& c : cases)
    {
        // Both reads are fed the same text, one from the find data and one from the special data
        // of kind 1. The keys do not change between cases, so each save has to replace the text
        // before it.
        ASSERT_TRUE(m_pDb->SaveAnalysisData(c.strStored, "6303", qualifier.GetQualifier())) << c.szName;
        ASSERT_TRUE(m_pDb->SaveSpecialData(c.strStored, 6303, qualifier.GetQualifier().c_str(), 0,
                                           MEAS_APPEND_INFO_1))
            << c.szName;
        UDBStrData find;
        db.GetFindDataStrValue(find, 6303, &qualifier);
        UDBStrData ref;
        db.GetRefDataInfo(ref, 6303, &qualifier);
        for (const UDBStrData* p_out : {&find, &ref})
        {
            const std::string str_out = p_out->GetValue();
            EXPECT_EQ(p_out->GetFlag(), 3) << c.szName;
            EXPECT_EQ(str_out.size(), c.nExpected) << c.szName;
            // Comparing with the stored prefix shows that the text was only shortened, with
            // nothing replaced or appended at the cut.
            EXPECT_EQ(str_out, c.strStored.substr(0, c.nExpected)) << c.szName;
            EXPECT_TRUE(IsWholeUtf8(str_out)) << c.szName;
        }
        EXPECT_EQ(UDBInterface::CutText(c.strStored), c.strStored.substr(0, c.nExpected)) << c.szName;
    }
}

TEST_F(QueryFoundationTest, ReferenceDataIsReadFromSequenceZeroOfItsQualifier)
{
    UDBInterface db(m_pDb.get());
    UMeasQualifier left("Loc=Left");
    UMeasQualifier right("Loc=Right");
    ASSERT_TRUE(m_pDb->SaveSpecialData("ref left", 6321, left.GetQualifier().c_str(), 0, MEAS_APPEND_INFO_1));
    ASSERT_TRUE(m_pDb->SaveSpecialData("ref one", 6321, right.GetQualifier().c_str(), 1, MEAS_APPEND_INFO_1));
    // Differs from the row after it in its kind only, so a read of the wrong kind would hand out
    // "kind two".
    ASSERT_TRUE(m_pDb->SaveSpecialData("kind two", 6322, "", 0, MEAS_APPEND_INFO_2));
    ASSERT_TRUE(m_pDb->SaveSpecialData("no qualifier", 6322, "", 0, MEAS_APPEND_INFO_1));

    struct Case
    {
        int32_t nItem;
        UMeasQualifier* pQualifier;
        int32_t nState;
        const char* szText;
    };
    // Unlike the find data read, this one accepts a null qualifier and answers with the row of the
    // empty qualifier.
    const Case cases[] = {
        {6321, &left, 3, "ref left"},
        {6321, &right, 0, "old"}, // sequence 1 is not reference data
        {6322, nullptr, 3, "no qualifier"},
        {6303, &left, 0, "old"},
    };
    for (const Case& c : cases)
    {
        UDBStrData out;
        out.SetValue("old");
        db.GetRefDataInfo(out, c.nItem, c.pQualifier);
        EXPECT_EQ(out.GetFlag(), c.nState) << c.nItem;
        EXPECT_STREQ(out.GetValue(), c.szText) << c.nItem;
    }
}

TEST_F(QueryFoundationTest, VascularRatioConditionsAndReportDisplayAreTheStoresAnswers)
{
    UDBInterface db(m_pDb.get());
    // The two numbers belong to the two settings of b_first: 2 is read back with true and 3 with
    // false.
    EXPECT_TRUE(db.SaveVasRatioRefItemCond(6321, "Loc=Left", 2, 3, false));
    for (bool b_first : {true, false})
    {
        // The start values differ, so the comparison cannot pass merely because neither call wrote
        // anything.
        int32_t n_mine = -1;
        int32_t n_store = -2;
        EXPECT_EQ(db.GetVasRatioRefItemCond(6321, "Loc=Left", n_mine, b_first),
                  m_pDb->GetVasRatioRefItemCond(6321, "Loc=Left", n_store, b_first));
        EXPECT_EQ(n_mine, n_store);
        EXPECT_EQ(n_mine, b_first ? 2 : 3);
    }
    // Both questions are expected to give the store's answer to IsItemDisplayInReport, whatever it
    // is for the item.
    for (int32_t n_item : {6321, 6322, 7001})
    {
        EXPECT_EQ(db.IsItemDisplayInReport(n_item), m_pDb->IsItemDisplayInReport(n_item)) << n_item;
        EXPECT_EQ(db.IsVasRatioResultDisplay(n_item), m_pDb->IsItemDisplayInReport(n_item)) << n_item;
    }
}

TEST_F(QueryFoundationTest, ElasticityTypesComeFromTheirCarrierItem)
{
    struct Case
    {
        const char* szStored; // saved on both carriers; null: none saved
        bool bCsPack;
        int32_t nItem;
        int32_t nState;
        const char* szText;
        UMeasDefFacade::SWEIMeasItemType eType;
        int32_t nDisplay;
    };
    // Without the CS pack a stored "Cs" counts as G, so 115344 shows 115746 in place of 115745.
    // The match is exact and case-sensitive: "Csx" and "cs" are handed out as stored, but their
    // type falls back to E and the item shows itself.
    const Case cases[] = {
        {"Cs", true, 115344, 3, "Cs", UMeasDefFacade::SWEI_CS, 115745},
        {"Cs", false, 115344, 3, "G", UMeasDefFacade::SWEI_G, 115746},
        {"G", true, 115347, 3, "G", UMeasDefFacade::SWEI_G, 115748},
        {"E", true, 115344, 3, "E", UMeasDefFacade::SWEI_E, 115344},
        {"Cs", true, 115355, 3, "Cs", UMeasDefFacade::SWEI_CS, 115737},
        {"G", true, 115348, 3, "G", UMeasDefFacade::SWEI_G, 115750},
        {"G", true, 115343, 3, "G", UMeasDefFacade::SWEI_G, 115343}, // a carrier outside the table
        {"Csx", true, 115344, 3, "Csx", UMeasDefFacade::SWEI_E, 115344},
        {"cs", true, 115344, 3, "cs", UMeasDefFacade::SWEI_E, 115344},
        {"G", true, 6301, 0, "old", UMeasDefFacade::SWEI_E, 6301}, // no carrier
        {nullptr, true, 115344, 0, "old", UMeasDefFacade::SWEI_E, 115344},
    };
    for (const Case& c : cases)
    {
        // A new store for each case, so that a type saved by an earlier one cannot answer the last
        // case, which expects none.
        UDBMeasManage store{UMeasPatientInfoDataDef()};
        UDBInterface db(&store);
        // Owned by the holder from here; unregistering deletes it.
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(new PackSwitch(c.bCsPack));
        if (c.szStored != nullptr)
        {
            UDBStrData type;
            type.SetFlag(2);
            type.SetValue(c.szStored);
            ASSERT_TRUE(db.SaveSWEIDataElasType(type, 115343, 0)) << c.szStored;
            ASSERT_TRUE(db.SaveSWEIDataElasType(type, 115354, 0)) << c.szStored;
        }
        UDBStrData out;
        out.SetValue("old");
        db.GetSWEIDataElasType(out, c.nItem);
        EXPECT_EQ(out.GetFlag(), c.nState) << c.nItem << " " << (c.szStored ? c.szStored : "-");
        EXPECT_STREQ(out.GetValue(), c.szText) << c.nItem;
        EXPECT_EQ(out.GetUnit(), 13000) << c.nItem;
        EXPECT_EQ(db.GetSWEIDataRptElasType(c.nItem), c.eType) << c.nItem;
        EXPECT_EQ(db.GetSWEIResultDisplayItem(c.nItem), c.nDisplay) << c.nItem;
        // Unregistering inside the loop ends the life of this case's switch before the next one is
        // registered.
        UMeasZuvavirAccessorMng::Instance()->RegisterAccessor(nullptr);
    }
}

TEST_F(QueryFoundationTest, SavingAnElasticityTypeWritesTheItemsOwnRow)
{
    UDBInterface db(m_pDb.get());
    UDBStrData type;
    type.SetFlag(2);
    type.SetValue("G");
    ASSERT_TRUE(db.SaveSWEIDataElasType(type, 115344, 2));
    std::string str_value;
    // The type goes to the item it was saved for, under its index.
    EXPECT_TRUE(m_pDb->GetSpecialData(str_value, 115344, "", 2, MEAS_APPEND_INFO_2));
    EXPECT_EQ(str_value, "G");
    // Nothing is written for the carrier 115343, although reads of 115344 take their type from
    // there. To change what 115344 shows, the type has to be saved for the carrier.
    EXPECT_FALSE(m_pDb->GetSpecialData(str_value, 115343, "", 0, MEAS_APPEND_INFO_2));
}
