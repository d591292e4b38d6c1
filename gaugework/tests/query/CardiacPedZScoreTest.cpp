// The paediatric cardiac z-score table and calculator against the
// regression table typed again here and evaluated in Python.

#include "ObQueryTestSupport.h"
#include "UCardiacPedZScoreCalculator.h"
#include "UCardiacPedZScoreParam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

using query_test::ObQueryTest;
using query_test::kFirstPed;

namespace
{
// name, a, b, s, transform (ln, sqrt), set (3 or 18), as published.
const char* const kPythonTable = R"(T=[
("CAR.AV.Diam.Ped",2.804,0.561,0.085,"ln",3),("CAR.Ao.Sinus.Diam.Ped",3.057,0.49,0.092,"ln",3),
("CAR.Ao.st.junct.Ped",2.808,0.529,0.096,"ln",3),("CAR.PV.Diam.Ped",2.911,0.539,0.107,"ln",3),
("CAR.Ao.Arch.IA.LCA.Ped",2.721,0.497,0.121,"ln",3),("CAR.Ao.Arch.LCA.LSA.Ped",2.55,0.5,0.122,"ln",3),
("CAR.Ao.Arch.After.LSA.Ped",2.513,0.541,0.125,"ln",3),("CAR.Ao.Isthmus.Ped",2.454,0.628,0.146,"ln",3),
("CAR.Thoracic.Ao.Diam.Ped",2.547,0.517,0.127,"ln",3),("CAR.IVC.Diam.Ped",2.096,0.607,0.237,"ln",3),
("CAR.MV.Diam.Ped",1.953,3.08,0.164,"sqrt",3),("CAR.TV.Diam.Ped",3.139,0.43,0.1,"ln",3),
("CAR.MPA.Diam.Ped",1.637,2.937,0.186,"sqrt",3),("CAR.RPA.Diam.Ped",2.52,0.658,0.149,"ln",3),
("CAR.LPA.Diam.Ped",0.839,2.725,0.188,"sqrt",3),("CAR.IVSTdM.Ped",1.106,1.689,0.188,"sqrt",3),
("CAR.LVPWdM.Ped",1.842,0.471,0.181,"ln",3),("CAR.LV.Aread.A4C.Ped",2.924,0.946,0.132,"ln",18),
("CAR.LV.Areas.A4C.Ped",2.22,0.975,0.183,"ln",18),("CAR.LVIDd.A4C.Ped",4.099,0.469,0.077,"ln",18),
("CAR.LVIDs.A4C.Ped",3.778,0.506,0.106,"ln",18),("CAR.LA.AP.Diam.Ped",3.492,0.453,0.102,"ln",18),
("CAR.LA.LL.Diam.Ped",3.402,0.454,0.095,"ln",18),("CAR.LA.Area.Ped",2.191,0.894,0.165,"ln",18),
("CAR.RA.AP.Diam.Ped",3.528,0.474,0.101,"ln",18),("CAR.RA.LL.Diam.Ped",3.45,0.478,0.105,"ln",18),
("CAR.RA.Area.Ped",2.235,0.911,0.178,"ln",18),("CAR.RV.Aread.Ped",2.443,0.955,0.171,"ln",18),
("CAR.RV.Areas.Ped",1.542,1.019,0.241,"ln",18),("CAR.RVDd.Ped",3.934,0.484,0.098,"ln",18),
("CAR.RVDs.Ped",2.374,3.307,0.341,"sqrt",18),("CAR.RVDd.Basal.Ped",3.445,0.499,0.113,"ln",18),
("CAR.RVDd.Mid.Ped",3.048,0.461,0.137,"ln",18),("CAR.LV.Aread.A2C.Ped",2.923,0.934,0.128,"ln",18),
("CAR.LV.Areas.A2C.Ped",2.211,0.983,0.179,"ln",18),("CAR.LVIDd.A2C.Ped",4.097,0.474,0.077,"ln",18),
("CAR.LVIDs.A2C.Ped",3.781,0.504,0.106,"ln",18),("CAR.LVIDdM.Ped",3.634,0.464,0.091,"ln",18),
("CAR.LVIDsM.Ped",3.134,0.459,0.137,"ln",18)]
)";

// One input pair for a z-score: the measured value and the body surface area in m2.
struct Point
{
    float fValue;
    float fBsa;
};
// The same pairs, in the same order, are written out in the Python loop below. Change both
// together, or the expected numbers belong to other inputs.
const Point kPoints[] = {{16.5f, 1.0f}, {9.0f, 0.35f}, {42.0f, 1.7f}};
} // namespace

// Python prints two numbers for a row and point, the z-score and the set (3 or 18), with rows in
// the outer loop and points in the inner one. The C++ loops must nest the same way, since the
// results are matched by position alone.
TEST_F(ObQueryTest, PaediatricZScoresMatchTheRegressionTable)
{
    std::ostringstream program;
    // The score is (t(value) - (t(bsa) * b + a)) / s, with t the row's ln or sqrt. For
    // CAR.MV.Diam.Ped at 16.5 and 1 m2 that is (4.062 - (3.08 + 1.953)) / 0.164, about -5.92. The
    // f helper packs a number into four bytes and back, which rounds it to a float as
    // single-precision code would.
    program << kPythonTable
            << "import math,struct\n"
               "f=lambda x: struct.unpack('f',struct.pack('f',x))[0]\n"
               "tr={'ln':math.log,'sqrt':math.sqrt}\n"
               "for n,a,b,s,t,g in T:\n"
               "  for v,bsa in ((16.5,1.0),(9.0,0.35),(42.0,1.7)):\n"
               "    print(f((f(tr[t](v))-(f(tr[t](bsa))*b+a))/s), g)\n";
    const std::vector<double> out = ob_test::PythonNumbers(program.str());
    // 39 rows by 3 points by 2 numbers make 234. Stopping on any other count keeps the reads at
    // n_at inside the vector.
    ASSERT_EQ(out.size(), 39u * std::size(kPoints) * 2);
    UCardiacPedZScoreCalculator calc;
    const UCardiacPedZScoreParam* p_table = UCardiacPedZScoreParam::Instance();
    size_t n_at = 0;
    for (int32_t i = 0; i < 39; ++i)
    {
        // Relies on the ids of the paediatric items running without gaps in the order of the
        // Python table.
        const int32_t n_id = kFirstPed + i;
        SCOPED_TRACE(testing::Message() << "row " << i);
        // Must stop the test on null, because the row is dereferenced two lines further down.
        ASSERT_NE(p_table->Query(n_id), nullptr);
        EXPECT_EQ(p_table->GetZScoreParam(n_id), p_table->Query(n_id));
        // Compares addresses: the coefficients handed out are those inside the row, not a copy.
        EXPECT_EQ(p_table->GetCoeff(n_id), &p_table->Query(n_id)->coeff);
        for (const Point& p : kPoints)
        {
            const double d_expected = out[n_at];
            const bool b_three = out[n_at + 1] == 3.0;
            // Steps over the pair just read; row 1, point 2 thus starts at (1 * 3 + 2) * 2 = 10.
            n_at += 2;
            // The tolerance grows with the score: about 1e-5 near zero, and about 7e-5 for a score
            // of -5.92, where float rounding weighs more.
            EXPECT_NEAR(calc.CalcCardiPedZScore(n_id, p.fValue, p.fBsa), d_expected, 1e-5 * (1 + std::fabs(d_expected)))
                << p.fValue << " at " << p.fBsa;
            EXPECT_TRUE(calc.HasZScore(n_id));
            // The sets exclude each other, so one flag settles both answers, and the calculator
            // has to agree with the table.
            EXPECT_EQ(calc.Is3Item(n_id), b_three);
            EXPECT_EQ(calc.Is18Item(n_id), !b_three);
            EXPECT_EQ(p_table->Is3Item(n_id), b_three);
            EXPECT_EQ(p_table->Is18Item(n_id), !b_three);
        }
    }
    // An aortic valve of 16.5 mm at 1 m2 is about the expected size.
    EXPECT_NEAR(calc.CalcCardiPedZScore(kFirstPed, 16.5f, 1.0f), (std::log(16.5) - 2.804) / 0.085, 1e-4);
    // At 1 m2 the logarithm of the area is 0, so b drops out and the score is (2.80336 - 2.804) /
    // 0.085, about -0.0075.
    EXPECT_LT(std::fabs(calc.CalcCardiPedZScore(kFirstPed, 16.5f, 1.0f)), 0.1f);
}

TEST_F(ObQueryTest, PaediatricTableAnswersNothingForOtherItems)
{
    UCardiacPedZScoreCalculator calc;
    const UCardiacPedZScoreParam* p_table = UCardiacPedZScoreParam::Instance();
    // kFirstPed + 39 is the first id past the last row, which catches a range check that is off by
    // one.
    for (int32_t n_id : {0, -1, query_test::kBPD, kFirstPed + 39, 3901})
    {
        SCOPED_TRACE(n_id);
        EXPECT_EQ(p_table->Query(n_id), nullptr);
        EXPECT_EQ(p_table->GetCoeff(n_id), nullptr);
        EXPECT_FALSE(p_table->HasParam(n_id));
        EXPECT_FALSE(p_table->Is3Item(n_id));
        EXPECT_FALSE(p_table->Is18Item(n_id));
        EXPECT_FALSE(calc.HasZScore(n_id));
        // 0 is also the score of a value exactly at its expected size, so a caller needs HasZScore
        // to tell an item without a row from an average one.
        EXPECT_EQ(calc.CalcCardiPedZScore(n_id, 16.5f, 1.0f), 0.0f);
    }
    // The rows are keyed by the definitions' ids of their names.
    EXPECT_STREQ(p_table->Query(kFirstPed)->szUniqueName, "CAR.AV.Diam.Ped");
    EXPECT_STREQ(p_table->Query(kFirstPed + 38)->szUniqueName, "CAR.LVIDsM.Ped");
    // A copy holds the same rows; a table built where the definitions lack
    // the names holds none, and Init fills it once they are there.
    UCardiacPedZScoreParam copy;
    copy = *p_table;
    // Equal addresses mean that the copy refers to the same row; a copy that duplicated its rows
    // would fail here.
    EXPECT_EQ(copy.Query(kFirstPed + 10), p_table->Query(kFirstPed + 10));
    meas_test::PutBackDefinitionState();
    // The names are looked up while the table is being built, so one made after the definitions
    // were put back finds none of them.
    UCardiacPedZScoreParam empty;
    EXPECT_FALSE(empty.HasParam(kFirstPed));
    meas_test::PutBackDefinitionState();
    BindConfig();
    // Has to follow BindConfig, which supplies the names that Init looks up.
    empty.Init();
    EXPECT_TRUE(empty.HasParam(kFirstPed + 20));
    // Row 20 is CAR.LVIDs.A4C.Ped; the first 17 rows, 0 to 16, belong to the set of 3 and the rest
    // to the set of 18.
    EXPECT_TRUE(empty.Is18Item(kFirstPed + 20));
}
