// Writing TIFF files: what libtiff's own tools read back from them, that
// they are byte for byte what libtiff itself writes, the progress notices
// per row, and how a write that cannot finish ends (an
// error code, no notice where nothing was opened, no partial file). Also
// the two read accessors of the BMP file class.

#include "PictureTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedLargeBufPools.h"
#include "UBmpFile.h"
#include "UPhotoFactory.h"
#include "UPhotoFileNotify.h"
#include "UTiffFile.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <memory>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace picfile_test;

namespace
{
// Saves pictures through the TIFF class and checks the files from outside it: tiffinfo and tiffcp
// decode one of them, and direct libtiff calls supply the bytes that others must equal. Pixels go
// in as B, G, R rows, while the files hold R, G, B. A notifier that logs its calls as text lets a
// test compare the whole sequence of progress notices. Writes that must break off half-way run in
// a forked child, which hands its outcome to the parent as an exit status. The last test turns to
// BMP objects and the bit count they report.
class RecordingNotify : public UPhotoFileNotify
{
public:
    void Start(int32_t steps) override { Calls.push_back("Start " + std::to_string(steps)); }
    void NotifyFinished(int32_t steps) override { Calls.push_back("Finished " + std::to_string(steps)); }
    void End() override { Calls.push_back("End"); }

    // One entry per call, in order of arrival and with its argument, so a single vector comparison
    // covers names, order and counts.
    std::vector<std::string> Calls;
};

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The bytes of strip 0 as `tiffinfo -d` prints them in hexadecimal.
std::string StripBytes(const std::string& dump)
{
    // Stays empty when the dump has no strip 0, which then fails the caller's comparison.
    std::string bytes;
    const size_t start = dump.find("Strip 0:");
    if (start == std::string::npos)
        return bytes;
    // Skips the 8 characters of "Strip 0:" itself.
    std::istringstream in(dump.substr(start + 8));
    std::string word;
    // The first word that is not exactly two hexadecimal digits ends the strip, so text after the
    // data is not taken for pixels.
    while (in >> word && word.size() == 2 && std::all_of(word.begin(), word.end(), ::isxdigit))
        bytes += char(std::stoi(word, nullptr, 16));
    return bytes;
}

// An error, such as a folder that does not exist, counts as not empty, so a failed look never
// passes for an empty folder.
bool FolderEmpty(const std::string& folder)
{
    std::error_code ec;
    return std::filesystem::is_empty(folder, ec) && !ec;
}

// Pixels no coder can squeeze much.
std::string TiffNoise(int width, int height)
{
    std::string pixels(size_t(width) * height * 3, '\0');
    // A fixed seed gives the same pixels on each run, which keeps file sizes and failures
    // repeatable.
    uint32_t state = 4711;
    for (char& c : pixels)
    {
        state = state * 1103515245u + 12345u;
        // Takes the top 8 bits, because the low bits of a generator that wraps at 2^32 repeat
        // after short periods.
        c = char(state >> 24);
    }
    return pixels;
}

// The file libtiff writes with its own buffers when called directly with
// the save's tags, one R, G, B row at a time.
bool LibTiffWrite(const std::string& path, int width, int height, const std::string& bgr)
{
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    if (tif == nullptr)
        return false;
    // The tags have to be set before the first row is written, since libtiff fixes the layout of
    // the file at that point. Rows per strip is not set here, so libtiff's default decides it.
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(width));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(height));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    std::string rgb = SwapRedBlue(bgr, 3);
    const size_t rowLength = size_t(width) * 3;
    bool ok = true;
    // The first row that fails ends the loop, and ok carries the failure on to the return value.
    for (int y = 0; ok && y < height; ++y)
        ok = TIFFWriteScanline(tif, rgb.data() + y * rowLength, uint32_t(y), 0) > 0;
    // TIFFClose returns nothing, so flushing first is the way to learn that the last data could
    // not be written.
    ok = ok && TIFFFlush(tif) == 1;
    TIFFClose(tif);
    return ok;
}

// googletest builds a new fixture for each test, so no test sees files of another. Members are
// destroyed in reverse order: the folder goes first, the pools last.
class TiffWriteTest : public ::testing::Test
{
protected:
    ScopedLargeBufPools m_Pools;
    ScopedTempDir m_Dir;
};
} // namespace

TEST_F(TiffWriteTest, ThreeByTwoReadsBackInLibTiffsToolsAsLzwRgb)
{
    const std::string path = m_Dir / "small.tif";
    const std::string bgr = Pattern(3, 2, 3);
    // The caller owns the object the factory returns, hence the unique_ptr.
    std::unique_ptr<UPhotoFile> photo(UPhotoFactory::Instance()->GetPhoto(path.c_str()));
    ASSERT_NE(photo, nullptr);
    // Save takes the height before the width: 2 rows of 3 pixels, 24 bits each.
    ASSERT_TRUE(photo->Save(path.c_str(), 2, 3, 24, reinterpret_cast<const unsigned char*>(bgr.data())));

    std::string info;
    ASSERT_EQ(RunProgram({"tiffinfo", path}, info), 0);
    for (const char* line : {"Image Width: 3 Image Length: 2", "Bits/Sample: 8", "Compression Scheme: LZW",
                             "Photometric Interpretation: RGB color", "Samples/Pixel: 3",
                             "Planar Configuration: single image plane"})
        EXPECT_TRUE(Contains(info, line)) << line << " missing in\n" << info;

    // tiffcp must decode the LZW data to store it uncompressed, so the copy shows that the
    // compressed rows can be read.
    const std::string plain = m_Dir / "plain.tif";
    ASSERT_EQ(RunProgram({"tiffcp", "-c", "none", path, plain}), 0);
    std::string dump;
    ASSERT_EQ(RunProgram({"tiffinfo", "-d", plain}, dump), 0);
    // Compares strip 0 with the whole picture, which works because 3 x 2 x 3 = 18 bytes fit in a
    // single strip.
    EXPECT_EQ(StripBytes(dump), SwapRedBlue(bgr, 3)) << dump;
}

// Sizes from one pixel to pictures whose compressed data fills the write
// buffer several times over, through Save and through Encode + WriteFile.
TEST_F(TiffWriteTest, SavedFilesAreByteForByteLibTiffsOwn)
{
    struct Case
    {
        const char* name;
        int width;
        int height;
        std::string bgr;
    };
    const Case cases[] = {
        {"one pixel", 1, 1, Pattern(1, 1, 3)},
        {"3 x 2", 3, 2, Pattern(3, 2, 3)},
        {"smooth 640 x 480", 640, 480, Pattern(640, 480, 3, true)},
        {"noise 300 x 200", 300, 200, TiffNoise(300, 200)},
        {"noise 800 x 700", 800, 700, TiffNoise(800, 700)},
    };
    // Each round reuses the same three file names, so a case overwrites the files of the one
    // before.
    for (const Case& c : cases)
    {
        const std::string expected = m_Dir / "libtiff.tif";
        ASSERT_TRUE(LibTiffWrite(expected, c.width, c.height, c.bgr)) << c.name;
        const std::string bytes = ReadAll(expected);
        // A classic TIFF header alone takes 8 bytes. Asking for more rules out a match between two
        // empty files.
        ASSERT_GT(bytes.size(), 8u) << c.name;
        const auto* pixels = reinterpret_cast<const unsigned char*>(c.bgr.data());

        const std::string saved = m_Dir / "saved.tif";
        UTiffFile tiff;
        ASSERT_TRUE(tiff.Save(saved.c_str(), c.height, c.width, 24, pixels)) << c.name;
        // Compares inside EXPECT_TRUE so that a mismatch prints the case name and not the contents
        // of two large files.
        EXPECT_TRUE(ReadAll(saved) == bytes) << c.name << ": Save";

        const std::string written = m_Dir / "written.tif";
        UTiffFile twoSteps;
        UDIB dib;
        // Reset takes width before height, the other way round from Save.
        dib.Reset(c.width, c.height, 24, pixels);
        twoSteps.SetDib(dib);
        UBufferHandler buffer;
        ASSERT_TRUE(twoSteps.Encode(buffer)) << c.name;
        EXPECT_TRUE(twoSteps.WriteFile(written.c_str(), buffer)) << c.name;
        buffer.Free();
        EXPECT_TRUE(ReadAll(written) == bytes) << c.name << ": Encode and WriteFile";
    }
}

TEST_F(TiffWriteTest, NoticesCountRows)
{
    const std::string path = m_Dir / "rows.tif";
    const std::string bgr = Pattern(5, 4, 3);
    // Declared before tiff and therefore destroyed after it, so the pointer given to SetNotify
    // stays valid as long as tiff exists.
    RecordingNotify notify;
    UTiffFile tiff;
    tiff.SetNotify(&notify);
    ASSERT_TRUE(tiff.Save(path.c_str(), 4, 5, 24, reinterpret_cast<const unsigned char*>(bgr.data())));
    // With 4 rows of 5 pixels, the count of 4 can only stand for rows. Finished carries the number
    // of rows done so far, starting at 1.
    EXPECT_EQ(notify.Calls,
              (std::vector<std::string>{"Start 4", "Finished 1", "Finished 2", "Finished 3", "Finished 4", "End"}));
}

TEST_F(TiffWriteTest, MissingFolderFailsWithTwoAndNoNotice)
{
    const std::string path = m_Dir / "absent/rows.tif";
    const std::string bgr = Pattern(3, 2, 3);
    RecordingNotify notify;
    UTiffFile tiff;
    tiff.SetNotify(&notify);
    EXPECT_FALSE(tiff.Save(path.c_str(), 2, 3, 24, reinterpret_cast<const unsigned char*>(bgr.data())));
    EXPECT_EQ(tiff.GetErrorCode(), 2);
    EXPECT_TRUE(notify.Calls.empty());
    // The missing folder must not have been created along the way either.
    EXPECT_TRUE(FolderEmpty(m_Dir.Path()));
}

TEST_F(TiffWriteTest, BufferWithoutMemoryIsReportedAndWritesNothing)
{
    const std::string path = m_Dir / "none.tif";
    // Has to exist before WriteFile is called, so that the assertion raised there is counted.
    ScopedAssertRecorder asserts;
    RecordingNotify notify;
    UTiffFile tiff;
    tiff.SetNotify(&notify);
    UBufferHandler empty;
    EXPECT_FALSE(tiff.WriteFile(path.c_str(), empty));
    EXPECT_EQ(asserts.Count(), 1u);
    EXPECT_TRUE(notify.Calls.empty());
    EXPECT_TRUE(FolderEmpty(m_Dir.Path()));
}

// A write that the disk stops part-way, in a child so that the parent keeps
// its limits and mounts. The child answers with its error code, plus 100
// when anything is left in the folder, or 99 when the stop could not be
// set up.
namespace
{
// The two ways to stop a write: a limit on the process, or a file system that runs out of space.
enum class Stop
{
    FileSizeLimit,
    FullDisk,
};

struct StopCase
{
    // Also becomes the end of the test's name, so it may hold only characters googletest accepts
    // there.
    const char* name;
    Stop stop;
    int expectedCode;
};

// Must run in a forked child, because a lowered hard limit cannot be raised again without
// privileges and the mount would otherwise hide the parent's folder. The mounts are made private
// before the tmpfs is added, which keeps it from spreading to other namespaces.
int SaveStoppedInChild(const std::string& folder, Stop stop)
{
    if (stop == Stop::FileSizeLimit)
    {
        // The default action of SIGXFSZ kills the process. When it is ignored, the write fails
        // with an error instead and Save gets to return.
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {8192, 8192};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 99;
    }
    else
    {
        // A small file system of its own, seen only by this child.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tiffwrite", folder.c_str(), "tmpfs", 0, "size=32k") != 0)
            return 99;
    }
    // 300 x 200 x 3 gives 180000 bytes of noise, which stays far above both the 8192-byte limit
    // and the 32k disk after LZW, so either stop strikes during the write.
    const int width = 300;
    const int height = 200;
    const std::string bgr = TiffNoise(width, height);
    UTiffFile tiff;
    const std::string path = folder + "/big.tif";
    if (tiff.Save(path.c_str(), height, width, 24, reinterpret_cast<const unsigned char*>(bgr.data())))
        return 0;
    // The folder has to be checked here, since the parent cannot see into the child's tmpfs. Code
    // 3 with a file left behind becomes 103.
    return tiff.GetErrorCode() + (FolderEmpty(folder) ? 0 : 100);
}
} // namespace

class TiffStoppedWriteTest : public ::testing::TestWithParam<StopCase>
{
protected:
    ScopedLargeBufPools m_Pools;
    ScopedTempDir m_Dir;
};

TEST_P(TiffStoppedWriteTest, FailsWithItsCodeAndLeavesNoPartialFile)
{
    // A subfolder of its own, so that the tmpfs can be mounted over it and nothing else counts as
    // a leftover.
    const std::string folder = m_Dir / "out";
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit skips destructors and exit handlers. Otherwise the child could remove the temporary
    // folder that the parent still uses, or go on running tests.
    if (child == 0)
        ::_exit(SaveStoppedInChild(folder, GetParam().stop));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code, so that case fails here before the code is
    // read.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 99)
        GTEST_SKIP() << "the stop could not be set up here";
    EXPECT_EQ(WEXITSTATUS(status), GetParam().expectedCode) << "0: saved; over 100: a file was left";
    // For the file size limit this looks at the same folder as the child did. For the full disk it
    // sees the folder beneath the child's mount.
    EXPECT_TRUE(FolderEmpty(folder));
}

INSTANTIATE_TEST_SUITE_P(Stops, TiffStoppedWriteTest,
                         ::testing::Values(StopCase{"FileSizeLimit", Stop::FileSizeLimit, 2},
                                           StopCase{"FullDisk", Stop::FullDisk, 3}),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return info.param.name; });

TEST_F(TiffWriteTest, BmpBitCountFollowsTheLastReadOrWrite)
{
    // Neither reads nor writes anything, and so shows the starting value of 0.
    UBmpFile fresh;
    EXPECT_EQ(fresh.GetBitCount(), 0);

    const std::string bgr = Pattern(5, 3, 3);
    const std::string bmp24 = m_Dir / "rgb.bmp";
    UBmpFile writer;
    ASSERT_TRUE(writer.Save(bmp24.c_str(), 3, 5, 24, reinterpret_cast<const unsigned char*>(bgr.data())));
    UBmpFile reader;
    ASSERT_TRUE(reader.Load(bmp24.c_str()));
    EXPECT_EQ(reader.GetBitCount(), 24);

    const std::string gray = Pattern(5, 3, 1);
    const std::string bmp8 = m_Dir / "gray.bmp";
    // Uses the object that has just loaded 24 bits, so the 8 expected next can come only from this
    // save.
    ASSERT_TRUE(reader.Save(bmp8.c_str(), 3, 5, 8, reinterpret_cast<const unsigned char*>(gray.data())));
    EXPECT_EQ(reader.GetBitCount(), 8);

    // Covers an untouched object, one that only wrote, and one that read and then wrote.
    for (const UBmpFile* file : {&fresh, &writer, &reader})
        EXPECT_FALSE(file->GetIgnoreBlack());
}
