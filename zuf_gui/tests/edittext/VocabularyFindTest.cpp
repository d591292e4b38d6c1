// The word around a clicked character: numbers with their points and
// colons, Latin words with their trailing blanks, separators on their own,
// and double-byte characters one by one.

#include "UEnVocabularyFindStrategy.h"
#include "UNumFindStrategy.h"
#include "UVocabularyFindTool.h"

#include "ScopedAssertRecorder.h"
#include "ScopedGbkCodePage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(VocabularyFindTest, WordsAroundEveryKindOfCharacter)
{
    ScopedGbkCodePage codePage;
    struct Case
    {
        const char* text;
        int index;
        int begin, end;
    } cases[] = {
        {"hello world", 0, 0, 6},
        {"hello world", 4, 0, 6},
        {"hello world", 5, 0, 6},        // a blank belongs to the word before it
        {"hello world", 11, 6, 11},      // the end means the last character
        {"hello   world", 6, 0, 8},
        {"pi=3.14:15 rad", 4, 3, 11},     // a number takes '.', ':' and its blank
        {"pi=3.14:15 rad", 2, 2, 3},      // a separator on its own
        {"pi=3.14:15 rad", 0, 0, 2},
        {"a\\b^c_d`e f", 3, 0, 10},       // backslash, caret, underscore and back quote join words
        {"x1y", 0, 0, 1},                 // digits bound Latin words
        {"x1y", 1, 1, 2},
        {"ab\xD6\xD0\xCE\xC4" "cd", 2, 2, 3}, // double-byte characters one by one
        {"ab\xD6\xD0\xCE\xC4" "cd", 3, 3, 4},
        {"ab\xD6\xD0\xCE\xC4" "cd", 1, 0, 2}, // a Latin run stops at a double-byte character
        {"ab\xD6\xD0\xCE\xC4" "cd", 4, 4, 6},
        {"   ", 1, 0, 3},
    };
    for (const Case& c : cases)
    {
        int begin = -1, end = -1;
        UVocabularyFindTool::Instance()->FindVocabularyTool(c.text, c.index, nullptr, begin, end);
        EXPECT_EQ(begin, c.begin) << c.text << " @" << c.index;
        EXPECT_EQ(end, c.end) << c.text << " @" << c.index;
    }
}

TEST(VocabularyFindTest, SeparatorsOfTheStrategiesAndBadArguments)
{
    UNumFindStrategy number;
    UEnVocabularyFindStrategy latin;
    for (unsigned c = 1; c < 128; ++c)
    {
        const bool numberPart = (c >= '0' && c <= '9') || c == '.' || c == ':';
        EXPECT_EQ(number.IsSeparator(c), !numberPart) << c;
    }
    const std::string punctuation = "[];',./-=~!@#$%&*()+|{}:\"<>?0123456789";
    for (unsigned c = 1; c < 128; ++c)
    {
        EXPECT_EQ(latin.IsSeparator(c), punctuation.find(static_cast<char>(c)) != std::string::npos) << c;
    }
    EXPECT_FALSE(latin.IsSeparator(0xD6D0));
    ScopedAssertRecorder asserts;
    int begin = 7, end = 7;
    UVocabularyFindTool::Instance()->FindVocabularyTool(nullptr, 0, nullptr, begin, end);
    EXPECT_EQ(begin, 0);
    EXPECT_EQ(end, 0);
    begin = end = 7;
    UVocabularyFindTool::Instance()->FindVocabularyTool("abc", 4, nullptr, begin, end);
    EXPECT_EQ(begin, 0);
    EXPECT_EQ(end, 0);
    UVocabularyFindTool::Instance()->FindVocabularyTool("", 0, nullptr, begin, end);
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{"str", "(index>=0) && (index<=char_num)"}));
}
