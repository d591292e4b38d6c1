/*
 * Checks the body surface area calculator row by row against a table of expected results, then
 * probes its refusals. Calculate turns a row's kind into one of the three entry points. A captured
 * log tells refusals that only return a value from those that also raise an assertion.
 */
#include "UBSACalculator.h"

#include "CaptureLogOutput.h"
#include "UtilityExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
// The inputs and the conversions round in single precision; the powers
// shrink that error.
constexpr double kTolerance = 2e-6;

// Kinds 0 and 1 are cast straight to the human formula, 2 picks the cardiac paediatric one, and
// the rest are animals numbered from 10, so kind 10 becomes species 0 and kind 12 species 2. The
// height is not used for animals.
float Calculate(const ExpectedBsa& c)
{
    const float height = static_cast<float>(c.height);
    const float weight = static_cast<float>(c.weight);
    switch (c.kind)
    {
    case 0:
    case 1:
        return UBSACalculator::CalculateHumanBSA(height, c.heightUnit, weight, c.weightUnit,
                                                 static_cast<BSAFormula>(c.kind));
    case 2:
        return UBSACalculator::CalculateCardiPedBSA(height, c.heightUnit, weight, c.weightUnit);
    default:
        return UBSACalculator::CalculateVetBSA(weight, c.weightUnit, static_cast<VetSpecies>(c.kind - 10));
    }
}
} // namespace

TEST(BSACalculatorTest, MatchesThePublishedFormulasInEveryUnit)
{
    ScopedCaptureLog capture;
    for (const ExpectedBsa& c : kExpectedBsa)
    {
        const std::string what = "kind " + std::to_string(c.kind) + ", height " + std::to_string(c.height) + " in " +
                                 std::to_string(c.heightUnit) + ", weight " + std::to_string(c.weight) + " in " +
                                 std::to_string(c.weightUnit);
        const double actual = Calculate(c);
        // The refusal value must match exactly. Other rows get a relative bound, so 1.8 may be off
        // by about 3.6e-6, and the added 1e-12 keeps the bound above zero when the expected area
        // is 0.
        if (c.squareMetres == -1.0)
            EXPECT_EQ(actual, -1.0) << what;
        else
            EXPECT_NEAR(actual, c.squareMetres, std::fabs(c.squareMetres) * kTolerance + 1e-12) << what;
    }
    EXPECT_EQ(capture.AssertCount(), 0);
}

TEST(BSACalculatorTest, UnknownFormulaOrSpeciesAndNaNGiveMinusOne)
{
    EXPECT_EQ(UBSACalculator::CalculateHumanBSA(170, 3001, 70, 8000, static_cast<BSAFormula>(2)), -1.0f);
    EXPECT_EQ(UBSACalculator::CalculateHumanBSA(170, 3001, 70, 8000, static_cast<BSAFormula>(-1)), -1.0f);
    EXPECT_EQ(UBSACalculator::CalculateHumanBSA(NAN, 3001, 70, 8000, BSA_FORMULA_DUBOIS), -1.0f);
    EXPECT_EQ(UBSACalculator::CalculateCardiPedBSA(170, 3001, NAN, 8000), -1.0f);
    EXPECT_EQ(UBSACalculator::CalculateVetBSA(NAN, 8000, VET_DOG), -1.0f);
    EXPECT_EQ(UBSACalculator::CalculateVetBSA(10, 8000, VET_OTHER), -1.0f);
}

TEST(BSACalculatorTest, UnitOfTheWrongKindIsReportedByTheConverter)
{
    ScopedCaptureLog capture;
    // A height given in kilograms converts to nothing.
    EXPECT_EQ(UBSACalculator::CalculateHumanBSA(170, 8000, 70, 8000, BSA_FORMULA_DUBOIS), 0.0f);
    // The mismatch gives 0 rather than the -1 of other refusals, and exactly one assertion is
    // logged.
    EXPECT_EQ(capture.AssertCount("false"), 1);
}
