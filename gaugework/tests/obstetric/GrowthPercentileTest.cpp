// Normal tables and growth percentiles against Python's NormalDist.

#include "ObTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "UGPCalculator.h"
#include "UOBTableManager.h"
#include "VetSpeciesToObAuthorType.h"

#include <cmath>

// Checks the normal-distribution tables and the percentile arithmetic built on them, using numbers
// computed at run time by Python. The first test compares table entries one by one, the second
// runs CalcPercent over a grid of spread types and offsets, and the third pins hand-checkable
// values and the zero returned for unusable input. The last test covers the author id lookup and
// the mapping of species codes. The tests share no state.
TEST(GrowthPercentileTest, NormalTablesMatchPython)
{
    // Each k prints two numbers, so 310 steps give 620 values: the cumulative probability at index
    // 2k and the same less 0.5 at 2k+1. For k = 100 these are 0.8413 and 0.3413.
    const std::vector<double> expected = ob_test::PythonNumbers(
        "from statistics import NormalDist\n"
        "for k in range(310): print(round(NormalDist().cdf(k/100),4), round(NormalDist().cdf(k/100)-0.5,4))\n");
    ASSERT_EQ(expected.size(), 620u);
    for (int k = 0; k < 310; ++k)
    {
        EXPECT_NEAR(UGPCalculator::m_szarrStandardDeviation[k], expected[2 * k], 1e-9) << k;
        EXPECT_NEAR(UOBTableManager::m_szarrEFWStandardDeviation[k], expected[2 * k + 1], 1e-9) << k;
    }
    EXPECT_FLOAT_EQ(UOBTableManager::GetEFWSD(1.0f), 0.3413f);
    EXPECT_FLOAT_EQ(UOBTableManager::GetEFWSD(1.96f), 0.475f);
    // Past the last table entry, 3.09, the result stays at 0.499; a negative argument gives 0 and
    // is not mirrored.
    EXPECT_FLOAT_EQ(UOBTableManager::GetEFWSD(3.2f), 0.499f);
    EXPECT_FLOAT_EQ(UOBTableManager::GetEFWSD(-1.0f), 0.0f);
}

TEST(GrowthPercentileTest, PercentilesOfEachSDTypeMatchPython)
{
    // The half band of each type is this many SDs.
    const double half_band_in_sd[] = {1.0, 1.0, 2.0, 1.88, 1.65, 1.29};
    const double mean = 50.0;
    const double half_band = 6.0;
    // 25.0 lies beyond z = 3.09 for every type (25/6 = 4.17 at the least), and -0.04 rounds up to
    // z = 0.01, giving 49.6 rather than 50.
    const double offsets[] = {-15.0, -7.3, -6.0, -2.5, -0.04, 0.0, 0.7, 3.3, 6.0, 11.0, 25.0};
    // The oracle reads the same four-decimal table: z to two decimals.
    std::string program = "from statistics import NormalDist\n"
                          "def pc(o,sd):\n"
                          "  z=abs(o)/sd; p=round(NormalDist().cdf(int(z*100+0.5)/100),4) if z<3.090001 else 0.999\n"
                          "  return 100*(1-p) if o<=0 else 100*p\n";
    for (int t = 0; t < 6; ++t)
        for (double o : offsets)
            program += "print(pc(" + std::to_string(o) + "," + std::to_string(half_band) + "/" +
                       std::to_string(half_band_in_sd[t]) + "))\n";
    const std::vector<double> expected = ob_test::PythonNumbers(program);
    ASSERT_EQ(expected.size(), 6 * std::size(offsets));
    size_t i = 0;
    // The loops must nest as they did when the program was built, because i simply walks the
    // printed results.
    for (int t = 0; t < 6; ++t)
        for (double o : offsets)
        {
            const float p = UGPCalculator::CalcPercent(static_cast<float>(mean + o), static_cast<float>(mean),
                                                       static_cast<float>(half_band), t);
            EXPECT_NEAR(p, expected[i++], 0.01) << "type " << t << " offset " << o;
        }
}

TEST(GrowthPercentileTest, FixedPointsAndDegenerateSpreads)
{
    EXPECT_FLOAT_EQ(UGPCalculator::CalcPercent(50, 50, 5, 1), 50.0f);
    EXPECT_NEAR(UGPCalculator::CalcPercent(55, 50, 5, 1), 84.13f, 1e-4);
    EXPECT_NEAR(UGPCalculator::CalcPercent(45, 50, 5, 1), 15.87f, 1e-4);
    EXPECT_NEAR(UGPCalculator::CalcPercent(60, 50, 10, 2), 97.72f, 1e-4);
    // On the 97th-percentile curve of a 3rd-97th table.
    EXPECT_NEAR(UGPCalculator::CalcPercent(60, 50, 10, 3), 97.0f, 0.05);
    // The 3rd-97th band is 1.88 SDs, so SD = 10/1.88 and z = -1.88; the table's 0.9699 gives 3.01,
    // hence the tolerance.
    EXPECT_NEAR(UGPCalculator::CalcPercent(40, 50, 10, 3), 3.0f, 0.05);
    EXPECT_NEAR(UGPCalculator::CalcPercent(60, 50, 10, 4), 95.0f, 0.06);
    EXPECT_NEAR(UGPCalculator::CalcPercent(60, 50, 10, 5), 90.0f, 0.2);
    // 17.5/5 = 3.5 SDs is off the table, so the percentile is held at 99.9, and at 0.1 on the
    // lower side.
    EXPECT_NEAR(UGPCalculator::CalcPercent(67.5, 50, 5, 1), 99.9f, 1e-4);
    EXPECT_NEAR(UGPCalculator::CalcPercent(32.5, 50, 5, 1), 0.1f, 1e-4);
    for (float sd : {0.0f, -1.0f, NAN})
    {
        EXPECT_EQ(UGPCalculator::CalcPercent(55, 50, sd, 1), 0.0f);
        // Even a value equal to the mean gives 0 here, not 50: the spread is checked first.
        EXPECT_EQ(UGPCalculator::CalcPercent(50, 50, sd, 1), 0.0f);
    }
    EXPECT_EQ(UGPCalculator::CalcPercent(2e15f, 50, 5, 1), 0.0f);
    EXPECT_EQ(UGPCalculator::CalcPercent(NAN, 50, 5, 1), 0.0f);
}

TEST(GrowthPercentileTest, AuthorsWithPercentilesAndSpeciesCodes)
{
    EXPECT_TRUE(UGPCalculator::IsValidGP("OB.BPD_Hadlock"));
    EXPECT_TRUE(UGPCalculator::IsValidGP("OB.TCD_Verburg"));
    EXPECT_FALSE(UGPCalculator::IsValidGP("OB.bpd_Hadlock"));
    // Validity belongs to the whole id: Hadlock is accepted for BPD but not for TCD.
    EXPECT_FALSE(UGPCalculator::IsValidGP("OB.TCD_Hadlock"));
    EXPECT_FALSE(UGPCalculator::IsValidGP(nullptr));
    for (int32_t s = 0; s <= 5; ++s)
        EXPECT_EQ(VetSpeciesToObAuthorType(s), 10 + s);
    // Both codes outside 0 to 5 fall back to 18 and raise one report each, hence the count of two.
    ScopedAssertRecorder asserts;
    EXPECT_EQ(VetSpeciesToObAuthorType(6), 18);
    EXPECT_EQ(VetSpeciesToObAuthorType(-1), 18);
    ASSERT_EQ(asserts.Count(), 2u);
    EXPECT_EQ(asserts.Reported()[0], "VET_DOG <= vet_species && vet_species <= VET_OTHER");
}
