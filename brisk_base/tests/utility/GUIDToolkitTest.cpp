/*
 * Tests the generator of DICOM unique identifiers, both in process and through outside programs.
 * The fixture writes a configuration file with or without a root and binds it, which decides the
 * form of the next identifier: root, machine, start time, process and counter, or 2.25 followed by
 * a random UUID in decimal. The configuration is shared by the whole process, so it is reset
 * around each test. Further tests cover small buffers, bad roots, acceptance by pydicom and DCMTK,
 * and two processes generating at once.
 */
#include "UBriskGUIDToolkit.h"

#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "RunProgram.h"
#include "UEnvironmentConfig.h"
#include "ScopedGuidGenerator.h"
#include "UuidUidPeer.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program; it hands the current environment to the spawned
// children.
extern char** environ;

namespace
{
constexpr const char* kPython = "/usr/bin/python3";

// An empty component in the middle is kept, so "1..2" gives three parts, but one after a final dot
// is lost: "1.2." gives two.
std::vector<std::string> Split(const std::string& uid)
{
    std::vector<std::string> parts;
    std::stringstream in(uid);
    std::string part;
    while (std::getline(in, part, '.'))
        parts.push_back(part);
    return parts;
}

// The generator reads its root from the program's environment
// configuration; each test starts and ends without one.
class GUIDToolkitTest : public ::testing::Test
{
protected:
    void SetUp() override { UEnvironmentConfig::GetInstance()->ResetForTesting(); }
    void TearDown() override { UEnvironmentConfig::GetInstance()->ResetForTesting(); }

    // Binds an envconfig.ini with the root (none for null) and answers its path.
    std::string BindRoot(const char* root)
    {
        const std::string ini = m_Dir / "envconfig.ini";
        WriteWholeFile(ini, root ? std::string("[CONFIG]\nDicomUIDRoot=") + root + "\n" : "[CONFIG]\n");
        // Some tests bind several roots in turn, so the earlier binding is dropped before the
        // rewritten file is bound.
        UEnvironmentConfig::GetInstance()->ResetForTesting();
        UEnvironmentConfig::GetInstance()->BindProfileFile(ini.c_str());
        return ini;
    }

    // The size goes in as the buffer's capacity and comes back as the text length plus one for the
    // terminator. The checks are EXPECT because gtest's ASSERT macros return without a value and
    // cannot be used in a function that returns a string.
    static std::string Generate()
    {
        char buffer[256] = {};
        int size = sizeof(buffer);
        EXPECT_TRUE(UBriskGUIDToolkit::GetInstance()->GenerateGUID(buffer, size));
        EXPECT_EQ(size, static_cast<int>(std::strlen(buffer)) + 1);
        return buffer;
    }

    // A DICOM file (explicit VR little endian) whose SOP instance UID is uid.
    void WriteDicomFile(const std::string& path, const std::string& uid)
    {
        // Encodes one data element: group, element number, two-letter type, length and value, with
        // numbers low byte first. DICOM values have even length, so an odd one is padded, UI with
        // a null and other types with a space, before the length is taken.
        auto element = [](uint16_t group, uint16_t elem, const char vr[2], std::string value) {
            if (value.size() % 2 != 0)
                value.push_back(vr[0] == 'U' && vr[1] == 'I' ? '\0' : ' ');
            std::string out;
            auto put16 = [&out](uint16_t v) {
                out.push_back(static_cast<char>(v & 0xFF));
                out.push_back(static_cast<char>(v >> 8));
            };
            put16(group);
            put16(elem);
            out.append(vr, 2);
            // OB has a longer header: two reserved bytes, then a 32-bit length. The length is
            // written as its low half and a zero high half, which holds for values under 65536
            // bytes.
            if (vr[0] == 'O' && vr[1] == 'B')
            {
                put16(0);
                put16(static_cast<uint16_t>(value.size()));
                put16(0);
            }
            else
                put16(static_cast<uint16_t>(value.size()));
            return out + value;
        };
        const std::string secondaryCapture = "1.2.840.10008.5.1.4.1.1.7";
        // The explicit length 2 matters: built from the bare literal, the string would stop at its
        // first null and be empty.
        std::string meta = element(0x0002, 0x0001, "OB", std::string("\0\1", 2)) +
                           element(0x0002, 0x0002, "UI", secondaryCapture) + element(0x0002, 0x0003, "UI", uid) +
                           element(0x0002, 0x0010, "UI", "1.2.840.10008.1.2.1");
        // The group length counts the bytes of the meta elements after it, so it is built with
        // four zero bytes and filled in once meta is complete.
        std::string groupLength = element(0x0002, 0x0000, "UL", std::string(4, '\0'));
        const uint32_t length = static_cast<uint32_t>(meta.size());
        // The value starts at offset 8, after group, element, type and length of two bytes each.
        // It is stored low byte first, so 300 (0x12C) becomes 2C 01 00 00.
        for (int i = 0; i < 4; ++i)
            groupLength[8 + i] = static_cast<char>((length >> (8 * i)) & 0xFF);
        const std::string data = element(0x0008, 0x0016, "UI", secondaryCapture) + element(0x0008, 0x0018, "UI", uid) +
                                 element(0x0010, 0x0010, "PN", "Test^Uid");
        // A DICOM file opens with a 128-byte preamble and the letters DICM; the meta group and
        // then the data set follow.
        WriteWholeFile(path, std::string(128, '\0') + "DICM" + groupLength + meta + data);
    }

    ScopedTempDir m_Dir;
};
} // namespace

TEST_F(GUIDToolkitTest, WithARootTheComponentsAreMachineStartProcessAndCounter)
{
    BindRoot("2.999.17");
    const std::string first = Generate();
    const std::string second = Generate();
    ASSERT_EQ(first.rfind("2.999.17.", 0), 0u) << first;
    const auto a = Split(first);
    const auto b = Split(second);
    // The root's three numbers, then machine, start time, process, counter.
    ASSERT_EQ(a.size(), 7u) << first;
    ASSERT_EQ(b.size(), 7u) << second;
    // Indexes into the split parts; the root 2.999.17 takes 0 to 2, so the generated ones run from
    // 3 to 6.
    enum { kMachine = 3, kStart, kProcess, kCounter };

    // The machine's random id where it has one (a container or chroot may
    // not), else an FNV-1a hash of the host name.
    std::ifstream machineId("/etc/machine-id");
    std::string id;
    if (machineId >> id && id.size() >= 8)
    {
        // The first eight hex digits are read as one 32-bit number and written in decimal, so
        // "0000001f" would appear as 31.
        EXPECT_EQ(a[kMachine], std::to_string(std::stoul(id.substr(0, 8), nullptr, 16)));
    }
    else
    {
        // One byte is held back from gethostname so that the zeroed buffer stays terminated even
        // if the name fills it.
        char host[256] = {};
        ASSERT_EQ(::gethostname(host, sizeof(host) - 1), 0);
        uint32_t hash = 2166136261u;
        // FNV-1a XORs the byte in first and multiplies after, wrapping at 32 bits. The cast to
        // unsigned char keeps bytes above 127 from being sign-extended into the upper bits.
        for (const char* p = host; *p != '\0'; ++p)
            hash = (hash ^ static_cast<unsigned char>(*p)) * 16777619u;
        EXPECT_EQ(a[kMachine], std::to_string(hash));
    }
    EXPECT_EQ(a[kMachine], b[kMachine]);
    const long started = std::stol(a[kStart]);
    EXPECT_LE(started, static_cast<long>(std::time(nullptr)));
    // The lower bound shows that the component is in seconds since 1970, not a small number such
    // as an uptime.
    EXPECT_GT(started, 1700000000L);
    EXPECT_EQ(a[kStart], b[kStart]);
    EXPECT_EQ(a[kProcess], std::to_string(::getpid()));
    // Only the counter tells two identifiers of one process apart, and it moves by exactly one per
    // call.
    EXPECT_EQ(std::stoull(b[kCounter]), std::stoull(a[kCounter]) + 1);
    // DICOM forbids leading zeros in a component, though a component may be a single 0.
    for (const auto& part : a)
        EXPECT_TRUE(part == "0" || part[0] != '0') << first;
}

TEST_F(GUIDToolkitTest, WithoutARootTheUIDIsARandomUUID)
{
    for (const char* ini : {"unbound", "bound without the key"})
    {
        SCOPED_TRACE(ini);
        // The first pass keeps the state left by SetUp, with no file bound; the second binds a
        // file that lacks the key. Both must fall back to the random form.
        if (std::string(ini) != "unbound")
            BindRoot(nullptr);
        const std::string uid = Generate();
        const std::string again = Generate();
        EXPECT_NE(uid, again);
        ASSERT_EQ(uid.rfind("2.25.", 0), 0u) << uid;
        EXPECT_LE(uid.size(), 64u);
        // A UUID fills 128 bits, beyond any standard integer type here, so the decimal digits
        // after the five characters of "2.25." are gathered in the compiler's extended type.
        // Counted from the low end, the version is in bits 76 to 79 and the variant in bits 62 and
        // 63, where binary 10 reads as 2.
        unsigned __int128 value = 0;
        for (char c : uid.substr(5))
        {
            ASSERT_TRUE(c >= '0' && c <= '9') << uid;
            value = value * 10 + static_cast<unsigned>(c - '0');
        }
        EXPECT_NE(uid[5], '0');
        // The version (4) and variant (10) bits of a random UUID.
        EXPECT_EQ(static_cast<unsigned>((value >> 76) & 0xF), 4u) << uid;
        EXPECT_EQ(static_cast<unsigned>((value >> 62) & 0x3), 2u) << uid;
    }
}

// The UUID comes from the system's one identifier generator, as every other
// UID without a root does.
TEST_F(GUIDToolkitTest, WithoutARootTheUUIDComesFromTheIdentifierGenerator)
{
    {
        // The inner block ends this replacement before the next one is installed, so the two do
        // not overlap.
        ScopedGuidGenerator fixed(
            [](unsigned char* bytes) { ScopedGuidGenerator::Write("F81D4FAE-7DEC-41D0-A765-00A0C91E6BF6", bytes); });
        EXPECT_EQ(Generate(), PythonUuidUid("F81D4FAE-7DEC-41D0-A765-00A0C91E6BF6"));
    }
    // An all-zero UUID counts as a failure of the generator: the call returns false and leaves the
    // text empty instead of making 2.25.0.
    ScopedGuidGenerator none([](unsigned char* bytes) { std::memset(bytes, 0, UGUID::ByteSize()); });
    char buffer[256] = {};
    int size = sizeof(buffer);
    EXPECT_FALSE(UBriskGUIDToolkit::GetInstance()->GenerateGUID(buffer, size));
    EXPECT_EQ(buffer[0], '\0');
}

TEST_F(GUIDToolkitTest, ABufferTooSmallGetsNothingButTheSizeNeeded)
{
    BindRoot("1.2.3");
    char buffer[16];
    std::memset(buffer, 'x', sizeof(buffer));
    int size = sizeof(buffer);
    EXPECT_FALSE(UBriskGUIDToolkit::GetInstance()->GenerateGUID(buffer, size));
    // After a refusal the size holds what is needed, terminator included. Its ceiling is therefore
    // 65: the 64 characters DICOM allows plus one.
    const int needed = size;
    EXPECT_GT(needed, 16);
    EXPECT_LE(needed, 65);
    // Filling the buffer with x beforehand shows that not even a partial identifier or a
    // terminator was written.
    EXPECT_EQ(std::string(buffer, sizeof(buffer)), std::string(16, 'x'));

    // A null buffer serves as a query for the size, even when the capacity passed in would have
    // been enough.
    int nullSize = 64;
    EXPECT_FALSE(UBriskGUIDToolkit::GetInstance()->GenerateGUID(nullptr, nullSize));
    EXPECT_EQ(nullSize, needed);

    // Exactly the size needed is enough (the counter may have grown a digit).
    std::vector<char> exact(static_cast<size_t>(needed) + 1);
    int exactSize = needed + 1;
    ASSERT_TRUE(UBriskGUIDToolkit::GetInstance()->GenerateGUID(exact.data(), exactSize));
    EXPECT_EQ(exactSize, static_cast<int>(std::strlen(exact.data())) + 1);
}

TEST_F(GUIDToolkitTest, ABadRootIsReportedAndMakesNoUID)
{
    // The cases cover a leading zero, empty components in the middle, at the end and at the start,
    // characters other than digits and dots, and a root that is too long: 26 characters are
    // refused here, while the 24-character root below is accepted.
    const char* const bad[] = {"01.2", "1..2", "1.2.", ".1.2", "1.2a", "1.-2", "1.2.840.10008.1234567.8901",
                               "1 .2"};
    for (const char* root : bad)
    {
        SCOPED_TRACE(root);
        BindRoot(root);
        // Capturing starts after the root is bound, so the single expected assertion comes from
        // the generating call.
        ScopedCaptureLog log;
        char buffer[256] = {};
        int size = sizeof(buffer);
        EXPECT_FALSE(UBriskGUIDToolkit::GetInstance()->GenerateGUID(buffer, size));
        EXPECT_EQ(buffer[0], '\0');
        EXPECT_EQ(log.AssertCount("validRoot"), 1);
    }
    // The longest root that fits.
    BindRoot("1.2.840.10008.123456.789");
    EXPECT_EQ(Generate().size() <= 64, true);
}

// pydicom's check of UIDs and DCMTK's reading of a file that carries one.
TEST_F(GUIDToolkitTest, PeersAcceptTheUIDs)
{
    std::string uids;
    std::string lastRooted;
    // The element type is spelled out because a braced list mixing string literals with nullptr
    // has no common type to deduce.
    for (const char* root : std::vector<const char*>{"2.999.17", "2.999.12345678.123456789", "1", nullptr})
    {
        BindRoot(root);
        for (int i = 0; i < 50; ++i)
        {
            // Set on every pass, and the null root comes last, so the identifier that ends up in
            // the DICOM file is one of the 2.25 form.
            lastRooted = Generate();
            uids += lastRooted + "\n";
        }
    }
    // The last pass had a file bound without the key; this reset adds an identifier made with no
    // file bound at all.
    UEnvironmentConfig::GetInstance()->ResetForTesting();
    const std::string random = Generate();
    uids += random + "\n";
    WriteWholeFile(m_Dir / "uids.txt", uids);
    WriteDicomFile(m_Dir / "uid.dcm", lastRooted);

    std::string printed;
    // The script prints the number of invalid identifiers, the one read back from the file and
    // whether that is valid. Comparing the whole line also proves that the padding null was not
    // taken as part of the value.
    const std::string script = "import sys, pydicom\n"
                               "from pydicom.uid import UID\n"
                               "bad = [u for u in open(sys.argv[1]).read().split() if not UID(u).is_valid]\n"
                               "ds = pydicom.dcmread(sys.argv[2])\n"
                               "print(len(bad), ds.SOPInstanceUID, UID(ds.SOPInstanceUID).is_valid)\n";
    ASSERT_EQ(RunProgram({kPython, "-c", script, m_Dir / "uids.txt", m_Dir / "uid.dcm"}, printed), 0);
    EXPECT_EQ(printed, "0 " + lastRooted + " True\n");

    std::string dumped;
    ASSERT_EQ(RunProgram({"dcmdump", "-q", m_Dir / "uid.dcm"}, dumped), 0);
    EXPECT_NE(dumped.find("(0008,0018) UI [" + lastRooted + "]"), std::string::npos) << dumped;
}

// Two processes making UIDs at once never make the same one, with a root and
// without.
TEST_F(GUIDToolkitTest, TwoProcessesAtOnceMakeNoDuplicate)
{
    // Each child makes 50000 identifiers, so one pass collects 100000.
    constexpr int kEach = 50000;
    for (const char* root : {"2.999.17", static_cast<const char*>(nullptr)})
    {
        SCOPED_TRACE(root ? root : "no root");
        const std::string ini = BindRoot(root);
        std::vector<pid_t> children;
        for (int i = 0; i < 2; ++i)
        {
            const std::string out = m_Dir / ("uids" + std::to_string(i) + ".txt");
            std::vector<std::string> args = {UID_WRITER_PATH, ini, std::to_string(kEach), out};
            // These pointers reach into the strings of args, which must stay alive and unchanged
            // until the spawn; the list ends with a null as exec requires.
            std::vector<char*> argv;
            for (auto& arg : args)
                argv.push_back(arg.data());
            argv.push_back(nullptr);
            pid_t pid = 0;
            ASSERT_EQ(::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
            children.push_back(pid);
        }
        // Waiting starts only after both children are spawned, so that they can run side by side.
        // It must finish before the files are read and before the next pass rewrites the same
        // configuration file.
        for (pid_t pid : children)
        {
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        // One set spans both output files, so a repeat within a process is caught as well as one
        // between the two.
        std::set<std::string> seen;
        size_t total = 0;
        for (int i = 0; i < 2; ++i)
        {
            std::istringstream lines(ReadWholeFile(m_Dir / ("uids" + std::to_string(i) + ".txt")));
            std::string uid;
            while (lines >> uid)
            {
                ++total;
                EXPECT_TRUE(seen.insert(uid).second) << "made twice: " << uid;
                EXPECT_LE(uid.size(), 64u);
            }
        }
        // Without this count, children that wrote too little or nothing would pass the duplicate
        // check.
        EXPECT_EQ(total, static_cast<size_t>(2 * kEach));
    }
}
