// File names in the process code page on their way to and from a disc: a
// name that is not UTF-8 is read as GBK, as Python's gbk codec reads it.

#include "ISOTextCodec.h"

#include "../support/RunProgram.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes)
    {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}
} // namespace

TEST(ISOTextCodecTest, NamesThatAreNotUtf8AreReadAsGbk)
{
    const std::vector<std::string> utf8 = {"", "readme.txt", "\xE4\xB8\xAD\xE6\x96\x87.txt", "a\xC3\xA9",
                                           "\xF0\x9F\x98\x80.png"};
    for (const std::string& name : utf8)
        EXPECT_EQ(isoread::NameInProcessCodePage(name), name) << Hex(name);

    const std::vector<std::string> gbk = {
        "\xB1\xA8\xB8\xE6.gbk",         // 报告
        "\x95\x5C\x81\x61\x95\x7C.txt", // second bytes '\', 'a', '|'
        "\xD6\xD0\xCE\xC4",             // 中文
        "x\xB1",                        // a first byte at the end
        "\xB1\x20y",                    // a first byte before a space
        "\xFF\xB1\xA8",                 // a byte that starts nothing
        "\xC0\x80",                     // an overlong UTF-8 form
        "\xED\xA0\x80",                 // a UTF-8 surrogate
    };
    std::vector<std::string> args = {
        "python3", "-c",
        "import sys\nfor h in sys.argv[1:]: print(bytes.fromhex(h).decode('gbk', 'replace').encode('utf-8').hex())"};
    for (const std::string& name : gbk)
        args.push_back(Hex(name));
    std::string printed;
    ASSERT_EQ(RunProgram(args, printed), 0);
    std::istringstream lines(printed);
    for (const std::string& name : gbk)
    {
        std::string expected;
        ASSERT_TRUE(std::getline(lines, expected)) << Hex(name);
        EXPECT_EQ(Hex(isoread::NameInProcessCodePage(name)), expected) << Hex(name);
    }
}
