// The sort order of list texts: case-blind Latin, one-byte before two-byte
// characters, Chinese by pinyin through a pinyin database made by the test,
// texts cut in the middle of a character, and the GBK form of language 13.

#include "StringCompare.h"

#include "CStringFunctions.h"
#include "RudevUrudev.h"
#include "UCharsetCodec.h"
#include "UFontDescriptor.h"
#include "UGlobalCharsetCodec.h"

#include "../../../zuf_base/tests/pinyin/PinyinTestSupport.h"
#include "FileTestSupport.h"
#include "RunProgram.h"
#include "ScopedGbkCodePage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

// Gives the comparison a font with a codec of the test's own.
class UFontDescriptorTestAccess
{
public:
    static void SetCodec(UFontDescriptor& font, const UCharsetCodec* codec) { font.mCodec = codec; }
};

namespace
{
// A double-byte code page that judges a character by its lead byte alone,
// as code pages do that never look at the trail byte: a lead byte just
// before the terminator still reports two bytes.
class LeadByteCodec : public UCharsetCodec
{
public:
    const char* CurrentCode() const override { return "GBK"; }
    int CharSize(const char* p) const override { return static_cast<unsigned char>(*p) >= 0x81 ? 2 : 1; }
    bool IsLeftPunct(const char*) const override { return false; }
    bool IsRightPunct(const char*) const override { return false; }

protected:
    char16_t NormalToUnicode(unsigned int code) const override { return static_cast<char16_t>(code); }
    unsigned int UnicodeToNormal(char16_t ch) const override { return ch; }
};

int Sign(int v)
{
    return (v > 0) - (v < 0);
}

int Cmp(const std::string& a, const std::string& b)
{
    return Sign(StringCompare(a.c_str(), b.c_str(), nullptr));
}

// The interface language is process-wide.
class ScopedLanguage
{
public:
    explicit ScopedLanguage(int language) : m_Saved(RudevUrudev::GetLocalLanguage())
    {
        RudevUrudev::SetLocalLanguage(language);
    }
    ~ScopedLanguage() { RudevUrudev::SetLocalLanguage(m_Saved); }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

private:
    int m_Saved;
};

class StringCompareTest : public PinyinTest
{
};

struct SignCase
{
    std::string first;
    std::string second;
    int sign;
};

void ExpectSigns(const std::vector<SignCase>& cases)
{
    for (const auto& c : cases)
    {
        EXPECT_EQ(Cmp(c.first, c.second), c.sign) << c.first << " / " << c.second;
        EXPECT_EQ(Cmp(c.second, c.first), -c.sign) << c.second << " / " << c.first;
    }
}

std::string Cat(std::initializer_list<std::string> pieces)
{
    std::string out;
    for (const auto& p : pieces)
        out += p;
    return out;
}
} // namespace

TEST_F(StringCompareTest, LatinTextsIgnoreCaseAndShorterSortsFirst)
{
    ExpectSigns({
        {"abc", "ABC", 0},
        {"abc", "abd", -1},
        {"ab", "abc", -1},
        {"", "", 0},
        {"", "a", -1},
        {"Zeta", "alpha", 1},
        // '_' lies between the upper and the lower case letters: it sorts
        // after every letter once they are upper-cased.
        {"_", "z", 1},
        {"a_", "aZ", 1},
    });
    EXPECT_EQ(StringCompare("abc", "ab", nullptr), 1);
    EXPECT_EQ(StringCompare("ab", "abc", nullptr), -1);
}

TEST_F(StringCompareTest, NullTextsSortFirst)
{
    EXPECT_EQ(StringCompare(nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(StringCompare(nullptr, "", nullptr), -1);
    EXPECT_EQ(StringCompare("", nullptr, nullptr), 1);
}

TEST_F(StringCompareTest, BytesOutsideAsciiCompareAsSignedBytes)
{
    // 0x80 is a single GBK byte: as a signed byte it lies below every ASCII
    // character.
    ExpectSigns({{"\x80", "A", -1}, {"\x80", " ", -1}, {"\x80x", "\x80y", -1}});
}

TEST_F(StringCompareTest, ChineseSortsAfterLatinAndByPinyin)
{
    PinyinInstallation installation;
    using namespace gbk;
    ExpectSigns({
        {"z", kLi, -1},
        {"Zzz", kZhong, -1},
        {kLi, kZhang, -1},
        {Cat({kZhang, kSan}), kLi, 1},
        // Differing first characters: the pinyin of the rest decides.
        {Cat({kZhong, kGuo}), Cat({kZhang, kSan}), 1},
        // The last reading of a polyphonic character counts: chang/zhang
        // reads zhang, like the other character.
        {kChang, kZhang, 0},
        {Cat({kChang, kSan}), Cat({kZhang, kLi}), 1},
        {Cat({kZhang, "b"}), Cat({kZhang, "A"}), 1},
        {Cat({kZhang, "a"}), Cat({kZhang, kLi}), -1},
    });
}

TEST_F(StringCompareTest, ReadingsOfOnePinyinToolGiveWayToTheNextTool)
{
    using namespace gbk;
    const std::string liSan = Cat({kLi, kSan});
    {
        PinyinInstallation installation;
        // Asked again, the answers come from the readings kept of the texts.
        for (int round = 0; round < 2; ++round)
        {
            EXPECT_EQ(Cmp(kLi, kZhang), -1) << round;
            EXPECT_EQ(Cmp(liSan, Cat({kZhang, kSan})), -1) << round;
            EXPECT_EQ(Cmp(liSan, liSan), 0) << round;
        }
    }
    Restore();
    // A new tool over another database: li now reads zu, after zhang.
    PinyinInstallation::Options noRows;
    noRows.databaseFile = false;
    PinyinInstallation other(noRows);
    other.MakeDatabase({{0x674E, "zu", "z"}, {0x5F20, "zhang", "z"}, {0x4E09, "san", "s"}});
    EXPECT_EQ(Cmp(kLi, kZhang), 1);
    EXPECT_EQ(Cmp(liSan, Cat({kZhang, kSan})), 1);
}

TEST_F(StringCompareTest, CharacterCutByTheEndCountsAsOneByte)
{
    PinyinInstallation installation;
    // Exactly sized heap copies: a walk past the terminator reads outside
    // them.
    auto compare = [](const std::string& a, const std::string& b) {
        const std::vector<char> first(a.c_str(), a.c_str() + a.size() + 1);
        const std::vector<char> second(b.c_str(), b.c_str() + b.size() + 1);
        return Sign(StringCompare(first.data(), second.data(), nullptr));
    };
    const std::string cut = "a\xD6";
    LeadByteCodec leadByte;
    UFontDescriptor font;
    UFontDescriptorTestAccess::SetCodec(font, &leadByte);
    auto compareInFont = [&font](const std::string& a, const std::string& b) {
        const std::vector<char> first(a.c_str(), a.c_str() + a.size() + 1);
        const std::vector<char> second(b.c_str(), b.c_str() + b.size() + 1);
        return Sign(StringCompare(first.data(), second.data(), &font));
    };
    EXPECT_EQ(compareInFont(cut, cut), 0);
    EXPECT_EQ(compareInFont("\xD6", "\xD6"), 0);
    EXPECT_EQ(compareInFont(cut, Cat({"a", gbk::kZhong})), -1);
    EXPECT_EQ(compareInFont(Cat({"a", gbk::kZhong}), cut), 1);
    EXPECT_EQ(compareInFont(cut, "aA"), -1);
    EXPECT_EQ(compareInFont(Cat({gbk::kZhang, "\xD6"}), Cat({gbk::kZhang, "\xD6"})), 0);
    const std::string zhangCut = Cat({gbk::kZhang, "\xD6"});
    const std::string zhangLi = Cat({gbk::kZhang, gbk::kLi});
    EXPECT_EQ(compareInFont(zhangCut, zhangLi), -compareInFont(zhangLi, zhangCut));
    UFontDescriptorTestAccess::SetCodec(font, nullptr);

    // The code pages of the process judge the trail byte themselves.
    EXPECT_EQ(compare(cut, cut), 0);
    EXPECT_EQ(compare("\xD6", "\xD6"), 0);
    // One byte before the two-byte character.
    EXPECT_EQ(compare(cut, Cat({"a", gbk::kZhong})), -1);
    EXPECT_EQ(compare(Cat({"a", gbk::kZhong}), cut), 1);
    // As a signed byte 0xD6 lies below the ASCII letters.
    EXPECT_EQ(compare(cut, "aA"), -1);
    EXPECT_EQ(compare(cut, "a"), 1);

    UGlobalCharsetCodec::Instance()->SetLanguage(ULocale::LANGUAGE(0));
    ASSERT_STREQ(UGlobalCharsetCodec::Instance()->CurrentCode(), "UTF-8");
    EXPECT_EQ(compare("x\xE4\xB8", "x\xE4\xB8"), 0);
    EXPECT_EQ(compare("x\xE4", "x\xE4\xB8\xAD"), -1);
    EXPECT_EQ(compare("x\xE4\xB8\xAD", "x\xE4\xB8"), 1);
}

TEST_F(StringCompareTest, LatinTextsFollowCaseInsensitiveByteOrder)
{
    std::mt19937 rng(1451);
    std::vector<std::string> texts;
    const std::string alphabet = "aAbBzZ09 _[`{~-";
    for (int i = 0; i < 300; ++i)
    {
        std::string text;
        const int length = static_cast<int>(rng() % 6);
        for (int k = 0; k < length; ++k)
            text += alphabet[rng() % alphabet.size()];
        texts.push_back(text);
    }
    ScopedTempDir dir;
    const std::string input = dir / "texts.txt";
    {
        std::ofstream out(input, std::ios::binary);
        for (const auto& t : texts)
            out << t << '\n';
    }
    // For each text the rank of its upper-cased form among all of them.
    const std::string script = "import sys\n"
                               "texts = open(sys.argv[1], encoding='ascii').read().split('\\n')[:-1]\n"
                               "keys = sorted(set(t.upper() for t in texts))\n"
                               "print(' '.join(str(keys.index(t.upper())) for t in texts))\n";
    std::string output;
    ASSERT_EQ(RunProgram({"python3", "-c", script, input}, output), 0);
    std::istringstream ranks(output);
    std::vector<int> rank;
    for (int r = 0; ranks >> r;)
        rank.push_back(r);
    ASSERT_EQ(rank.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
    {
        for (size_t j = 0; j < texts.size(); j += 7)
            ASSERT_EQ(Cmp(texts[i], texts[j]), Sign(rank[i] - rank[j])) << texts[i] << " / " << texts[j];
    }
}

TEST_F(StringCompareTest, MixedTextsGiveAStrictWeakOrder)
{
    PinyinInstallation installation;
    using namespace gbk;
    const std::vector<std::string> pieces = {"a", "B", "z", " ", "0", kZhong, kGuo, kChang, kXing,
                                             kZhang, kSan, kLi, kHe, kZhe, kCha, kWu, kFeng};
    std::mt19937 rng(8803);
    auto text = [&] {
        std::string t;
        const int length = static_cast<int>(rng() % 4);
        for (int k = 0; k < length; ++k)
            t += pieces[rng() % pieces.size()];
        return t;
    };
    for (int i = 0; i < 400; ++i)
    {
        const std::string a = text(), b = text(), c = text();
        const int ab = Cmp(a, b), bc = Cmp(b, c), ac = Cmp(a, c);
        ASSERT_EQ(Cmp(a, a), 0);
        ASSERT_EQ(Cmp(b, a), -ab);
        if (ab <= 0 && bc <= 0)
        {
            ASSERT_LE(ac, 0) << i;
            if (ab == 0 && bc == 0)
            {
                ASSERT_EQ(ac, 0) << i;
            }
        }
        if (ab >= 0 && bc >= 0)
        {
            ASSERT_GE(ac, 0) << i;
        }
    }
    std::vector<std::string> texts;
    for (int i = 0; i < 150; ++i)
        texts.push_back(text());
    std::sort(texts.begin(), texts.end(), [](const std::string& x, const std::string& y) { return Cmp(x, y) < 0; });
    for (size_t i = 1; i < texts.size(); ++i)
        ASSERT_LE(Cmp(texts[i - 1], texts[i]), 0);
}

TEST_F(StringCompareTest, LanguageThirteenComparesUtf8TextsInGbk)
{
    PinyinInstallation installation;
    UGlobalCharsetCodec::Instance()->SetLanguage(ULocale::LANGUAGE(0));
    UFontDescriptor font;
    ASSERT_STREQ(font.CharsetCodec()->CurrentCode(), "UTF-8");
    const std::string zhangSan = "\xE5\xBC\xA0\xE4\xB8\x89"; // zhang san
    const std::string li = "\xE6\x9D\x8E";                      // li
    const std::string chang = "\xE9\x95\xBF";                   // chang / zhang
    const struct
    {
        int language;
        std::string first;
        std::string second;
        int sign;
    } cases[] = {
        // In UTF-8 the three-byte characters compare by their first byte.
        {0, zhangSan, li, -1},
        {0, chang, zhangSan, 1},
        // In GBK they compare by pinyin.
        {13, zhangSan, li, 1},
        {13, chang, zhangSan, -1},
        {13, "abc", "ABC", 0},
        {13, "a", li, -1},
    };
    for (const auto& c : cases)
    {
        ScopedLanguage language(c.language);
        EXPECT_EQ(Sign(StringCompare(c.first.c_str(), c.second.c_str(), &font)), c.sign)
            << c.language << ": " << c.first << " / " << c.second;
        EXPECT_EQ(Sign(StringCompare(c.second.c_str(), c.first.c_str(), &font)), -c.sign);
    }
}

namespace
{
// The comparison as it was before the pinyin tool gave a text's last string
// alone: every string made, the last one taken, nothing kept.
int OldWholeCharSize(const UCharsetCodec& codec, const char* p)
{
    const int size = codec.CharSize(p);
    if (size <= 1)
        return 1;
    for (int i = 1; i < size; ++i)
    {
        if (p[i] == '\0')
            return 1;
    }
    return size;
}

int OldUpper(char c)
{
    if (c >= 'a' && c <= 'z')
        c = static_cast<char>(c - 'a' + 'A');
    return static_cast<signed char>(c);
}

std::string OldLastPinyin(const char* p)
{
    std::vector<std::string> readings;
    UPinYinTool::Instance()->ConvertHzToPy(p, readings, std::string());
    return readings.empty() ? std::string() : readings.back();
}

int OldWalk(const UCharsetCodec& codec, const char* p, const char* q)
{
    int difference = 0;
    while (*p != '\0' && *q != '\0' && difference == 0)
    {
        const int a = OldWholeCharSize(codec, p);
        const int b = OldWholeCharSize(codec, q);
        if (a != b)
            difference = a - b;
        else if (a == 1)
            difference = OldUpper(*p) - OldUpper(*q);
        else if (a == 2)
            difference = Stricmp(OldLastPinyin(p).c_str(), OldLastPinyin(q).c_str());
        else
            difference = static_cast<signed char>(*p) - static_cast<signed char>(*q);
        p += a;
        q += b;
    }
    if (difference != 0)
        return difference;
    if (*p != '\0')
        return 1;
    return *q != '\0' ? -1 : 0;
}
} // namespace

TEST_F(StringCompareTest, ComparisonsGiveWhatMakingEveryPinyinStringGave)
{
    PinyinInstallation installation;
    using namespace gbk;
    const std::vector<std::string> pieces = {"a", "B", "z", "_", "0", "\x80", "\xD6", kZhong, kGuo, kChang, kXing,
                                             kZhang, kSan, kLi, kHe, kZhe, kCha, kWu, kFeng};
    std::mt19937 rng(4421);
    auto text = [&] {
        std::string t;
        const int length = static_cast<int>(rng() % 6);
        for (int k = 0; k < length; ++k)
            t += pieces[rng() % pieces.size()];
        return t;
    };
    LeadByteCodec leadByte;
    UFontDescriptor font;
    UFontDescriptorTestAccess::SetCodec(font, &leadByte);
    const UCharsetCodec& processCodec = *UGlobalCharsetCodec::Instance()->CharsetCodec();
    std::vector<std::string> texts;
    for (int i = 0; i < 300; ++i)
        texts.push_back(text());
    // Equal and near-equal texts, the readings of a tool asked before and of
    // a new tool.
    texts.insert(texts.end(), {"", kHe, Cat({kHe, kZhe, kCha}), Cat({kHe, kZhe, kCha}), Cat({kChang, kWu}),
                               Cat({kZhang, kWu}), Cat({kZhong, "\xD6"})});
    for (int round = 0; round < 2; ++round)
    {
        for (size_t i = 0; i < texts.size(); ++i)
        {
            for (size_t j = i % 3; j < texts.size(); j += 3)
            {
                const char* a = texts[i].c_str();
                const char* b = texts[j].c_str();
                ASSERT_EQ(StringCompare(a, b, nullptr), OldWalk(processCodec, a, b)) << texts[i] << " / " << texts[j];
                ASSERT_EQ(StringCompare(a, b, &font), OldWalk(leadByte, a, b)) << texts[i] << " / " << texts[j];
            }
        }
        UPinYinTool::ResetForTesting();
    }
    UFontDescriptorTestAccess::SetCodec(font, nullptr);
}
