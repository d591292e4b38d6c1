// Saving replaces the target only with a complete file: a smaller picture
// leaves no tail of the old file, and a save that fails part-way (here: the
// file size limit stops the writes) keeps the old file and leaves no
// partial one beside it.

#include "PictureTestSupport.h"
#include "ScopedLargeBufPools.h"
#include "UGifFile.h"
#include "UJpgFile.h"
#include "UPhotoFactory.h"
#include "UPhotoFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace picfile_test;

namespace
{
// Sorted because directory_iterator returns entries in no fixed order, and the tests compare the
// names with an exact list.
std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Pixels no coder can squeeze much: a save of them is large in every format.
std::string Noise(int width, int height)
{
    std::string pixels(size_t(width) * height * 3, '\0');
    uint32_t state = 12345;
    for (char& c : pixels)
    {
        // The fixed start value makes a failure repeatable. The top byte is used because the low
        // bits of such a generator repeat after short periods.
        state = state * 1103515245u + 12345u;
        c = char(state >> 24);
    }
    return pixels;
}

// The factory gets only the path, so the tests choose the format through its extension. False
// means no writer was returned or Save failed. Save takes the height before the width, the reverse
// of this helper.
bool SavePattern(const std::string& path, int width, int height, bool noise = false)
{
    const std::string bgr = noise ? Noise(width, height) : Pattern(width, height, 3);
    std::unique_ptr<UPhotoFile> photo(UPhotoFactory::Instance()->GetPhoto(path.c_str()));
    return photo && photo->Save(path.c_str(), height, width, 24, reinterpret_cast<const unsigned char*>(bgr.data()));
}

class PhotoFileSaveTest : public ::testing::TestWithParam<const char*>
{
protected:
    ScopedLargeBufPools m_Pools;
    ScopedTempDir m_Dir;
};

TEST_P(PhotoFileSaveTest, SmallerPictureOverLargerFileLeavesNoTail)
{
    const std::string target = m_Dir / (std::string("target.") + GetParam());
    const std::string fresh = m_Dir / (std::string("fresh.") + GetParam());
    ASSERT_TRUE(SavePattern(target, 120, 90));
    // This goes over the 120 x 90 file, while fresh is a path that did not exist, so bytes left
    // from the larger file would show as a difference.
    ASSERT_TRUE(SavePattern(target, 5, 4));
    ASSERT_TRUE(SavePattern(fresh, 5, 4));
    EXPECT_EQ(ReadAll(target).size(), ReadAll(fresh).size());
    EXPECT_TRUE(ReadAll(target) == ReadAll(fresh));
}

// The save runs in a child whose file size limit stops its writes; the
// parent keeps its own limits.
TEST_P(PhotoFileSaveTest, FailedSaveKeepsTheOldFile)
{
    const std::string target = m_Dir / (std::string("target.") + GetParam());
    ASSERT_TRUE(SavePattern(target, 6, 5));
    const std::string before = ReadAll(target);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // SIGXFSZ ends a process by default. Ignored, it lets the write past the limit fail with
        // an error, so the failure reaches Save.
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The noise is 300 x 200 x 3 = 180000 bytes against a limit of 4096. The child must leave
        // through _exit: returning would run the fixture's teardown and the remaining tests a
        // second time in the copied process.
        const bool saved = SavePattern(target, 300, 200, true);
        ::_exit(saved ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WEXITSTATUS has a meaning only after a normal exit, so a child killed by a signal stops the
    // test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "the save should have failed";
    EXPECT_TRUE(ReadAll(target) == before);
    EXPECT_EQ(FilesIn(m_Dir.Path()), std::vector<std::string>{std::string("target.") + GetParam()});
}

// GIF is tested apart from these because UGifFile saves a picture it has loaded, and SavePattern
// loads none.
INSTANTIATE_TEST_SUITE_P(Formats, PhotoFileSaveTest, ::testing::Values("bmp", "png", "tif", "jpg"));

TEST(GifSaveTest, FailedSaveKeepsTheOldFile)
{
    ScopedLargeBufPools pools;
    ScopedTempDir dir;
    const std::string big = dir / "big.gif";
    // PeerWrite keeps its input as big.gif.raw, which is why the final list has three names.
    ASSERT_TRUE(PeerWrite(big, "GIF", "RGB", 300, 200, Pattern(300, 200, 3), {"convert=P"}));
    const std::string target = dir / "target.gif";
    WriteAll(target, "old content");
    UGifFile gif;
    ASSERT_TRUE(gif.Load(big.c_str()));
    // If the source fitted within the limit, the child's save could succeed and the test would
    // prove nothing.
    ASSERT_GT(ReadAll(big).size(), 4096u);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(gif.Save(target.c_str()) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    EXPECT_EQ(ReadAll(target), "old content");
    EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"big.gif", "big.gif.raw", "target.gif"}));
}

TEST(GifSaveTest, WithoutALoadedPictureFailsWithFive)
{
    ScopedLargeBufPools pools;
    ScopedTempDir dir;
    const std::string bgr = Pattern(4, 4, 3);
    UGifFile gif;
    // Passing pixels does not stand in for a loaded picture, and the refusal leaves no file
    // behind.
    EXPECT_FALSE(gif.Save((dir / "x.gif").c_str(), 4, 4, 24, reinterpret_cast<const unsigned char*>(bgr.data())));
    EXPECT_EQ(gif.GetErrorCode(), 5);
    EXPECT_TRUE(FilesIn(dir.Path()).empty());
}

// A one-pixel picture's JPEG stream is far longer than its three pixel
// bytes: the work buffer must hold the whole stream.
TEST(JpegSaveTest, StreamLongerThanThePixelsIsWrittenWhole)
{
    ScopedLargeBufPools pools;
    ScopedTempDir dir;
    const std::string path = dir / "one.jpg";
    const unsigned char pixel[3] = {10, 200, 30};
    UJpgFile writer;
    ASSERT_TRUE(writer.Save(path.c_str(), 1, 1, 24, pixel));
    EXPECT_GT(ReadAll(path).size(), 3u);
    UJpgFile reader;
    ASSERT_TRUE(reader.Load(path.c_str()));
    EXPECT_EQ(reader.GetDIB()->Width(), 1);
    EXPECT_EQ(reader.GetDIB()->Height(), 1);
}

TEST(JpegSaveTest, EightBitBitmapIsRefusedAndThirtyTwoBitsDropTheFourthByte)
{
    ScopedLargeBufPools pools;
    ScopedTempDir dir;
    const std::string gray(16, char(90));
    UJpgFile jpg;
    EXPECT_FALSE(jpg.Save((dir / "g.jpg").c_str(), 4, 4, 8, reinterpret_cast<const unsigned char*>(gray.data())));
    EXPECT_EQ(jpg.GetErrorCode(), 4);

    // One flat colour, so JPEG loss stays within the tolerance of 2 below. The fourth byte runs
    // from 0 to 252 in steps of 4, so if it were taken for a colour the result would drift.
    std::string bgra;
    for (int i = 0; i < 64; ++i)
        bgra += std::string{char(40), char(120), char(200), char(i * 4)};
    UJpgFile writer;
    writer.SetQuality(100);
    ASSERT_TRUE(writer.Save((dir / "c.jpg").c_str(), 8, 8, 32, reinterpret_cast<const unsigned char*>(bgra.data())));
    UJpgFile reader;
    ASSERT_TRUE(reader.Load((dir / "c.jpg").c_str()));
    const std::string back = Pixels(*reader.GetDIB());
    ASSERT_EQ(back.size(), 8u * 8 * 3);
    EXPECT_NEAR(uint8_t(back[0]), 40, 2);
    EXPECT_NEAR(uint8_t(back[1]), 120, 2);
    EXPECT_NEAR(uint8_t(back[2]), 200, 2);
}

TEST(BmpSaveTest, LayoutOfATwentyFourBitFile)
{
    ScopedLargeBufPools pools;
    ScopedTempDir dir;
    const std::string path = dir / "l.bmp";
    ASSERT_TRUE(SavePattern(path, 5, 3));
    const std::string bytes = ReadAll(path);
    const size_t stride = 16; // (5 x 24 + 31) / 32 x 4
    // A row has 15 pixel bytes and one of padding. The pixels start at 14 + 40 header bytes + 256
    // x 4 palette bytes = 1078, giving 1078 + 48 = 1126.
    ASSERT_EQ(bytes.size(), 1078 + stride * 3);
    EXPECT_EQ(uint8_t(bytes[10]) | uint8_t(bytes[11]) << 8, 1078);
    // The explicit length keeps the closing zero byte, at which a plain literal would end.
    EXPECT_EQ(bytes.substr(54 + 4 * 7, 4), std::string("\x07\x07\x07\x00", 4));
}
} // namespace
