#include "LargeBufPool.h"
#include "PeriBase_CS.h"
#include "UPeriPALImp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
PeriPAL* Pal()
{
    UPeriPALImp::InitPeriPAL();
    return GetPeriPAL();
}

// The table is process-wide, and the file layer's path walks use it once it
// is filled: every test starts with the empty table of a new process and
// leaves it empty.
class PeriPALTest : public ::testing::Test
{
protected:
    void SetUp() override { UPeriPALImp::ResetForTesting(); }
    void TearDown() override { UPeriPALImp::ResetForTesting(); }
};
} // namespace

TEST_F(PeriPALTest, TableIsEmptyUntilInitialised)
{
    PeriPAL* pal = GetPeriPAL();
    ASSERT_NE(pal, nullptr);
    void* const* slots = reinterpret_cast<void* const*>(pal);
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(slots[i], nullptr) << i;
    UPeriPALImp::InitPeriPAL();
    EXPECT_EQ(GetPeriPAL(), pal);
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(slots[i] != nullptr, i >= 5) << i;
    UPeriPALImp::InitPeriPAL(); // again: replaces the codec
    EXPECT_EQ(pal->CharSize("\xE4\xB8\xAD"), 3);
}

TEST_F(PeriPALTest, SeparatorSearches)
{
    PeriPAL* pal = Pal();
    const char* path = "C:\\dir\\file.txt";
    EXPECT_STREQ(pal->StrRChr(path, '\\'), "\\file.txt");
    EXPECT_EQ(pal->StrChr(path, '\\'), path + 2);
    EXPECT_EQ(pal->StrChr(path, '/'), nullptr);
    EXPECT_EQ(pal->StrChr("", '\\'), nullptr);
    EXPECT_EQ(pal->StrChr(nullptr, '\\'), nullptr);
    EXPECT_NE(pal->StrEndWith("C:\\dir\\", '\\'), 0);
    EXPECT_EQ(pal->StrEndWith("C:\\dir", '\\'), 0);
    EXPECT_EQ(pal->StrEndWith("", '\\'), 0);
    EXPECT_STREQ(pal->StrPBrk(path, ".:"), ":\\dir\\file.txt");
    EXPECT_EQ(pal->StrPBrk(path, "#"), nullptr);
    EXPECT_EQ(pal->StrPBrk(path, ""), nullptr);

    // Multi-byte characters are walked whole.
    const char* mixed = "\xE4\xB8\xAD\\\xE6\x96\x87\\x";
    EXPECT_EQ(pal->StrChr(mixed, '\\'), mixed + 3);
    EXPECT_EQ(pal->StrRChr(mixed, '\\'), mixed + 7);
}

TEST_F(PeriPALTest, SubstringSearch)
{
    PeriPAL* pal = Pal();
    const char* text = "abc";
    EXPECT_EQ(pal->StrStr(text, "abc"), text);
    EXPECT_EQ(pal->StrStr(text, "abcd"), nullptr);
    EXPECT_EQ(pal->StrStr(text, "abd"), nullptr);
    const char* longer = "xx.txt.txt";
    EXPECT_EQ(pal->StrStr(longer, ".txt"), longer + 2);
    EXPECT_EQ(pal->StrStr(longer, "txt.t"), longer + 3);
    EXPECT_EQ(pal->StrStr(longer, ""), nullptr);
    // A match must start on a character of the same width.
    const char* cjk = "\xE4\xB8\xAD\xE6\x96\x87";
    EXPECT_EQ(pal->StrStr(cjk, "\xE6\x96\x87"), cjk + 3);
    EXPECT_EQ(pal->StrStr(cjk, "\xB8\xAD"), nullptr);
}

TEST_F(PeriPALTest, TrimAndCase)
{
    PeriPAL* pal = Pal();
    struct Case
    {
        const char* in;
        const char* trimmed;
    } cases[] = {{"  ab c ", "ab c"}, {"    ", ""}, {"x", "x"}, {"\tx ", "\tx"}, {"", ""}};
    for (const Case& c : cases)
    {
        std::string buf = c.in;
        pal->StrTrim(buf.data());
        EXPECT_STREQ(buf.c_str(), c.trimmed) << '"' << c.in << '"';
    }
    pal->StrTrim(nullptr);

    char text[] = "Abc\xE4\xB8\xAD-xYz";
    pal->StrUpr(text);
    EXPECT_STREQ(text, "ABC\xE4\xB8\xAD-XYZ");
    pal->StrLwr(text);
    EXPECT_STREQ(text, "abc\xE4\xB8\xAD-xyz");
}

TEST_F(PeriPALTest, MultiByteToUtf16)
{
    PeriPAL* pal = Pal();
    char out[16];
    int32_t n = -1;
    pal->MultiByteToUnicode("AB", out, sizeof(out), &n, false);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(std::memcmp(out, "\x41\x00\x42\x00\x00\x00", 6), 0);
    pal->MultiByteToUnicode("AB", out, sizeof(out), &n, true);
    EXPECT_EQ(std::memcmp(out, "\x00\x41\x00\x42\x00\x00", 6), 0);

    pal->MultiByteToUnicode("\xE4\xB8\xAD" "a", out, sizeof(out), &n, false);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(std::memcmp(out, "\x2D\x4E\x61\x00", 4), 0);

    // The result always ends in a zero unit inside the buffer.
    std::memset(out, 'x', sizeof(out));
    pal->MultiByteToUnicode("ABCD", out, 6, &n, false);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(std::memcmp(out, "\x41\x00\x42\x00\x00\x00", 6), 0);
    EXPECT_EQ(out[6], 'x');
}

TEST_F(PeriPALTest, Utf16ToMultiByte)
{
    PeriPAL* pal = Pal();
    char out[16];
    std::memset(out, 'x', sizeof(out));
    // Three source bytes are two units (the odd byte's partner counts as 0).
    pal->UnicodeToMultiByte("\x41\x00\x42", 3, out, sizeof(out), false);
    EXPECT_STREQ(out, "AB");
    pal->UnicodeToMultiByte("\x4E\x2D\x00\x61", 4, out, sizeof(out), true);
    EXPECT_STREQ(out, "\xE4\xB8\xAD" "a");
    pal->UnicodeToMultiByte("\x41\x00", 0, out, sizeof(out), false);
    EXPECT_STREQ(out, "");
    // Never beyond the destination: a character that does not fit is left out.
    std::memset(out, 'x', sizeof(out));
    pal->UnicodeToMultiByte("\x41\x00\x2D\x4E", 4, out, 3, false);
    EXPECT_STREQ(out, "A");
    EXPECT_EQ(out[3], 'x');
    EXPECT_EQ(pal->ToUnicode(0xE4B8AD), 0x4E2D);
    EXPECT_EQ(pal->UnicodeToCharset(0x4E2D), 0xE4B8ADu);
}

// An odd byte count ends inside a unit: the byte after the count is never
// read, whatever it holds (the source here is exactly as long as the count).
TEST_F(PeriPALTest, OddByteCountStaysInsideTheSource)
{
    PeriPAL* pal = Pal();
    struct Case
    {
        std::vector<char> bytes; // one byte more than the count
        bool bigEndian;
        const char* expected;
    } cases[] = {
        {{'\x41', '\x00', '\x42', '\x4E'}, false, "AB"},
        {{'\x00', '\x41', '\x00', '\x42'}, true, "A"},
        {{'\x41', '\x4E'}, false, "A"},
    };
    for (const Case& c : cases)
    {
        int32_t count = static_cast<int32_t>(c.bytes.size()) - 1;
        // A copy exactly as long as the count, so that a read past it is caught.
        std::unique_ptr<char[]> exact(new char[static_cast<size_t>(count)]);
        std::memcpy(exact.get(), c.bytes.data(), static_cast<size_t>(count));
        char out[16];
        std::memset(out, 'x', sizeof(out));
        pal->UnicodeToMultiByte(exact.get(), count, out, sizeof(out), c.bigEndian);
        char fromLonger[16];
        std::memset(fromLonger, 'x', sizeof(fromLonger));
        pal->UnicodeToMultiByte(c.bytes.data(), count, fromLonger, sizeof(fromLonger), c.bigEndian);
        EXPECT_STREQ(out, c.expected) << count;
        EXPECT_STREQ(fromLonger, c.expected) << count;
    }
}

TEST_F(PeriPALTest, WithoutCodecNothingIsFound)
{
    PeriPAL* pal = Pal();
    UPeriPALImp::UnInitPeriPAL();
    EXPECT_EQ(pal->StrChr("a\\b", '\\'), nullptr);
    EXPECT_EQ(pal->StrRChr("a\\b", '\\'), nullptr);
    EXPECT_EQ(pal->StrStr("abc", "b"), nullptr);
    EXPECT_EQ(pal->CharSize("a"), 0);
    EXPECT_EQ(pal->ToUnicode(0x41), 0);
    char text[] = "abc";
    pal->StrUpr(text);
    EXPECT_STREQ(text, "abc");
    char trimmed[] = " t ";
    pal->StrTrim(trimmed); // needs no codec
    EXPECT_STREQ(trimmed, "t");
    char out[16];
    int32_t n = 0;
    pal->MultiByteToUnicode("A\xE4", out, sizeof(out), &n, false);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(std::memcmp(out, "\x41\x00\x00\x00", 4), 0);

    // A new language brings a codec back.
    UPeriPALImp::SetPeriLocalSetting(2);
    EXPECT_NE(pal->StrChr("a\\b", '\\'), nullptr);
}

TEST_F(PeriPALTest, CodecCanBeReplacedWhileOthersSearch)
{
    PeriPAL* pal = Pal();
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t)
        readers.emplace_back([&] {
            const char* path = "C:\\\xE4\xB8\xAD\\name.txt";
            while (!stop.load())
                if (pal->StrRChr(path, '\\') != path + 6)
                    ++wrong;
        });
    for (int i = 0; i < 2000; ++i)
        UPeriPALImp::SetPeriLocalSetting(i % 3 + 1);
    stop = true;
    for (auto& t : readers)
        t.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST_F(PeriPALTest, Buffers)
{
    PeriPAL* pal = Pal();
    // The large buffer pools the application sets up at start-up.
    std::vector<unsigned char> space(1024 * 1024 + 4096);
    size_t size = 1024 * 1024;
    unsigned char* base = space.data() + (4096 - reinterpret_cast<uintptr_t>(space.data()) % 4096);
    linit(base, 1, &size, &size);
    EXPECT_EQ(pal->BufGetPtr(nullptr), nullptr);
    pal->BufFree(nullptr);
    UBufferHandler* h = pal->BufAlloc(256 * 1024);
    ASSERT_NE(h, nullptr);
    unsigned char* p = static_cast<unsigned char*>(pal->BufGetPtr(h));
    ASSERT_NE(p, nullptr);
    std::memset(p, 0xA5, 256 * 1024);
    EXPECT_EQ(p[256 * 1024 - 1], 0xA5);
    // Two buffers at once are two blocks.
    UBufferHandler* h2 = pal->BufAlloc(1000);
    ASSERT_NE(h2, nullptr);
    unsigned char* p2 = static_cast<unsigned char*>(pal->BufGetPtr(h2));
    EXPECT_TRUE(p2 + 1000 <= p || p2 >= p + 256 * 1024);
    pal->BufFree(h2);
    pal->BufFree(h);
    lexit();
}

TEST_F(PeriPALTest, ScopedGuardKeepsOthersOut)
{
    PeriBase_CS cs;
    std::atomic<bool> occupied{false};
    std::atomic<int> collisions{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i)
            {
                peribase_auto_cs guard(&cs);
                peri_auto_cs again(&cs); // the holder may take it again
                if (occupied.exchange(true))
                    ++collisions;
                occupied = false;
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(collisions.load(), 0);
    peri_auto_cs nothing(nullptr); // a null lock is not taken
    cs.Lock();
    cs.Unlock();
}
