// Quantitative intima-media (QIMT) and arterial stiffness (QAS) sets read,
// edited and deleted through the query interface. Expected means and SDs
// were computed with Python's statistics module (mean, pstdev) on the
// valid values (above -0.000001) of each array.

#include "VascularFixture.h"

#include "UMeasPatientInfoDataDef.h"
#include "UUnitConverter.h"

namespace
{
using namespace vascular_test;

// Stores sets made of an array, mean, SD and ROI length for one side, then reads, edits, deletes
// and clears them through UDBInterface and derives stiffness and pulse wave velocity from them. A
// value of -1 marks an empty array position, so deleting keeps the positions after it in place.
// Deleting acts on the diameter and displacement arrays of a side together, while saving acts on
// one. The tests share m_pDb, and a query is built on its raw pointer, so a test that replaces the
// database builds a new query afterwards.
class QuantitativeVascularTest : public VascularFixture
{
protected:
    // Storing takes the qualifier as text while the query calls take the object; both are made by
    // Side, so they name the same rows.
    const std::string m_strLeft = Side(QUAL_LOC_LEFT).GetQualifier();
    const std::string m_strRight = Side(QUAL_LOC_RIGHT).GetQualifier();

    // Reads the patient record before changing it, so that fields other than the four pressures
    // are written back as they were. A test passes 0 to leave a pressure missing.
    void SetPressures(int32_t n_left_low, int32_t n_left_high, int32_t n_right_low, int32_t n_right_high)
    {
        UMeasPatientInfoDataDef info;
        m_pDb->GetPatientInfo(info);
        info.m_nBPLLow = n_left_low;
        info.m_nBPLHigh = n_left_high;
        info.m_nBPRLow = n_right_low;
        info.m_nBPRHigh = n_right_high;
        m_pDb->SavePatientInfo(info);
    }
    // Reads one set through a query of its own, so the result reflects what is in the store. Any
    // array other than kDiamArray is read as displacement.
    UQASReportMeasItem Read(int32_t n_array, int32_t n_side)
    {
        UDBInterface query(m_pDb.get());
        const UMeasQualifier side = Side(n_side);
        UQASReportMeasItem item;
        if (n_array == kDiamArray)
            query.GetQASDiameterValue(item, &side);
        else
            query.GetQASDispValue(item, &side);
        return item;
    }
};

TEST_F(QuantitativeVascularTest, QIMTSetsComeRightFirstAndOnlyWhenComplete)
{
    StoreSet(kQIMTArray, m_strLeft, {0.5f, 0.6f}, 0.55f, 0.05f, 10.0f);
    StoreSet(kQIMTArray, m_strRight, {0.7f, 0.8f, 0.9f}, 0.8f, 0.08f, 9.0f);
    UDBInterface query(m_pDb.get());
    // The list starts with three blank items to show that the read replaces the contents instead
    // of appending.
    std::vector<UQIMTReportMeasItem> vec_items(3);
    query.GetQIMTValue(vec_items);
    ASSERT_EQ(vec_items.size(), 2u);
    // The left set was stored first, so the order of the result does not come from the order of
    // storing.
    EXPECT_EQ(vec_items[0].m_nSide, QUAL_LOC_RIGHT);
    EXPECT_EQ(vec_items[0].m_vArray, (std::vector<float>{0.7f, 0.8f, 0.9f}));
    EXPECT_FLOAT_EQ(vec_items[0].m_fMean, 0.8f);
    EXPECT_FLOAT_EQ(vec_items[0].m_fSD, 0.08f);
    EXPECT_FLOAT_EQ(vec_items[0].m_fROILength, 9.0f);
    EXPECT_EQ(vec_items[1].m_nSide, QUAL_LOC_LEFT);
    EXPECT_EQ(vec_items[1].m_vArray, (std::vector<float>{0.5f, 0.6f}));

    // A side with its array but no mean is not listed.
    m_pDb.reset(new UDBMeasManage(UMeasPatientInfoDataDef()));
    UDBInterface bare(m_pDb.get());
    const std::vector<float> vec_only = {0.4f};
    ASSERT_TRUE(Store(kQIMTArray, m_strRight, 0, 0.0f, 3002, &vec_only));
    // An SD of 0 is a stored value and does not make the set incomplete; the mean is the one part
    // withheld here.
    ASSERT_TRUE(Store(kQIMTStd, m_strRight, 0, 0.0f, 3002));
    ASSERT_TRUE(Store(kQIMTROI, m_strRight, 0, 5.0f, 3002));
    // The list still holds the two sets read before, so an empty result also proves that it was
    // cleared.
    bare.GetQIMTValue(vec_items);
    EXPECT_TRUE(vec_items.empty());
    EXPECT_TRUE(bare.HasRIMTReportData() == false);
}

TEST_F(QuantitativeVascularTest, ReadsASetWithItsEditMaskAndResetsAnIncompleteOne)
{
    // The last argument is the edit mask: 5 has bits 0 and 2 set, for positions 0 and 2.
    StoreSet(kDiamArray, m_strLeft, {1.0f, 3.0f, -1.0f}, 2.0f, 1.0f, 12.0f, 3002, 5);
    UQASReportMeasItem item = Read(kDiamArray, QUAL_LOC_LEFT);
    EXPECT_TRUE(item.m_bComplete);
    EXPECT_EQ(item.m_vQASArray, (std::vector<float>{1.0f, 3.0f, -1.0f}));
    EXPECT_EQ(item.m_nEditMask, 5);
    EXPECT_FLOAT_EQ(item.m_fROILength, 12.0f);

    UDBInterface query(m_pDb.get());
    const UMeasQualifier right = Side(QUAL_LOC_RIGHT);
    // The same item is reused on purpose. It holds the left set, and reading a side without data
    // has to wipe it.
    query.GetQASDiameterValue(item, &right);
    EXPECT_FALSE(item.m_bComplete);
    EXPECT_TRUE(item.m_vQASArray.empty());
    // One complete side is enough for the report.
    EXPECT_TRUE(query.HasQASRptData());

    // Without a side the read is reported and finds nothing.
    query.GetQASDispValue(item, nullptr);
    // The item was already incomplete, so the count of reports is what shows that the missing side
    // was noticed.
    EXPECT_FALSE(item.m_bComplete);
    EXPECT_EQ(CountReported("p_qualifier && p_qualifier->GetLocationQualifier() != QUAL_LOC_UNDEF"), 1);
}

TEST_F(QuantitativeVascularTest, DamagedArrayTextsAreReadOnlyAsFarAsTheyHold)
{
    struct Case
    {
        const char* szText;
        std::vector<float> vecRead;
    };
    // The text is a count, a colon and the values. The count is an upper limit: 2 with three
    // values reads two, and a huge count reads what is there. One value that is not a number, or a
    // missing colon, empties the whole array.
    const Case cases[] = {
        {"4000000000:1.5,2.5", {1.5f, 2.5f}}, // a huge count allocates nothing beyond the values
        {"2:1.5,2.5,3.5", {1.5f, 2.5f}},
        {"3:1.5,abc,2.5", {}},
        {"1.5,2.5", {}},
    };
    UDBInterface query(m_pDb.get());
    UMeasQualifier left = Side(QUAL_LOC_LEFT);
    for (const Case& c : cases)
    {
        // Rewrites the mean, SD and length in each round, which also undoes the edit that the
        // round before may have made. The array row is then overwritten with the raw text.
        StoreSet(kDiamArray, m_strLeft, {}, 2.0f, 0.5f, 6.0f);
        // The row is built by hand because the store helper takes a list of floats and could not
        // produce a malformed text.
        UUnivMeasData raw;
        raw.m_nItemId = kDiamArray;
        raw.m_strQualifier = m_strLeft;
        raw.m_nMeasSequence = 0;
        raw.m_bValid = true;
        UResultDataItem text;
        text.m_nKind = 0;
        text.m_nUnit = 3002;
        text.m_nValueType = 3;
        text.m_nDataFlag = 2;
        text.m_strText = c.szText;
        raw.m_vecData.push_back(text);
        ASSERT_TRUE(m_pDb->SaveData(&raw, false, nullptr));
        const UQASReportMeasItem item = Read(kDiamArray, QUAL_LOC_LEFT);
        // Completeness depends on the rows being there, not on the array having readable values,
        // so it holds even where nothing could be read.
        EXPECT_TRUE(item.m_bComplete) << c.szText;
        EXPECT_EQ(item.m_vQASArray, c.vecRead) << c.szText;
        // Only positions that were read can be edited.
        UDBFloatData value;
        value.SetValue(9.0f);
        // Position 2 is refused in each case, also where the count claims four billion values,
        // because the limit is the number of values read. Position 1 is accepted in the two cases
        // that read two values.
        EXPECT_EQ(query.SaveQASData(kDiamArray, 2, &left, value, false), false) << c.szText;
        EXPECT_EQ(query.SaveQASData(kDiamArray, 1, &left, value, false), c.vecRead.size() == 2) << c.szText;
    }
}

TEST_F(QuantitativeVascularTest, HasQASReportDataOnlyWithACompleteDiameterSet)
{
    UDBInterface query(m_pDb.get());
    EXPECT_FALSE(query.HasQASRptData());
    // A complete displacement set alone does not count; the diameter set decides.
    StoreSet(kDispArray, m_strRight, {5.0f}, 5.0f, 0.0f, 3.0f, 3005);
    EXPECT_FALSE(query.HasQASRptData());
    StoreSet(kDiamArray, m_strRight, {7.0f}, 7.0f, 0.0f, 3.0f);
    EXPECT_TRUE(query.HasQASRptData());
}

TEST_F(QuantitativeVascularTest, SingleValuesByIndex)
{
    StoreSet(kDispArray, m_strLeft, {0.0f, -1.0f, 4.5f}, 2.25f, 2.25f, 3.0f, 3005);
    // An item that is not one of the arrays is looked up as an ordinary value at that index.
    ASSERT_TRUE(Store(6001, m_strLeft, 0, 12.5f, 3001));
    UDBInterface query(m_pDb.get());
    UMeasQualifier left = Side(QUAL_LOC_LEFT);
    struct Case
    {
        int32_t nItem;
        int32_t nIndex;
        bool bFound;
        float fValue;
    };
    // In {0, -1, 4.5} position 0 is found, since 0 is valid, and position 1 is not. Index 3 and
    // index -1 lie outside the array, and the diameter array was not stored at all.
    const Case cases[] = {
        {kDispArray, 0, true, 0.0f},  {kDispArray, 2, true, 4.5f},   {kDispArray, 1, false, 0.0f},
        {kDispArray, 3, false, 0.0f}, {kDispArray, -1, false, 0.0f}, {kDiamArray, 0, false, 0.0f},
        {6001, 0, true, 12.5f},
    };
    for (const Case& c : cases)
    {
        UDBFloatData value;
        // The value starts out flagged as present, so a failed lookup must clear the flag for the
        // check below to pass.
        value.SetFlag(MEAS_DATA_IN_RANGE);
        EXPECT_EQ(query.GetQASValueByIndex(value, c.nItem, c.nIndex, &left), c.bFound) << c.nItem << "/" << c.nIndex;
        EXPECT_EQ(value.HasValue(), c.bFound);
        if (c.bFound)
        {
            EXPECT_FLOAT_EQ(value.GetValue(), c.fValue);
        }
    }
}

TEST_F(QuantitativeVascularTest, SavingAValueRecomputesMeanAndSD)
{
    struct Case
    {
        std::vector<float> vecBefore;
        int32_t nIndex;
        float fValue;
        bool bEdited;
        std::vector<float> vecAfter;
        float fMean;
        float fSD;
        int32_t nMask;
    };
    // Case 1 leaves 1 and 2 as valid values, so the mean is 1.5 and the SD 0.5. Case 2 is a manual
    // edit of position 0, which sets mask bit 0. Case 3 saves -1, which empties the position: 1
    // remains alone, with mean 1 and SD 0.
    const Case cases[] = {
        {{1.0f, 3.0f, -1.0f}, 1, 2.0f, false, {1.0f, 2.0f, -1.0f}, 1.5f, 0.5f, 0},
        {{0.55f, 0.52f, 0.61f, 0.58f}, 0, 4.5f, true, {4.5f, 0.52f, 0.61f, 0.58f}, 1.5525f, 1.702048f, 1},
        {{1.0f, 3.0f}, 1, -1.0f, false, {1.0f, -1.0f}, 1.0f, 0.0f, 0},
    };
    for (const Case& c : cases)
    {
        m_pDb.reset(new UDBMeasManage(UMeasPatientInfoDataDef()));
        // Mean and SD are stored as 9, which no case expects, so stale values cannot pass as
        // recomputed ones.
        StoreSet(kDiamArray, m_strRight, c.vecBefore, 9.0f, 9.0f, 7.0f);
        UDBInterface query(m_pDb.get());
        UMeasQualifier right = Side(QUAL_LOC_RIGHT);
        UDBFloatData value;
        value.SetValue(c.fValue);
        ASSERT_TRUE(query.SaveQASData(kDiamArray, c.nIndex, &right, value, c.bEdited));
        const UQASReportMeasItem item = Read(kDiamArray, QUAL_LOC_RIGHT);
        ASSERT_TRUE(item.m_bComplete);
        EXPECT_EQ(item.m_vQASArray, c.vecAfter);
        EXPECT_NEAR(item.m_fMean, c.fMean, 1e-5);
        EXPECT_NEAR(item.m_fSD, c.fSD, 1e-5);
        // The length does not depend on the array and must come through the rewrite unchanged.
        EXPECT_FLOAT_EQ(item.m_fROILength, 7.0f);
        EXPECT_EQ(item.m_nEditMask, c.nMask);
    }
}

TEST_F(QuantitativeVascularTest, EditMaskBitWrapsAt32)
{
    std::vector<float> vec_values(34, 1.0f);
    StoreSet(kDispArray, m_strLeft, vec_values, 1.0f, 0.0f, 4.0f, 3005, 0x10);
    UDBInterface query(m_pDb.get());
    UMeasQualifier left = Side(QUAL_LOC_LEFT);
    UDBFloatData value;
    value.SetValue(3.0f);
    // The mask has 32 bits, so position 33 uses bit 33 - 32 = 1. Added to the stored 0x10 this
    // gives 0x12, which also shows that earlier edit marks are kept.
    ASSERT_TRUE(query.SaveQASData(kDispArray, 33, &left, value, true));
    const UQASReportMeasItem item = Read(kDispArray, QUAL_LOC_LEFT);
    EXPECT_EQ(item.m_nEditMask, 0x12);
    // Python: mean and pstdev of 33 ones and one 3.
    EXPECT_NEAR(item.m_fMean, 1.0588235f, 1e-5);
    EXPECT_NEAR(item.m_fSD, 0.3379154f, 1e-5);
    // The displacement set keeps its unit.
    std::vector<UMeasDBData> vec_rows;
    m_pDb->GetDataById(kDispMean, &vec_rows);
    ASSERT_EQ(vec_rows.size(), 1u);
    EXPECT_EQ(vec_rows[0].GetUnit(), 3005);
}

TEST_F(QuantitativeVascularTest, EditsOutsideTheStoredArrayAreRefused)
{
    StoreSet(kDiamArray, m_strLeft, {1.0f, 2.0f}, 1.5f, 0.5f, 6.0f);
    StoreSet(kDispArray, m_strLeft, {0.1f, 0.2f}, 0.15f, 0.05f, 6.0f, 3005);
    // Snapshot of all the rows; comparing against it after the refused calls shows that none of
    // them wrote a part of a set.
    const std::vector<std::string> vec_before = RowTexts(AllRows());
    UDBInterface query(m_pDb.get());
    UMeasQualifier left = Side(QUAL_LOC_LEFT);
    UMeasQualifier right = Side(QUAL_LOC_RIGHT);
    UDBFloatData value;
    value.SetValue(5.0f);
    // With two values, position 2 is the first one outside. The calls also cover negative
    // positions and a side that has no set.
    EXPECT_FALSE(query.SaveQASData(kDiamArray, 2, &left, value, true));
    EXPECT_FALSE(query.SaveQASData(kDiamArray, -1, &left, value, true));
    EXPECT_FALSE(query.SaveQASData(kDiamArray, 0, &right, value, true));
    EXPECT_FALSE(query.DeleteQASData(kDiamArray, 2, &left));
    EXPECT_FALSE(query.DeleteQASData(kDispArray, -3, &left));
    EXPECT_FALSE(query.DeleteQASData(kDispArray, 0, &right));
    EXPECT_EQ(RowTexts(AllRows()), vec_before);
    // Items outside the QAS arrays are left alone and answered true.
    EXPECT_TRUE(query.SaveQASData(kDiamMean, 0, &left, value, false));
    EXPECT_TRUE(query.DeleteQASData(kDiamMean, 0, &left));
    EXPECT_EQ(RowTexts(AllRows()), vec_before);

    UDBInterface no_store(nullptr);
    // Without a database, a call for one of the arrays answers false instead of reading through
    // the null pointer.
    EXPECT_FALSE(no_store.SaveQASData(kDiamArray, 0, &left, value, false));
    EXPECT_FALSE(no_store.DeleteQASData(kDiamArray, 0, &left));
}

TEST_F(QuantitativeVascularTest, DeletingMarksBothArraysAndRecomputes)
{
    StoreSet(kDiamArray, m_strLeft, {0.8f, 0.7f, 0.9f, 1.1f}, 0.875f, 0.15f, 6.0f, 3002, 2);
    // Position 1 is already empty here, so deleting it changes the diameter array but leaves this
    // one as it is.
    StoreSet(kDispArray, m_strLeft, {0.3f, -1.0f, 0.5f, 0.6f}, 0.4667f, 0.12f, 6.0f, 3005);
    UDBInterface query(m_pDb.get());
    UMeasQualifier left = Side(QUAL_LOC_LEFT);
    ASSERT_TRUE(query.DeleteQASData(kDiamArray, 1, &left));
    UQASReportMeasItem diameter = Read(kDiamArray, QUAL_LOC_LEFT);
    EXPECT_EQ(diameter.m_vQASArray, (std::vector<float>{0.8f, -1.0f, 0.9f, 1.1f}));
    // (0.8 + 0.9 + 1.1) / 3 = 0.9333333; the emptied position counts neither in the sum nor in the
    // number of values.
    EXPECT_NEAR(diameter.m_fMean, 0.9333333f, 1e-5);
    EXPECT_NEAR(diameter.m_fSD, 0.1247219f, 1e-5);
    // Deleting leaves the mask alone: 2 is the bit of the deleted position 1, and it stays set.
    EXPECT_EQ(diameter.m_nEditMask, 2);
    // Python: mean and pstdev of 0.3, 0.5, 0.6.
    UQASReportMeasItem displacement = Read(kDispArray, QUAL_LOC_LEFT);
    EXPECT_EQ(displacement.m_vQASArray, (std::vector<float>{0.3f, -1.0f, 0.5f, 0.6f}));
    EXPECT_NEAR(displacement.m_fMean, 0.4666667f, 1e-5);
    // Stored as 0.12, so the statistics are recomputed even though no value of this array changed.
    EXPECT_NEAR(displacement.m_fSD, 0.1247219f, 1e-5);
    // Arrays of equal length do not trigger the report; the test with unequal arrays expects one.
    EXPECT_EQ(CountReported("data_size == QAS_disp_data.m_vQASArray.size()"), 0);
}

namespace
{
// A working database that refuses, once armed, every row of one item.
class QASRefusingDB : public UDBMeasManage
{
public:
    QASRefusingDB() : UDBMeasManage(UMeasPatientInfoDataDef()) {}
    // Returns false before the base class is reached, so a refused row leaves the store unchanged.
    // Rows of other items are saved as usual.
    bool SaveData(UUnivMeasData* p_data, bool b_recalculate, std::vector<int32_t>* p_affected) override
    {
        if (m_nRefused != 0 && p_data != nullptr && p_data->m_nItemId == m_nRefused)
            return false;
        return UDBMeasManage::SaveData(p_data, b_recalculate, p_affected);
    }
    // 0 refuses nothing, which lets a test fill the database first and then name the item to
    // refuse.
    int32_t m_nRefused = 0;
};
} // namespace

// Deleting a position rewrites both arrays of a side; when the second write
// is refused, the first array is not left edited alone.
TEST_F(QuantitativeVascularTest, ARefusedSecondArrayLeavesBothArraysAsTheyWere)
{
    auto p_refusing = std::make_unique<QASRefusingDB>();
    // Ownership moves to the fixture, but the switch exists only on the derived class, so a plain
    // pointer is kept. It stays valid as long as m_pDb is not replaced.
    QASRefusingDB* p_db = p_refusing.get();
    m_pDb = std::move(p_refusing);
    StoreSet(kDiamArray, m_strLeft, {0.8f, 0.7f, 0.9f}, 0.8f, 0.08f, 6.0f, 3002);
    StoreSet(kDispArray, m_strLeft, {0.3f, 0.4f, 0.5f}, 0.4f, 0.08f, 6.0f, 3005);
    const std::vector<std::string> vec_before = RowTexts(AllRows());
    p_db->m_nRefused = kDispArray;
    UDBInterface query(m_pDb.get());
    UMeasQualifier left = Side(QUAL_LOC_LEFT);
    // Diameter position 1 could be written, displacement cannot. The call must answer false and
    // leave the rows equal to the snapshot.
    EXPECT_FALSE(query.DeleteQASData(kDiamArray, 1, &left));
    EXPECT_EQ(RowTexts(AllRows()), vec_before);
    p_db->m_nRefused = 0;
    // With the refusal lifted, the same call succeeds on the same data, so the failed attempt left
    // nothing behind that blocks a retry.
    EXPECT_TRUE(query.DeleteQASData(kDiamArray, 1, &left));
    EXPECT_EQ(Read(kDispArray, QUAL_LOC_LEFT).m_vQASArray, (std::vector<float>{0.3f, -1.0f, 0.5f}));
}

TEST_F(QuantitativeVascularTest, DeletingTheLastValidValueRemovesThatSetOnly)
{
    StoreSet(kDiamArray, m_strRight, {-1.0f, 2.0f}, 2.0f, 0.0f, 6.0f);
    StoreSet(kDispArray, m_strRight, {0.4f, 0.2f}, 0.3f, 0.1f, 6.0f, 3005);
    StoreSet(kDiamArray, m_strLeft, {3.0f}, 3.0f, 0.0f, 6.0f);
    UDBInterface query(m_pDb.get());
    UMeasQualifier right = Side(QUAL_LOC_RIGHT);
    // Asked for through the displacement item, but position 1 is also the last valid diameter
    // value. That array would become {-1, -1}, so its set is removed, while displacement keeps
    // 0.4.
    ASSERT_TRUE(query.DeleteQASData(kDispArray, 1, &right));
    EXPECT_FALSE(Read(kDiamArray, QUAL_LOC_RIGHT).m_bComplete);
    // All four rows of the set have to go; a leftover mean or length would belong to an array that
    // no longer exists.
    for (int32_t n_item : {kDiamArray, kDiamMean, kDiamStd, kDiamROI})
        EXPECT_FALSE(query.HasValue(n_item, 0, &right)) << n_item;
    const UQASReportMeasItem displacement = Read(kDispArray, QUAL_LOC_RIGHT);
    EXPECT_EQ(displacement.m_vQASArray, (std::vector<float>{0.4f, -1.0f}));
    // One value is left, so the mean is that value and the SD is 0.
    EXPECT_NEAR(displacement.m_fMean, 0.4f, 1e-6);
    EXPECT_NEAR(displacement.m_fSD, 0.0f, 1e-6);
    // The other side keeps its set.
    EXPECT_TRUE(Read(kDiamArray, QUAL_LOC_LEFT).m_bComplete);
}

TEST_F(QuantitativeVascularTest, UnequalArraysAreEachWalkedToTheirOwnLength)
{
    StoreSet(kDiamArray, m_strLeft, {1.0f, 2.0f, 3.0f, 4.0f}, 2.5f, 1.0f, 6.0f);
    StoreSet(kDispArray, m_strLeft, {0.1f, 0.3f}, 0.2f, 0.1f, 6.0f, 3005);
    UDBInterface query(m_pDb.get());
    UMeasQualifier left = Side(QUAL_LOC_LEFT);
    // Position 3 exists in the diameter array alone. The difference in length is reported, yet the
    // deletion goes ahead and the shorter array keeps both its values.
    ASSERT_TRUE(query.DeleteQASData(kDiamArray, 3, &left));
    EXPECT_EQ(CountReported("data_size == QAS_disp_data.m_vQASArray.size()"), 1);
    const UQASReportMeasItem diameter = Read(kDiamArray, QUAL_LOC_LEFT);
    EXPECT_EQ(diameter.m_vQASArray, (std::vector<float>{1.0f, 2.0f, 3.0f, -1.0f}));
    EXPECT_NEAR(diameter.m_fMean, 2.0f, 1e-6);
    // Over 1, 2 and 3 the population SD is sqrt(2 / 3) = 0.8164966.
    EXPECT_NEAR(diameter.m_fSD, 0.8164966f, 1e-5);
    const UQASReportMeasItem displacement = Read(kDispArray, QUAL_LOC_LEFT);
    EXPECT_EQ(displacement.m_vQASArray, (std::vector<float>{0.1f, 0.3f}));
    EXPECT_FLOAT_EQ(displacement.m_fMean, 0.2f);

    // A position both arrays hold is marked in both.
    ASSERT_TRUE(query.DeleteQASData(kDispArray, 0, &left));
    EXPECT_EQ(Read(kDiamArray, QUAL_LOC_LEFT).m_vQASArray, (std::vector<float>{-1.0f, 2.0f, 3.0f, -1.0f}));
    EXPECT_EQ(Read(kDispArray, QUAL_LOC_LEFT).m_vQASArray, (std::vector<float>{-1.0f, 0.3f}));
}

TEST_F(QuantitativeVascularTest, StiffnessAndPulseWaveVelocity)
{
    // The order is left low, left high, right low, right high, so the right side lacks its high
    // pressure.
    SetPressures(80, 120, 70, 0);
    StoreSet(kDiamArray, m_strLeft, {8.0f}, 8.0f, 0.0f, 6.0f, 3002);
    // The 400 in unit 3005 counts as 0.4 in the unit of the diameter: (8 - 0.4)^2 = 57.76 and 64 -
    // 57.76 = 6.24, the two numbers in the formula below.
    StoreSet(kDispArray, m_strLeft, {400.0f}, 400.0f, 0.0f, 6.0f, 3005);
    StoreSet(kDiamArray, m_strRight, {8.0f}, 8.0f, 0.0f, 6.0f, 3002);
    StoreSet(kDispArray, m_strRight, {400.0f}, 400.0f, 0.0f, 6.0f, 3005);
    UDBInterface query(m_pDb.get());
    const UMeasQualifier left = Side(QUAL_LOC_LEFT);
    // Python: abs(log(120 / 80) * 57.76 / 6.24) = 3.7532; sqrt(3.75 * 80 / 6.55) = 6.7677.
    UDBStrData beta;
    query.GetQASHardnessCoeffData(beta, &left);
    EXPECT_EQ(beta.GetFlag(), MEAS_DATA_HAS_VALUE);
    EXPECT_STREQ(beta.GetValue(), "3.75");
    UDBStrData velocity;
    query.GetQASPWVData(velocity, &left);
    EXPECT_EQ(velocity.GetFlag(), MEAS_DATA_HAS_VALUE);
    // The velocity text ends with the unit name, joined without a space, while the coefficient
    // above is a bare number.
    EXPECT_EQ(std::string(velocity.GetValue()), std::string("6.77") + UUnitConverter::GetUnitName(5000));

    // The right side has no systolic pressure; no side at all is reported.
    const UMeasQualifier right = Side(QUAL_LOC_RIGHT);
    // The cast gives both list elements the same pointer type, which the loop needs to deduce the
    // type of the list.
    for (const UMeasQualifier* p_qualifier : {&right, static_cast<const UMeasQualifier*>(nullptr)})
    {
        UDBStrData untouched;
        // When there is no result the calls must not touch the output, so the text set here has to
        // survive both of them.
        untouched.SetValue("keep");
        query.GetQASHardnessCoeffData(untouched, p_qualifier);
        query.GetQASPWVData(untouched, p_qualifier);
        EXPECT_STREQ(untouched.GetValue(), "keep");
        EXPECT_EQ(untouched.GetFlag(), MEAS_DATA_NO_VALUE);
    }
}

TEST_F(QuantitativeVascularTest, NoCoefficientWithoutMeansOrWithAZeroDenominator)
{
    // Both sides get full pressures, so a missing coefficient can come only from the diameter and
    // displacement data.
    SetPressures(80, 120, 80, 120);
    // The left side gets no displacement set, which covers the missing mean.
    StoreSet(kDiamArray, m_strLeft, {8.0f}, 8.0f, 0.0f, 6.0f, 3002);
    StoreSet(kDiamArray, m_strRight, {8.0f}, 8.0f, 0.0f, 6.0f, 3002);
    // D - d = D: q = D^2 - D^2 = 0.
    StoreSet(kDispArray, m_strRight, {0.0f}, 0.0f, 0.0f, 6.0f, 3005);
    UDBInterface query(m_pDb.get());
    for (int32_t n_side : {QUAL_LOC_LEFT, QUAL_LOC_RIGHT})
    {
        const UMeasQualifier side = Side(n_side);
        UDBStrData beta;
        query.GetQASHardnessCoeffData(beta, &side);
        // The zero denominator must end as no value and an empty text, not as a printed infinity.
        EXPECT_FALSE(beta.HasValue()) << n_side;
        EXPECT_STREQ(beta.GetValue(), "");
    }
}

TEST_F(QuantitativeVascularTest, ClearingBySideAndEverySide)
{
    StoreSet(kQIMTArray, m_strLeft, {0.5f}, 0.5f, 0.0f, 4.0f);
    StoreSet(kQIMTArray, m_strRight, {0.6f}, 0.6f, 0.0f, 4.0f);
    StoreSet(kDiamArray, m_strLeft, {5.0f}, 5.0f, 0.0f, 4.0f);
    StoreSet(kDispArray, m_strRight, {50.0f}, 50.0f, 0.0f, 4.0f, 3005);
    UDBInterface query(m_pDb.get());
    std::vector<UQIMTReportMeasItem> vec_items;
    // 3 is neither of the two sides nor 0, so nothing is removed.
    query.ClearAllQIMTData(3);
    query.GetQIMTValue(vec_items);
    EXPECT_EQ(vec_items.size(), 2u);
    query.ClearAllQIMTData(QUAL_LOC_LEFT);
    query.GetQIMTValue(vec_items);
    ASSERT_EQ(vec_items.size(), 1u);
    EXPECT_EQ(vec_items[0].m_nSide, QUAL_LOC_RIGHT);
    // The right set alone still counts as report data.
    EXPECT_TRUE(query.HasRIMTReportData());
    // Side 0 stands for all sides.
    query.ClearAllQIMTData(0);
    query.GetQIMTValue(vec_items);
    EXPECT_TRUE(vec_items.empty());

    // Two sets of four rows each remain, left diameter and right displacement, so clearing the
    // QIMT data did not reach them. The next call has to remove both kinds on both sides.
    EXPECT_EQ(AllRows().size(), 8u);
    query.ClearAllQASData();
    EXPECT_TRUE(AllRows().empty());
}
} // namespace
