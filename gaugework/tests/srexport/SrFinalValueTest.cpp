// Final values of the exported records: trimmed texts of measurement items,
// six decimals of calculation items, heart-rate and check-list items, the
// right-atrial pressure of the patient information, and the trimming rule.

#include "SrExportFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace srexport_test;

TEST(SrExportTrimTest, TrailingZerosAfterThePointGo)
{
    struct Case
    {
        const char* szIn;
        const char* szOut;
    };
    const Case cases[] = {
        {"12.500000", "12.5"}, {"3.000000", "3"},   {"120", "120"},     {"1200", "1200"}, {"1.050", "1.05"},
        {"-0.500000", "-0.5"}, {"0.000000", "0"},   {"abc", "abc"},     {"", ""},         {".000", ""},
        {"7.", "7"},           {"100.010", "100.01"},
    };
    for (const Case& c : cases)
    {
        std::string str_text = c.szIn;
        UMeasDcmInterface::TrimFloatZero(str_text);
        EXPECT_EQ(str_text, c.szOut) << c.szIn;
    }
}

// A measurement item reports its final value trimmed, in its user unit; a
// calculation item with the same value reports six decimals.
TEST_F(SrExportTest, MeasurementValuesAreTrimmedAndCalculationsAreNot)
{
    Load({{kDist, "", 0, "9", 0, 3001, 2, 1},
          {kDist, "", 1, "42.5", 0, 3002, 1, 3},
          {kRatio, "", 0, "4.25", 0, 13000, 2, 2}});
    const std::vector<UDcmSRMeasInfo> records = Walk();
    ASSERT_EQ(records.size(), 2u);
    const UDcmSRMeasInfo& dist = records[0];
    EXPECT_EQ(dist.m_strValues[0], "4.25");
    EXPECT_EQ(dist.m_eUnits[0], 3001);
    EXPECT_EQ(dist.m_nValidFlags[0], 1);
    EXPECT_EQ(dist.m_nScanModes[0], 3);
    EXPECT_EQ(dist.m_strValues[2], "4.250000");
    const UDcmSRMeasInfo& ratio = records[1];
    EXPECT_EQ(ratio.m_nItemId, kRatio);
    EXPECT_EQ(ratio.m_strValues[0], "4.250000");
    EXPECT_EQ(ratio.m_eUnits[0], 13000);
    EXPECT_EQ(ratio.m_nValidFlags[0], 2);
    EXPECT_EQ(ratio.m_nScanModes[0], 2);
}

// The final value's flag: 2 for a value in range, 1 for any other stored
// flag; no value gives 0 and leaves the text.
TEST_F(SrExportTest, FinalValueFlags)
{
    struct Case
    {
        int32_t nStored;
        int32_t nFlag;
    };
    for (const Case& c : {Case{2, 2}, Case{1, 1}, Case{3, 1}})
    {
        Load({{kDist, "", 0, "2", 0, 3001, c.nStored}});
        EXPECT_EQ(Analysed(kDist).m_nValidFlags[0], c.nFlag) << c.nStored;
    }
    Load({});
    const UDcmSRMeasInfo without = Analysed(kDist);
    EXPECT_EQ(without.m_nValidFlags[0], 0);
    EXPECT_EQ(without.m_strValues[0], "");
    const UDcmSRMeasInfo calc_without = Analysed(kRatio);
    EXPECT_EQ(calc_without.m_nValidFlags[0], 0);
    EXPECT_EQ(calc_without.m_strValues[0], "");
}

// A heart-rate item reports a whole number, a check-list item the texts
// of its options.
TEST_F(SrExportTest, HeartRateAndCheckListFinalValues)
{
    Load({{kHeartRate, "", 0, "72.6", 0, 11000, 2, 4}, {kChecks, "", 0, "768", 13, 13000, 1}});
    const UDcmSRMeasInfo rate = Analysed(kHeartRate);
    EXPECT_EQ(rate.m_strValues[0], "73");
    EXPECT_EQ(rate.m_nValidFlags[0], 2);
    EXPECT_EQ(rate.m_eUnits[0], 11000);
    EXPECT_EQ(rate.m_nScanModes[0], 4);
    const UDcmSRMeasInfo checks = Analysed(kChecks);
    EXPECT_EQ(checks.m_strValues[0], "NA;Cmp");
    EXPECT_EQ(checks.m_nValidFlags[0], 1);
}

// The item captioned RAP reports the patient information's pressure; -1
// there gives flag 0, whatever the store holds.
TEST_F(SrExportTest, RightAtrialPressureComesFromThePatientInformation)
{
    struct Case
    {
        int32_t nPressure;
        const char* szText;
        int32_t nFlag;
    };
    for (const Case& c : {Case{8, "8", 2}, Case{15, "15", 2}, Case{-1, "", 0}})
    {
        m_patient.m_nRAP = c.nPressure;
        m_patient.m_eRAPUnit = 4002;
        Load({{kRAP, "", 0, "3", 0, 4002}});
        const UDcmSRMeasInfo record = Analysed(kRAP);
        EXPECT_EQ(record.m_strValues[0], c.szText) << c.nPressure;
        EXPECT_EQ(record.m_nValidFlags[0], c.nFlag) << c.nPressure;
        EXPECT_EQ(record.m_eUnits[0], c.nFlag != 0 ? 4002 : 0) << c.nPressure;
    }
}
