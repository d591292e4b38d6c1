// The measurement formatters and the parameter table of the soft keys.

#include "MenuTestSupport.h"

#include "UFetusIndexToStr.h"
#include "UKeenBreastToStr.h"
#include "UMeasMenuSpecFactory.h"
#include "UMeasParamFormatters.h"
#include "UMeasQualInfoWrapper.h"
#include "UPositionToStr.h"
#include "USectionToStr.h"
#include "USideToStr.h"
#include "UThickToStr.h"
#include "UWallToStr.h"
#include "UDisplayFilterToStr.h"
#include "UPwScopeToStr.h"
#include "UAutoRimMethodToStr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

using namespace menu_test;

namespace
{
// Checks how parameter values become the texts shown on soft keys. A formatter gets the value as
// an integer through Execute, and the test compares the text and also the assertions reported on
// the way, since some formatters report a value out of range and others just answer a placeholder.
// Formatters are either constructed directly or fetched by parameter id, through
// UMeasMenuSpecFactory, which converts ids of the host first, or from meas_param_formatters. The
// fixture sets up a menu world whose accessor lets ids such as 102 and 140 be used as they are.
class FormatterTest : public ::testing::Test
{
protected:
    // Declared before the recorder, so it is built first and destroyed last, and assertions from
    // building it are not recorded.
    ScopedMenuWorld m_world{new ProgramsIdConvertAccessor()};
    ScopedAssertRecorder m_asserts;
};

// UThickToStr takes the address of a float in place of a value. The float has to be alive when
// Execute runs, which is why the test uses named constants; address 0 gives the null text.
long long AddressOf(const float& f_value) { return static_cast<long long>(reinterpret_cast<intptr_t>(&f_value)); }

// The cast is not checked, so it relies on entry 137 being a UKeenBreastToStr. A missing entry
// comes back as null and is caught in the loop.
const UKeenBreastToStr* BreastMargin()
{
    return static_cast<const UKeenBreastToStr*>(meas_param_formatters::Find(137));
}
} // namespace

TEST_F(FormatterTest, TextsOfTheFormatters)
{
    // Only 0.0000005 away from 0.5, so it is treated as 0.5 and printed with one decimal. Other
    // values get two: 1.234 becomes 1.23 and 2 becomes 2.00.
    const float f_near_half = 0.4999995F;
    const float f_plain = 1.234F;
    // Close enough to 0 to be printed as 0.0, without its minus sign.
    const float f_near_zero = -0.0000005F;
    const float f_minus_half = -0.5F;
    const float f_two = 2.0F;
    const UThickToStr thick;
    const USectionToStr section;
    const UFetusIndexToStr fetus;
    const UPositionToStr position;
    const UDisplayFilterToStr filter;
    const UPwScopeToStr scope;
    struct Case
    {
        const char* szName;
        const UParamToStr* pToStr;
        long long nValue;
        const char* szExpected;
        // The exact condition text of the one assertion expected, or null when none may be
        // reported.
        const char* szReported;
    };
    // The margin table starts at -1 and has 8 entries: 6 has index 7, the last, while 7 has index
    // 8 and is reported. The value -2 also gives an empty text but no report, unlike -4.
    const Case cases[] = {
        {"thick near 0.5", &thick, AddressOf(f_near_half), "0.5 mm", nullptr},
        {"thick plain", &thick, AddressOf(f_plain), "1.23 mm", nullptr},
        {"thick near 0", &thick, AddressOf(f_near_zero), "0.0 mm", nullptr},
        {"thick -0.5", &thick, AddressOf(f_minus_half), "-0.5 mm", nullptr},
        {"thick 2", &thick, AddressOf(f_two), "2.00 mm", nullptr},
        {"thick null", &thick, 0, "<null>", nullptr},
        {"section 0", &section, 0, "", nullptr},
        {"section 3", &section, 3, "3:00 ", nullptr},
        {"section 12", &section, 12, "12:00 ", nullptr},
        {"section 13", &section, 13, "", nullptr},
        {"fetus 2", &fetus, 2, "B", nullptr},
        {"fetus 4", &fetus, 4, "D", nullptr},
        {"fetus 5", &fetus, 5, "<null>", "0 < param && param <= OB_FETUS_NUM"},
        {"fetus 0", &fetus, 0, "<null>", "0 < param && param <= OB_FETUS_NUM"},
        {"margin -1", BreastMargin(), -1, " ", nullptr},
        {"margin 6", BreastMargin(), 6, "Spiculated", nullptr},
        {"margin 7", BreastMargin(), 7, "", "((param - mStartIdx) >= 0) && ((param - mStartIdx) < mTableSize)"},
        {"margin -2", BreastMargin(), -2, "", nullptr},
        {"margin -4", BreastMargin(), -4, "", "((param - mStartIdx) >= 0) && ((param - mStartIdx) < mTableSize)"},
        {"position -1", &position, -1, "", nullptr},
        {"filter 1", &filter, 1, "Max 10", nullptr},
        {"filter 3", &filter, 3, "", nullptr},
        {"scope 1", &scope, 1, "Below", nullptr},
        {"scope 3", &scope, 3, "<null>", nullptr},
    };
    for (const Case& c : cases)
    {
        // The recorder is shared by the rows, so the reports of the previous one have to go first.
        m_asserts.Clear();
        ASSERT_NE(c.pToStr, nullptr) << c.szName;
        EXPECT_EQ(TextOf(c.pToStr->Execute(c.nValue)), c.szExpected) << c.szName;
        if (c.szReported == nullptr)
            EXPECT_TRUE(m_asserts.Reported().empty()) << c.szName;
        else
            EXPECT_EQ(m_asserts.Reported(), std::vector<std::string>{c.szReported}) << c.szName;
    }
}

TEST_F(FormatterTest, QualifierCaptionsAndTheirAbsence)
{
    const USideToStr side;
    const UWallToStr wall;
    EXPECT_EQ(TextOf(side.Execute(1)), UMeasQualInfoWrapper::GetQualValueCaption(1, 1));
    EXPECT_EQ(TextOf(side.Execute(2)), UMeasQualInfoWrapper::GetQualValueCaption(1, 2));
    // Guards the two comparisons above, which would also pass if both captions were the same text.
    EXPECT_NE(TextOf(side.Execute(1)), TextOf(side.Execute(2)));
    EXPECT_EQ(TextOf(side.Execute(9)), "<null>");
    EXPECT_EQ(TextOf(wall.Execute(1)), UMeasQualInfoWrapper::GetQualValueCaption(3, 1));
    EXPECT_EQ(TextOf(wall.Execute(-1)), "<null>");
}

TEST_F(FormatterTest, AutoRimMethodReportsAnUnknownMethod)
{
    const UAutoRimMethodToStr rim;
    EXPECT_EQ(TextOf(rim.Execute(2)), "Ellipse");
    EXPECT_TRUE(m_asserts.Reported().empty());
    EXPECT_EQ(TextOf(rim.Execute(3)), "<null>");
    EXPECT_EQ(m_asserts.Reported(), std::vector<std::string>{"false"});
}

TEST_F(FormatterTest, ParameterTableGivesTheFormatterOfAnId)
{
    const UParamToStr* p_on_off = UMeasMenuSpecFactory::GetParamToStr(102);
    ASSERT_NE(p_on_off, nullptr);
    EXPECT_EQ(TextOf(p_on_off->Execute(1)), "On");
    EXPECT_EQ(TextOf(p_on_off->Execute(0)), "Off");
    // Two ids may share one formatter object, so the pointer does not tell which parameter it was
    // fetched for.
    EXPECT_EQ(UMeasMenuSpecFactory::GetParamToStr(111), p_on_off);

    // Null has two meanings here: 116 is in the table but has no formatter, as IsInTable shows
    // below, while other ids may not be in the table at all.
    EXPECT_EQ(UMeasMenuSpecFactory::GetParamToStr(116), nullptr);
    EXPECT_EQ(UMeasMenuSpecFactory::GetParamToStr(123), nullptr);
    EXPECT_EQ(UMeasMenuSpecFactory::GetParamToStr(999), nullptr);

    const UParamToStr* p_echo = UMeasMenuSpecFactory::GetParamToStr(140);
    ASSERT_NE(p_echo, nullptr);
    EXPECT_EQ(TextOf(p_echo->Execute(1)), "Anechoic");
    EXPECT_EQ(TextOf(p_echo->Execute(6)), "Heterogeneous");
    EXPECT_EQ(TextOf(UMeasMenuSpecFactory::GetParamToStr(105)->Execute(3)), "C");

    bool b_flag = false;
    // The flag is written in both directions: 125 turns it on and 108 turns it off again, so a
    // value from an earlier call does not linger.
    EXPECT_NE(meas_param_formatters::Find(125, &b_flag), nullptr);
    EXPECT_TRUE(b_flag);
    EXPECT_NE(meas_param_formatters::Find(108, &b_flag), nullptr);
    EXPECT_FALSE(b_flag);
    EXPECT_TRUE(meas_param_formatters::IsInTable(116));
    EXPECT_FALSE(meas_param_formatters::IsInTable(130));
}

TEST(FormatterHostIdsTest, ParameterIdsOfTheHostAreConvertedFirst)
{
    ScopedMenuWorld world(new OffsetIdConvertAccessor());
    // The plain table id no longer works once the accessor shifts ids; 140 has to be asked for as
    // kOffset + 140.
    EXPECT_EQ(UMeasMenuSpecFactory::GetParamToStr(102), nullptr);
    const UParamToStr* p_echo = UMeasMenuSpecFactory::GetParamToStr(OffsetIdConvertAccessor::kOffset + 140);
    ASSERT_NE(p_echo, nullptr);
    EXPECT_EQ(TextOf(p_echo->Execute(2)), "Hyperechoic");
}

TEST(BreastFormatterTest, CopiesKeepTheirOwnTable)
{
    const char* a_texts[] = {" ", "One", "Two"};
    // Three texts starting at value 1, so value 2 has index 1, "One", and value 3 has index 2,
    // "Two".
    UKeenBreastToStr original(a_texts, 3, 1);
    UKeenBreastToStr copy(original);
    EXPECT_EQ(TextOf(copy.Execute(2)), "One");
    EXPECT_EQ(TextOf(copy.Execute(3)), "Two");
    // Starts with another size and start value. After the assignment value 1 gives the first text,
    // which shows that the start was taken over too; with the old start 0 it would give "One".
    UKeenBreastToStr assigned(a_texts, 1, 0);
    assigned = original;
    EXPECT_EQ(assigned.GetTableSize(), 3);
    EXPECT_EQ(TextOf(assigned.Execute(1)), " ");
}
