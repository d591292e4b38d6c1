#include "UBase64.h"

#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "RunProgram.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace
{
std::string Bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

std::string EncodeText(const std::string& bytes)
{
    return UBase64::Encode(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
}

// Python's base64 encoding of each input, all in one run of the interpreter.
std::vector<std::string> PythonEncode(const std::vector<std::string>& inputs)
{
    ScopedTempDir dir;
    for (size_t i = 0; i < inputs.size(); ++i)
        WriteWholeFile(dir / std::to_string(i), inputs[i]);
    const std::string script =
        "import base64, sys\n"
        "d, n = sys.argv[1], int(sys.argv[2])\n"
        "for i in range(n):\n"
        "    data = open(f'{d}/{i}', 'rb').read()\n"
        "    open(f'{d}/{i}.b64', 'wb').write(base64.b64encode(data))\n";
    EXPECT_EQ(RunProgram({"python3", "-c", script, dir.Path(), std::to_string(inputs.size())}), 0);
    std::vector<std::string> out;
    for (size_t i = 0; i < inputs.size(); ++i)
        out.push_back(ReadWholeFile(dir / (std::to_string(i) + ".b64")));
    return out;
}

void ExpectSameAsPython(const std::vector<std::string>& inputs)
{
    const std::vector<std::string> expected = PythonEncode(inputs);
    ASSERT_EQ(expected.size(), inputs.size());
    for (size_t i = 0; i < inputs.size(); ++i)
    {
        SCOPED_TRACE("input " + std::to_string(i) + ", " + std::to_string(inputs[i].size()) + " bytes");
        EXPECT_FALSE(expected[i].empty() && !inputs[i].empty());
        EXPECT_EQ(EncodeText(inputs[i]), expected[i]);
        EXPECT_EQ(UBase64::Decode(expected[i]), inputs[i]);
    }
}
} // namespace

TEST(Base64Test, Rfc4648Vectors)
{
    const struct
    {
        const char* plain;
        const char* coded;
    } cases[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    std::vector<std::string> inputs;
    for (const auto& c : cases)
    {
        EXPECT_EQ(EncodeText(c.plain), c.coded);
        EXPECT_EQ(UBase64::Decode(c.coded), c.plain);
        inputs.push_back(c.plain);
    }
    ExpectSameAsPython(inputs);
}

TEST(Base64Test, EveryByteValueAgreesWithPython)
{
    std::vector<std::string> inputs;
    std::string all;
    for (int b = 0; b < 256; ++b)
    {
        all += static_cast<char>(b);
        // Each value alone, and in each place of a three-byte group.
        inputs.push_back(Bytes({b}));
        inputs.push_back(Bytes({b, 255 - b, b ^ 0x5A}));
    }
    inputs.push_back(all);
    ExpectSameAsPython(inputs);
}

TEST(Base64Test, RandomLengthsUpTo4KiBAgreeWithPython)
{
    std::mt19937 rng(20240516);
    std::uniform_int_distribution<int> length(0, 4096), byte(0, 255);
    std::vector<std::string> inputs = {std::string(4096, '\xFF'), std::string(4095, '\0')};
    for (int i = 0; i < 60; ++i)
    {
        std::string s(static_cast<size_t>(length(rng)), '\0');
        for (char& c : s)
            c = static_cast<char>(byte(rng));
        inputs.push_back(s);
    }
    ExpectSameAsPython(inputs);
}

TEST(Base64Test, DecodeStopsAtPadBlankOrForeignByte)
{
    const struct
    {
        std::string coded;
        std::string plain;
    } cases[] = {
        {"", ""},
        {"YW Jj", "a"},               // a blank after two characters leaves one byte
        {"YWI", "ab"},                // a missing pad still decodes
        {"YWJjZA", "abcd"},
        {"Y", ""},                    // six bits make no byte
        {"YQ==YWJj", "a"},            // nothing after the first "=" counts
        {"YWJj=YWJj", "abc"},
        {"YWJj\nYWJj", "abc"},
        {"YWJj\r\n", "abc"},
        {"YWJj\tZA==", "abc"},
        {"YW-J", "a"},                // the URL-safe alphabet is not this one
        {"YW_J", "a"},
        {std::string("YW\0Jj", 5), "a"},
        {"YW\x80Jj", "a"},            // bytes of 0x80 and above end the data
        {"YWJj\xE9YWJj", "abc"},
        {"\xFFYWJj", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.coded);
        EXPECT_EQ(UBase64::Decode(c.coded), c.plain);
    }
}

// In a single-byte locale the C library counts accented letters (0xC0 to
// 0xFF) as letters; decoding must still stop at them rather than look them
// up in the alphabet. The locale is built into a temporary folder, so the
// test needs no locale installed on the machine.
TEST(Base64Test, DecodeIgnoresTheProcessLocale)
{
    ScopedTempDir dir;
    ASSERT_EQ(RunProgram({"localedef", "-i", "fr_FR", "-f", "ISO-8859-1", dir / "fr_FR.ISO-8859-1"}), 0);

    const char* oldLocPath = std::getenv("LOCPATH");
    const std::string savedLocPath = oldLocPath ? oldLocPath : "";
    const std::string savedCtype = std::setlocale(LC_CTYPE, nullptr);
    ::setenv("LOCPATH", dir.Path().c_str(), 1);
    const bool switched = std::setlocale(LC_CTYPE, "fr_FR.ISO-8859-1") != nullptr;
    const bool accentIsLetter = switched && std::isalnum(0xE9) != 0;

    const std::string stopAtAccent = UBase64::Decode("YW\xE9Jj");
    const std::string stopAtHighByte = UBase64::Decode("YWJj\xC0\xC1\xC2\xC3");

    std::setlocale(LC_CTYPE, savedCtype.c_str());
    if (oldLocPath)
        ::setenv("LOCPATH", savedLocPath.c_str(), 1);
    else
        ::unsetenv("LOCPATH");

    ASSERT_TRUE(switched);
    ASSERT_TRUE(accentIsLetter) << "the locale must make the test meaningful";
    EXPECT_EQ(stopAtAccent, "a");
    EXPECT_EQ(stopAtHighByte, "abc");
}

TEST(Base64Test, EncodeOfNullBufferIsReported)
{
    ScopedCaptureLog capture;
    EXPECT_EQ(UBase64::Encode(nullptr, 3), "");
    EXPECT_EQ(capture.AssertCount(), 1);
    EXPECT_EQ(UBase64::Encode(nullptr, 0), "");
    EXPECT_EQ(capture.AssertCount(), 1);
}
