/*
 * Checks MD5 digests against the RFC vectors, against single raw bytes and against the md5sum
 * program. The text forms write 32 hex digits and a closing zero, so callers need 33 bytes, and a
 * size of 32 must be refused. Two of the tests write scratch files under /tmp and delete them
 * again, and the last one also needs md5sum on the search path.
 */
#include "UMD5Creator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace
{
struct Vector
{
    const char* text;
    const char* digest;
};

// The test suite of RFC 1321, appendix A.5.
const Vector kRfcVectors[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

std::string Upper(std::string s)
{
    // toupper is only defined for values of an unsigned char or EOF, so a char that may be
    // negative is cast first.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
} // namespace

TEST(MD5CreatorTest, RfcVectorsInBothCases)
{
    UMD5Creator md5;
    for (const Vector& v : kRfcVectors)
    {
        char out[33];
        ASSERT_TRUE(md5.Encrypt(v.text, static_cast<uint32_t>(std::strlen(v.text)), out, sizeof(out), true));
        EXPECT_STREQ(out, v.digest) << v.text;
        ASSERT_TRUE(md5.Encrypt(v.text, static_cast<uint32_t>(std::strlen(v.text)), out, sizeof(out), false));
        EXPECT_EQ(out, Upper(v.digest)) << v.text;
        // The short form takes neither a length nor a case flag and gives upper case.
        ASSERT_TRUE(md5.Encrypt(v.text, out, sizeof(out)));
        EXPECT_EQ(out, Upper(v.digest)) << v.text;
    }
}

TEST(MD5CreatorTest, RawDigestMatchesText)
{
    unsigned char raw[16];
    UMD5Creator::Digest("abc", 3, raw);
    // The digest of abc starts with 90 and ends with 72, so these two bytes pin both ends of the
    // raw order.
    EXPECT_EQ(raw[0], 0x90);
    EXPECT_EQ(raw[15], 0x72);
}

TEST(MD5CreatorTest, ShortOutputBufferIsRefusedAndUntouched)
{
    UMD5Creator md5;
    // The buffer is larger than the size passed below, so a write past 32 bytes would also show up
    // as a lost x.
    char out[40];
    std::memset(out, 'x', sizeof(out));
    EXPECT_FALSE(md5.Encrypt("abc", 3, out, 32, false));
    EXPECT_FALSE(md5.Encrypt("abc", out, 32));
    char path[] = "/tmp/md5shortXXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "abc", 3), 3);
    ::close(fd);
    EXPECT_FALSE(md5.FileMD5Sig(path, out, 32));
    for (char c : out)
        EXPECT_EQ(c, 'x');
    // The same file with room for the digest: only the size was refused.
    char full[33];
    EXPECT_TRUE(md5.FileMD5Sig(path, full, sizeof(full)));
    std::remove(path);
}

// Blocks that cross the 64-byte and the 1024-byte boundaries, compared with
// the md5sum program on the same file.
TEST(MD5CreatorTest, FileDigestMatchesMd5sum)
{
    char dir[] = "/tmp/md5testXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    // 55 bytes are the most that fit one block with their padding (55 + 1 + 8 = 64), 64 bytes
    // force a second block, and 1025 leave one byte after 1024.
    for (size_t size : {size_t(0), size_t(55), size_t(64), size_t(1024), size_t(1025), size_t(5000)})
    {
        const std::string path = std::string(dir) + "/f" + std::to_string(size);
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        for (size_t i = 0; i < size; ++i)
            std::fputc(static_cast<int>((i * 7 + 3) & 0xFF), f);
        std::fclose(f);

        char out[33];
        ASSERT_TRUE(UMD5Creator().FileMD5Sig(path.c_str(), out, sizeof(out))) << size;

        const std::string cmd = "md5sum " + path;
        FILE* p = popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        char line[128] = {};
        ASSERT_NE(std::fgets(line, sizeof(line), p), nullptr);
        pclose(p);
        // md5sum prints the digest first, in lower case, so the first 32 characters are raised to
        // match.
        EXPECT_EQ(out, Upper(std::string(line, 32))) << size;
        std::remove(path.c_str());
    }
    EXPECT_FALSE(UMD5Creator().FileMD5Sig((std::string(dir) + "/missing").c_str(), nullptr, 33));
    char out[33];
    EXPECT_FALSE(UMD5Creator().FileMD5Sig((std::string(dir) + "/missing").c_str(), out, sizeof(out)));
    // rmdir removes only an empty folder, which is why each file is deleted inside the loop.
    rmdir(dir);
}
