// Encrypted files against a Python reference of the format (MD5, XXTEA,
// Base64) in both directions, the block boundary and the padding, the
// default pass phrase setting, and sources that are unreadable or outputs
// that run out of room.

#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "RunProgram.h"
#include "UDecryptFile.h"
#include "UEncFile.h"
#include "UEnvironmentConfigParser.h"
#include "UTeaCrypt.h"
#include "UUecFile.h"
#include "UZufBaseConfigManager.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace
{
const std::string kReference = std::string(TEST_DATA_DIR) + "/dataset/enc_reference.py";
// The built-in default pass phrase (used when the configuration names none).
const char* const kDefaultPassPhrase = "Zuv#Enc!10";
constexpr size_t kBlock = 204800;

std::string RandomBytes(size_t n, unsigned seed)
{
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (char& c : s)
        c = static_cast<char>(gen() & 0xFF);
    return s;
}

class EncFileTest : public ::testing::Test
{
protected:
    // The configuration is process-wide: every test starts and ends without
    // one bound.
    void SetUp() override { UZufBaseConfigManager::ReleaseResource(); }
    void TearDown() override { UZufBaseConfigManager::ReleaseResource(); }

    std::string Path(const std::string& name) const { return m_Dir / name; }

    // What the reference makes of `source`.
    std::string Reference(const std::vector<std::string>& args)
    {
        const std::string target = Path("reference.out");
        std::vector<std::string> argv = {"python3", kReference};
        argv.insert(argv.end(), args.begin(), args.end());
        argv.insert(argv.begin() + 4, target);
        EXPECT_EQ(RunProgram(argv), 0);
        std::string out = ReadWholeFile(target);
        ::unlink(target.c_str());
        ::unlink(Path("reference.in").c_str());
        return out;
    }

    std::string ReferenceEncrypt(const std::string& plain, int type, const std::string& pass)
    {
        WriteWholeFile(Path("reference.in"), plain);
        return Reference({"encfile", Path("reference.in"), std::to_string(type), pass});
    }

    std::string ReferenceDecrypt(const std::string& encrypted, const std::string& pass)
    {
        WriteWholeFile(Path("reference.in"), encrypted);
        return Reference({"decfile", Path("reference.in"), pass});
    }

    ScopedTempDir m_Dir;
};

TEST_F(EncFileTest, ReferenceMatchesThePublishedCipher)
{
    EXPECT_EQ(RunProgram({"python3", kReference, "selftest"}), 0);
}

std::string Padded(const std::string& plain)
{
    // Every block is padded to whole words, so only the last one adds bytes.
    return plain + std::string((4 - plain.size() % 4) % 4, '\0');
}

TEST_F(EncFileTest, FilesMatchTheReferenceInBothDirections)
{
    const struct
    {
        const char* name;
        size_t size;
        int type;
        const char* pass;
    } cases[] = {
        {"a.txt", 1, 2, "secret"},
        {"a.xml", 4, 2, "secret"},        // one word stays as it is
        {"a.ini", 10, 2, ""},              // the default pass phrase
        {"a.TXT", kBlock, 2, "p"},
        {"a.XML", kBlock + 1, 2, "p"},     // a block, then one of a single word
        {"a.INI", 2 * kBlock + 9, 2, "p"}, // two blocks and a short one
        {"a.jpg", 10, 1, nullptr},
        {"a.PNG", kBlock + 5, 1, "ignored"},
        {"a.bmp", 1, 1, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string plain = RandomBytes(c.size, static_cast<unsigned>(c.size));
        const std::string pass = c.pass == nullptr || c.pass[0] == '\0' ? kDefaultPassPhrase : c.pass;
        const std::string source = Path(c.name);
        const std::string encrypted = Path("a.bin");
        WriteWholeFile(source, plain);

        const std::string reference = ReferenceEncrypt(plain, c.type, pass);
        UEncFile enc;
        EXPECT_TRUE(enc.EncFile(source.c_str(), c.pass));
        EXPECT_FALSE(FileExists(source));
        const std::string ours = ReadWholeFile(encrypted);
        ASSERT_EQ(ours.size(), 3 + (c.type == 2 ? Padded(plain).size() : plain.size()));
        EXPECT_TRUE(ours == reference) << "differs from the reference";
        const std::string expectedPlain = c.type == 2 ? Padded(plain) : plain;
        EXPECT_TRUE(ReferenceDecrypt(ours, pass) == expectedPlain);
        if (c.size == 4)
        {
            EXPECT_EQ(ours.substr(3), plain);
        }

        // The reference's file, read back by the library.
        WriteWholeFile(encrypted, reference);
        EXPECT_TRUE(UDecryptFile::IsEncryption(encrypted.c_str()));
        EXPECT_TRUE(UDecryptFile::DecryptFile(encrypted.c_str(), ".out", c.pass, nullptr, nullptr));
        EXPECT_TRUE(ReadWholeFile(Path("a.out")) == expectedPlain);
        EXPECT_TRUE(FileExists(encrypted));

        UUecFile uec(c.pass);
        ASSERT_TRUE(uec.Open(encrypted.c_str(), 0));
        EXPECT_EQ(uec.GetLength(), 0);
        std::string read(expectedPlain.size() + 10, '\0');
        int32_t total = 0;
        // In pieces that do not line up with the blocks.
        for (int32_t n; (n = uec.Read(reinterpret_cast<unsigned char*>(&read[total]), 70001)) > 0;)
            total += n;
        EXPECT_EQ(uec.GetLength(), static_cast<int64_t>(ours.size() - 3));
        read.resize(static_cast<size_t>(total));
        EXPECT_TRUE(read == expectedPlain);
        uec.Close();
        ::unlink(encrypted.c_str());
        ::unlink(Path("a.out").c_str());
    }
}

TEST_F(EncFileTest, DefaultPassPhraseIsASetting)
{
    const std::string ini = Path("envconfig.ini");
    WriteWholeFile(ini, "[CONFIG]\nEncryptedFilePassPhrase=FromConfig\n");
    UZufBaseConfigManager::GetEnvironmentConfig()->BindProfileFile(ini.c_str());

    const std::string plain = "configured pass phrase";
    WriteWholeFile(Path("c.txt"), plain);
    UEncFile enc;
    ASSERT_TRUE(enc.EncFile(Path("c.txt").c_str(), nullptr));
    const std::string ours = ReadWholeFile(Path("c.bin"));
    EXPECT_TRUE(ours == ReferenceEncrypt(plain, 2, "FromConfig"));
    EXPECT_FALSE(ours == ReferenceEncrypt(plain, 2, kDefaultPassPhrase));
    EXPECT_TRUE(UDecryptFile::DecryptFile(Path("c.bin").c_str(), ".txt", "", nullptr, nullptr));
    EXPECT_TRUE(ReadWholeFile(Path("c.txt")) == Padded(plain));
}

TEST_F(EncFileTest, OtherExtensionsAndMarkedSourcesAreLeftAlone)
{
    UEncFile enc;
    for (const char* name : {"a.Xml", "a.xmlx", "a", "a.jpeg", "a.bin"})
    {
        SCOPED_TRACE(name);
        WriteWholeFile(Path(name), "plain text");
        EXPECT_FALSE(enc.EncFile(Path(name).c_str(), nullptr));
        EXPECT_EQ(ReadWholeFile(Path(name)), "plain text");
        EXPECT_FALSE(FileExists(Path("a.bin")) && std::string(name) != "a.bin");
        ::unlink(Path(name).c_str());
    }
    EXPECT_FALSE(enc.EncFile(nullptr, nullptr));

    const std::string marked = std::string("\x03\x1A\x02", 3) + "whatever";
    WriteWholeFile(Path("m.txt"), marked);
    EXPECT_TRUE(enc.EncFile(Path("m.txt").c_str(), nullptr));
    EXPECT_EQ(ReadWholeFile(Path("m.txt")), marked);
    EXPECT_FALSE(FileExists(Path("m.bin")));
    EXPECT_EQ(FileCountIn(m_Dir.Path()), 1);
}

TEST_F(EncFileTest, UnreadableSourcesFail)
{
    UEncFile enc;
    EXPECT_FALSE(enc.EncFile(Path("missing.txt").c_str(), nullptr));
    // A folder opens on POSIX but cannot be read.
    ASSERT_EQ(::mkdir(Path("folder.txt").c_str(), 0755), 0);
    EXPECT_FALSE(enc.EncFile(Path("folder.txt").c_str(), nullptr));
    EXPECT_FALSE(FileExists(Path("missing.bin")));
    EXPECT_FALSE(FileExists(Path("folder.bin")));
    EXPECT_EQ(FileCountIn(m_Dir.Path()), 1);
}

// Runs an encryption or decryption in a child whose files may not grow past
// `limit` bytes. With `killed` the child dies of the signal on the first
// write past the limit (a crash mid-write); otherwise the write fails.
int RunWithFileSizeLimit(rlim_t limit, bool killed, const std::function<bool()>& step)
{
    return RunInChild(
        [&]
        {
            std::signal(SIGXFSZ, killed ? SIG_DFL : SIG_IGN);
            const rlimit rl = {limit, limit};
            if (::setrlimit(RLIMIT_FSIZE, &rl) != 0)
                return 99;
            return step() ? 1 : 0;
        },
        false);
}

TEST_F(EncFileTest, FullDiskKeepsTheSourceAndLeavesNoOutput)
{
    const std::string plain = RandomBytes(3 * kBlock, 7);
    for (const char* name : {"big.txt", "big.jpg"})
    {
        SCOPED_TRACE(name);
        const std::string source = Path(name);
        WriteWholeFile(source, plain);
        const int result = RunWithFileSizeLimit(kBlock + 100, false,
                                                [&] { return UEncFile().EncFile(source.c_str(), "p"); });
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(ReadWholeFile(source) == plain);
        EXPECT_FALSE(FileExists(Path("big.bin")));
        EXPECT_EQ(FileCountIn(m_Dir.Path()), 1);
        ::unlink(source.c_str());
    }
}

TEST_F(EncFileTest, CrashMidWriteKeepsTheSourceAndNoHalfFile)
{
    const std::string plain = RandomBytes(3 * kBlock, 8);
    const std::string source = Path("crash.txt");
    WriteWholeFile(source, plain);
    EXPECT_EQ(RunWithFileSizeLimit(kBlock + 100, true, [&] { return UEncFile().EncFile(source.c_str(), "p"); }), -1);
    EXPECT_TRUE(ReadWholeFile(source) == plain);
    EXPECT_FALSE(FileExists(Path("crash.bin")));
    // The next encryption completes and clears what the crash left.
    EXPECT_TRUE(UEncFile().EncFile(source.c_str(), "p"));
    EXPECT_FALSE(FileExists(source));
    EXPECT_EQ(FileCountIn(m_Dir.Path()), 1);
    EXPECT_TRUE(ReadWholeFile(Path("crash.bin")) == ReferenceEncrypt(plain, 2, "p"));
}

TEST_F(EncFileTest, DecryptionChecksItsWrites)
{
    const std::string plain = RandomBytes(2 * kBlock, 9);
    const std::string encrypted = Path("d.bin");
    WriteWholeFile(encrypted, ReferenceEncrypt(plain, 2, "p"));
    const int result = RunWithFileSizeLimit(kBlock + 100, false, [&]
                                            { return UDecryptFile::DecryptFile(encrypted.c_str(), ".txt", "p", nullptr, nullptr); });
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(FileExists(Path("d.txt")));
    EXPECT_EQ(FileCountIn(m_Dir.Path()), 1);
}

TEST_F(EncFileTest, DecryptionOutputPaths)
{
    ASSERT_EQ(::mkdir(Path("o").c_str(), 0755), 0);
    const std::string encrypted = ReferenceEncrypt("0123456789", 2, "p");
    WriteWholeFile(Path("a.bin"), encrypted);
    const struct
    {
        const char* ext;
        const char* folder;
        const char* base;
        std::string expected;
    } cases[] = {
        {".xml", nullptr, nullptr, Path("a.xml")},
        {".xml", nullptr, "b", Path("b.xml")},
        {".txt", "o", "b", "o/b.txt"},
        {".txt", "o/", nullptr, "o/a.txt"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.expected);
        const std::string folder = c.folder == nullptr ? std::string() : Path(c.folder);
        const std::string expected = c.folder == nullptr ? c.expected : Path(c.expected);
        EXPECT_TRUE(UDecryptFile::DecryptFile(Path("a.bin").c_str(), c.ext, "p", c.folder == nullptr ? nullptr : folder.c_str(),
                                              c.base));
        EXPECT_TRUE(ReadWholeFile(expected) == std::string("0123456789\0\0", 12));
        ::unlink(expected.c_str());
    }
    const std::string longFolder = Path(std::string(250, 'f'));
    EXPECT_FALSE(UDecryptFile::DecryptFile(Path("a.bin").c_str(), ".txt", "p", longFolder.c_str(), nullptr));

    // An output that cannot be created is reported.
    ScopedCaptureLog log;
    EXPECT_FALSE(UDecryptFile::DecryptFile(Path("a.bin").c_str(), ".txt", "p", Path("missing").c_str(), nullptr));
    EXPECT_EQ(log.AssertCount("b_ret"), 1);
    EXPECT_EQ(FileCountIn(m_Dir.Path()), 2);
}

TEST_F(EncFileTest, FilesWithoutAKnownTypeAreLeftAlone)
{
    WriteWholeFile(Path("plain.bin"), "no marker");
    WriteWholeFile(Path("seven.bin"), std::string("\x03\x1A\x07rest", 7));
    EXPECT_FALSE(UDecryptFile::IsEncryption(Path("plain.bin").c_str()));
    EXPECT_TRUE(UDecryptFile::IsEncryption(Path("seven.bin").c_str()));
    EXPECT_FALSE(UDecryptFile::IsEncryption(Path("missing.bin").c_str()));
    EXPECT_TRUE(UDecryptFile::DecryptFile(Path("plain.bin").c_str(), ".txt", nullptr, nullptr, nullptr));
    EXPECT_TRUE(UDecryptFile::DecryptFile(Path("seven.bin").c_str(), ".txt", nullptr, nullptr, nullptr));
    EXPECT_EQ(FileCountIn(m_Dir.Path()), 2);

    ScopedCaptureLog log;
    EXPECT_FALSE(UDecryptFile::DecryptFile(Path("missing.bin").c_str(), ".txt", nullptr, nullptr, nullptr));
    EXPECT_EQ(log.AssertCount("b_ret"), 1);
}

TEST_F(EncFileTest, UecFileRefusesTwoGibibytesAndWrites)
{
    // A sparse file: the length alone must be refused, before any allocation.
    const std::string path = Path("huge.bin");
    WriteWholeFile(path, std::string("\x03\x1A\x02", 3));
    ASSERT_EQ(::truncate(path.c_str(), int64_t(1) << 31), 0);
    ScopedCaptureLog log;
    UUecFile uec(nullptr);
    ASSERT_TRUE(uec.Open(path.c_str(), 0));
    unsigned char byte = 0;
    EXPECT_EQ(uec.Read(&byte, 1), 0);
    EXPECT_EQ(uec.GetLength(), 0);
    EXPECT_EQ(uec.Write(&byte, 1), 0);
    EXPECT_EQ(uec.Read(nullptr, 1), 0);
    EXPECT_EQ(log.AssertCount("NULL != buf"), 1);
    uec.Close();

    WriteWholeFile(Path("s.bin"), ReferenceEncrypt("abcdefgh", 2, kDefaultPassPhrase));
    UUecFile small("");
    ASSERT_TRUE(small.Open(Path("s.bin").c_str(), 0));
    unsigned char buf[8] = {};
    EXPECT_EQ(small.Read(buf, 3), 3);
    EXPECT_EQ(small.Seek(2, 1), 5);
    EXPECT_EQ(small.Read(buf, 8), 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 3), "fgh");
    EXPECT_EQ(small.Seek(3, 2), 5);
    EXPECT_EQ(small.SeekToEnd(), 8);
    EXPECT_EQ(small.SeekToBegin(), 0);
    EXPECT_EQ(small.Seek(1, 9), 0);
    small.Close();

    UUecFile wrong("wrong");
    ASSERT_TRUE(wrong.Open(Path("s.bin").c_str(), 0));
    EXPECT_EQ(wrong.Read(buf, 8), 8);
    EXPECT_NE(std::string(reinterpret_cast<char*>(buf), 8), "abcdefgh");
}

TEST_F(EncFileTest, TextsRoundTripAndMatchTheReference)
{
    for (const std::string& text : std::vector<std::string>{"a", "abcd", "Hello, world!", std::string(1000, 'x')})
    {
        SCOPED_TRACE(text.size());
        std::string base64;
        ASSERT_TRUE(UTeaCrypt::Encrypt(text, "phrase", base64));
        WriteWholeFile(Path("t.in"), text);
        EXPECT_EQ(base64, Reference({"teaenc", Path("t.in"), "phrase"}));
        std::string back;
        EXPECT_TRUE(UTeaCrypt::Decrypt(base64, "phrase", back));
        EXPECT_EQ(back, text);
        std::string other;
        UTeaCrypt::Decrypt(base64, "other", other);
        if (text.size() > 4)
        {
            EXPECT_NE(other, text);
        }
    }
    unsigned char* out = nullptr;
    int32_t length = 0;
    EXPECT_FALSE(UTeaCrypt::Encrypt(nullptr, 4, "p", &out, &length));
    EXPECT_FALSE(UTeaCrypt::Encrypt(reinterpret_cast<const unsigned char*>("ab"), 0, "p", &out, &length));
    EXPECT_FALSE(UTeaCrypt::Encrypt(reinterpret_cast<const unsigned char*>("ab"), 2, nullptr, &out, &length));
    ASSERT_TRUE(UTeaCrypt::Encrypt(reinterpret_cast<const unsigned char*>("abcde"), 5, "", &out, &length));
    EXPECT_EQ(length, 8);
    delete[] out;
    std::string empty;
    EXPECT_FALSE(UTeaCrypt::Encrypt(std::string(), "p", empty));
    EXPECT_TRUE(empty.empty());
}
} // namespace
