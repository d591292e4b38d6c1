// Cutting typed pinyin into codes and comparing lists of codes.

#include "UNaturalPYCompare.h"
#include "UPYNameCompare.h"
#include "UShengMuCompare.h"

#include "CaptureLogOutput.h"
#include "PinyinTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace
{
using Codes = std::vector<std::string>;

// The vector starts with an entry already in it, so an expected result without "left over" also
// proves that CutCode empties the caller's vector first, even when the text is null or empty.
Codes Cut(const char* text)
{
    Codes codes{"left over"};
    UShengMuCompare::CutCode(text, codes);
    return codes;
}

// Counts the comparisons it is asked for and matches everything.
class CountingCompare : public UPYCompareStrategy
{
public:
    // The count lives outside the object because the comparer takes the strategy over, and the
    // test still has to read the number afterwards. The int must outlive the comparer.
    explicit CountingCompare(int* calls) : m_pCalls(calls) {}
    int Compare(const char*, const char*) override
    {
        ++*m_pCalls;
        return 0;
    }

private:
    int* m_pCalls;
};

class ShengMuCompareTest : public PinyinTest
{
};
} // namespace

// A copied comparer would hold the same strategy pointer as its source, and one strategy would
// then have two owners.
static_assert(!std::is_copy_constructible_v<UShengMuCompare> && !std::is_copy_assignable_v<UShengMuCompare>,
              "the comparer owns its strategy");

TEST_F(ShengMuCompareTest, Initials)
{
    // IsShengMu asks whether the whole text is one initial, GetShengMuLength how many leading
    // bytes form one: "zhi" is not an initial but begins with a two-byte one. Capitals count for
    // the first question and not for the second, so "ZH" is true with length 0. The h extends z, c
    // and s but not k, which is why "kh" has length 1.
    const struct
    {
        const char* text;
        bool initial;
        short length;
    } cases[] = {
        {"Z", true, 0},   {"zh", true, 2},  {"ZH", true, 0},  {"Zh", true, 0},   {"sh", true, 2},
        {"ch", true, 2},  {"a", true, 1},   {"zhi", false, 2}, {"zha", false, 2}, {"", false, 0},
        {"kh", false, 1}, {"'", false, 0},  {"1", false, 0},  {"xian", false, 1},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(UShengMuCompare::IsShengMu(c.text), c.initial) << c.text;
        EXPECT_EQ(UShengMuCompare::GetShengMuLength(c.text), c.length) << c.text;
    }
    EXPECT_FALSE(UShengMuCompare::IsShengMu(nullptr));
    EXPECT_EQ(UShengMuCompare::GetShengMuLength(nullptr), 0);
}

TEST_F(ShengMuCompareTest, CuttingTakesTheLongestCodeFirst)
{
    // Has to exist before the first cut: without a readable table whole syllables are not
    // recognised and the text falls apart into initials.
    PinyinInstallation installation;
    // Each step takes the longest syllable that fits and falls back to an initial where none does:
    // "zhangs" gives "zhang", then the lone "s". In "hehuohu" the middle code is "huo" although
    // "hu" would fit too. A byte that starts no code ends the cut and the rest is dropped, so
    // "san" after the digit is lost.
    const struct
    {
        const char* text;
        Codes codes;
    } cases[] = {
        {"zhongguo", {"zhong", "guo"}},
        {"zhangs", {"zhang", "s"}},
        {"xian", {"xian"}},
        {"ZhongGuo", {"Zhong", "Guo"}}, // case kept as typed
        {"zh'a", {"zh"}},                                            // stops at the apostrophe
        {"zhang1san", {"zhang"}},
        {"lzs", {"l", "z", "s"}},
        {"", {}},
        {"hehuohu", {"he", "huo", "hu"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cut(c.text), c.codes) << c.text;
    EXPECT_EQ(Cut(nullptr), Codes{});
}

TEST_F(ShengMuCompareTest, WithoutTheSyllableTableCuttingYieldsInitials)
{
    // With no syllables to match, "zh" still stays together as a two-letter initial, and each
    // remaining letter becomes a code of its own, vowels included.
    const Codes initials_only{"zh", "o", "n", "g", "g", "u", "o"};
    {
        // No location: reported once, not for every syllable test.
        PinyinInstallation installation({.syllableLocation = false});
        ScopedCaptureLog log;
        EXPECT_EQ(Cut("zhongguo"), initials_only);
        EXPECT_EQ(Cut("zhongguo"), initials_only);
        // Both cuts run before this check, so the count of 1 shows that the second one stayed
        // silent.
        EXPECT_EQ(log.AssertCount("fileName"), 1);
    }
    // The table state outlives a single call, as the single report above shows, so the second half
    // needs a fresh start.
    PinyinTest::Restore();
    // A location whose file is missing: nothing is reported, and the table
    // is read at the first need after the file appears.
    PinyinInstallation installation({.syllableFile = false});
    ScopedCaptureLog log;
    EXPECT_EQ(Cut("zhongguo"), initials_only);
    installation.WriteSyllableTable(TestSyllables());
    EXPECT_EQ(Cut("zhongguo"), (Codes{"zhong", "guo"}));
    EXPECT_EQ(log.AssertCount(), 0);
}

TEST_F(ShengMuCompareTest, SyllableTableIsReadOnce)
{
    PinyinInstallation installation;
    EXPECT_TRUE(UShengMuCompare::SetPYTable());
    EXPECT_EQ(Cut("xian"), Codes{"xian"});
    // A loaded table stays: a changed file is not read again.
    installation.WriteSyllableTable({"a", "b"});
    // True here means that a table is in place, not that a file was read just now.
    EXPECT_TRUE(UShengMuCompare::SetPYTable());
    // Under the rewritten table, which holds just "a" and "b", "xian" could not come out whole, so
    // this result shows the first table still in use.
    EXPECT_EQ(Cut("xian"), Codes{"xian"});
}

TEST_F(ShengMuCompareTest, Strategies)
{
    UNaturalPYCompare natural;
    UPYNameCompare name;
    // For the natural strategy an initial matches a syllable whose own initial is the same: "z"
    // fits "zao" but not "zhao", whose initial is "zh". Two syllables compare by bytes. The name
    // strategy asks whether the first text is a prefix of the second without regard to case, so
    // swapping the arguments changes the answer: "zha" against "zhang" gives 0, the reverse -1.
    const struct
    {
        UPYCompareStrategy* strategy;
        const char* code;
        const char* other;
        int result;
    } cases[] = {
        {&natural, "z", "zao", 0},
        {&natural, "z", "zhao", 1},
        {&natural, "zh", "zhao", 0},
        {&natural, "zhao", "zhao", 0},
        {&natural, "zhao", "zhan", 1},
        {&natural, "zhan", "zhao", -1},
        {&natural, "l", "a", 1},
        {&natural, "l", "", 1},
        {&natural, "", "", 0},
        {&name, "zha", "zhang", 0},
        {&name, "zhang", "zha", -1},
        {&name, "Zha", "zhang", 0},
        {&name, "z", "zhang", 0},
        {&name, "", "anything", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.strategy->Compare(c.code, c.other), c.result) << c.code << " / " << c.other;
    EXPECT_EQ(natural.Compare(nullptr, nullptr), 0);
    // A null first text acts like an empty one, a prefix of anything; a null second text cannot
    // begin with "x".
    EXPECT_EQ(name.Compare(nullptr, "x"), 0);
    EXPECT_EQ(name.Compare("x", nullptr), -1);
}

TEST_F(ShengMuCompareTest, CompareStrsOrdersListsOfCodes)
{
    UShengMuCompare compare(new UNaturalPYCompare);
    // A differing pair of codes gives 1 or -1, while lists that agree until one runs out give the
    // difference of their lengths: one code against three is 1 - 3 = -2. Callers must therefore
    // test the sign and not compare with -1.
    const struct
    {
        Codes a;
        Codes b;
        int result;
    } cases[] = {
        {{"zhang"}, {"zhang"}, 0},
        {{"zhang"}, {"zhao"}, -1},            // syllables only: byte order
        {{"zhao"}, {"zhang"}, 1},
        {{"zhang", "san"}, {"zhang"}, 1},     // syllables only, equal so far: length difference
        {{"zhang"}, {"zhang", "san", "li"}, -2},
        {{"zh"}, {"zhang"}, 0},               // an initial matches its syllables
        {{"z"}, {"zhang"}, 1},                // a single z does not match zh
        {{"zh", "s"}, {"zhang"}, 1},          // initial before the end of the shorter list
        {{"zhang", "s"}, {"zhang", "ai"}, 1}, // differs at the initial, compared after
        {{"zhang", "a"}, {"zhang", "san"}, -1}, // differs at the initial, compared before
        {{"li", "z"}, {"zhang", "z"}, -1},    // differs before the initial: byte order
        {{"zhang", "z"}, {"li", "z"}, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(compare.CompareStrs(c.a, c.b), c.result)
            << ::testing::PrintToString(c.a) << " / " << ::testing::PrintToString(c.b);
}

TEST_F(ShengMuCompareTest, CompareStrsOfEmptyListsIsTheLengthDifference)
{
    UShengMuCompare natural(new UNaturalPYCompare);
    UShengMuCompare name(new UPYNameCompare);
    const struct
    {
        Codes a;
        Codes b;
        int result;
    } cases[] = {
        {{}, {}, 0},
        {{}, {"zhang", "san"}, -2},
        {{}, {"z"}, -1},
        {{"zhang", "san"}, {}, 2},
        {{"zh", "s", "l"}, {}, 3},
        {{"l", "zhang"}, {}, 2},
    };
    // Both strategies must give the same numbers, since an empty list leaves no pair of codes to
    // hand to either.
    for (const auto& c : cases)
        for (UShengMuCompare* compare : {&natural, &name})
            EXPECT_EQ(compare->CompareStrs(c.a, c.b), c.result)
                << ::testing::PrintToString(c.a) << " / " << ::testing::PrintToString(c.b);
    EXPECT_EQ(natural.CompareStrs("", ""), 0);
    // The apostrophe stops the cut at once and leaves no codes, "zs" is cut into two, hence 0 - 2.
    EXPECT_EQ(natural.CompareStrs("'", "zs"), -2);
}

TEST_F(ShengMuCompareTest, CompareStrsOfTexts)
{
    PinyinInstallation installation;
    UShengMuCompare compare(new UNaturalPYCompare);
    // Cut into {"zhang", "s"} and {"zhang", "san"}: the first pair is equal and the initial "s"
    // matches "san".
    EXPECT_EQ(compare.CompareStrs("zhangs", "zhangsan"), 0);
    EXPECT_EQ(compare.CompareStrs("zhongguo", "zhongguo"), 0);
    EXPECT_EQ(compare.CompareStrs("zs", "zhangsan"), 1);
}

TEST_F(ShengMuCompareTest, IsEqual)
{
    PinyinInstallation installation;
    UShengMuCompare name(new UPYNameCompare);
    UShengMuCompare natural(new UNaturalPYCompare);
    EXPECT_TRUE(name.IsEqual("zhangs", "zhangsan"));
    EXPECT_TRUE(name.IsEqual(Codes{"zha", "s"}, Codes{"zhang", "san"}));
    // The prefix rule has a direction: "zhang" is longer than "zha" and cannot be its prefix.
    EXPECT_FALSE(name.IsEqual(Codes{"zhang", "s"}, Codes{"zha", "san"}));
    EXPECT_TRUE(natural.IsEqual("zs", "zaosan"));
    EXPECT_FALSE(natural.IsEqual("zs", "zhangsan"));
    EXPECT_TRUE(natural.IsEqual("", ""));

    Codes a{"zh", "s"};
    Codes b{"zhang", "san", "li"};
    EXPECT_FALSE(natural.IsEqual(a.begin(), a.end(), b.begin(), b.end()));
    // Leaving out "li" makes both ranges two codes long; the call above failed on the length
    // alone.
    EXPECT_TRUE(natural.IsEqual(a.begin(), a.end(), b.begin(), b.end() - 1));
    EXPECT_TRUE(natural.IsEqual(a.end(), a.end(), b.end(), b.end()));
    EXPECT_FALSE(natural.IsEqual(b.begin() + 1, b.end(), a.begin() + 1, a.end()));
}

TEST_F(ShengMuCompareTest, ListsOfDifferentLengthsAreUnequalWithoutComparing)
{
    int calls = 0;
    UShengMuCompare compare(new CountingCompare(&calls));
    EXPECT_FALSE(compare.IsEqual(Codes{"a"}, Codes{"a", "b"}));
    EXPECT_FALSE(compare.IsEqual(Codes{}, Codes{"a"}));
    // The strategy matches everything, so the two false results can only come from the lengths.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(compare.IsEqual(Codes{"a", "b"}, Codes{"x", "y"}));
    EXPECT_EQ(calls, 2);
}

TEST_F(ShengMuCompareTest, ComparerWithoutStrategyIsReportedAndMatchesNothing)
{
    ScopedCaptureLog log;
    UShengMuCompare compare(nullptr);
    // The report comes from the constructor, so the capture has to be in place before the comparer
    // is built.
    EXPECT_EQ(log.AssertCount("p_strategy"), 1);
    EXPECT_FALSE(compare.IsEqual(Codes{"a"}, Codes{"a"}));
    // Two empty lists are equal without any pair to compare, so this works even with no strategy.
    EXPECT_TRUE(compare.IsEqual(Codes{}, Codes{}));
    EXPECT_EQ(compare.CompareStrs(Codes{"a"}, Codes{"a"}), -1);
}
