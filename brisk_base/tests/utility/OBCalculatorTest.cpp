/*
 * Checks the pregnancy date arithmetic of UOBCalculator against a table of expected cases and a
 * few hand-worked dates. RunCase turns the operation name of a case into a calculator call, and
 * Describe renders the same case for the failure message. Dates travel as one int, year * 65536 +
 * month * 256 + day, while gestational ages and cycles are plain day counts. Tests that count
 * reported assertions create their ScopedCaptureLog before the calculator, since its constructor
 * can already report.
 */
#include "UOBCalculator.h"

#include "CaptureLogOutput.h"
#include "UtilityExpectations.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace
{
using Operation = std::function<int(const UOBCalculator&, const ExpectedObCase&)>;

// Each generated operation name with the call it stands for; "GA<kind>"
// goes through CalcGA.
int RunCase(const UOBCalculator& calc, const ExpectedObCase& c)
{
    // The lambdas hide the differing argument orders: CalcLMPfromGA takes the age before the date,
    // CalcGAfromPRV takes it between the two dates. They capture nothing, so one static map serves
    // all cases.
    static const std::map<std::string, Operation> operations = {
        {"EDCfromLMP", [](const UOBCalculator& o, const ExpectedObCase& x) { return o.CalcEDCfromLMP(x.first); }},
        {"LMPfromEDC", [](const UOBCalculator& o, const ExpectedObCase& x) { return o.CalcLMPfromEDC(x.first); }},
        {"LMPfromBBT", [](const UOBCalculator& o, const ExpectedObCase& x) { return o.CalcLMPfromBBT(x.first); }},
        {"EDCfromBBT", [](const UOBCalculator& o, const ExpectedObCase& x) { return o.CalcEDCfromBBT(x.first); }},
        {"BBTfromEDC", [](const UOBCalculator& o, const ExpectedObCase& x) { return o.CalcBBTfromEDC(x.first); }},
        {"GAfromLMP",
         [](const UOBCalculator& o, const ExpectedObCase& x) { return o.CalcGAfromLMP(x.first, x.second); }},
        {"GAfromBBT",
         [](const UOBCalculator& o, const ExpectedObCase& x) { return o.CalcGAfromBBT(x.first, x.second); }},
        {"GAfromIVF",
         [](const UOBCalculator& o, const ExpectedObCase& x) { return o.CalcGAfromIVF(x.first, x.second); }},
        {"GAfromEDC",
         [](const UOBCalculator& o, const ExpectedObCase& x) { return o.CalcGAfromEDC(x.first, x.second); }},
        {"GAfromPRV",
         [](const UOBCalculator& o, const ExpectedObCase& x) { return o.CalcGAfromPRV(x.first, x.ga, x.second); }},
        {"LMPfromGA", [](const UOBCalculator& o, const ExpectedObCase& x) { return o.CalcLMPfromGA(x.ga, x.first); }},
        {"EDCfromGA", [](const UOBCalculator& o, const ExpectedObCase& x) { return o.CalcEDCfromGA(x.ga, x.first); }},
    };
    const std::string name = c.operation;
    const auto found = operations.find(name);
    if (found != operations.end())
        return found->second(calc, c);
    // Reached only for names not in the map, so "GAfromLMP" is never parsed here, while "GA3"
    // yields "3" and kind 3. If no number starts at the third character, std::stoi throws and the
    // test fails instead of skipping the case.
    const int kind = std::stoi(name.substr(2));
    return calc.CalcGA(static_cast<OBEDDTYPE>(kind), c.first, c.ga, c.second);
}

std::string Describe(const ExpectedObCase& c)
{
    return std::string(c.operation) + " cycle " + std::to_string(c.cycle) + " (" + std::to_string(c.first) + ", " +
           std::to_string(c.second) + ", GA " + std::to_string(c.ga) + ")";
}
} // namespace

TEST(OBCalculatorTest, DatesMatchTheCalendar)
{
    ScopedCaptureLog capture;
    const UOBCalculator standard(UOBCalculator::HUMAN_STD_GA);
    const UOBCalculator french(UOBCalculator::HUMAN_STD_GA_FRENCH);
    int checked = 0;
    for (const ExpectedObCase& c : kExpectedObCases)
    {
        // Whatever is not HUMAN_STD_GA runs on the French calculator, so the table may hold only
        // these two cycles.
        const UOBCalculator& calc = c.cycle == UOBCalculator::HUMAN_STD_GA ? standard : french;
        EXPECT_EQ(RunCase(calc, c), c.expected) << Describe(c);
        ++checked;
    }
    // An empty or truncated table would otherwise pass without comparing anything.
    EXPECT_GT(checked, 1000);
    EXPECT_EQ(capture.AssertCount(), 0);
}

TEST(OBCalculatorTest, NaegelesRuleOverALeapDay)
{
    const UOBCalculator calc(UOBCalculator::HUMAN_STD_GA);
    // 1 June 2023 + 280 days is 7 March 2024 (29 February lies between).
    EXPECT_EQ(calc.CalcEDCfromLMP(2023 * 65536 + 6 * 256 + 1), 2024 * 65536 + 3 * 256 + 7);
    EXPECT_EQ(calc.GetStdGACycle(), 280);
}

TEST(OBCalculatorTest, GestationalAgeLimits)
{
    // Both ends of the range are valid: 1 and 315 pass, their outer neighbours 0 and 316 do not.
    const std::pair<int, bool> cases[] = {{-1, false}, {0, false}, {1, true}, {315, true}, {316, false}};
    for (const auto& [ga, valid] : cases)
        EXPECT_EQ(UOBCalculator::IsValidGA(ga), valid) << ga;
    // This check shares the lower bound of 1 but still accepts 400, well past the 315 of
    // IsValidGA.
    EXPECT_FALSE(UOBCalculator::IsValidGAForEDD(0));
    EXPECT_TRUE(UOBCalculator::IsValidGAForEDD(1));
    EXPECT_TRUE(UOBCalculator::IsValidGAForEDD(400));
}

TEST(OBCalculatorTest, AnotherCycleIsReportedAndKept)
{
    ScopedCaptureLog capture;
    const UOBCalculator calc(300);
    EXPECT_EQ(capture.AssertCount("stdGACycle == HUMAN_STD_GA || stdGACycle == HUMAN_STD_GA_FRENCH"), 1);
    // Has to be an ASSERT, because the next check reads element 0.
    ASSERT_EQ(capture.LinesOf("zuvavir.exception").size(), 1u);
    EXPECT_NE(capture.LinesOf("zuvavir.exception")[0].text.find("The Human standard GA cycle is false!"),
              std::string::npos);
    EXPECT_EQ(calc.GetStdGACycle(), 300);
    // The odd cycle is really used for the sum: 1 January 2024 + 300 days is 27 October, whereas
    // 280 days would give 7 October.
    EXPECT_EQ(calc.CalcEDCfromLMP(2024 * 65536 + 1 * 256 + 1), 2024 * 65536 + 10 * 256 + 27);
}
