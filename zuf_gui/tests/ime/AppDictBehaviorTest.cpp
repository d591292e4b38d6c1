// The word-match rules of the application dictionaries, as a table of the
// rules' edge cases.

#include "UApplicationDictBahaviorRegexMeas.h"
#include "UApplicationDictBehaviorContain.h"
#include "UApplicationDictBehaviorHead.h"
#include "UApplicationDictBehaviorPinyin.h"
#include "UApplicationDictBehaviorPinyinFuzzy.h"
#include "UApplicationDictBehaviorRegex.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The value of an enumerator is printed in the trace of each row, so a failing Head row starts
// with 0 and a failing RegexMeas row with 5.
enum class Rule
{
    Head,
    Contain,
    Pinyin,
    PinyinFuzzy,
    Regex,
    RegexMeas
};

// Gives each row a fresh rule, so a split flag set for one row cannot reach the next.
std::unique_ptr<UApplicationDictBehavior> MakeRule(Rule rule)
{
    switch (rule)
    {
    case Rule::Head: return std::make_unique<UApplicationDictBehaviorHead>();
    case Rule::Contain: return std::make_unique<UApplicationDictBehaviorContain>();
    case Rule::Pinyin: return std::make_unique<UApplicationDictBehaviorPinyin>();
    case Rule::PinyinFuzzy: return std::make_unique<UApplicationDictBehaviorPinyinFuzzy>();
    case Rule::Regex: return std::make_unique<UApplicationDictBehaviorRegex>();
    case Rule::RegexMeas: return std::make_unique<UApplicationDictBahaviorRegexMeas>();
    }
    // Reached only by a value without a case above. The test calls through the result unchecked,
    // so a new enumerator needs its case here as well.
    return nullptr;
}

// One row of the table. The rows are filled by position, so the order of these members is also the
// order of the values in each row.
struct RuleCase
{
    Rule rule;
    bool split;
    std::string word;
    std::vector<std::string> keys;
    bool valid;
};
} // namespace

TEST(AppDictBehaviorTest, EveryRuleMatchesItsEdgeCases)
{
    // The Pinyin rows are best read in pairs. "zhong guo" with the keys "zh" and "g" fails without
    // the split flag and matches with it, while "zhong" alone fails either way, because a syllable
    // is left without a key. PinyinFuzzy accepts such a rest: "zhong" and "g" match "zhong guo
    // ren".
    const std::vector<RuleCase> cases = {
        // Head: the keys together begin the word, case ignored.
        {Rule::Head, false, "ABCDE", {"ab", "c"}, true},
        {Rule::Head, false, "abc", {"ab", "c"}, true},
        {Rule::Head, false, "xabc", {"ab", "c"}, false},
        {Rule::Head, false, "ab", {"ab", "c"}, false},
        {Rule::Head, false, "anything", {}, true},
        {Rule::Head, false, "", {}, true},
        // Contain: anywhere, case respected.
        {Rule::Contain, false, "Carotid", {"ro"}, true},
        {Rule::Contain, false, "CAROTID", {"ro"}, false},
        {Rule::Contain, false, "r", {"ro"}, false},
        {Rule::Contain, false, "anything", {}, true},
        // Pinyin: syllable by syllable.
        {Rule::Pinyin, false, "zhong guo", {"zhong", "guo"}, true},
        {Rule::Pinyin, false, "zhong guo", {"zh", "g"}, false},
        {Rule::Pinyin, true, "zhong guo", {"zh", "g"}, true},
        {Rule::Pinyin, true, "zhong guo", {"zhong"}, false},
        {Rule::Pinyin, false, "zhong guo", {"zhong"}, false},
        {Rule::Pinyin, false, "  zhong   guo ", {"zhong", "guo"}, true},
        {Rule::Pinyin, false, "zhong guo", {"zh ong", "guo"}, true},
        {Rule::Pinyin, false, "Zhong guo", {"zhong", "guo"}, false},
        {Rule::Pinyin, false, "ma", {"ma"}, true},
        {Rule::Pinyin, true, "ma", {"m"}, true},
        {Rule::Pinyin, false, "", {}, true},
        // Pinyin prefix: the keys, each with a blank, begin the word.
        {Rule::PinyinFuzzy, false, "zhong guo ren", {"zhong", "g"}, true},
        {Rule::PinyinFuzzy, false, "zhong guo ren", {"guo"}, false},
        {Rule::PinyinFuzzy, false, " zhong guo ren ", {"zhong", "guo", "ren"}, true},
        {Rule::PinyinFuzzy, false, "zhong", {"zhong", "guo"}, false},
        {Rule::PinyinFuzzy, false, "anything", {}, true},
        // Regular expression: letters, apostrophes and blanks between.
        {Rule::Regex, false, "a b", {"a", "b"}, true},
        {Rule::Regex, false, "axb", {"a", "b"}, true},
        {Rule::Regex, false, "a1b", {"a", "b"}, false},
        {Rule::Regex, false, "Ab", {"a", "b"}, false},
        {Rule::Regex, false, "xi'an", {"xi", "an"}, true},
        // Measurement names: anything between and after, case ignored.
        {Rule::RegexMeas, false, "LV EF%", {"lv", "ef"}, true},
        {Rule::RegexMeas, false, "lv.ef", {"lv", "ef"}, true},
        {Rule::RegexMeas, false, "LV stroke EF", {"lv", "ef"}, true},
        {Rule::RegexMeas, false, "EF LV", {"lv", "ef"}, false},
        // Keys that break the pattern answer no match.
        {Rule::Regex, false, "a(b", {"a("}, false},
        {Rule::Regex, false, ")", {")"}, false},
        {Rule::RegexMeas, false, "a+", {"+"}, false},
        {Rule::RegexMeas, false, "x", {"(?"}, false},
        // Keys with a meaning in patterns that still compile are patterns.
        {Rule::Regex, false, "aab", {"a+", "b"}, true},
        {Rule::RegexMeas, false, "LV.EF", {"lv.", "ef"}, true},
    };
    for (const RuleCase& c : cases)
    {
        // The brackets show where each key ends: "zh ong" and "guo" print as [zh ong][guo], and an
        // empty list prints nothing.
        std::string keys;
        for (const std::string& key : c.keys)
            keys += "[" + key + "]";
        // Stays in force to the end of the iteration, so failures of the clone are labelled with
        // the row too, for example 2 "zhong guo" [zh][g] split.
        SCOPED_TRACE(std::to_string(static_cast<int>(c.rule)) + " \"" + c.word + "\" " + keys +
                     (c.split ? " split" : ""));
        const std::unique_ptr<UApplicationDictBehavior> rule = MakeRule(c.rule);
        // Has to come before the match and before Clone(), since both are checked against the flag
        // of this row.
        rule->SetSplite(c.split);
        EXPECT_EQ(rule->IsValidWord(c.word, c.keys), c.valid);
        // A clone is the same rule with the same split flag.
        const std::unique_ptr<UApplicationDictBehavior> clone(rule->Clone());
        // The checks below dereference the clone, so a null one ends the test here.
        ASSERT_NE(clone, nullptr);
        // typeid applied to a reference to a polymorphic class gives the class of the object
        // itself, not the base class named here.
        const UApplicationDictBehavior& original = *rule;
        const UApplicationDictBehavior& copy = *clone;
        EXPECT_EQ(typeid(copy), typeid(original));
        EXPECT_EQ(clone->GetSplite(), c.split);
        // Shows that the copied flag also takes effect: with it lost, the row "zhong guo" with
        // "zh" and "g" would answer false.
        EXPECT_EQ(clone->IsValidWord(c.word, c.keys), c.valid);
    }
}

TEST(AppDictBehaviorTest, CopiesAndAssignmentsKeepTheSplitFlag)
{
    UApplicationDictBehaviorPinyin source;
    // The flag starts off, so a true value in the copies below can only have come from the source.
    EXPECT_FALSE(source.GetSplite());
    source.SetSplite(true);
    UApplicationDictBehaviorPinyin copy(source);
    EXPECT_TRUE(copy.GetSplite());
    UApplicationDictBehaviorPinyin assigned;
    // Declared first and assigned afterwards, so that the assignment operator runs and not the
    // copy constructor.
    assigned = source;
    EXPECT_TRUE(assigned.GetSplite());
    // These keys match only with the flag on, as the table above shows.
    EXPECT_TRUE(assigned.IsValidWord("zhong guo", {"zh", "g"}));
}
