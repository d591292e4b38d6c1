/*
 * Checks the value holders derived from UDBData by setting them and reading them back: the empty
 * state, the questions answered from the flag, the text limit and the heart rate pair. The tests
 * share no state.
 */
#include "UDBData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(DBData, FreshHoldersHaveNoValueAndNoUnit)
{
    UDBFloatData f;
    UDBIntData i;
    UDBStrData s;
    UDBHRData hr;
    // The casts give the list a single element type, so one loop can ask the four holders through
    // their base class.
    for (const UDBData* d : {static_cast<const UDBData*>(&f), static_cast<const UDBData*>(&i),
                             static_cast<const UDBData*>(&s), static_cast<const UDBData*>(&hr)})
    {
        EXPECT_EQ(d->GetFlag(), 0);
        EXPECT_EQ(d->GetUnit(), 13000);
        EXPECT_FALSE(d->HasValue());
    }
    EXPECT_STREQ(s.GetValue(), "");
}

TEST(DBData, StateQuestions)
{
    struct Case
    {
        int flag;
        bool has, inRange, outRange;
    };
    // In range and out of range are not opposites: flag 3 has a value, yet both range questions
    // answer no.
    const Case cases[] = {{0, false, false, false}, {1, true, false, true}, {2, true, true, false},
                          {3, true, false, false}};
    for (const auto& c : cases)
    {
        UDBIntData d;
        d.SetFlag(c.flag);
        EXPECT_EQ(d.HasValue(), c.has) << c.flag;
        EXPECT_EQ(d.HasInRangeValue(), c.inRange) << c.flag;
        EXPECT_EQ(d.HasOutRangeValue(), c.outRange) << c.flag;
    }
}

TEST(DBData, TextIsCutAt1024Characters)
{
    struct Case
    {
        size_t length;
        size_t kept;
    };
    // Lengths on both sides of the limit: 1024 is kept whole, 1025 loses one character.
    for (const Case c : {Case{0, 0}, Case{1023, 1023}, Case{1024, 1024}, Case{1025, 1024}, Case{5000, 1024}})
    {
        UDBStrData s;
        s.SetValue(std::string(c.length, 'q'));
        EXPECT_EQ(std::strlen(s.GetValue()), c.kept) << c.length;
    }
    // An unterminated source is never read past the limit (ASan watches the
    // heap block end).
    char* raw = new char[1024];
    std::memset(raw, 'z', 1024);
    UDBStrData s;
    s.SetValue(raw);
    EXPECT_EQ(std::strlen(s.GetValue()), 1024u);
    delete[] raw;
    // The holder still has 1024 characters here, so null must clear them.
    s.SetValue(static_cast<const char*>(nullptr));
    EXPECT_STREQ(s.GetValue(), "");
}

TEST(DBData, HeartRateKeepsRateAndCycle)
{
    UDBHRData hr;
    // A negative rate comes back unchanged, and two different numbers would reveal swapped
    // arguments.
    hr.SetValue(-5, 3);
    EXPECT_EQ(hr.GetHRValue(), -5);
    EXPECT_EQ(hr.GetHRCycle(), 3);
}
