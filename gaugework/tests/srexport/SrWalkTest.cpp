// The export walk over stored rows: grouping into records by item and
// qualifier text, the value slots of the measurement sequences, the value
// texts of each value type, the fetus filter, the items never exported and
// the rows whose qualifier holds a category a record does not carry.

#include "SrExportFixture.h"

#include "UMeasDBAnalysis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace srexport_test;

namespace
{
using Access = UMeasDcmInterfaceTestAccess;

const std::string kLeft = QualifierText(-1, 1);
const std::string kRight = QualifierText(-1, 2);

UMeasDBData Row(int32_t n_item, int32_t n_sequence, const std::string& str_value, int32_t n_value_type,
                int32_t n_unit = 3001, int32_t n_valid = 2, int32_t n_scan_mode = 5)
{
    UMeasDBData row;
    row.SetItemId(n_item);
    row.SetIndex(n_sequence);
    row.SetValueStr(str_value);
    row.SetValueType(n_value_type);
    row.SetUnit(n_unit);
    row.SetValidFlag(n_valid);
    row.SetScanMode(n_scan_mode);
    return row;
}
} // namespace

// Rows of one item under two side texts make two records; two rows of one
// text fill slots 1 and 2 of its record, which then has value type 2.
TEST_F(SrExportTest, RowsGroupByItemAndQualifierText)
{
    Load({{kLength, kLeft, 0, "1.5", 0}, {kLength, kRight, 0, "2.5", 0}, {kLength, kLeft, 1, "3.5", 0},
          {kWidth, kLeft, 0, "4.5", 0}});
    const std::vector<UDcmSRMeasInfo> records = Walk();
    const auto lengths = RecordsOf(records, kLength);
    ASSERT_EQ(lengths.size(), 2u);
    EXPECT_EQ(lengths[0]->m_eLeftRightType, 1);
    EXPECT_EQ(lengths[0]->m_strValues[1], "1.500000");
    EXPECT_EQ(lengths[0]->m_strValues[2], "3.500000");
    EXPECT_EQ(lengths[0]->m_strValues[3], "");
    EXPECT_EQ(lengths[0]->m_nValueType, 2);
    EXPECT_EQ(lengths[1]->m_eLeftRightType, 2);
    EXPECT_EQ(lengths[1]->m_strValues[1], "2.500000");
    EXPECT_EQ(lengths[1]->m_strValues[2], "");
    EXPECT_EQ(lengths[0]->m_strUniqueName, "ABD.Liver.Len");
    EXPECT_EQ(lengths[0]->m_strItemName, "ABD.Liver.Len");
    EXPECT_EQ(lengths[0]->m_nItemFlags, UDcmSRMeasInfo::ITEM_FLAG_MEAS);
    ASSERT_EQ(RecordsOf(records, kWidth).size(), 1u);
    // The final value is the latest measurement of the side.
    EXPECT_EQ(lengths[0]->m_strValues[0], "3.5");
    EXPECT_EQ(lengths[0]->m_nValidFlags[0], 2);
}

// Slot k holds sequence k-1; sequences outside -1..5 change nothing.
TEST_F(SrExportTest, MeasurementSequencesFillTheirSlots)
{
    for (int32_t n_sequence = -3; n_sequence <= 7; ++n_sequence)
    {
        UDcmSRMeasInfo record;
        Access::AnalyseMeasValue(Row(kLength, n_sequence, "2.25", 0, 3001, 1, 4), record);
        for (int32_t n_slot = 0; n_slot < UDcmSRMeasInfo::VALUE_SLOTS; ++n_slot)
        {
            const bool b_filled = n_slot == n_sequence + 1;
            const auto slot = static_cast<size_t>(n_slot);
            EXPECT_EQ(record.m_strValues[slot], b_filled ? "2.250000" : "") << n_sequence << " " << n_slot;
            EXPECT_EQ(record.m_nValidFlags[slot], b_filled ? 1 : 0) << n_sequence << " " << n_slot;
            EXPECT_EQ(record.m_eUnits[slot], b_filled ? 3001 : 0) << n_sequence << " " << n_slot;
            EXPECT_EQ(record.m_nScanModes[slot], b_filled ? 4 : 0) << n_sequence << " " << n_slot;
        }
    }
}

// The slot text by the row's value type: a float with six decimals, an
// integer type truncated, texts unchanged, the hip type and check-list
// texts of the value; another type writes no text but keeps the slot's
// flag, unit and scan mode.
TEST_F(SrExportTest, ValueTextsFollowTheRowsValueType)
{
    struct Case
    {
        int32_t nItem;
        const char* szValue;
        int32_t nValueType;
        int32_t nUnit;
        const char* szText;
    };
    const Case cases[] = {
        {kLength, "12.3", 0, 3001, "12.300000"},
        {kLength, "7.9", 1, 3001, "7"},
        {kLength, "7.9", 5, 3001, "7"},
        {kLength, "-7.9", 7, 3001, "-7"},
        {kLength, "some text", 2, 3001, "some text"},
        {kLength, "12.3", 3, 3001, "12.3"},
        {kLength, "a;b", 4, 3001, "a;b"},
        {kLength, "x", 15, 3001, "x"},
        // Millimetres to the item's centimetres.
        {kLength, "25", 0, 3002, "2.500000"},
        {kLength, "1e30", 1, 3001, "2147483647"},
        {kHipType, "3", 0, 13000, "IIa"},
        {kHipType, "3.7", 0, 13000, "IIa"},
        {kHipType, "12", 0, 13000, ""},
        {kChecks, "768", 13, 13000, "NA;Cmp"},
        {kChecks, "1280.9", 13, 13000, "NA;Sp"},
        {kLength, "4", 9, 3001, ""},
    };
    for (const Case& c : cases)
    {
        UDcmSRMeasInfo record;
        Access::AnalyseMeasValue(Row(c.nItem, 0, c.szValue, c.nValueType, c.nUnit, 2, 3), record);
        EXPECT_EQ(record.m_strValues[1], c.szText) << c.szValue << " type " << c.nValueType;
        EXPECT_EQ(record.m_nValidFlags[1], 2) << c.szValue;
        EXPECT_EQ(record.m_nScanModes[1], 3) << c.szValue;
    }
    EXPECT_EQ(CountReported("false"), 1);
}

// Four items report scan mode 0 whatever the row holds.
TEST_F(SrExportTest, SomeItemsReportNoScanMode)
{
    const int32_t items[] = {113342, 113352, 113362, 114871, kLength};
    for (int32_t n_item : items)
    {
        UDcmSRMeasInfo record;
        Access::AnalyseMeasValue(Row(n_item, 2, "1", 0, 3001, 2, 6), record);
        EXPECT_EQ(record.m_nScanModes[3], n_item == kLength ? 6 : 0) << n_item;
    }
}

// Value type 1 unless a measurement slot holds text: a record the caller
// passed without stored rows keeps type 1.
TEST_F(SrExportTest, ValueTypeIsTwoOnlyWithMeasurementTexts)
{
    Load({{kWidth, "", 0, "4", 0}, {kDist, "", 0, "5", 9}});
    std::vector<UDcmSRMeasInfo> records(1);
    records[0].m_nItemId = kLength;
    records[0].m_nItemFlags = UDcmSRMeasInfo::ITEM_FLAG_MEAS;
    UMeasDcmInterface(m_pDb.get()).GetMeasDataForDicom(1, records);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].m_nValueType, 1);
    EXPECT_EQ(records[1].m_nItemId, kWidth);
    EXPECT_EQ(records[1].m_nValueType, 2);
    // A row of an unknown value type leaves its slot without text.
    EXPECT_EQ(records[2].m_nItemId, kDist);
    EXPECT_EQ(records[2].m_nValueType, 1);
}

// Fetus filter: a text without a fetus always passes; one with a fetus
// passes when it names one of the first `count` fetuses.
TEST_F(SrExportTest, FetusFilterKeepsTheExamsFetuses)
{
    struct Case
    {
        int32_t nCount;
        std::string strQualifier;
        bool bValid;
    };
    const Case cases[] = {
        {1, "", true},
        {1, kLeft, true},
        {1, QualifierText(1), true},
        {1, QualifierText(1, 2), true},
        {1, QualifierText(2), false},
        {2, QualifierText(2, 1), true},
        {2, QualifierText(3), false},
        {0, QualifierText(1), false},
        {0, kLeft, true},
        {15, QualifierText(15), true},
        {20, QualifierText(15), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Access::IsValidFetusData(c.nCount, c.strQualifier), c.bValid)
            << c.nCount << " " << c.strQualifier;

    Load({{kLength, QualifierText(1), 0, "1", 0}, {kLength, QualifierText(2), 0, "2", 0},
          {kLength, QualifierText(3), 0, "3", 0}, {kLength, kLeft, 0, "4", 0}});
    const auto fetuses_of = [&](int32_t n_count) {
        std::vector<int32_t> vec_fetuses;
        const std::vector<UDcmSRMeasInfo> records = Walk(n_count);
        for (const UDcmSRMeasInfo* p_record : RecordsOf(records, kLength))
            vec_fetuses.push_back(p_record->m_eFetusType);
        return vec_fetuses;
    };
    EXPECT_EQ(fetuses_of(1), (std::vector<int32_t>{1, -1}));
    EXPECT_EQ(fetuses_of(2), (std::vector<int32_t>{1, 2, -1}));
}

// The Simpson biplane interim results and rows of ids without an item
// definition never make records.
TEST_F(SrExportTest, SimpsonInterimResultsAndUnknownItemsAreNotExported)
{
    Load({{kSimpsonFirst, "", 0, "1", 0},
          {kSimpsonFirst + 1, "", 0, "1", 0},
          {kSimpsonFirst + 2, "", 0, "1", 0},
          {kSimpsonFirst + 3, "", 0, "1", 0},
          {3950, "", 0, "1", 0},
          {55555, "", 0, "1", 0},
          {kLength, "", 0, "1", 0}});
    const std::vector<UDcmSRMeasInfo> records = Walk();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].m_nItemId, kLength);
}

// A stored text with a category the record does not carry (MassNo) never
// equals a rebuilt text: every such row is a record of its own, even after
// a row of the same text, while a plain text finds the first record whose
// rebuilt text it is.
TEST_F(SrExportTest, RowsWithCategoriesARecordDoesNotCarryMakeRecordsOfTheirOwn)
{
    const std::string str_mass = "Loc=Left;MassNo=1";
    ASSERT_EQ(Qualifier(str_mass).GetValueByCategory(QUAL_MASS_NO), 1);
    Load({{kLength, kLeft, 0, "1", 0}, {kLength, str_mass, 0, "2", 0}, {kLength, str_mass, 1, "3", 0},
          {kLength, kLeft, 1, "4", 0}});
    const std::vector<UDcmSRMeasInfo> records = Walk();
    const auto lengths = RecordsOf(records, kLength);
    ASSERT_EQ(lengths.size(), 3u);
    EXPECT_EQ(lengths[0]->m_strValues[1], "1.000000");
    EXPECT_EQ(lengths[0]->m_strValues[2], "4.000000");
    EXPECT_EQ(lengths[1]->m_strValues[1], "2.000000");
    EXPECT_EQ(lengths[1]->m_strValues[2], "");
    EXPECT_EQ(lengths[2]->m_strValues[1], "");
    EXPECT_EQ(lengths[2]->m_strValues[2], "3.000000");
    for (const UDcmSRMeasInfo* p_record : lengths)
        EXPECT_EQ(UMeasDcmInterface::CreateQualifier(*p_record), kLeft);

    // A mass row first: the plain rows after it find that record.
    Load({{kLength, str_mass, 0, "5", 0}, {kLength, kLeft, 1, "6", 0}});
    const std::vector<UDcmSRMeasInfo> mass_first = Walk();
    ASSERT_EQ(mass_first.size(), 1u);
    EXPECT_EQ(mass_first[0].m_strValues[1], "5.000000");
    EXPECT_EQ(mass_first[0].m_strValues[2], "6.000000");
}

// Records the caller passes are matched by item and rebuilt text, the first
// of two equal ones winning, and analysed again.
TEST_F(SrExportTest, PassedRecordsAreMatchedFirstOneFirst)
{
    Load({{kLength, kRight, 0, "6", 0}});
    std::vector<UDcmSRMeasInfo> records(2);
    for (UDcmSRMeasInfo& record : records)
    {
        record.m_nItemId = kLength;
        record.m_eLeftRightType = 2;
        record.m_strUniqueName = "kept";
    }
    UMeasDcmInterface(m_pDb.get()).GetMeasDataForDicom(1, records);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].m_strValues[1], "6.000000");
    EXPECT_EQ(records[0].m_strUniqueName, "kept");
    EXPECT_EQ(records[1].m_strValues[1], "");
    EXPECT_EQ(records[0].m_nCalcMethod, 1);
    EXPECT_EQ(records[1].m_nCalcMethod, 1);
}

// The qualifier fields come from the row's text; the text rebuilt from them
// is the row's own.
TEST_F(SrExportTest, QualifierFieldsRoundTrip)
{
    UMeasQualifier qualifier;
    qualifier.SetValueByCategory(QUAL_FETUS, 2);
    qualifier.SetValueByCategory(QUAL_LOC, 1);
    qualifier.SetValueByCategory(QUAL_DIST, 3);
    qualifier.SetValueByCategory(QUAL_WALL, 2);
    qualifier.SetValueByCategory(QUAL_ANGLE, 4);
    qualifier.SetValueByCategory(QUAL_POLE, 1);
    const std::string str_text = qualifier.CreateQualifierString();
    Load({{kLength, str_text, 0, "1", 0}});
    const std::vector<UDcmSRMeasInfo> records = Walk(2);
    ASSERT_EQ(records.size(), 1u);
    const UDcmSRMeasInfo& record = records[0];
    EXPECT_EQ(record.m_eFetusType, 2);
    EXPECT_EQ(record.m_eLeftRightType, 1);
    EXPECT_EQ(record.m_eDistType, 3);
    EXPECT_EQ(record.m_eWallType, 2);
    EXPECT_EQ(record.m_eAngleType, 4);
    EXPECT_EQ(record.m_ePoleType, 1);
    EXPECT_EQ(record.m_ePositionType, -1);
    EXPECT_EQ(record.m_nRegion, 0);
    EXPECT_EQ(UMeasDcmInterface::CreateQualifier(record), str_text);
}

// A store without rows gives no item records; an exporter without a store
// reports it once and appends nothing.
TEST_F(SrExportTest, EmptyAndMissingStoresGiveNoItemRecords)
{
    Load({});
    EXPECT_TRUE(Walk(2).empty());
    m_pAsserts->Clear();
    UMeasDcmInterface exporter(nullptr);
    EXPECT_EQ(CountReported("NULL != m_pDataBase"), 1);
    std::vector<UDcmSRMeasInfo> records;
    exporter.GetMeasDataForDicom(1, records);
    EXPECT_TRUE(records.empty());
    std::vector<UMeasDBAnalysis> finds;
    exporter.GetAllFindData(finds);
    EXPECT_TRUE(finds.empty());
    std::vector<std::string> first;
    std::vector<std::string> second;
    EXPECT_FALSE(exporter.GetAllRptTallywayFile(first, second));
}

// The two forwards answer what the store holds: the finding rows filed by
// GUID, and the picture lists of every report template.
TEST_F(SrExportTest, FindDataAndPictureListsAreTheStores)
{
    Load({}, "INSERT INTO MeasAnalysis VALUES('0F1E2D3C-0000-0000-0000-000000000001','','note');"
             "INSERT INTO MeasAnalysis VALUES('12','','by number');"
             "INSERT INTO RptTemplateData VALUES('Abd',4,'p1.bmp',0);"
             "INSERT INTO RptTemplateData VALUES('Abd',5,'p2.bmp',0);"
             "INSERT INTO RptTemplateData VALUES('OB',4,'p3.bmp',0);");
    UMeasDcmInterface exporter(m_pDb.get());
    std::vector<UMeasDBAnalysis> finds;
    exporter.GetAllFindData(finds);
    ASSERT_EQ(finds.size(), 1u);
    EXPECT_EQ(finds[0].GetItemIdStr(), "0F1E2D3C-0000-0000-0000-000000000001");
    std::vector<std::string> first;
    std::vector<std::string> second;
    EXPECT_TRUE(exporter.GetAllRptTallywayFile(first, second));
    EXPECT_EQ(first, (std::vector<std::string>{"p1.bmp", "p3.bmp"}));
    EXPECT_EQ(second, (std::vector<std::string>{"p2.bmp"}));
}
