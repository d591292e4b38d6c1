// Fetal heart z-scores: every built-in regression against values worked out
// in Python from the published coefficients with
// (ln x - (a + b ln r)) / c, and the look-up by item id over the definition
// graph.

#include "ObDefinitionsTestSupport.h"
#include "UZScoreCalculator.h"
#include "UZScoreParamHolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using ob_test::ObDefinitionsTest;

namespace
{
// Python, for x in cm (cm2 for the areas) against BPD 6.5 cm, FL 4.8 cm and
// GA 26 weeks.
struct Expected
{
    const char* name;
    double x;
    double zBPD, zFL, zGA;
};

const Expected kExpected[UZScoreParamHolder::s_nParamNum] = {
    {"OB.Ao.Diam.Z", 0.45, 0.800993, 0.617680, 0.823061},
    {"OB.PV.Diam", 0.45, -0.795533, -1.178473, -0.740515},
    {"OB.Ao.Asc.Diam", 0.45, -0.200636, -0.524428, -0.157650},
    {"OB.MPA.Diam.Z", 0.45, -1.139858, -1.283907, -1.032890},
    {"OB.TV.Diam", 0.45, -4.005554, -4.489476, -4.143130},
    {"OB.MV.Diam", 0.45, -4.147551, -4.805291, -4.077984},
    {"OB.RVIDd.Z", 0.45, -5.138482, -5.737286, -5.438927},
    {"OB.LVIDd.Z", 0.45, -4.437373, -5.567807, -4.714853},
    {"OB.RV.Diam.Z", 0.45, -8.351025, -9.428979, -8.402274},
    {"OB.LV.Diam.Z", 0.45, -11.068036, -12.330572, -10.569890},
    {"OB.RV.Area.Z", 1.50, -0.012485, -0.357406, -0.047475},
    {"OB.LV.Area.Z", 1.50, -0.303809, -0.797770, -0.344094},
    {"OB.Ao.Desc.Diam", 0.45, 1.040827, 0.756866, 1.114153},
    {"OB.IVC.Diam", 0.45, 2.276238, 2.076101, 2.263700},
    {"OB.RPA.Diam", 0.45, 2.790375, 2.596345, 2.780430},
    {"OB.LPA.Diam", 0.45, 2.981701, 2.792689, 2.954097},
    {"OB.Duct.Art.Diam", 0.45, 1.732987, 1.619794, 1.782752},
};
} // namespace

TEST(ZScoreTableTest, EveryRegressionMatchesTheOracle)
{
    for (int32_t i = 0; i < UZScoreParamHolder::s_nParamNum; ++i)
    {
        const UZScoreParam& param = UZScoreParamHolder::mParam[i];
        const Expected& e = kExpected[i];
        EXPECT_STREQ(param.szUniqueName, e.name) << i;
        EXPECT_NEAR(UZScoreCalculator::CalcZScore(e.x, &param.bpd, 6.5), e.zBPD, 1e-4) << e.name;
        EXPECT_NEAR(UZScoreCalculator::CalcZScore(e.x, &param.fl, 4.8), e.zFL, 1e-4) << e.name;
        EXPECT_NEAR(UZScoreCalculator::CalcZScore(e.x, &param.ga, 26.0), e.zGA, 1e-4) << e.name;
    }
}

TEST(ZScoreTableTest, NoRegressionOrNoSpreadScoresZero)
{
    EXPECT_EQ(UZScoreCalculator::CalcZScore(0.5, nullptr, 7.0), 0.0f);
    const UZScoreCoeff flat{-2.0, 1.0, 1e-7, 0.0};
    EXPECT_EQ(UZScoreCalculator::CalcZScore(0.5, &flat, 7.0), 0.0f);
    const UZScoreCoeff negative{-2.0, 1.0, -0.5, 0.0};
    EXPECT_NEAR(UZScoreCalculator::CalcZScore(1.0, &negative, 1.0), -4.0, 1e-6);
}

TEST_F(ObDefinitionsTest, ZScoresByItemId)
{
    UZScoreCalculator calc;
    // The worked examples: Ao against BPD and PV against GA.
    EXPECT_NEAR(calc.CalcBPDZScore(ob_test::kAoId, 0.5, 7.0), 1.01800, 1e-4);
    EXPECT_NEAR(calc.CalcGAZScore(ob_test::kPVId, 0.6, 25.0), 2.07992, 1e-4);
    EXPECT_NEAR(calc.CalcFLZScore(ob_test::kDuctId, 0.45, 4.8), 1.619794, 1e-4);
    // x = r = 1 leaves -a / c.
    EXPECT_NEAR(calc.CalcBPDZScore(ob_test::kAoId, 1.0, 1.0), 2.848 / 0.1307, 1e-4);
    // A value on the regression line scores 0.
    const UZScoreCoeff* p_ga = UZScoreParamHolder::Instance()->GetGACoeff(ob_test::kAoId);
    ASSERT_NE(p_ga, nullptr);
    const double d_on_line = std::exp(p_ga->a + p_ga->b * std::log(30.0));
    EXPECT_NEAR(calc.CalcGAZScore(ob_test::kAoId, d_on_line, 30.0), 0.0, 1e-5);

    for (int32_t n_id : {ob_test::kAoId, ob_test::kPVId, ob_test::kDuctId})
        EXPECT_TRUE(calc.HasZScore(n_id)) << n_id;
    UZScoreParamHolder* p_holder = UZScoreParamHolder::Instance();
    EXPECT_EQ(p_holder->GetBPDCoeff(ob_test::kAoId), &UZScoreParamHolder::mParam[0].bpd);
    EXPECT_EQ(p_holder->GetFLCoeff(ob_test::kPVId), &UZScoreParamHolder::mParam[1].fl);
    EXPECT_EQ(p_holder->GetGACoeff(ob_test::kDuctId), &UZScoreParamHolder::mParam[16].ga);

    // Items without a regression: another item of the graph, an unknown id.
    for (int32_t n_id : {6001, ob_test::kBPDId, 424242, -1})
    {
        EXPECT_FALSE(calc.HasZScore(n_id)) << n_id;
        EXPECT_EQ(p_holder->GetBPDCoeff(n_id), nullptr) << n_id;
        EXPECT_EQ(p_holder->GetFLCoeff(n_id), nullptr) << n_id;
        EXPECT_EQ(p_holder->GetGACoeff(n_id), nullptr) << n_id;
        EXPECT_EQ(calc.CalcBPDZScore(n_id, 0.5, 7.0), 0.0f) << n_id;
        EXPECT_EQ(calc.CalcGAZScore(n_id, 0.5, 25.0), 0.0f) << n_id;
    }
}
