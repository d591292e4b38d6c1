/*
 * Packs preset folders into a single package file, extracts them again and compares bytes, trees
 * and progress reports. A package is a header block of 1081 bytes, a 4-byte checksum and a body of
 * tagged elements; one helper builds such files by hand, so that the reader meets names the packer
 * would not write. The fixture's Pack and Extract share one package path and one recording
 * receiver, so tests clear the reports between steps. The later tests fork child processes that
 * are killed or run into a file-size limit, and check that the package on disk stays whole.
 */
#include "FileTestSupport.h"
#include "PresetTestHost.h"
#include "RunProgram.h"
#include "ScopedAssertRecorder.h"
#include "ScopedLargeBufPools.h"
#include "UDrvSymbol.h"
#include "UFile.h"
#include "UPresetFilePacker.h"
#include "UPresetHeader.h"
#include "UPresetNotifier.h"
#include "UPresetPackTool.h"
#include "UPresetUnpackTool.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <random>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

namespace
{
constexpr const char* kPython = "/usr/bin/python3";
// The script reads and writes packages on its own, which checks the format against a second
// implementation.
const std::string kScript = std::string(TEST_DATA_DIR) + "/preset/package.py";

// Creates missing parent folders. The stream is a temporary that closes at the end of the
// statement, so the content is in the file when this returns.
void WriteFile(const std::string& path, const std::string& content)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// Replaces the file's old content but creates no folders, so the parent must already exist.
void WriteBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// Every file below the folder with its content, by path below it.
std::vector<std::pair<std::string, std::string>> Tree(const std::string& folder)
{
    std::vector<std::pair<std::string, std::string>> files;
    if (!fs::exists(folder))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.emplace_back(fs::relative(entry.path(), folder).string(), ReadWholeFile(entry.path().string()));
    // Directory iteration has no fixed order; sorting makes two trees comparable with ==.
    std::sort(files.begin(), files.end());
    return files;
}

// Stricter than an empty Tree(), which does not see folders: a refused extraction that had already
// made a subfolder fails this check.
bool IsEmptyOrMissing(const std::string& folder)
{
    return !fs::exists(folder) || fs::is_empty(folder);
}

// Highest byte first: 4096 becomes 00 00 10 00. The cast keeps the low byte of each shifted value.
void PushBE32(Bytes& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(v >> shift));
}

// A package built here from raw stored names, with a correct checksum, so
// that the reader's own checks of the names are what refuses it.
Bytes BuildPackage(const UPresetHeader& header, const std::vector<std::pair<std::string, std::string>>& files)
{
    // The block is zero-filled and the header data copied over its front, so the bytes behind the
    // data stay zero.
    Bytes out(UPresetHeader::s_nBlockSize, 0);
    const UPresetHeaderData data = header.GetData();
    std::memcpy(out.data(), &data, sizeof(data));
    Bytes body;
    // Body numbers are big-endian pairs of tag and length. The list opens with tag 0 and
    // 0xFFFFFFFF, each file opens the same way under its own tag, and both are closed by their tag
    // with length 0.
    PushBE32(body, 0);
    PushBE32(body, 0xFFFFFFFF);
    // Files are numbered from 4096 upwards, so two files carry tags 4096 and 4097.
    std::uint32_t tag = 4096;
    for (const auto& [name, content] : files)
    {
        PushBE32(body, tag);
        PushBE32(body, 0xFFFFFFFF);
        PushBE32(body, 1);
        // The name goes in exactly as given. Callers append the terminating zero themselves, which
        // lets them leave it out or put one in the middle.
        PushBE32(body, static_cast<std::uint32_t>(name.size()));
        body.insert(body.end(), name.begin(), name.end());
        PushBE32(body, 2);
        PushBE32(body, static_cast<std::uint32_t>(content.size()));
        body.insert(body.end(), content.begin(), content.end());
        PushBE32(body, tag);
        PushBE32(body, 0);
        ++tag;
    }
    PushBE32(body, 0);
    PushBE32(body, 0);
    // A plain sum of the body bytes. The 32-bit unsigned start value fixes the type, so a large
    // sum wraps around.
    const std::uint32_t sum = std::accumulate(body.begin(), body.end(), std::uint32_t{0});
    // The checksum is stored lowest byte first, unlike the numbers in the body.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(sum >> (8 * i)));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// The temporary files of saves of `path` left in its folder.
int TemporariesOf(const std::string& path)
{
    // A temporary file is recognized by the package's file name followed by "~" and anything after
    // that. The package itself lacks the "~" and is not counted.
    const std::string start = fs::path(path).filename().string() + "~";
    int n = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
        n += entry.path().filename().string().compare(0, start.size(), start) == 0 ? 1 : 0;
    return n;
}

// A preset folder whose every file differs with `fill`, so that a package
// can be told to hold one version whole: large files of several chunks,
// one in a subfolder, and a small one.
void WriteVersion(const std::string& folder, char fill)
{
    // Removing the old folder first keeps files of the other version from surviving in this one.
    fs::remove_all(folder);
    // With fill 'a' the files hold a, b and c; with 'n' they hold n, o and p. No letter is shared,
    // so a mixed package cannot pass for either version. The sizes do not depend on the fill, so
    // both versions give packages of equal length.
    WriteFile(folder + "/a.db", std::string(70000, fill));
    WriteFile(folder + "/sub/b.db", std::string(9000, static_cast<char>(fill + 1)));
    WriteFile(folder + "/c.db", std::string(300, static_cast<char>(fill + 2)));
}

class PresetPackageFileTest : public ::testing::Test
{
protected:
    std::string Source() const { return m_host.File("source"); }
    std::string Target() const { return m_host.File("target"); }
    std::string Package() const { return m_host.File("out.pdp"); }

    // The notifier divides by 1, so the recorded reports are plain byte counts.
    bool Pack(const UPresetHeader& header = UPresetAllHeader())
    {
        UPresetNotifier notifier(&m_notify, 1);
        return m_packer.Pack(Source(), header, Package(), notifier);
    }
    bool Extract(const UPresetHeader& expected = UPresetAllHeader())
    {
        UPresetNotifier notifier(&m_notify, 1);
        return m_packer.Extract(Target(), expected, Package(), notifier);
    }

    // Short elements are read into blocks of the large buffer pools, as
    // the platform sets them up at start-up.
    ScopedLargeBufPools m_pools;
    ScopedPresetHost m_host;
    // Declared after the host and so destroyed before it: the packer removes its temporary
    // package, which lies below the host's root, when it is destroyed.
    UPresetFilePacker m_packer;
    RecordingNotify m_notify;
};
} // namespace

TEST_F(PresetPackageFileTest, PacksTheWorkedExampleByteForByte)
{
    WriteFile(Source() + "/a.db", "abc");
    ASSERT_TRUE(Pack());
    const Bytes file = ReadBytes(Package());
    // The body's 57 bytes are 8 to open the list, 41 for the file and 8 to close the list. The 41
    // are 8 to open the file, 8 + 6 for the name, 8 + 3 for the content and 8 to close the file.
    ASSERT_EQ(file.size(), 1081u + 4 + 57);
    const UPresetHeaderData data = UPresetAllHeader().GetData();
    EXPECT_EQ(0, std::memcmp(file.data(), &data, sizeof(data)));
    EXPECT_EQ(Bytes(file.begin() + 1072, file.begin() + 1081), Bytes(9, 0));
    // The body bytes add up to 2811, which is 0x0AFB, stored lowest byte first.
    EXPECT_EQ(Bytes(file.begin() + 1081, file.begin() + 1085), (Bytes{0xFB, 0x0A, 0x00, 0x00}));
    // The stored name is six bytes long: a leading backslash, "a.db" and a terminating zero.
    const Bytes body = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0x10, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1, 0,
                        0, 0, 6, 0x5C, 0x61, 0x2E, 0x64, 0x62, 0, 0, 0, 0, 2, 0, 0, 0, 3, 0x61, 0x62, 0x63, 0, 0, 0x10,
                        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Bytes(file.begin() + 1085, file.end()), body);

    ASSERT_TRUE(Extract());
    EXPECT_EQ(Tree(Target()), (std::vector<std::pair<std::string, std::string>>{{"a.db", "abc"}}));
}

TEST_F(PresetPackageFileTest, EmptyFilesAreLeftOutAndAFolderWithoutFilesFails)
{
    WriteFile(Source() + "/empty1", "");
    WriteFile(Source() + "/sub/empty2", "");
    ASSERT_TRUE(Pack());
    const Bytes file = ReadBytes(Package());
    // Just the opening and closing pairs of the list remain, 16 bytes. Their sum is 4 * 255 = 1020
    // = 0x03FC.
    ASSERT_EQ(file.size(), 1081u + 4 + 16);
    EXPECT_EQ(Bytes(file.begin() + 1081, file.end()),
              (Bytes{0xFC, 0x03, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(Extract());
    EXPECT_TRUE(Tree(Target()).empty());

    // A failed export keeps the package it was to replace.
    fs::remove_all(Source());
    // The folder exists but holds no file at all. That fails, whereas the folder with empty files
    // above packed into an empty list.
    fs::create_directories(Source());
    EXPECT_FALSE(Pack());
    EXPECT_TRUE(ReadBytes(Package()) == file);
    EXPECT_EQ(TemporariesOf(Package()), 0);
}

TEST_F(PresetPackageFileTest, RoundTripsChunkAndMemoryBoundariesAndSubfolders)
{
    struct Sized
    {
        const char* name;
        size_t size;
    };
    // Sizes sit on and just past 256 and 4096, and 9000 and 70000 need several chunks with a
    // remainder. They add up to 87710 bytes.
    const Sized sizes[] = {{"one", 1},         {"s256", 256},          {"s257", 257},
                           {"c4096", 4096},    {"c4097", 4097},        {"sub/deeper/x.db", 9000},
                           {"sub/deeper/y", 3}, {"sub/z", 70000}};
    size_t total = 0;
    for (const Sized& s : sizes)
    {
        std::string content(s.size, '\0');
        // The pattern depends on the size: the 257-byte file starts 1, 32, 63. As 31 is odd, 256
        // bytes in a row hold each byte value once, zero included.
        for (size_t i = 0; i < s.size; ++i)
            content[i] = static_cast<char>((i * 31 + s.size) & 0xFF);
        WriteFile(Source() + "/" + s.name, content);
        total += s.size;
    }
    ASSERT_TRUE(Pack());
    // The writer reports each 4096-byte chunk and the remainder against the
    // sum of the sizes.
    double reported = 0;
    for (const auto& r : m_notify.m_Reports)
    {
        EXPECT_EQ(r.total, static_cast<double>(total));
        EXPECT_LE(r.done, 4096.0);
        reported += r.done;
    }
    // Exact comparison of doubles works here because the reports are whole numbers far below the
    // precision limit.
    EXPECT_EQ(reported, static_cast<double>(total));

    // Without this the packing reports would be counted together with those of the extraction.
    m_notify.m_Reports.clear();
    ASSERT_TRUE(Extract());
    EXPECT_EQ(Tree(Target()), Tree(Source()));
    EXPECT_EQ(m_notify.Done(), static_cast<double>(total));
}

TEST_F(PresetPackageFileTest, ModuleCountDividesTheReportedBytes)
{
    WriteFile(Source() + "/c4097", std::string(4097, 'x'));
    UPresetNotifier notifier(&m_notify, 4);
    ASSERT_TRUE(m_packer.Pack(Source(), UPresetAllHeader(), Package(), notifier));
    ASSERT_EQ(m_notify.m_Reports.size(), 2u);
    // 4097 bytes make a chunk of 4096 and a remainder of 1. Divided by 4 modules, they are
    // reported as 1024 and 0.25.
    EXPECT_EQ(m_notify.m_Reports[0].done, 1024.0);
    EXPECT_EQ(m_notify.m_Reports[1].done, 0.25);
}

TEST_F(PresetPackageFileTest, RefusesAnotherHeaderButNotAnotherLaw)
{
    WriteFile(Source() + "/a.db", "abc");
    // The package carries a module header. The three extractions below differ from it in title, in
    // kind and in version, and each difference alone is enough to refuse it.
    ASSERT_TRUE(Pack(UPresetModuleHeader("Measure")));
    EXPECT_FALSE(Extract(UPresetModuleHeader("Exam")));
    EXPECT_FALSE(Extract(UPresetAllHeader()));
    UPresetModuleHeader newer("Measure");
    newer.SetVersion(2);
    EXPECT_FALSE(Extract(newer));
    EXPECT_TRUE(IsEmptyOrMissing(Target()));

    UPresetHeader stored;
    ASSERT_TRUE(m_packer.GetHeader(Package(), stored));
    EXPECT_EQ(stored.GetType(), 1);
    EXPECT_EQ(stored.GetTitle(), "Measure");

    // The law lies outside the checksum and is not compared.
    Bytes file = ReadBytes(Package());
    // The checksum covers the body, which starts at byte 1085, so changing a header byte needs no
    // new sum.
    file[12] = 0x2A;
    WriteBytes(Package(), file);
    EXPECT_TRUE(Extract(UPresetModuleHeader("Measure")));
}

TEST_F(PresetPackageFileTest, AnyFlippedOrMissingBodyByteFailsWithNothingWritten)
{
    WriteFile(Source() + "/a.db", "abc");
    WriteFile(Source() + "/big", std::string(300, 'b'));
    ASSERT_TRUE(Pack());
    const Bytes good = ReadBytes(Package());
    // Starts at the checksum, so its four bytes are flipped in turn as well as those of the body.
    for (size_t pos = 1081; pos < good.size(); ++pos)
    {
        Bytes bad = good;
        // Flipping the lowest bit changes the byte by exactly one, so the sum can never come out
        // the same.
        bad[pos] ^= 0x01;
        WriteBytes(Package(), bad);
        ASSERT_FALSE(Extract()) << "flipped byte " << pos;
        ASSERT_TRUE(IsEmptyOrMissing(Target())) << "flipped byte " << pos;
    }
    // The cuts leave nothing, part of the header (100 and 1080), half a checksum (1083), no body
    // (1085) and a body without its last byte. That last byte is zero, so the sum stays right in
    // the final case, and the incomplete structure has to be what gives it away.
    for (size_t length : {size_t{0}, size_t{100}, size_t{1080}, size_t{1083}, size_t{1085}, good.size() - 1})
    {
        WriteBytes(Package(), Bytes(good.begin(), good.begin() + static_cast<long>(length)));
        ASSERT_FALSE(Extract()) << "cut at " << length;
        ASSERT_TRUE(IsEmptyOrMissing(Target())) << "cut at " << length;
    }
    fs::remove(Package());
    EXPECT_FALSE(Extract());
}

TEST_F(PresetPackageFileTest, StoredNamesOutsideTheTargetFailTheWholePackage)
{
    // Built from a count and a character, because a string made from the literal "\0" would be
    // empty.
    const std::string zero(1, '\0');
    // The names step upwards, lack the leading backslash, name a drive, hold an empty or a "."
    // part, use forward slashes, consist of the backslash alone or exceed the longest path. All
    // are stored with a terminating zero and a correct checksum, so the name itself is what gets
    // them refused.
    const std::string bad_names[] = {
        "\\..\\evil",        "\\sub\\..\\..\\evil", "..\\evil",       "\\..",        "evil",
        "/etc/evil",         "C:\\evil",            "\\sub\\\\evil",  "\\.\\evil",   "\\sub/../../evil",
        "\\",                "\\" + std::string(UFile::kMaxPath, 'n'),
    };
    for (const std::string& bad : bad_names)
    {
        SCOPED_TRACE(bad);
        ScopedAssertRecorder asserts;
        // A good file first: it must not be written either.
        WriteBytes(Package(), BuildPackage(UPresetAllHeader(), {{"\\good.db" + zero, "ok"}, {bad + zero, "x"}}));
        EXPECT_FALSE(Extract());
        EXPECT_TRUE(IsEmptyOrMissing(Target()));
        EXPECT_FALSE(fs::exists(m_host.File("evil")));
        EXPECT_FALSE(fs::exists(m_host.Root() + "/../evil"));
    }
    // A name without its terminating zero is no name.
    WriteBytes(Package(), BuildPackage(UPresetAllHeader(), {{"\\a.db", "x"}}));
    EXPECT_FALSE(Extract());
    EXPECT_TRUE(IsEmptyOrMissing(Target()));

    // Embedded zero byte.
    WriteBytes(Package(), BuildPackage(UPresetAllHeader(), {{"\\a" + zero + "b" + zero, "x"}}));
    EXPECT_FALSE(Extract());
    EXPECT_TRUE(IsEmptyOrMissing(Target()));
}

TEST_F(PresetPackageFileTest, SymbolicLinksInTheTargetAreNotFollowed)
{
    const std::string outside = m_host.File("outside");
    fs::create_directories(outside);
    WriteFile(outside + "/kept.db", "original");
    fs::create_directories(Target());
    // One link stands for a folder on the way to the file and the other for the file itself, so
    // both positions are covered.
    fs::create_directory_symlink(outside, Target() + "/sub");
    fs::create_symlink(outside + "/kept.db", Target() + "/a.db");

    const std::string zero(1, '\0');
    WriteBytes(Package(), BuildPackage(UPresetAllHeader(), {{"\\sub\\kept.db" + zero, "evil"}}));
    EXPECT_FALSE(Extract());
    WriteBytes(Package(), BuildPackage(UPresetAllHeader(), {{"\\a.db" + zero, "evil"}}));
    EXPECT_FALSE(Extract());
    // Compares content as well as names, so writing through either link would show here.
    EXPECT_EQ(Tree(outside), (std::vector<std::pair<std::string, std::string>>{{"kept.db", "original"}}));
}

TEST_F(PresetPackageFileTest, ReplacesAReadOnlyFile)
{
    WriteFile(Source() + "/a.db", "new");
    ASSERT_TRUE(Pack());
    WriteFile(Target() + "/a.db", "old");
    // An ordinary user cannot open a file of mode 0444 for writing, so overwriting it in place
    // would fail; the file has to be replaced.
    ASSERT_EQ(::chmod((Target() + "/a.db").c_str(), 0444), 0);
    ASSERT_TRUE(Extract());
    EXPECT_EQ(ReadWholeFile(Target() + "/a.db"), "new");
}

TEST_F(PresetPackageFileTest, TooSmallHeaderSizeIsReported)
{
    WriteFile(Source() + "/a.db", "abc");
    ScopedAssertRecorder asserts;
    UPresetAllHeader header;
    // Nine bytes less than the header block of 1081. Packing is refused with exactly one report.
    header.SetSize(1072);
    EXPECT_FALSE(Pack(header));
    EXPECT_EQ(asserts.Count(), 1u);
}

TEST_F(PresetPackageFileTest, WithoutHostPackingFailsWithAReport)
{
    WriteFile(Source() + "/a.db", "abc");
    // Takes the host interface out of the shared configuration. Packing then has to fail before
    // the package file comes into being.
    UPresetConfig::Instance()->SetInterface(nullptr);
    ScopedAssertRecorder asserts;
    EXPECT_FALSE(Pack());
    EXPECT_GE(asserts.Count(), 1u);
    EXPECT_FALSE(fs::exists(Package()));
}

TEST_F(PresetPackageFileTest, OpticalDiscDestinationGoesThroughTheTemporaryPackage)
{
    // The drive mapping outlives a test body, so the destructor undoes it even when an ASSERT
    // leaves the test early.
    struct DriveMapping
    {
        explicit DriveMapping(const std::string& folder) { ok = UBasicFileFunc::MapDrive('E', folder.c_str()); }
        ~DriveMapping() { UBasicFileFunc::MapDrive('E', nullptr); }
        bool ok;
    };
    WriteFile(Source() + "/a.db", "abc");
    const std::string disc = m_host.File("disc");
    fs::create_directories(disc);
    DriveMapping mapping(disc);
    ASSERT_TRUE(mapping.ok);
    UDrvSymbol::Instance()->SetMediumType('E', MEDIUM_CDR);
    const std::string temp = m_host.Root() + "/packer/packer.pdp";
    {
        UPresetFilePacker packer;
        UPresetNotifier notifier;
        m_host.Interface().m_bCopyAnswer = true;
        EXPECT_TRUE(packer.Pack(Source(), UPresetAllHeader(), "E:\\out.pdp", notifier));
        // Each copy is noted as destination first, then source. The test host copies nothing, so
        // the disc folder stays empty.
        ASSERT_EQ(m_host.Interface().m_vecCopies.size(), 1u);
        EXPECT_EQ(m_host.Interface().m_vecCopies[0].first, "E:\\out.pdp");
        EXPECT_EQ(m_host.Interface().m_vecCopies[0].second, temp);
        EXPECT_FALSE(fs::exists(disc + "/out.pdp"));
        EXPECT_EQ(fs::file_size(temp), 1081u + 4 + 57);

        m_host.Interface().m_bCopyAnswer = false;
        EXPECT_FALSE(packer.Pack(Source(), UPresetAllHeader(), "E:\\out.pdp", notifier));
        // A refused copy makes Pack fail but leaves the temporary package in place. It disappears
        // when the packer is destroyed at the end of this block.
        EXPECT_TRUE(fs::exists(temp));
    }
    EXPECT_FALSE(fs::exists(temp));

    // The same letter as a hard disk is written directly.
    UDrvSymbol::Instance()->SetMediumType('E', MEDIUM_HARD_DISK);
    UPresetFilePacker packer;
    UPresetNotifier notifier;
    EXPECT_TRUE(packer.Pack(Source(), UPresetAllHeader(), "E:\\out.pdp", notifier));
    EXPECT_EQ(fs::file_size(disc + "/out.pdp"), 1081u + 4 + 57);
    // Still the two copies from the optical disc part: writing to a hard disk does not ask the
    // host.
    EXPECT_EQ(m_host.Interface().m_vecCopies.size(), 2u);
}

TEST_F(PresetPackageFileTest, PythonReadsOurPackagesAndWeReadPythons)
{
    WriteFile(Source() + "/a.db", "abc");
    // The length is given because the content starts with a zero byte, where a C string would end.
    WriteFile(Source() + "/sub/b.bin", std::string("\x00\x01\xFF", 3));
    WriteFile(Source() + "/sub/empty", "");
    ASSERT_TRUE(Pack(UPresetModuleHeader("Measure")));
    std::string printed;
    ASSERT_EQ(RunProgram({kPython, kScript, "read", Package()}, printed), 0);
    // The empty file is missing from the listing, as it was never packed.
    EXPECT_EQ(printed, "header 1081 1 1 0 Measure\n"
                       "file \\a.db 616263\n"
                       "file \\sub\\b.bin 0001ff\n");

    // Removing our package first makes sure that the extraction below reads the one the script
    // wrote. It expects the default header, not the module header used above.
    fs::remove(Package());
    ASSERT_EQ(RunProgram({kPython, kScript, "write", Source(), Package()}), 0);
    ASSERT_TRUE(Extract());
    EXPECT_EQ(Tree(Target()), (std::vector<std::pair<std::string, std::string>>{
                                  {"a.db", "abc"}, {"sub/b.bin", std::string("\x00\x01\xFF", 3)}}));
}

TEST_F(PresetPackageFileTest, UnpackFilterSkipsFilesAndCountsOnlyWhatIsWritten)
{
    WriteFile(Source() + "/keep.db", std::string(300, 'k'));
    WriteFile(Source() + "/skip.db", std::string(500, 's'));
    ASSERT_TRUE(Pack());
    m_notify.m_Reports.clear();
    UFile file;
    ASSERT_TRUE(file.Open(Package().c_str(), 0));
    // The unpacker takes over where the header block ends, at the checksum.
    ASSERT_EQ(file.Seek(1081, 0), 1081);
    std::vector<std::string> seen;
    // Answering true skips the file. The list to fill comes in through the last parameter, so the
    // lambda captures nothing.
    auto filter = [](const char* name, void*, std::vector<std::string>* list) {
        list->push_back(name);
        return std::string(name) == "\\skip.db";
    };
    UPresetNotifier notifier(&m_notify, 1);
    EXPECT_TRUE(UPresetUnpackTool().UnpackAllFilesInDir(Target().c_str(), file, notifier, nullptr, filter, nullptr,
                                                        &seen));
    file.Close();
    // The filter is asked for all files once and then for all files again, so it must give the
    // same answer both times.
    EXPECT_EQ(seen, (std::vector<std::string>{"\\keep.db", "\\skip.db", "\\keep.db", "\\skip.db"}));
    EXPECT_EQ(Tree(Target()), (std::vector<std::pair<std::string, std::string>>{{"keep.db", std::string(300, 'k')}}));
    ASSERT_FALSE(m_notify.m_Reports.empty());
    // The total counts keep.db's 300 bytes and leaves out the 500 that are skipped.
    for (const auto& r : m_notify.m_Reports)
        EXPECT_EQ(r.total, 300.0);
}

namespace
{
// Ends its process at the second progress report of a pack.
class KillingNotify : public UPresetNotify
{
public:
    void Notify(double, double, void*) override
    {
        // SIGKILL cannot be caught, so no destructor or clean-up runs. Waiting for the second
        // report puts the kill after some content has been handled.
        if (++m_nReports == 2)
            raise(SIGKILL);
    }

private:
    int m_nReports = 0;
};

// Arms a timer that kills the calling process with SIGKILL after `micros`
// microseconds, whatever it is doing then.
bool KillSelfAfter(long micros)
{
    struct sigevent event = {};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGKILL;
    timer_t timer;
    if (timer_create(CLOCK_MONOTONIC, &event, &timer) != 0)
        return false;
    struct itimerspec when = {};
    when.it_value.tv_sec = micros / 1000000;
    // Whole seconds are split off because the nanosecond field must stay below one billion:
    // 1500000 microseconds become 1 second and 500000000 nanoseconds.
    when.it_value.tv_nsec = (micros % 1000000) * 1000;
    return timer_settime(timer, 0, &when, nullptr) == 0;
}
} // namespace

// A first export killed in the middle of the package leaves no package: a
// reader never finds a part of one.
TEST_F(PresetPackageFileTest, PackageOfAKilledWriterIsNeverSeen)
{
    // Three full chunks here and one short one below make four reports, so the second comes while
    // a.db is unfinished, whichever file is packed first.
    WriteFile(Source() + "/a.db", std::string(3 * 4096, 'a'));
    WriteFile(Source() + "/b.db", std::string(100, 'b'));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        KillingNotify notify;
        UPresetNotifier notifier(&notify, 1);
        m_packer.Pack(Source(), UPresetAllHeader(), Package(), notifier);
        // Reached only if the kill did not happen. _exit keeps the child from running the
        // fixture's clean-up on files the parent still uses.
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exit code " << WEXITSTATUS(status);
    EXPECT_FALSE(fs::exists(Package()));
    EXPECT_FALSE(Extract());
    EXPECT_TRUE(IsEmptyOrMissing(Target()));
    // The next export takes the place of what the killed one left.
    ASSERT_TRUE(Pack());
    EXPECT_EQ(TemporariesOf(Package()), 0);
    ASSERT_TRUE(Extract());
    EXPECT_EQ(Tree(Target()), Tree(Source()));
}

// A re-export that fails part-way, as on a full disk or a pulled stick,
// keeps the package it was to replace, whole, and leaves no temporary file.
// The file-size limit of a child process makes the writes fail at a chosen
// byte (SIGXFSZ ignored, so that the write answers EFBIG).
TEST_F(PresetPackageFileTest, FailedReExportKeepsThePreviousPackage)
{
    WriteVersion(Source(), 'a');
    ASSERT_TRUE(Pack());
    const Bytes before = ReadBytes(Package());
    const auto old_tree = Tree(Source());
    // Same names and sizes with other letters, so any new byte that got into the old package would
    // show.
    WriteVersion(Source(), 'n');
    // The writes fail at the first byte, inside the header, right after it, three bytes into the
    // checksum, twice within the body and one byte before the end. The last works because both
    // versions give packages of equal length.
    for (rlim_t limit : {rlim_t{0}, rlim_t{100}, rlim_t{1081}, rlim_t{1084}, rlim_t{5000}, rlim_t{40000},
                         rlim_t{before.size() - 1}})
    {
        SCOPED_TRACE(limit);
        // The limit applies to the child alone and leaves the test process able to write. The
        // child answers 0 when Pack failed as wanted, 1 when it succeeded and 200 when the limit
        // could not be set.
        const int result = RunInChild(
            [&] {
                std::signal(SIGXFSZ, SIG_IGN);
                const struct rlimit size = {limit, limit};
                if (::setrlimit(RLIMIT_FSIZE, &size) != 0)
                    return 200;
                return Pack() ? 1 : 0;
            },
            false);
        EXPECT_EQ(result, 0);
        const Bytes after = ReadBytes(Package());
        EXPECT_TRUE(after == before) << "package of " << after.size() << " bytes, was " << before.size();
        EXPECT_EQ(TemporariesOf(Package()), 0);
    }
    ASSERT_TRUE(Extract());
    // The tree was taken before the source was rewritten, so this shows that the old version still
    // extracts.
    EXPECT_EQ(Tree(Target()), old_tree);
}

// Re-exports of a preset folder to the same package, killed at random
// moments: after every kill the package extracts whole, to the version of
// the last export that finished, and the next export clears what the killed
// ones left behind.
TEST_F(PresetPackageFileTest, KilledReExportsLeaveAWholePackage)
{
    const std::string version_a = m_host.File("version_a");
    const std::string version_b = m_host.File("version_b");
    WriteVersion(version_a, 'a');
    WriteVersion(version_b, 'n');
    const auto tree_a = Tree(version_a);
    const auto tree_b = Tree(version_b);
    UPresetNotifier quiet;
    // Puts a package in place first, so the export timed below replaces an existing one, as those
    // in the loop do.
    ASSERT_TRUE(m_packer.Pack(version_b, UPresetAllHeader(), Package(), quiet));
    // The kill moments spread over about three exports.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(m_packer.Pack(version_a, UPresetAllHeader(), Package(), quiet));
    // At least 100 microseconds, so that a very fast export still leaves a range to draw from.
    const long span = std::max<long>(
        100, static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(
                                   std::chrono::steady_clock::now() - started)
                                   .count()));
    // The fixed seed repeats the same random sequence in each run, though the moments still scale
    // with the measured export time.
    std::mt19937 random(20231);
    // Starts at 1 because a delay of 0 would leave the timer unarmed. With a span of 2000 the
    // kills fall between 1 and 6000 microseconds.
    std::uniform_int_distribution<long> moment(1, 3 * span);
    int in_a = 0;
    int in_b = 0;
    for (int kill = 0; kill < 30; ++kill)
    {
        const long micros = moment(random);
        SCOPED_TRACE("kill " + std::to_string(kill) + " after " + std::to_string(micros) + " us");
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            // Exit codes 2 and 3 tell a timer that could not be set from one that never struck.
            // Both fail the signal check in the parent.
            if (!KillSelfAfter(micros))
                _exit(2);
            // Bounded, should the timer never strike.
            for (int round = 0; round < 10000; ++round)
                m_packer.Pack(round % 2 == 0 ? version_b : version_a, UPresetAllHeader(), Package(), quiet);
            _exit(3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
        // Files of the previous round would otherwise hide ones that this package lacks.
        fs::remove_all(Target());
        ASSERT_TRUE(Extract());
        const auto extracted = Tree(Target());
        // The tree must equal one version entirely. Which one depends on the moment of the kill,
        // so both are accepted and merely counted.
        ASSERT_TRUE(extracted == tree_a || extracted == tree_b);
        (extracted == tree_a ? in_a : in_b) += 1;
    }
    RecordProperty("packages_of_a", in_a);
    RecordProperty("packages_of_b", in_b);
    // An undisturbed export at the end must also remove the temporary files of the killed ones.
    ASSERT_TRUE(m_packer.Pack(version_b, UPresetAllHeader(), Package(), quiet));
    EXPECT_EQ(TemporariesOf(Package()), 0);
}
