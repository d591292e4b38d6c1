// The zoom-image cache: scaled skin images kept by name and size, written
// as PNG files by the save thread and listed in the folder's index, read
// back after a restart. The save thread is observed through its completion
// counter.

#include "UIconParser.h"
#include "UImage.h"
#include "UIniProfile.h"
#include "UZoomImageLib.h"

#include "BoundedWait.h"
#include "FileTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedGuiConfigRoot.h"
#include "ScopedLargeBufPools.h"
#include "ScopedLayoutKeys.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
// A picture that tells every key apart: varied alpha (0 included) and
// colours, never opaque black (which decoding would lift).
std::vector<uint32_t> ZoomPixels(int seed, int width, int height)
{
    // The cast widens before the multiplication, so the element count is computed in size_t.
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const uint32_t alpha = static_cast<uint32_t>((x * 37 + y * 11 + seed * 5) % 256);
            // Blue is fixed at 0x40, so no pixel is black at any alpha. With seed 1 the pixel at
            // (0,0) has alpha 5, red 29 and green 1, which gives 0x051D0140.
            pixels[static_cast<size_t>(y) * width + x] =
                alpha << 24 | static_cast<uint32_t>((seed * 29 + x) & 0xFF) << 16 |
                static_cast<uint32_t>((y * 7 + seed) & 0xFF) << 8 | 0x40u;
        }
    return pixels;
}

// The pixel vector ends with this function, so the helper relies on UImage holding its own copy of
// the data.
std::unique_ptr<UImage> ZoomImage(int seed, int width, int height)
{
    const std::vector<uint32_t> pixels = ZoomPixels(seed, width, height);
    return std::make_unique<UImage>(width, height, pixels.data(), IMG_RGB_ALPHA, 0);
}

// Reads width times height words in one run, so rows must follow each other without padding. The
// image must not be null; tests assert that first where a lookup or a decode could fail.
std::vector<uint32_t> ZoomPixelsOf(const UImage* image)
{
    const uint32_t* data = image->Data();
    return std::vector<uint32_t>(data, data + static_cast<size_t>(image->Width()) * image->Height());
}

// The index as written: "Number" and the listed keys in order.
struct ZoomIndex
{
    // These defaults keep a missing or unreadable index apart from one that loads and lists
    // nothing.
    bool loaded = false;
    int number = -1;
    std::vector<std::string> keys;
};

ZoomIndex ZoomReadIndex(const std::string& path)
{
    ZoomIndex index;
    UIniProfile profile;
    if (!FileExists(path) || !profile.LoadFile(path.c_str()))
        return index;
    index.loaded = true;
    profile.GetValue("IMAGE NUMBER", "Number", index.number);
    // Entries are numbered from 1. A number without an entry becomes "<missing>", so a gap in the
    // list fails the comparison instead of quietly shortening it.
    for (int i = 1; i <= index.number; ++i)
    {
        const char* key = profile.GetValue("IMAGE INFO LIST", std::to_string(i).c_str());
        index.keys.emplace_back(key != nullptr ? key : "<missing>");
    }
    return index;
}

// The cache's writes are synced; in memory-backed storage they cost little,
// and being killed needs no real disk.
class ZoomTempDir
{
public:
    ZoomTempDir()
    {
        std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/zuf_zoom_XXXXXX"
                                                                        : "/tmp/zuf_zoom_XXXXXX";
        // mkdtemp replaces the X characters in place, which is why the pattern is a writable
        // string. On failure m_Path stays empty and the destructor removes nothing.
        const char* made = ::mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr);
        if (made != nullptr)
            m_Path = made;
    }
    ~ZoomTempDir()
    {
        // The error_code overload reports a failed removal here instead of throwing out of a
        // destructor.
        std::error_code ec;
        if (!m_Path.empty())
            std::filesystem::remove_all(m_Path, ec);
    }
    // A copy would remove the same folder a second time, possibly while the first owner still uses
    // it.
    ZoomTempDir(const ZoomTempDir&) = delete;
    ZoomTempDir& operator=(const ZoomTempDir&) = delete;
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

class ZoomImageLibTest : public ::testing::Test
{
protected:
    // m_Root's text contains m_Dir's path, so m_Dir has to be declared before m_Root. The limits
    // of 1000 keep the start-up clean-up out of tests that are not about it.
    ZoomImageLibTest()
        : m_Root("[CONFIG]\nZoomImageSavePath=" + m_Dir.Path() + "/cache\n")
    {
        SetLimits("1000", "1000");
    }
    // The body runs before the members are destroyed, so the library is released while its folder,
    // configuration and buffer pools still exist.
    ~ZoomImageLibTest() override { UZoomImageLib::Release(); }

    // Tests call this before the Instance() that is meant to obey the limits, because the folder
    // is judged at start-up.
    void SetLimits(const char* files, const char* errFiles)
    {
        m_Keys.Set("ZoomImageLibMaxFileNumber", files);
        m_Keys.Set("ZoomImageLibMaxErrFileNumber", errFiles);
    }
    std::string Cache() const { return m_Dir.Path() + "/cache"; }
    std::string IndexPath() const { return Cache() + "/ZoomImageFileManager.ini"; }
    // The count belongs to the current library: after a Release the tests count from 1 again. It
    // counts handled images rather than files, so two adds of one key need a count of 2.
    static void WaitForWrites(unsigned count)
    {
        synctest::WaitUntil([count] { return UZoomImageLib::Instance()->GetCompletedCount() >= count; },
                            "the save thread handles every added image");
    }

    ScopedLargeBufPools m_Pools;
    ZoomTempDir m_Dir;
    ScopedGuiConfigRoot m_Root;
    ScopedLayoutKeys m_Keys;
};

TEST(ZoomImageKeyTest, NameThenWidthAndHeightOfAtLeastFourDigits)
{
    // Four digits are a minimum and not a fixed width: 5 becomes 0005, while 12345 keeps all five
    // digits. An empty name still gives a key, starting with the underscore.
    const struct
    {
        const char* name;
        int width;
        int height;
        const char* key;
    } cases[] = {
        {"btn", 120, 40, "btn_0120_0040"},
        {"a", 5, 12345, "a_0005_12345"},
        {"", 0, 7, "_0000_0007"},
        {"Dialog_Button_Normal", 1024, 64, "Dialog_Button_Normal_1024_0064"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(UZoomImageLib::MakeKey(c.name, c.width, c.height).CStr()), c.key) << c.name;
}

TEST_F(ZoomImageLibTest, InquireGivesTheLibrarysCopyAtTheAddedSizeOnly)
{
    UZoomImageLib* lib = UZoomImageLib::Instance();
    std::unique_ptr<UImage> mine = ZoomImage(1, 120, 40);
    const std::vector<uint32_t> added = ZoomPixelsOf(mine.get());
    // Starts out non-null so that the failed lookup below proves that a miss clears the caller's
    // pointer.
    UImage* out = mine.get();
    EXPECT_FALSE(lib->InquireFile("btn", 120, 40, out));
    EXPECT_EQ(out, nullptr);

    lib->AddFile(UString("btn"), mine.get());
    // The caller's image changes afterwards; the copy must not.
    mine->Data()[0] = 0x12345678u;
    ASSERT_TRUE(lib->InquireFile("btn", 120, 40, out));
    ASSERT_NE(out, nullptr);
    // A different address and, below, the old pixels together show that the library serves its own
    // image and not the caller's.
    EXPECT_NE(out, mine.get());
    EXPECT_EQ(out->GetRGBFormat(), IMG_RGB_ALPHA);
    EXPECT_EQ(ZoomPixelsOf(out), added);

    UImage* other = nullptr;
    // One pixel more in width is already another key, and "btn2" must not match through its common
    // beginning with "btn".
    EXPECT_FALSE(lib->InquireFile("btn", 121, 40, other));
    EXPECT_FALSE(lib->InquireFile("btn2", 120, 40, other));
    EXPECT_EQ(other, nullptr);
}

TEST_F(ZoomImageLibTest, IndexListsTenAtATimeAndTheRestAtShutdown)
{
    UZoomImageLib* lib = UZoomImageLib::Instance();
    std::vector<std::string> expected;
    for (int i = 0; i < 10; ++i)
    {
        const std::string name = "img" + std::to_string(i);
        // The temporary image dies at the end of this statement, possibly before the save thread
        // gets to it, so the thread cannot depend on the caller's object.
        lib->AddFile(UString(name.c_str()), ZoomImage(i, 8 + i, 6).get());
        expected.push_back(UZoomImageLib::MakeKey(name.c_str(), 8 + i, 6).CStr());
    }
    // The index is read right after this wait, so the tenth completion may be counted only once
    // the index is on disk.
    WaitForWrites(10);
    ZoomIndex index = ZoomReadIndex(IndexPath());
    ASSERT_TRUE(index.loaded);
    EXPECT_EQ(index.number, 10);
    EXPECT_EQ(index.keys, expected);
    for (const std::string& key : expected)
        EXPECT_TRUE(FileExists(Cache() + "/" + key + ".png")) << key;

    // The eleventh image gets its PNG at once, but the index still says 10, since the next batch
    // of ten is not full.
    lib->AddFile(UString("eleventh"), ZoomImage(11, 9, 9).get());
    WaitForWrites(11);
    EXPECT_TRUE(FileExists(Cache() + "/eleventh_0009_0009.png"));
    EXPECT_EQ(ZoomReadIndex(IndexPath()).number, 10);

    // Shutdown writes the entries that never filled a batch, here the single eleventh one, behind
    // the ten already listed.
    UZoomImageLib::Release();
    expected.push_back("eleventh_0009_0009");
    index = ZoomReadIndex(IndexPath());
    EXPECT_EQ(index.number, 11);
    EXPECT_EQ(index.keys, expected);
}

TEST_F(ZoomImageLibTest, AKeyAddedTwiceBeforeItsWriteIsWrittenOnce)
{
    UZoomImageLib* lib = UZoomImageLib::Instance();
    std::unique_ptr<UImage> first = ZoomImage(3, 10, 10);
    std::unique_ptr<UImage> second = ZoomImage(4, 10, 10);
    lib->AddFile(UString("twice"), first.get());
    lib->AddFile(UString("twice"), second.get());
    WaitForWrites(2);
    UZoomImageLib::Release();
    const ZoomIndex index = ZoomReadIndex(IndexPath());
    ASSERT_GE(index.keys.size(), 1u);
    // Timing decides the count: if the thread takes the first image before the second is added,
    // the key may be listed twice. Both 1 and 2 are therefore accepted.
    EXPECT_LE(index.keys.size(), 2u);
    for (const std::string& key : index.keys)
        EXPECT_EQ(key, "twice_0010_0010");
    // Whatever the thread saw, the file ends as the last image added.
    std::unique_ptr<const UImage> onDisk(UIconParser::ParseIcon((Cache() + "/twice_0010_0010.png").c_str()));
    ASSERT_NE(onDisk, nullptr);
    // Seed 4 belongs to the second image; seed 3 here would mean that an older write had landed
    // last.
    EXPECT_EQ(ZoomPixelsOf(onDisk.get()), ZoomPixels(4, 10, 10));
}

TEST_F(ZoomImageLibTest, ARestartReadsTheWrittenPngBack)
{
    UZoomImageLib::Instance()->AddFile(UString("btn"), ZoomImage(7, 120, 40).get());
    WaitForWrites(1);
    // Release drops the images held in memory, so the lookup after the restart can be answered
    // only from the PNG.
    UZoomImageLib::Release();
    ASSERT_EQ(ZoomReadIndex(IndexPath()).keys, std::vector<std::string>{"btn_0120_0040"});

    UZoomImageLib* lib = UZoomImageLib::Instance();
    UImage* out = nullptr;
    ASSERT_TRUE(lib->InquireFile("btn", 120, 40, out));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->Width(), 120);
    EXPECT_EQ(out->Height(), 40);
    EXPECT_EQ(ZoomPixelsOf(out), ZoomPixels(7, 120, 40));
    UImage* again = nullptr;
    ASSERT_TRUE(lib->InquireFile("btn", 120, 40, again));
    // The same pointer shows that the decoded image is kept and that the second lookup does not
    // decode the file again.
    EXPECT_EQ(again, out);
}

// A listed key whose file is missing, damaged or of another size is not
// served; the caller scales anew and the new image replaces the entry.
TEST_F(ZoomImageLibTest, AListedFileThatIsNotTheAskedPictureIsNotServed)
{
    std::filesystem::create_directories(Cache());
    // The index is put in place before the library first starts, because a folder without one is
    // emptied at start-up.
    WriteWholeFile(IndexPath(), "[IMAGE NUMBER]\nNumber=3\n[IMAGE INFO LIST]\n1=gone_0004_0004\n"
                                "2=torn_0004_0004\n3=small_0004_0004\n");
    // The eight signature bytes are those of a real PNG and the rest is not, so a check of the
    // signature alone would let this file through.
    WriteWholeFile(Cache() + "/torn_0004_0004.png", "\x89PNG\r\n\x1a\n-cut-");
    {
        // The library itself writes a sound 2 by 2 PNG, which is then renamed to claim 4 by 4. It
        // decodes without trouble, so only a comparison of the decoded size with the asked one can
        // reject it.
        UZoomImageLib::Instance()->AddFile(UString("small"), ZoomImage(1, 2, 2).get());
        WaitForWrites(1);
        // The rename has to wait for Release, after which no save thread is working in the folder.
        UZoomImageLib::Release();
        std::filesystem::rename(Cache() + "/small_0002_0002.png", Cache() + "/small_0004_0004.png");
    }
    UZoomImageLib* lib = UZoomImageLib::Instance();
    for (const char* name : {"gone", "torn", "small"})
    {
        UImage* out = nullptr;
        EXPECT_FALSE(lib->InquireFile(name, 4, 4, out)) << name;
        EXPECT_EQ(out, nullptr);
    }
    lib->AddFile(UString("torn"), ZoomImage(2, 4, 4).get());
    UImage* out = nullptr;
    // No wait is needed: the new image is served from memory even if its PNG is not written yet.
    ASSERT_TRUE(lib->InquireFile("torn", 4, 4, out));
    EXPECT_EQ(ZoomPixelsOf(out), ZoomPixels(2, 4, 4));
}

TEST_F(ZoomImageLibTest, WithBothLimitsZeroAnyFileEmptiesTheFolderAtStartUp)
{
    m_Keys.Set("ZoomImageLibMaxFileNumber", "");
    m_Keys.Set("ZoomImageLibMaxErrFileNumber", "");
    UZoomImageLib::Instance()->AddFile(UString("btn"), ZoomImage(1, 6, 6).get());
    WaitForWrites(1);
    UZoomImageLib::Release();
    ASSERT_TRUE(FileExists(IndexPath()));

    // The folder is judged when the library starts, so the first run's PNG and index last until
    // this call, which removes the folder as well as its contents.
    UZoomImageLib* lib = UZoomImageLib::Instance();
    EXPECT_FALSE(std::filesystem::exists(Cache()));
    UImage* out = nullptr;
    EXPECT_FALSE(lib->InquireFile("btn", 6, 6, out));
}

TEST_F(ZoomImageLibTest, FilesWithinTheLimitsStay)
{
    SetLimits("1", "1");
    UZoomImageLib::Instance()->AddFile(UString("btn"), ZoomImage(1, 6, 6).get());
    WaitForWrites(1);
    UZoomImageLib::Release();
    // The PNG and the index: two files, not more than 1 + 1.
    UZoomImageLib* lib = UZoomImageLib::Instance();
    UImage* out = nullptr;
    // A hit after the restart shows that the folder was kept and its index read, since the new
    // library began with nothing in memory.
    EXPECT_TRUE(lib->InquireFile("btn", 6, 6, out));
    // With this PNG the folder holds btn, more and the index, three files against a limit of two.
    lib->AddFile(UString("more"), ZoomImage(2, 6, 6).get());
    WaitForWrites(1);
    UZoomImageLib::Release();
    // Now three: the next start-up empties the folder.
    UZoomImageLib::Instance();
    EXPECT_FALSE(std::filesystem::exists(Cache()));
}

TEST_F(ZoomImageLibTest, AMissingIndexEmptiesTheFolder)
{
    // The subfolder makes sure that the clean-up is recursive. The limits are still 1000, so the
    // missing index alone is the reason for it.
    std::filesystem::create_directories(Cache() + "/sub");
    WriteWholeFile(Cache() + "/stray_0001_0001.png", "x");
    UZoomImageLib::Instance();
    EXPECT_FALSE(std::filesystem::exists(Cache()));
}

// Skin names come from skin files: a key that could leave the save folder
// is kept in memory only, and an index naming one is not followed.
TEST_F(ZoomImageLibTest, KeysThatCouldLeaveTheFolderStayInMemory)
{
    UZoomImageLib* lib = UZoomImageLib::Instance();
    // Two names contain a path separator, one is the parent folder's name, and the line break
    // would split an index line in two.
    const char* names[] = {"../escape", "sub/dir", "..", "line\nbreak"};
    for (const char* name : names)
        lib->AddFile(UString(name), ZoomImage(5, 3, 3).get());
    lib->AddFile(UString("plain"), ZoomImage(6, 3, 3).get());
    // One completion is enough to wait for, as only "plain" is expected to reach the disk.
    WaitForWrites(1);
    for (const char* name : names)
    {
        UImage* out = nullptr;
        // Refusing to write a key must not cost the caller its image: the lookup still hits in
        // memory with the right pixels.
        ASSERT_TRUE(lib->InquireFile(name, 3, 3, out)) << name;
        EXPECT_EQ(ZoomPixelsOf(out), ZoomPixels(5, 3, 3));
    }
    UZoomImageLib::Release();
    EXPECT_EQ(ZoomReadIndex(IndexPath()).keys, std::vector<std::string>{"plain_0003_0003"});
    EXPECT_FALSE(FileExists(m_Dir.Path() + "/escape_0003_0003.png"));
    EXPECT_FALSE(std::filesystem::exists(Cache() + "/sub"));
    // The two files are plain's PNG and the index, so nothing else, such as a half-written file,
    // is left behind.
    EXPECT_EQ(FileCountIn(Cache()), 2);

    // A planted picture outside the folder, named by a hostile index.
    const std::vector<uint32_t> planted = ZoomPixels(9, 3, 3);
    // The planted file is a valid 3 by 3 PNG made by the library itself. A refusal further down
    // can then come only from the key, not from a damaged or wrongly sized picture.
    UImage plantedImage(3, 3, planted.data(), IMG_RGB_ALPHA, 0);
    UZoomImageLib::Instance()->AddFile(UString("outside"), &plantedImage);
    WaitForWrites(1);
    UZoomImageLib::Release();
    std::filesystem::rename(Cache() + "/outside_0003_0003.png", m_Dir.Path() + "/outside_0003_0003.png");
    WriteWholeFile(IndexPath(), "[IMAGE NUMBER]\nNumber=1\n[IMAGE INFO LIST]\n1=../outside_0003_0003\n");
    UImage* out = nullptr;
    // The path built from this key would lead to the moved file, which exists and has the asked
    // size, so a hit would mean that the index entry had been followed.
    EXPECT_FALSE(UZoomImageLib::Instance()->InquireFile("../outside", 3, 3, out));
}

TEST(ZoomImageNoFolderTest, WithoutASaveFolderTheCacheStaysInMemory)
{
    ScopedLargeBufPools pools;
    ScopedTempDir dir;
    ScopedGuiConfigRoot root("[CONFIG]\nCAPSULE=" + dir.Path() + "\n");
    // The recorder has to be in place before the library starts, because the missing path is
    // reported during start-up.
    ScopedAssertRecorder asserts;
    UZoomImageLib* lib = UZoomImageLib::Instance();
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"NULL != sz_preset_path"});
    lib->AddFile(UString("btn"), ZoomImage(1, 4, 4).get());
    UImage* out = nullptr;
    EXPECT_TRUE(lib->InquireFile("btn", 4, 4, out));
    // Released before the folder checks, because shutdown is when a leftover index would be
    // written.
    UZoomImageLib::Release();
    EXPECT_EQ(FileCountIn(dir.Path()), 0);
    // An empty folder path joined with the index name would end up in the root directory.
    EXPECT_FALSE(FileExists("/ZoomImageFileManager.ini"));
}

// A child adding images is killed at random moments. Each restart finds
// either an index whose listed images decode to exactly what was added, or
// an emptied folder; no torn picture is ever served.
TEST_F(ZoomImageLibTest, KilledWhileAddingLeavesAConsistentCache)
{
    constexpr int kRuns = 50;
    constexpr int kAdds = 24;
    // The fixed seed repeats the same tick counts in every test run; where exactly the kill lands
    // still depends on timing.
    std::mt19937 random(20261218);
    int withIndex = 0;
    int emptied = 0;
    // The size follows from the number alone, so the parent can rebuild the expected picture from
    // a key: image 7 is 8 by 5.
    auto sizeOf = [](int i) { return std::pair<int, int>(6 + i % 5, 4 + i % 3); };
    for (int run = 0; run < kRuns; ++run)
    {
        // Ticks travel from child to parent through progress. Nothing is ever written to hold; it
        // only keeps the child waiting.
        int progress[2];
        int hold[2];
        ASSERT_EQ(::pipe(progress), 0);
        ASSERT_EQ(::pipe(hold), 0);
        // Only the calling thread exists in a forked child. The parent therefore has no library
        // running here: each round ends with Release, and the child starts its own.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            ::close(progress[0]);
            ::close(hold[1]);
            // One tick per image the save thread has handled, so that the
            // parent's kill lands at a random point of the writing.
            UZoomImageLib* lib = UZoomImageLib::Instance();
            unsigned ticked = 0;
            auto tick = [&] {
                // Sends one byte for each completion since the last call, so a jump of the counter
                // from 3 to 6 gives three bytes.
                for (const unsigned done = lib->GetCompletedCount(); ticked < done; ++ticked)
                {
                    const char one = 1;
                    // _exit leaves at once, without running the test framework's clean-up a second
                    // time in the child.
                    if (::write(progress[1], &one, 1) != 1)
                        ::_exit(2);
                }
            };
            for (int i = 0; i < kAdds; ++i)
            {
                const auto [w, h] = sizeOf(i);
                lib->AddFile(UString(("k" + std::to_string(i)).c_str()), ZoomImage(i, w, h).get());
                tick();
            }
            // Adding may be faster than writing, so the child goes on until all 24 ticks are sent.
            // Any count the parent picks can then be reached.
            while (ticked < static_cast<unsigned>(kAdds))
            {
                tick();
                std::this_thread::yield();
            }
            // If the parent ends early, its end of the pipe closes, the read returns 0 and the
            // child leaves instead of lingering.
            char never;
            // Blocks until killed; the save thread goes on meanwhile.
            while (::read(hold[0], &never, 1) > 0)
            {
            }
            ::_exit(0);
        }
        ::close(progress[1]);
        ::close(hold[0]);
        const int wanted = std::uniform_int_distribution<int>(1, kAdds)(random);
        for (int seen = 0; seen < wanted;)
        {
            char ticks[64];
            // Reads no more than is still wanted: with 10 wanted and 7 seen, at most 3 bytes. A
            // result of 0 would mean that the child had ended too early.
            const ssize_t got = ::read(progress[0], ticks, std::min<int>(sizeof ticks, wanted - seen));
            ASSERT_GT(got, 0);
            seen += static_cast<int>(got);
        }
        // SIGKILL cannot be caught, so the child gets no chance to finish a file or write its
        // remaining index entries.
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        // The folder may be examined only after the child is gone, since its save thread could
        // otherwise still be changing it.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(progress[0]);
        ::close(hold[1]);

        // The index is read before the library starts, because start-up empties a folder that has
        // none. The folder carries over between rounds, so an index from an earlier round can
        // still be there.
        const ZoomIndex index = ZoomReadIndex(IndexPath());
        UZoomImageLib* lib = UZoomImageLib::Instance();
        if (!index.loaded)
        {
            EXPECT_FALSE(std::filesystem::exists(Cache())) << "run " << run;
            ++emptied;
        }
        else
        {
            ++withIndex;
            EXPECT_EQ(index.number, static_cast<int>(index.keys.size()));
            for (const std::string& key : index.keys)
            {
                // Takes the digits between the k and the first underscore: k12_0008_0004 gives 12,
                // whose size is again 8 by 4.
                const int i = std::stoi(key.substr(1, key.find('_') - 1));
                const auto [w, h] = sizeOf(i);
                UImage* out = nullptr;
                ASSERT_TRUE(lib->InquireFile(("k" + std::to_string(i)).c_str(), w, h, out))
                    << "run " << run << " key " << key;
                EXPECT_EQ(ZoomPixelsOf(out), ZoomPixels(i, w, h)) << "run " << run << " key " << key;
            }
        }
        // Unlisted files that decode are complete pictures too.
        if (std::filesystem::exists(Cache()))
            for (const auto& entry : std::filesystem::directory_iterator(Cache()))
            {
                const std::string file = entry.path().filename();
                // Skips the index and whatever does not bear the final name of an added image.
                if (entry.path().extension() != ".png" || file[0] != 'k')
                    continue;
                // A kill can fall between writing a PNG and listing it. Such a file must still be
                // complete, so a PNG may appear under its final name only when it is whole.
                std::unique_ptr<const UImage> onDisk(UIconParser::ParseIcon(entry.path().c_str()));
                const int i = std::stoi(file.substr(1, file.find('_') - 1));
                const auto [w, h] = sizeOf(i);
                ASSERT_NE(onDisk, nullptr) << file;
                EXPECT_EQ(ZoomPixelsOf(onDisk.get()), ZoomPixels(i, w, h)) << file;
            }
        // Ends the parent's save thread before the next fork and leaves the folder as the next
        // round's starting point.
        UZoomImageLib::Release();
        // Stops at the first bad round, because later rounds would build on the same damaged
        // folder.
        if (HasFatalFailure() || HasFailure())
            break;
    }
    // Without one such round the checks of listed images would never have run. The number of
    // emptied rounds depends on timing and is only recorded.
    EXPECT_GT(withIndex, 0);
    RecordProperty("runsWithIndex", withIndex);
    RecordProperty("runsEmptied", emptied);
}
} // namespace
