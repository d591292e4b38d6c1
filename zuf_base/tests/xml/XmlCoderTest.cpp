/*
 * Checks the text conversions beneath the XML wrappers: code page to UTF-8 and back, UTF-16 to
 * UTF-8, and code page text to UTF-16. The coder reports success as a bool and hands its result
 * out as an array that the caller must delete[]. The active code page is shared state reached
 * through UGlobalCharsetCodec, so tests that depend on it select it before converting. A log
 * capture has to be in place before the calls whose reports it counts.
 */
#include "CaptureLogOutput.h"
#include "ScopedGbkCodePage.h"
#include "UGlobalCharsetCodec.h"
#include "UXMLCHStringTransducer.h"
#include "UXercesString.h"
#include "UXmlParserCoder.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{
// The iconv program's conversion of a text, as the peer.
std::string IconvPeer(const std::string& from, const std::string& to, const std::string& text)
{
    xmltest::TempDir dir;
    const std::string in = dir.File("in.txt");
    const std::string out = dir.File("out.txt");
    xmltest::WriteFile(in, text);
    // A failed run yields a marker text that matches no real conversion, so the comparing test
    // fails visibly.
    if (xmltest::Run({"iconv", "-f", from, "-t", to, in}, out) != 0)
        return "<iconv failed>";
    return xmltest::ReadFile(out);
}

// Takes ownership of a coder buffer: the array is freed on return, so the pointer must not be used
// again. The copy stops at the first zero byte.
std::string Take(char* buffer)
{
    std::unique_ptr<char[]> owned(buffer);
    return buffer != nullptr ? std::string(buffer) : std::string("<null>");
}
} // namespace

TEST(XmlCoder, LocalToUtf8OfAscii)
{
    char* out = nullptr;
    ASSERT_TRUE(UXmlParserCoder::LocalToUtf8("abc", 3, &out));
    ASSERT_NE(out, nullptr);
    // Five bytes are compared: the three letters and two zero bytes after them.
    EXPECT_EQ(std::memcmp(out, "abc\0\0", 5), 0);
    delete[] out;
}

TEST(XmlCoder, NonPositiveLengthsAreReported)
{
    ScopedCaptureLog log;
    // A non-null marker that is never dereferenced: it shows that a refused call leaves the output
    // pointer untouched, which a null start could not tell from being reset.
    char* out = reinterpret_cast<char*>(0x1);
    EXPECT_FALSE(UXmlParserCoder::LocalToUtf8("abc", 0, &out));
    EXPECT_FALSE(UXmlParserCoder::LocalToUtf8("abc", -4, &out));
    EXPECT_FALSE(UXmlParserCoder::Utf8ToLocal("abc", 0, &out));
    EXPECT_FALSE(UXmlParserCoder::Utf8ToLocal("abc", -1, &out));
    EXPECT_EQ(out, reinterpret_cast<char*>(0x1));
    EXPECT_EQ(log.AssertCount("false"), 4);
}

TEST(XmlCoder, GbkCodePageMatchesTheIconvProgram)
{
    ScopedGbkCodePage codePage;
    const std::string gbk = "OB \xB3\xAC\xC9\xF9\xBC\xEC\xB2\xE9 123";
    const std::string utf8 = IconvPeer("GBK", "UTF-8", gbk);
    char* out = nullptr;
    ASSERT_TRUE(UXmlParserCoder::LocalToUtf8(gbk.c_str(), static_cast<int32_t>(gbk.size()), &out));
    EXPECT_EQ(Take(out), utf8);

    out = nullptr;
    // The way back starts from iconv's output, so an error in the first direction cannot cancel
    // out here.
    ASSERT_TRUE(UXmlParserCoder::Utf8ToLocal(utf8.c_str(), static_cast<int32_t>(utf8.size()), &out));
    EXPECT_EQ(Take(out), gbk);
}

TEST(XmlCoder, Utf8CodePageKeepsWholeTexts)
{
    ScopedGbkCodePage codePage;
    // Must come after the scope object, which selects GBK. Language 0 makes the code page UTF-8,
    // so both directions have to return the same 17 bytes.
    UGlobalCharsetCodec::Instance()->SetLanguage(0);
    // Three-byte characters and one beyond the basic plane: nothing is cut.
    const std::string text = "\xE8\xB6\x85\xE5\xA3\xB0\xE6\xA3\x80\xE6\x9F\xA5\xF0\xA0\xAE\xB7!";
    char* out = nullptr;
    ASSERT_TRUE(UXmlParserCoder::Utf8ToLocal(text.c_str(), static_cast<int32_t>(text.size()), &out));
    EXPECT_EQ(Take(out), text);
    out = nullptr;
    ASSERT_TRUE(UXmlParserCoder::LocalToUtf8(text.c_str(), static_cast<int32_t>(text.size()), &out));
    EXPECT_EQ(Take(out), text);
}

TEST(XmlCoder, InvalidUtf8IsRefused)
{
    char* out = nullptr;
    // 0xFF occurs nowhere in UTF-8; the next input ends after two bytes of a three-byte character.
    EXPECT_FALSE(UXmlParserCoder::Utf8ToLocal("ab\xFF", 3, &out));
    EXPECT_FALSE(UXmlParserCoder::Utf8ToLocal("ab\xE4\xB8", 4, &out));
    EXPECT_EQ(out, nullptr);
    // Nothing to convert.
    EXPECT_FALSE(UXmlParserCoder::LocalToUtf8("", 4, &out));
    EXPECT_EQ(out, nullptr);
}

TEST(XmlCoder, LengthBoundsTheConversion)
{
    // The length sizes the buffers: a shorter one converts the start only.
    char* out = nullptr;
    ASSERT_TRUE(UXmlParserCoder::LocalToUtf8("abcdef", 2, &out));
    EXPECT_EQ(Take(out), "ab");
}

TEST(XmlTransducer, Utf16ToUtf8)
{
    EXPECT_EQ(UXMLCHStringTransducer::XMLChToString(nullptr), "");
    EXPECT_EQ(UXMLCHStringTransducer::XMLChToString(u""), "");
    EXPECT_EQ(UXMLCHStringTransducer::XMLChToString(u"a\u4E2D\u00B0"), "a\xE4\xB8\xAD\xC2\xB0");
    // In UTF-16 this character is the pair D842 DFB7, which must be joined into one four-byte
    // sequence.
    EXPECT_EQ(UXMLCHStringTransducer::XMLChToString(u"\U00020BB7"), "\xF0\xA0\xAE\xB7");
    // A lone surrogate does not break the conversion.
    const char16_t lone[] = {u'x', 0xD800, u'y', 0};
    const std::string s = UXMLCHStringTransducer::XMLChToString(lone);
    EXPECT_EQ(s.front(), 'x');
}

TEST(XmlXercesString, NeverHandsOutNull)
{
    ScopedCaptureLog log;
    // The cast picks the narrow constructor, since a bare nullptr would fit the wide one too.
    UXercesString null(static_cast<const char*>(nullptr));
    ASSERT_NE(null.UnicodeForm(), nullptr);
    EXPECT_EQ(null.UnicodeForm()[0], 0);
    EXPECT_EQ(log.AssertCount("NULL!=str"), 1);
    UXercesString empty("");
    ASSERT_NE(empty.UnicodeForm(), nullptr);
    EXPECT_TRUE(empty.IsEmpty());
    UXercesString emptyWide(u"");
    ASSERT_NE(emptyWide.UnicodeForm(), nullptr);
    // Still one report: empty texts, narrow or wide, are valid input, unlike null.
    EXPECT_EQ(log.AssertCount(), 1);
}

TEST(XmlXercesString, ConvertsTheCodePage)
{
    ScopedGbkCodePage codePage;
    UXercesString ascii("Core");
    EXPECT_EQ(std::u16string(ascii.UnicodeForm()), u"Core");
    // GBK "中文" and the degree code.
    UXercesString gbk("\xD6\xD0\xCE\xC4\x0C");
    // D6D0 becomes U+4E2D, CEC4 becomes U+6587, and the single byte 0C becomes the degree sign
    // U+00B0.
    EXPECT_EQ(std::u16string(gbk.UnicodeForm()), u"\u4E2D\u6587\u00B0");
    UXercesString copy(u"\u4E2Dz");
    EXPECT_EQ(std::u16string(copy.UnicodeForm()), u"\u4E2Dz");

    UGlobalCharsetCodec::Instance()->SetLanguage(0);
    UXercesString utf8("\xE4\xB8\xAD\xF0\xA0\xAE\xB7");
    EXPECT_EQ(std::u16string(utf8.UnicodeForm()), u"\u4E2D\U00020BB7");
}
