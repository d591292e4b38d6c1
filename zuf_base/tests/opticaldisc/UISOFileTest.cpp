// Reading discs through UISOFile: images made by xorriso, with Joliet names
// and without, served by the driver program's emulated recorder installed
// in-process. Damaged discs are copies of those images with bytes changed.

#include "DiscUnitReady.h"
#include "UDiscUserMng.h"
#include "UDrvSymbol.h"
#include "UFile.h"
#include "UISOCacheMng.h"
#include "UISOFile.h"
#include "UISOReader.h"
#include "UPeriPALImp.h"

#include "FileTestSupport.h"
#include "InProcessDiscDrive.h"
#include "RunProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr char kDrive = 'R';
constexpr const char* kRoot = "R:\\";
constexpr size_t kSector = 2048;
constexpr uint32_t kManyFiles = 200;
// A name beyond ASCII, in the process code page (UTF-8).
const std::string kChineseName = "\xE4\xB8\xAD\xE6\x96\x87.txt";

std::string IsoFilePattern(size_t length, int seed)
{
    std::string out(length, '\0');
    for (size_t i = 0; i < length; ++i)
        out[i] = static_cast<char>((i * 7 + seed + i / 4096) % 251);
    return out;
}

// The source tree and the two images made of it, once per program.
struct Images
{
    std::unique_ptr<ScopedTempDir> dir;
    std::string joliet;
    std::string plain;
    std::map<std::string, std::string> files; // path below the root, '\' separated -> bytes
};

Images& Built()
{
    static Images images;
    if (images.dir)
        return images;
    images.dir = std::make_unique<ScopedTempDir>();
    const std::string tree = images.dir->Path() + "/tree";
    auto add = [&](const std::string& relative, const std::string& bytes) {
        const std::filesystem::path path = tree + "/" + relative;
        std::filesystem::create_directories(path.parent_path());
        WriteWholeFile(path.string(), bytes);
        std::string key = relative;
        std::replace(key.begin(), key.end(), '/', '\\');
        images.files[key] = bytes;
    };
    add("readme", "a file without an extension\n");
    add("a.txt", "A");
    add("longname.txt", "long");
    add("a.tx", "tx");
    add("ab", "ab");
    add("Mixed Case Folder/inner/deep.txt", "deep");
    add("d1/d2/d3/d4/d5/d6/leaf.bin", IsoFilePattern(3000, 3));
    add("big.bin", IsoFilePattern(300000, 1));
    add(kChineseName, "chinese");
    // Ten sectors, each filled with its own letter.
    std::string interleaved;
    for (int s = 0; s < 10; ++s)
        interleaved += std::string(kSector, static_cast<char>('a' + s));
    add("inter.bin", interleaved);
    for (uint32_t i = 0; i < kManyFiles; ++i)
    {
        char name[32];
        std::snprintf(name, sizeof name, "many/f%03u.dat", i);
        add(name, name);
    }
    images.joliet = images.dir->Path() + "/joliet.iso";
    images.plain = images.dir->Path() + "/plain.iso";
    EXPECT_EQ(0, RunProgram({"xorriso", "-as", "mkisofs", "-quiet", "-input-charset", "utf-8", "-J", "-V",
                             "Test Disc", "-o", images.joliet, tree}));
    EXPECT_EQ(0, RunProgram({"xorriso", "-as", "mkisofs", "-quiet", "-input-charset", "utf-8", "-o", images.plain,
                             tree}));
    return images;
}

int g_Sleeps = 0;
void CountSleep(uint32_t)
{
    ++g_Sleeps;
}

uint32_t Le32(const std::string& image, size_t at)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<uint8_t>(image[at + i]);
    return v;
}

// Writes a value both ways, as ISO 9660 stores it (little-endian, then
// big-endian), or only little-endian when `both` is false.
void PutBoth32(std::string& image, size_t at, uint32_t v, bool both = true)
{
    for (int i = 0; i < 4; ++i)
    {
        image[at + i] = static_cast<char>(v >> (8 * i));
        if (both)
            image[at + 7 - i] = static_cast<char>(v >> (8 * i));
    }
}

std::string Ucs2(const std::string& ascii)
{
    std::string out;
    for (char c : ascii)
    {
        out.push_back('\0');
        out.push_back(c);
    }
    return out;
}

// Offsets of the directory records whose identifier is `identifier`.
std::vector<size_t> RecordsNamed(const std::string& image, const std::string& identifier)
{
    std::vector<size_t> out;
    for (size_t at = image.find(identifier); at != std::string::npos; at = image.find(identifier, at + 1))
    {
        if (at < 33)
            continue;
        const size_t record = at - 33;
        const uint8_t length = static_cast<uint8_t>(image[record + 32]);
        if ((length == identifier.size() || length == identifier.size() + 2) &&
            static_cast<uint8_t>(image[record]) >= 33 + length)
            out.push_back(record);
    }
    return out;
}

size_t JolietDescriptor(const std::string& image)
{
    for (size_t at = 16 * kSector; at + kSector <= image.size(); at += kSector)
        if (image[at] == 2)
            return at;
    return 0;
}

class ISOReadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UPeriPALImp::InitPeriPAL();
        UDrvSymbol::Instance()->GetDiscDrvId(kDrive, &m_SavedId);
        UDrvSymbol::Instance()->SetDiscDrvId(kDrive, 0);
        g_Sleeps = 0;
        DiscUnitReadySetSleepForTesting(&CountSleep);
        ASSERT_FALSE(Built().joliet.empty());
    }

    void TearDown() override
    {
        UISOFile::ResetForTesting();
        UISOCacheMng::ResetForTesting();
        UDiscUserMng::ResetForTesting();
        m_Drive.reset();
        DiscUnitReadySetSleepForTesting(nullptr);
        UDrvSymbol::Instance()->SetDiscDrvId(kDrive, m_SavedId);
        UPeriPALImp::ResetForTesting();
    }

    // Puts a disc with these bytes in the drive.
    void Insert(const std::string& image, uint16_t profile = 0x10)
    {
        m_Drive.reset();
        const std::string path = m_Dir.Path() + "/disc" + std::to_string(m_nDiscs++) + ".iso";
        WriteWholeFile(path, image);
        m_Drive = std::make_unique<InProcessDiscDrive>(path, profile);
        ASSERT_TRUE(m_Drive->IsOpen());
    }

    static std::string Joliet() { return ReadWholeFile(Built().joliet); }
    static std::string Plain() { return ReadWholeFile(Built().plain); }

    // The names a listing gives, and the error it ended with.
    std::vector<std::string> List(const std::string& pattern, int32_t* endError = nullptr)
    {
        std::vector<std::string> names;
        FS_NODE_DATA entry{};
        for (bool more = m_File.GetFirst(pattern.c_str(), &entry); more; more = m_File.GetNext(&entry))
            names.push_back(entry.name);
        if (endError != nullptr)
            *endError = m_File.GetErrorInfo();
        m_File.GetDone();
        return names;
    }

    std::string ReadAll(const std::string& path, int32_t chunk = 4096)
    {
        UISOFile file;
        if (!file.Open(path.c_str(), 0))
            return "<open failed " + std::to_string(file.GetErrorInfo()) + ">";
        std::string out;
        std::vector<unsigned char> buffer(static_cast<size_t>(chunk));
        for (;;)
        {
            const int32_t got = file.Read(buffer.data(), chunk);
            if (got < 0)
                return "<read failed " + std::to_string(file.GetErrorInfo()) + ">";
            if (got == 0)
                break;
            out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(got));
        }
        file.Close();
        return out;
    }

    ScopedTempDir m_Dir;
    std::unique_ptr<InProcessDiscDrive> m_Drive;
    UISOFile m_File;
    uint32_t m_SavedId = 0;
    int m_nDiscs = 0;
};

// ---- Opening discs -------------------------------------------------------------

TEST_F(ISOReadTest, OpensTheJolietVolumeOfAClosedOrAnOpenLastSession)
{
    // DVD-ROM: one complete session. DVD+R with its recorded blocks: the
    // last session is still open and empty, so the one before it is read.
    for (uint16_t profile : {0x10, 0x1B})
    {
        SCOPED_TRACE(profile);
        Insert(Joliet(), profile);
        ASSERT_TRUE(m_File.OpenDisk(kRoot)) << m_File.GetErrorInfo();
        EXPECT_EQ(60, m_File.GetErrorInfo());
        UISOReader* reader = UISOFile::GetReader();
        ASSERT_NE(reader, nullptr);
        EXPECT_TRUE(reader->IsJoliet());
        EXPECT_EQ(1u, reader->GetTrackNumber());
        EXPECT_STREQ("Test Disc", reader->GetVolumeIdentifier());
        uint32_t blocks = 0;
        EXPECT_TRUE(reader->GetVolumeSize(&blocks));
        EXPECT_EQ(ReadWholeFile(Built().joliet).size() / kSector, blocks);
        // A second open of any path finds the disc open.
        EXPECT_TRUE(m_File.OpenDisk("Q:\\"));
        EXPECT_TRUE(m_File.CloseDisk(kRoot));
        EXPECT_EQ(nullptr, UISOFile::GetReader());
    }
}

TEST_F(ISOReadTest, CloseDiskClosesOnlyForItsDrive)
{
    Insert(Joliet());
    ASSERT_TRUE(m_File.OpenDisk(kRoot));
    EXPECT_TRUE(m_File.CloseDisk("Q:\\"));
    EXPECT_TRUE(m_File.IsDirExist("R:\\many"));
    EXPECT_TRUE(m_File.CloseDisk(kRoot));
    EXPECT_FALSE(m_File.IsDirExist("R:\\many"));
    EXPECT_EQ(3, m_File.GetErrorInfo());
    // The sector cache forgot the drive.
    uint8_t* sector = nullptr;
    EXPECT_FALSE(UISOCacheMng::instance()->ReadSector(kDrive, 16, &sector));
    FS_NODE_DATA entry{};
    EXPECT_FALSE(m_File.GetFirst("R:\\*.*", &entry));
    EXPECT_EQ(3, m_File.GetErrorInfo());
    EXPECT_FALSE(m_File.OpenDisk(static_cast<const char*>(nullptr)));
    EXPECT_EQ(18, m_File.GetErrorInfo());
}

TEST_F(ISOReadTest, ReleasingTheBuffersForgetsTheDiscAndEmptiesTheCache)
{
    Insert(Joliet());
    ASSERT_TRUE(m_File.OpenDisk(kRoot));
    UISOFile file;
    ASSERT_TRUE(file.Open("R:\\a.txt", 0));
    EXPECT_TRUE(m_File.RealeaseBuf());
    EXPECT_EQ(nullptr, UISOFile::GetReader());
    unsigned char byte = 0;
    EXPECT_EQ(-1, file.Read(&byte, 1));
    EXPECT_EQ(3, file.GetErrorInfo());
    uint8_t* sector = nullptr;
    EXPECT_FALSE(UISOCacheMng::instance()->ReadSector(kDrive, 16, &sector));
    // The disc opens again.
    ASSERT_TRUE(m_File.OpenDisk(kRoot));
    EXPECT_EQ("A", ReadAll("R:\\a.txt"));
}

TEST_F(ISOReadTest, WaitsForADriveBecomingReadyAndGivesUpAfterThirtyTries)
{
    Insert(Joliet());
    m_Drive->Recorder().InjectNotReady(3);
    ASSERT_TRUE(m_File.OpenDisk(kRoot)) << m_File.GetErrorInfo();
    EXPECT_EQ(3, g_Sleeps);
    m_File.CloseDisk(kRoot);

    g_Sleeps = 0;
    m_Drive->Recorder().InjectNotReady(100);
    EXPECT_FALSE(m_File.OpenDisk(kRoot));
    EXPECT_EQ(35, m_File.GetErrorInfo());
    EXPECT_EQ(29, g_Sleeps);
    EXPECT_EQ(nullptr, UISOFile::GetReader());
}

TEST_F(ISOReadTest, TheReadyWaitOfAPathAsksTheDriveOfItsFirstCharacter)
{
    Insert(Joliet());
    m_Drive->Recorder().InjectNotReady(1);
    const uint64_t before = m_Drive->Commands();
    EXPECT_FALSE(UISOFile::testUnitReady("", 3));
    EXPECT_FALSE(UISOFile::testUnitReady(static_cast<const char*>(nullptr), 3));
    EXPECT_EQ(before, m_Drive->Commands());
    EXPECT_TRUE(UISOFile::testUnitReady("R:\\many", 3));
    EXPECT_EQ(1, g_Sleeps);
    EXPECT_TRUE(UISOFile::testUnitReady(kDrive, 1));
}

// ---- Listings ----------------------------------------------------------------------

TEST_F(ISOReadTest, ListsJolietNamesOfTheRootWithoutAParentEntry)
{
    Insert(Joliet());
    ASSERT_TRUE(m_File.OpenDisk(kRoot));
    int32_t end = 0;
    const std::vector<std::string> names = List("R:\\*.*", &end);
    EXPECT_EQ(24, end);
    const std::set<std::string> expected{"Mixed Case Folder", "a.tx", "a.txt", "ab", "big.bin", "d1",
                                         "inter.bin", "longname.txt", "many", "readme", kChineseName};
    EXPECT_EQ(expected, std::set<std::string>(names.begin(), names.end()));
    EXPECT_EQ(expected.size(), names.size());
}

TEST_F(ISOReadTest, ListsASubdirectoryOverSeveralSectorsAfterAMadeUpParentEntry)
{
    Insert(Joliet());
    ASSERT_TRUE(m_File.OpenDisk(kRoot));
    FS_NODE_DATA entry{};
    ASSERT_TRUE(m_File.GetFirst("R:\\many\\*.*", &entry));
    EXPECT_STREQ("..", entry.name);
    EXPECT_STREQ("..      ", entry.shortName);
    EXPECT_STREQ("   ", entry.extension);
    EXPECT_EQ(FS_ATTR_DIRECTORY, entry.attributes);
    std::vector<std::string> names;
    while (m_File.GetNext(&entry))
    {
        names.push_back(entry.name);
        EXPECT_EQ(0, entry.attributes);
        EXPECT_EQ(13u, entry.size); // "many/fNNN.dat"
        EXPECT_EQ(std::string(entry.name).substr(0, 4), entry.shortName);
        EXPECT_STREQ("dat", entry.extension);
    }
    EXPECT_EQ(24, m_File.GetErrorInfo());
    m_File.GetDone();
    ASSERT_EQ(kManyFiles, names.size());
    for (uint32_t i = 0; i < kManyFiles; ++i)
    {
        char name[16];
        std::snprintf(name, sizeof name, "f%03u.dat", i);
        EXPECT_EQ(name, names[i]);
    }
    // Past the end, and after GetDone, there is no listing.
    EXPECT_FALSE(m_File.GetNext(&entry));
    EXPECT_EQ(24, m_File.GetErrorInfo());
}

TEST_F(ISOReadTest, EntriesCarryTypeSizeAndTheRecordedDate)
{
    Insert(Joliet());
    ASSERT_TRUE(m_File.OpenDisk(kRoot));
    FS_NODE_DATA entry{};
    ASSERT_TRUE(m_File.GetFirst("R:\\big.bin", &entry));
    EXPECT_EQ(300000u, entry.size);
    EXPECT_STREQ("big", entry.shortName);
    EXPECT_STREQ("bin", entry.extension);
    // Made today: a year after 2020, a month and a day.
    EXPECT_GE(entry.date >> 9, 2020 - 1980);
    EXPECT_GE((entry.date >> 5) & 0x0F, 1);
    EXPECT_GE(entry.date & 0x1F, 1);
    m_File.GetDone();

    ASSERT_TRUE(m_File.GetFirst("R:\\Mixed Case Folder", &entry));
    EXPECT_EQ(FS_ATTR_DIRECTORY, entry.attributes);
    EXPECT_EQ(0u, entry.size);
    EXPECT_STREQ("Mixed Ca", entry.shortName);
    m_File.GetDone();

    uint32_t attributes = 0;
    ASSERT_TRUE(m_File.GetAttributes("R:\\a.txt", &attributes));
    EXPECT_EQ(FS_ATTR_READONLY, attributes);
    ASSERT_TRUE(m_File.GetAttributes("R:\\d1\\d2", &attributes));
    EXPECT_EQ(FS_ATTR_READONLY | FS_ATTR_DIRECTORY, attributes);
    EXPECT_FALSE(m_File.GetAttributes("R:\\missing.txt", &attributes));
    EXPECT_EQ(24, m_File.GetErrorInfo());
}

struct PatternCase
{
    const char* pattern;
    std::vector<std::string> names;
};

TEST_F(ISOReadTest, PatternsSelectEntries)
{
    Insert(Joliet());
    ASSERT_TRUE(m_File.OpenDisk(kRoot));
    const PatternCase cases[] = {
        // '*' runs to the next '.': a name without one has matched when it
        // ends.
        {"R:\\*.txt", {"a.txt", "longname.txt", kChineseName, "Mixed Case Folder", "ab", "d1", "many", "readme"}},
        {"R:\\*.TXT", {"a.txt", "longname.txt", kChineseName, "Mixed Case Folder", "ab", "d1", "many", "readme"}},
        {"R:\\a.*", {"a.tx", "a.txt"}},
        {"R:\\A.TX", {"a.tx"}},
        {"R:\\read*", {"readme"}},
        {"R:\\many\\f01?.dat",
         {"f010.dat", "f011.dat", "f012.dat", "f013.dat", "f014.dat", "f015.dat", "f016.dat", "f017.dat", "f018.dat",
          "f019.dat"}},
        {"R:\\many\\f19?.*", {"f190.dat", "f191.dat", "f192.dat", "f193.dat", "f194.dat", "f195.dat", "f196.dat",
                            "f197.dat", "f198.dat", "f199.dat"}},
        {"R:\\*.bin", {"big.bin", "inter.bin", "Mixed Case Folder", "ab", "d1", "many", "readme"}},
        // '*' stops at the '.', and the pattern's end then meets it.
        {"R:\\many\\f19*", {}},
        {"R:\\nothing*", {}},
    };
    for (const PatternCase& c : cases)
    {
        SCOPED_TRACE(c.pattern);
        std::vector<std::string> names = List(c.pattern);
        std::sort(names.begin(), names.end());
        std::vector<std::string> expected = c.names;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(expected, names);
    }
    // A name in the process code page finds its Joliet identifier, and so
    // does the same name in GBK bytes.
    EXPECT_EQ("chinese", ReadAll("R:\\" + kChineseName));
    EXPECT_EQ("chinese", ReadAll("R:\\\xD6\xD0\xCE\xC4.txt"));
}

TEST_F(ISOReadTest, PlainNamesCompareWithoutCaseAndNamesWithoutExtensionTakeTheDotForm)
{
    Insert(Plain());
    ASSERT_TRUE(m_File.OpenDisk(kRoot));
    UISOReader* reader = UISOFile::GetReader();
    ASSERT_NE(reader, nullptr);
    EXPECT_FALSE(reader->IsJoliet());

    const std::vector<std::string> names = List("R:\\*.*");
    const std::set<std::string> got(names.begin(), names.end());
    for (const char* name : {"A.TX", "A.TXT", "AB.", "BIG.BIN", "D1", "LONGNAME.TXT", "MANY", "README."})
        EXPECT_EQ(1u, got.count(name)) << name;

    EXPECT_EQ(Built().files.at("readme"), ReadAll("R:\\readme"));
    EXPECT_EQ(Built().files.at("readme"), ReadAll("R:\\README."));
    EXPECT_EQ(Built().files.at("many\\f010.dat"), ReadAll("R:\\Many\\F010.dat"));
    EXPECT_EQ(Built().files.at("d1\\d2\\d3\\d4\\d5\\d6\\leaf.bin"), ReadAll("R:\\d1\\D2\\d3\\D4\\d5\\d6\\LEAF.BIN"));
    EXPECT_TRUE(m_File.IsDirExist("R:\\d1\\d2\\d3"));
    EXPECT_FALSE(m_File.IsDirExist("R:\\d1\\d3"));
    EXPECT_EQ(24, m_File.GetErrorInfo());
    // '?' followed by the pattern's end does not match "AB.", but the dot
    // form "A?." does.
    EXPECT_EQ(std::vector<std::string>{"AB."}, List("R:\\A?"));
}

// ---- Files -----------------------------------------------------------------------------

TEST_F(ISOReadTest, ReadsEveryFileOfTheTreeByteForByte)
{
    Insert(Joliet());
    ASSERT_TRUE(m_File.OpenDisk(kRoot));
    for (const auto& [path, bytes] : Built().files)
    {
        EXPECT_EQ(bytes, ReadAll(std::string("R:\\") + path, 5000)) << path;
    }
}

TEST_F(ISOReadTest, SeekHoldsThePositionInsideTheFile)
{
    Insert(Joliet());
    ASSERT_TRUE(m_File.OpenDisk(kRoot));
    const std::string& bytes = Built().files.at("big.bin");
    UISOFile file;
    ASSERT_TRUE(file.Open("R:\\big.bin", 0));
    EXPECT_EQ(static_cast<int64_t>(bytes.size()), file.GetLength());

    struct SeekCase
    {
        int64_t offset;
        int16_t origin;
        int64_t position;
    };
    const int64_t length = static_cast<int64_t>(bytes.size());
    const SeekCase cases[] = {
        {-10, 0, 0},          {10, 2, length},      {100, 0, 100},        {-50, 1, 50},
        {70000, 1, 70050},    {-1, 2, length - 1},  {5, 1, length},       {length * 2, 0, length},
    };
    for (const SeekCase& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.offset << " from " << c.origin);
        EXPECT_EQ(c.position, file.Seek(c.offset, c.origin));
    }
    EXPECT_EQ(-1, file.Seek(0, 3));
    EXPECT_EQ(2, file.GetErrorInfo());

    // Reads go on from the position, across sectors and cache windows.
    ASSERT_EQ(70001, file.Seek(70001, 0));
    std::vector<unsigned char> buffer(140000);
    ASSERT_EQ(140000, file.Read(buffer.data(), 140000));
    EXPECT_EQ(bytes.substr(70001, 140000), std::string(buffer.begin(), buffer.end()));
    EXPECT_EQ(length, file.SeekToEnd());
    EXPECT_EQ(0, file.Read(buffer.data(), 10));
    EXPECT_EQ(0, file.SeekToBegin());
    ASSERT_EQ(10, file.Read(buffer.data(), 10));
    EXPECT_EQ(bytes.substr(0, 10), std::string(buffer.begin(), buffer.begin() + 10));
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(-1, file.GetLength());
    EXPECT_EQ(3, file.GetErrorInfo());
    EXPECT_EQ(-1, file.Read(buffer.data(), 10));
    EXPECT_EQ(3, file.GetErrorInfo());
}

TEST_F(ISOReadTest, AnInterleavedFileSkipsItsGapAfterEachUnit)
{
    // inter.bin, edited to units of two sectors each followed by one sector
    // of other data, and five sectors long.
    std::string image = Joliet();
    const std::vector<size_t> records = RecordsNamed(image, Ucs2("inter.bin"));
    ASSERT_EQ(1u, records.size());
    image[records[0] + 26] = 2;
    image[records[0] + 27] = 1;
    PutBoth32(image, records[0] + 10, 5 * kSector);
    Insert(image);
    ASSERT_TRUE(m_File.OpenDisk(kRoot));
    const std::string read = ReadAll("R:\\inter.bin", 3000);
    ASSERT_EQ(5 * kSector, read.size());
    const std::string letters = "abdeg"; // sectors e, e+1, e+3, e+4, e+6
    for (size_t s = 0; s < 5; ++s)
        EXPECT_EQ(std::string(kSector, letters[s]), read.substr(s * kSector, kSector)) << s;

    // A seek into the third unit reads its first sector.
    UISOFile file;
    ASSERT_TRUE(file.Open("R:\\inter.bin", 0));
    ASSERT_EQ(static_cast<int64_t>(4 * kSector), file.Seek(4 * kSector, 0));
    unsigned char byte = 0;
    ASSERT_EQ(1, file.Read(&byte, 1));
    EXPECT_EQ('g', byte);
}

TEST_F(ISOReadTest, NothingWritesToTheDisc)
{
    Insert(Joliet());
    ASSERT_TRUE(m_File.OpenDisk(kRoot));
    for (uint16_t mode : {0x0001, 0x0002, 0x0008, 0x0100, 0x0200, 0x0300})
    {
        SCOPED_TRACE(mode);
        UISOFile file;
        EXPECT_FALSE(file.Open("R:\\a.txt", mode));
        EXPECT_EQ(57, file.GetErrorInfo());
        EXPECT_EQ(-1, file.GetLength());
    }
    UISOFile file;
    ASSERT_TRUE(file.Open("R:\\a.txt", 0));
    unsigned char data[1] = {'B'};
    EXPECT_EQ(0, file.Write(data, 1));
    EXPECT_EQ(57, file.GetErrorInfo());
    EXPECT_FALSE(file.Truncate(0));
    EXPECT_EQ(57, file.GetErrorInfo());
    EXPECT_FALSE(file.Flush());
    EXPECT_EQ(57, file.GetErrorInfo());

    const std::vector<std::pair<const char*, std::function<bool()>>> refused = {
        {"MakerDir", [&] { return m_File.MakerDir("R:\\new"); }},
        {"RemoveDir", [&] { return m_File.RemoveDir("R:\\many"); }},
        {"Rename", [&] { return m_File.Rename("R:\\a.txt", "R:\\b.txt"); }},
        {"DeleteFile", [&] { return m_File.DeleteFile("R:\\a.txt"); }},
        {"DelAll", [&] { return m_File.DelAll("R:\\many"); }},
        {"UTime", [&] { return m_File.UTime("R:\\a.txt", 1, 2); }},
    };
    for (const auto& [name, call] : refused)
    {
        EXPECT_FALSE(call()) << name;
        EXPECT_EQ(57, m_File.GetErrorInfo()) << name;
    }
    EXPECT_FALSE(m_File.SetAttributes("R:\\a.txt", 0));
    EXPECT_EQ(37, m_File.GetErrorInfo());
    EXPECT_FALSE(m_File.DirIsDot("R:\\."));
    EXPECT_EQ(37, m_File.GetErrorInfo());
    EXPECT_FALSE(m_File.DirIsDotDot("R:\\.."));
    EXPECT_EQ(37, m_File.GetErrorInfo());
    uint32_t kib = 7;
    EXPECT_TRUE(m_File.FreeSpace("R:\\", &kib));
    EXPECT_EQ(0u, kib);
    kib = 7;
    EXPECT_TRUE(m_File.TotalSpace("R:\\", &kib));
    EXPECT_EQ(0u, kib);
    EXPECT_EQ("A", ReadAll("R:\\a.txt"));
}

TEST_F(ISOReadTest, PathChecks)
{
    Insert(Joliet());
    ASSERT_TRUE(m_File.OpenDisk(kRoot));
    const std::pair<const char*, bool> names[] = {
        {"a.txt", true},  {"readme", true}, {"", false},     {".hidden", false}, {"name.", false},
        {"a=b", false},   {"a[b", false},   {"a\\b", false}, {"a]b", false},     {"a?b", false},
        {"a*b", false},   {"a;b", false},   {"a,b", false},  {"a>b", false},     {"a<b", false},
        {"a/b", false},   {"a\"b", false},  {"a+b", false},  {"a|b", false},     {"R:", false},
    };
    for (const auto& [name, valid] : names)
        EXPECT_EQ(valid, m_File.PathValid(name)) << name;
    EXPECT_FALSE(m_File.PathValid(static_cast<const char*>(nullptr)));

    EXPECT_TRUE(m_File.IsDirExist("R:\\"));
    EXPECT_TRUE(m_File.IsDirExist("R:\\Mixed Case Folder\\inner"));
    EXPECT_TRUE(m_File.IsDirExist("R:\\d1\\d2\\d3\\d4\\d5\\d6"));
    // Joliet names compare as recorded.
    EXPECT_FALSE(m_File.IsDirExist("R:\\mixed case folder"));
    EXPECT_EQ(24, m_File.GetErrorInfo());
    EXPECT_FALSE(m_File.IsDirExist("Q:\\"));
    EXPECT_EQ(46, m_File.GetErrorInfo());
    EXPECT_FALSE(m_File.IsDirExist("R:many"));
    EXPECT_EQ(46, m_File.GetErrorInfo());
    EXPECT_FALSE(m_File.IsDirExist(("R:\\" + std::string(260, 'd')).c_str()));
    EXPECT_EQ(17, m_File.GetErrorInfo());
    EXPECT_TRUE(m_File.IsFileExist("R:\\many\\f123.dat"));
    EXPECT_FALSE(m_File.IsFileExist("R:\\many\\f200.dat"));
    FS_NODE_DATA entry{};
    EXPECT_FALSE(m_File.GetFirst("no separator", &entry));
    EXPECT_EQ(18, m_File.GetErrorInfo());
    UISOFile file;
    EXPECT_FALSE(file.Open("a.txt", 0));
    EXPECT_EQ(18, file.GetErrorInfo());
    EXPECT_FALSE(file.Open("R:\\missing.txt", 0));
    EXPECT_EQ(24, file.GetErrorInfo());
    EXPECT_FALSE(file.Open("R:\\nodir\\a.txt", 0));
    EXPECT_EQ(24, file.GetErrorInfo());

    uint32_t extent = 0;
    UISOReader* reader = UISOFile::GetReader();
    ASSERT_TRUE(reader->GetFileExtent("R:\\a.txt", &extent));
    const std::vector<size_t> records = RecordsNamed(Joliet(), Ucs2("a.txt"));
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ(Le32(Joliet(), records[0] + 2), extent);
    EXPECT_FALSE(reader->GetRootExtent(nullptr));
    EXPECT_EQ(46, reader->GetLastError());
    EXPECT_FALSE(reader->GetVolumeSize(nullptr));
    EXPECT_EQ(46, reader->GetLastError());
}

// Puts the drive table's entry of a letter and the ISO creator back.
class ScopedDriveEntry
{
public:
    explicit ScopedDriveEntry(char letter)
        : m_Letter(letter), m_Type(Table().GetFsType(letter)), m_Medium(Table().GetMediumType(letter)),
          m_Active(Table().GetDrvActive(letter))
    {
    }
    ~ScopedDriveEntry()
    {
        Table().RegisterFileCreator(nullptr, FS_TYPE_ISO);
        Table().SetFsType(m_Letter, m_Type);
        Table().SetMediumType(m_Letter, m_Medium);
        Table().SetDrvActive(m_Letter, m_Active);
    }
    ScopedDriveEntry(const ScopedDriveEntry&) = delete;
    ScopedDriveEntry& operator=(const ScopedDriveEntry&) = delete;

private:
    static UDrvSymbol& Table() { return *UDrvSymbol::Instance(); }
    char m_Letter;
    FsType m_Type;
    MediumType m_Medium;
    bool m_Active;
};

TEST_F(ISOReadTest, TheDriveTableOpensDiscFilesThroughTheRegisteredCreator)
{
    Insert(Joliet());
    ScopedDriveEntry restore(kDrive);
    UDrvSymbol& table = *UDrvSymbol::Instance();
    UISOFile::Init();
    table.SetFsType(kDrive, FS_TYPE_ISO);
    table.SetMediumType(kDrive, MEDIUM_CDR);
    table.SetDrvActive(kDrive, true);

    std::unique_ptr<UMediumFile> medium(table.CreateMediumFile(kDrive));
    ASSERT_NE(dynamic_cast<UISOFile*>(medium.get()), nullptr);
    EXPECT_TRUE(medium->OpenDisk(kRoot));
    UFile file;
    ASSERT_TRUE(file.Open("R:\\longname.txt", 0)) << file.GetErrorInfo();
    unsigned char buffer[16] = {};
    EXPECT_EQ(4, file.Read(buffer, sizeof buffer));
    EXPECT_EQ(std::string("long"), reinterpret_cast<const char*>(buffer));
    file.Close();
}

TEST_F(ISOReadTest, AnotherThreadInBurnModeLocksEveryoneElseOut)
{
    Insert(Joliet());
    ASSERT_TRUE(m_File.OpenDisk(kRoot));
    UISOFile file;
    ASSERT_TRUE(file.Open("R:\\a.txt", 0));
    std::thread burner([] { UDiscUserMng::EnterBurnMode(); });
    burner.join();

    unsigned char byte = 0;
    EXPECT_EQ(-1, file.Read(&byte, 1));
    EXPECT_EQ(61, file.GetErrorInfo());
    FS_NODE_DATA entry{};
    EXPECT_FALSE(m_File.GetFirst("R:\\*.*", &entry));
    EXPECT_EQ(61, m_File.GetErrorInfo());
    EXPECT_FALSE(m_File.CloseDisk(kRoot));
    EXPECT_EQ(61, m_File.GetErrorInfo());
    EXPECT_EQ(-1, file.SeekToBegin());
    EXPECT_EQ(61, file.GetErrorInfo());

    UDiscUserMng::ExitBurnMode();
    EXPECT_EQ(1, file.Read(&byte, 1));
    EXPECT_EQ('A', byte);
    // The owner itself is let through.
    UDiscUserMng::EnterBurnMode();
    EXPECT_EQ(0, file.SeekToBegin());
    UDiscUserMng::ExitBurnMode();
}

TEST_F(ISOReadTest, ListingsAndReadsFromSeveralThreadsShareTheDisc)
{
    Insert(Joliet());
    ASSERT_TRUE(m_File.OpenDisk(kRoot));
    // More threads than cache windows, each reading other sectors, so that
    // windows are taken from under each other between calls.
    constexpr int kThreads = 8;
    std::vector<int> mismatches(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([this, t, &mismatches] {
            for (uint32_t i = static_cast<uint32_t>(t); i < kManyFiles; i += kThreads)
            {
                char name[32];
                std::snprintf(name, sizeof name, "many\\f%03u.dat", i);
                if (ReadAll(std::string("R:\\") + name, 7) != Built().files.at(name))
                    ++mismatches[t];
            }
            if (ReadAll("R:\\big.bin", 1000 + t) != Built().files.at("big.bin"))
                ++mismatches[t];
            UISOFile lister;
            FS_NODE_DATA entry{};
            uint32_t listed = 0;
            for (bool more = lister.GetFirst("R:\\many\\*.dat", &entry); more; more = lister.GetNext(&entry))
                ++listed;
            lister.GetDone();
            if (listed != kManyFiles)
                ++mismatches[t];
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(std::vector<int>(kThreads, 0), mismatches);
}

// ---- Damaged discs -------------------------------------------------------------------

TEST_F(ISOReadTest, DiscsWithoutAReadableVolumeAreNotOpened)
{
    struct Case
    {
        const char* what;
        std::function<void(std::string&)> damage;
        int32_t error;
    };
    const Case cases[] = {
        {"first descriptor without CD001", [](std::string& image) { image[16 * kSector + 3] = 'X'; }, 56},
        {"a descriptor of type 4", [](std::string& image) { image[JolietDescriptor(image)] = 4; }, 56},
        {"path table size 0",
         [](std::string& image) { PutBoth32(image, JolietDescriptor(image) + 132, 0); }, 52},
        {"path table larger than the volume",
         [](std::string& image) {
             PutBoth32(image, JolietDescriptor(image) + 132, static_cast<uint32_t>(image.size()) + 1);
         },
         31},
        {"path table larger than 16 MiB",
         [](std::string& image) {
             const size_t svd = JolietDescriptor(image);
             PutBoth32(image, svd + 80, 0x100000);
             PutBoth32(image, svd + 132, 16 * 1024 * 1024 + 1);
         },
         31},
        {"path table past the end of the disc",
         [](std::string& image) {
             const size_t svd = JolietDescriptor(image);
             PutBoth32(image, svd + 80, 0x100000);
             PutBoth32(image, svd + 132, 8 * 1024 * 1024);
         },
         35},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string image = Joliet();
        c.damage(image);
        Insert(image);
        EXPECT_FALSE(m_File.OpenDisk(kRoot));
        EXPECT_EQ(c.error, m_File.GetErrorInfo());
        EXPECT_EQ(nullptr, UISOFile::GetReader());
        EXPECT_FALSE(m_File.IsDirExist(kRoot));
        EXPECT_EQ(3, m_File.GetErrorInfo());
        uint8_t* sector = nullptr;
        EXPECT_FALSE(UISOCacheMng::instance()->ReadSector(kDrive, 16, &sector));
    }
}

TEST_F(ISOReadTest, ABlankDiscIsNotOpened)
{
    Insert("", 0x1B);
    EXPECT_FALSE(m_File.OpenDisk(kRoot));
    EXPECT_EQ(53, m_File.GetErrorInfo());
    EXPECT_EQ(nullptr, UISOFile::GetReader());
}

TEST_F(ISOReadTest, APathTableRecordRunningPastTheTableEndsTheWalk)
{
    // d6, the deepest folder, has the table's last record: the table is cut
    // inside its identifier.
    std::string image = Joliet();
    const size_t svd = JolietDescriptor(image);
    const uint32_t size = Le32(image, svd + 132);
    const uint32_t location = Le32(image, svd + 140);
    ASSERT_EQ(Ucs2("d6"), image.substr(static_cast<size_t>(location) * kSector + size - 4, 4));
    PutBoth32(image, svd + 132, size - 2);
    Insert(image);
    ASSERT_TRUE(m_File.OpenDisk(kRoot)) << m_File.GetErrorInfo();
    EXPECT_TRUE(m_File.IsDirExist("R:\\d1\\d2\\d3\\d4\\d5"));
    EXPECT_FALSE(m_File.IsDirExist("R:\\d1\\d2\\d3\\d4\\d5\\d6"));
    EXPECT_EQ(24, m_File.GetErrorInfo());
    UISOFile file;
    EXPECT_FALSE(file.Open("R:\\d1\\d2\\d3\\d4\\d5\\d6\\leaf.bin", 0));
    EXPECT_EQ(24, file.GetErrorInfo());
}

TEST_F(ISOReadTest, ADirectoryRecordRunningPastItsRecordSectorOrDirectoryEndsTheWalk)
{
    struct Case
    {
        const char* what;
        std::function<void(std::string&, size_t record)> damage;
    };
    const Case cases[] = {
        {"identifier past its record",
         [](std::string& image, size_t record) { image[record + 32] = image[record]; }},
        {"record shorter than its fixed part", [](std::string& image, size_t record) { image[record] = 20; }},
        {"record past its sector",
         [](std::string& image, size_t record) {
             // The last record of the sector that holds this one.
             const size_t start = record / kSector * kSector;
             size_t last = record;
             for (size_t at = start; at < start + kSector && image[at] != 0;
                  at += static_cast<uint8_t>(image[at]))
                 last = at;
             ASSERT_GT(last + 255, start + kSector);
             image[last] = static_cast<char>(255);
         }},
        {"record past the directory's length",
         [](std::string& image, size_t record) {
             // The directory's own "." record says it ends inside this one.
             const std::vector<size_t> many = RecordsNamed(image, Ucs2("many"));
             ASSERT_EQ(1u, many.size());
             const size_t dot = static_cast<size_t>(Le32(image, many[0] + 2)) * kSector;
             const size_t cut = record - dot + 10;
             PutBoth32(image, dot + 10, static_cast<uint32_t>(cut));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string image = Joliet();
        const std::vector<size_t> records = RecordsNamed(image, Ucs2("f040.dat"));
        ASSERT_EQ(1u, records.size());
        c.damage(image, records[0]);
        Insert(image);
        ASSERT_TRUE(m_File.OpenDisk(kRoot)) << m_File.GetErrorInfo();
        int32_t end = 0;
        const std::vector<std::string> names = List("R:\\many\\f*.dat", &end);
        EXPECT_EQ(56, end);
        EXPECT_LT(names.size(), static_cast<size_t>(kManyFiles));
        UISOFile file;
        EXPECT_FALSE(file.Open("R:\\many\\f199.dat", 0));
        EXPECT_EQ(24, file.GetErrorInfo());
        m_File.CloseDisk(kRoot);
    }
}

TEST_F(ISOReadTest, UnreadableSectorsFailTheReadOrTheListing)
{
    Insert(Joliet());
    ASSERT_TRUE(m_File.OpenDisk(kRoot));
    uint32_t bigExtent = 0;
    ASSERT_TRUE(UISOFile::GetReader()->GetFileExtent("R:\\big.bin", &bigExtent));
    uint32_t manyExtent = 0;
    ASSERT_TRUE(UISOFile::GetReader()->FindDirExtent("R:\\many", &manyExtent));
    ASSERT_LT(manyExtent, bigExtent);
    UISOCacheMng::instance()->SetDrv(kDrive); // drops the windows read so far
    m_Drive->FailReadsFrom(bigExtent + 40);

    UISOFile file;
    ASSERT_TRUE(file.Open("R:\\big.bin", 0));
    std::vector<unsigned char> buffer(300000);
    EXPECT_EQ(-1, file.Read(buffer.data(), 300000));
    EXPECT_EQ(55, file.GetErrorInfo());

    m_Drive->FailReadsFrom(manyExtent);
    UISOCacheMng::instance()->SetDrv(kDrive);
    int32_t end = 0;
    EXPECT_TRUE(List("R:\\many\\f1*", &end).empty());
    EXPECT_EQ(35, end);
}

TEST_F(ISOReadTest, ADirectoryRunningPastTheVolumeIsDamaged)
{
    std::string image = Joliet();
    const std::vector<size_t> many = RecordsNamed(image, Ucs2("many"));
    ASSERT_EQ(1u, many.size());
    const size_t dot = static_cast<size_t>(Le32(image, many[0] + 2)) * kSector;
    PutBoth32(image, dot + 10, 0x7FFFF800);
    Insert(image);
    ASSERT_TRUE(m_File.OpenDisk(kRoot));
    int32_t end = 0;
    EXPECT_TRUE(List("R:\\many\\f1*", &end).empty());
    EXPECT_EQ(56, end);
    UISOFile file;
    EXPECT_FALSE(file.Open("R:\\many\\f001.dat", 0));
    EXPECT_EQ(24, file.GetErrorInfo());
    EXPECT_EQ("A", ReadAll("R:\\a.txt"));
}
} // namespace
