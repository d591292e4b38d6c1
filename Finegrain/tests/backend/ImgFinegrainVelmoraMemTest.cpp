/*
 * Loads, fuses and saves pairs of a text file and a raw companion, comparing every result with the
 * pixels of the fixture that wrote them. A load either yields frames whose sizes fit together or
 * keeps none; the page getters then hand out pointers into the loaded buffers, and the fused frame
 * is built from a B frame and its overlay. Most tests use the same small data: three frames of 8 x
 * 6 pixels with a 4 x 3 overlay, four bytes per pixel.
 */
#include "FileTestSupport.h"
#include "ILargeBuffer.h"
#include "NumpyPeer.h"
#include "ScopedAssertRecorder.h"
#include "UImgFinegrainVelmoraMem.h"
#include "VMFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// The count of live buffers is taken before the test body and compared after it. The memories are
// locals of the bodies and already destroyed by TearDown, so a buffer that a load, reload or
// refused load failed to release shows up here. The folder is initialised from dir and has to stay
// declared after it.
struct ImgMem : ::testing::Test {
    ScopedTempDir dir;
    std::string folder = dir.Path();
    std::int64_t poolBefore = ILargeBuffer::LiveCount();
    void TearDown() override { EXPECT_EQ(ILargeBuffer::LiveCount(), poolBefore); }
};

TEST_F(ImgMem, EveryElementIsReadFromTheFile)
{
    VMFixture fx;
    ASSERT_TRUE(fx.Write(folder));
    UImgFinegrainVelmoraMem mem;
    ASSERT_TRUE(mem.Load(folder));
    const UFinegrainVMInfo& info = mem.GetInfo();
    EXPECT_EQ(info.Version, "2.5");
    EXPECT_EQ(info.FinegrainBeginFrameNo, 2);
    EXPECT_EQ(info.FinegrainEndFrameNo, 5);
    EXPECT_EQ(info.Contrast, 0.25f);
    EXPECT_EQ(info.Opacity, 0.75f);
    EXPECT_EQ(info.nTotalImageFrames, 3u);
    EXPECT_EQ(info.ImageWidth, 8);
    EXPECT_EQ(info.ImageHeight, 6);
    EXPECT_EQ(info.ImageBufferSize, 3u * 8 * 6 * 4);
    EXPECT_EQ(info.SRCDSCWidth, 4);
    EXPECT_EQ(info.SRCDSCHeight, 3);
    EXPECT_EQ(info.SRCDSCResultSize, 3u * 4 * 3 * 4);
    EXPECT_TRUE(info.bIsQA);
    EXPECT_EQ(info.SampPointGap, 0.125f);
    EXPECT_EQ(info.ZoomScaleAfterDSC, 1.5f);
    // The valid rectangle includes its last row and column: rows 2..4 are three and columns 3..6
    // are four, exactly the overlay's 4 x 3.
    EXPECT_EQ(info.ValidTopPos, 2);
    EXPECT_EQ(info.ValidBottomPos, 4);
    EXPECT_EQ(info.ValidLeftPos, 3);
    EXPECT_EQ(info.ValidRightPos, 6);
    const auto b = fx.BPixels();
    const auto sr = fx.SrPixels();
    const auto result = fx.SrResult();
    EXPECT_EQ(std::memcmp(info.pSRCDSCResult, result.data(), result.size() * 4), 0);
    int begin = 0, end = 0;
    mem.GetFrameRange(begin, end);
    EXPECT_EQ(begin, 2);
    EXPECT_EQ(end, 5);
    // Pages lie one after another without gaps, so page 2 starts at pixel 2 * 48 = 96 among the B
    // frames and at 2 * 12 = 24 among the overlay frames.
    for (int page = 0; page < 3; ++page) {
        int w = 0, h = 0;
        const std::uint32_t* frame = mem.GetBFrame(page, w, h);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(w, 8);
        EXPECT_EQ(h, 6);
        EXPECT_EQ(std::memcmp(frame, b.data() + page * 48, 48 * 4), 0) << page;
        frame = mem.GetFinegrainFrame(page, w, h);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(w, 4);
        EXPECT_EQ(h, 3);
        EXPECT_EQ(std::memcmp(frame, sr.data() + page * 12, 12 * 4), 0) << page;
    }
    // The fused frame; the B frames are mapped from the companion.
    EXPECT_EQ(ILargeBuffer::LiveCount("UImgFinegrainVelmoraMem::InitBImgBuffer"), 1);
    EXPECT_EQ(ILargeBuffer::LiveCount("UImgFinegrainVelmoraMem::InitFinegrainBuffer"), 2);
}

// The B frames are the companion's bytes mapped privately: replacing the
// unpacked file whole (as the unpack does) leaves the loaded frames as they
// were, writing into a frame never reaches the file, and a second load
// lets go of the first mapping.
TEST_F(ImgMem, MappedFramesOutliveAReplacedCompanionAndNeverWriteIt)
{
    VMFixture fx;
    ASSERT_TRUE(fx.Write(folder));
    const std::string raw = folder + "/FinegrainVelmoraVM.bin";
    const std::string before = ReadWholeFile(raw);
    UImgFinegrainVelmoraMem mem;
    ASSERT_TRUE(mem.Load(folder));
    const auto b = fx.BPixels();
    int w = 0, h = 0;
    std::uint32_t* frame = mem.GetBFrame(1, w, h);
    ASSERT_NE(frame, nullptr);
    // The mapping is private, so this write goes to a copy of the memory page. The mark also
    // serves below, to show that the loaded frame survives the replacement.
    frame[0] = 0xDEADBEEFu;
    EXPECT_EQ(ReadWholeFile(raw), before);

    // Replaced by a file of other bytes under the same name.
    const std::string moved = raw + ".new";
    // The same length keeps the text file's sizes valid for the later reload, and four bytes of
    // 0x5a read as the pixel 0x5a5a5a5a.
    WriteWholeFile(moved, std::string(before.size(), '\x5a'));
    // Renaming over the old name leaves the old file's data alive as long as it is mapped.
    // Rewriting the file in place could instead show through in pages not yet copied.
    std::filesystem::rename(moved, raw);
    frame = mem.GetBFrame(2, w, h);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(std::memcmp(frame, b.data() + 2 * 48, 48 * 4), 0);
    EXPECT_EQ(mem.GetBFrame(1, w, h)[0], 0xDEADBEEFu);

    // Loaded again from the new bytes; the replaced file is mapped no more.
    const auto mapsOf = [](const std::string& text) {
        // Linux lists each mapping with its path here and appends " (deleted)" once that file has
        // lost its name. The count therefore tells whether the replaced companion is still mapped.
        const std::string maps = ReadWholeFile("/proc/self/maps");
        int n = 0;
        for (std::size_t at = maps.find(text); at != std::string::npos; at = maps.find(text, at + 1))
            ++n;
        return n;
    };
    EXPECT_GE(mapsOf(raw + " (deleted)"), 1);
    ASSERT_TRUE(mem.Load(folder));
    // The second load has to unmap the old companion, not merely point at the new one.
    EXPECT_EQ(mapsOf(raw + " (deleted)"), 0);
    frame = mem.GetBFrame(0, w, h);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame[0], 0x5a5a5a5au);
}

TEST_F(ImgMem, PagesOutsideTheFramesYieldNull)
{
    VMFixture fx;
    ASSERT_TRUE(fx.Write(folder));
    UImgFinegrainVelmoraMem mem;
    ASSERT_TRUE(mem.Load(folder));
    ScopedAssertRecorder asserts;
    int w = 0, h = 0;
    // 3 is the first page past the end. -1 turns into a huge number in the unsigned comparison, so
    // one check covers both sides. For 1 << 30 the pixel offset, times 48, would not fit an int,
    // so the check has to come before the multiplication.
    for (int page : {3, -1, 1 << 30}) {
        EXPECT_EQ(mem.GetBFrame(page, w, h), nullptr) << page;
        EXPECT_EQ(mem.GetFinegrainFrame(page, w, h), nullptr) << page;
        EXPECT_EQ(mem.GetFusedFrame(page, w, h), nullptr) << page;
    }
    // Three pages through three getters: each refusal is reported once.
    ASSERT_EQ(asserts.Count(), 9u);
    EXPECT_EQ(asserts.Reported()[0], "(unsigned int)page_index < mFinegrainVMInfo.nTotalImageFrames");
}

// An absent file is no failure: Load answers true and the info stays empty. Callers therefore
// can't tell from the answer alone that there are frames, and have to look at the frame count or
// the data pointer.
TEST_F(ImgMem, MissingFilesLoadAsEmptySuccess)
{
    UImgFinegrainVelmoraMem mem;
    EXPECT_TRUE(mem.Load(folder)); // neither file
    VMFixture fx;
    ASSERT_TRUE(fx.Write(folder));
    std::filesystem::remove(folder + "/FinegrainVelmoraVM.bin");
    EXPECT_TRUE(mem.Load(folder)); // only the text file
    EXPECT_EQ(mem.GetInfo().nTotalImageFrames, 0u);
    EXPECT_EQ(mem.GetInfo().pBDisplayData, nullptr);
}

// Each element left out: the load answers false and keeps what it found.
// Nothing is kept when what is missing leaves sizes that do not fit (a size,
// or the top row, which then stays 0 and makes five rows of a three-row
// frame) or a companion too short for the raw data.
TEST_F(ImgMem, AMissingElementFailsTheLoad)
{
    // The elements whose absence leaves nothing loaded. ValidBottomPos is not among them: left at
    // 0 under a top of 2 it gives 0 - 2 + 1 = -1 rows, which counts as an empty rectangle and
    // fits.
    const std::set<std::string> sizes = {"nTotalImageFrames", "ImageWidth", "ImageHeight", "ImageBufferSize",
                                         "SRCDSCWidth", "SRCDSCHeight", "SRCDSCResultSize", "ValidTopPos",
                                         "BDisplayData", "SRCDisplayData", "SRCDSCResult"};
    std::vector<std::string> names = VMElementNames();
    names.push_back("FinegrainVMInfo");
    for (const std::string& name : names) {
        ScopedTempDir sub;
        VMFixture fx;
        fx.omit = {name};
        ASSERT_TRUE(fx.Write(sub.Path()));
        UImgFinegrainVelmoraMem mem;
        EXPECT_FALSE(mem.Load(sub.Path())) << name;
        // The load answers false in every round; this separates the rounds that still keep the
        // frames from those that keep nothing.
        const bool kept = name != "FinegrainVMInfo" && sizes.count(name) == 0;
        EXPECT_EQ(mem.GetInfo().pBDisplayData != nullptr, kept) << name;
        if (kept) {
            EXPECT_EQ(mem.GetInfo().nTotalImageFrames, 3u) << name;
            // A missing version leaves the default "1.0" in place, while any other gap must not
            // disturb the version read.
            EXPECT_EQ(mem.GetInfo().Version, name == "Version" ? "1.0" : "2.5");
        }
    }
}

// The sizes must cover the frames and the valid rectangle must lie inside a
// frame: each bound broken by one is refused and keeps nothing; the bound
// itself loads.
TEST_F(ImgMem, SizesThatDoNotFitTheFramesAreRefused)
{
    struct Case {
        const char* label;
        std::function<void(VMFixture&)> change;
        bool loads;
    };
    // Each case changes the fixture's default of 3 frames, 8 x 6 pixels, a 4 x 3 overlay, rows
    // 2..4 and left 3. The cases with a zero or negative size also set a small positive buffer
    // size, so that the dimension itself has to be refused. Rows 1..4 are four, one more than the
    // overlay has; left 4 + 4 = 8 just fits the width and 5 + 4 = 9 does not. For the huge count,
    // 0x40000000 * 8 * 6 * 4 is 48 * 2^32, which is 0 in 32 bits and would seem to fit the 8 bytes
    // given, so the product needs a wider type.
    const Case cases[] = {
        {"as written", [](VMFixture&) {}, true},
        {"zero frames", [](VMFixture& f) { f.frames = 0; f.imageBufferSize = 4; f.srResultSize = 4; }, false},
        {"zero width", [](VMFixture& f) { f.width = 0; f.imageBufferSize = 4; }, false},
        {"negative height", [](VMFixture& f) { f.height = -6; f.imageBufferSize = 4; }, false},
        {"zero sr width", [](VMFixture& f) { f.srWidth = 0; f.srResultSize = 4; }, false},
        {"negative sr height", [](VMFixture& f) { f.srHeight = -1; f.srResultSize = 4; }, false},
        {"image buffer one byte short", [](VMFixture& f) { f.imageBufferSize = 3 * 8 * 6 * 4 - 1; }, false},
        {"image buffer one byte more", [](VMFixture& f) { f.imageBufferSize = 3 * 8 * 6 * 4 + 1; }, true},
        {"sr buffer one byte short", [](VMFixture& f) { f.srResultSize = 3 * 4 * 3 * 4 - 1; }, false},
        {"top at -1", [](VMFixture& f) { f.top = -1; f.bottom = 1; }, false},
        {"top at 0", [](VMFixture& f) { f.top = 0; f.bottom = 2; }, true},
        {"bottom at height", [](VMFixture& f) { f.top = 4; f.bottom = 6; }, false},
        {"bottom at height - 1", [](VMFixture& f) { f.top = 3; f.bottom = 5; }, true},
        {"one row more than the sr frame", [](VMFixture& f) { f.top = 1; f.bottom = 4; }, false},
        {"left + sr width = width", [](VMFixture& f) { f.left = 4; }, true},
        {"left + sr width = width + 1", [](VMFixture& f) { f.left = 5; }, false},
        {"negative left", [](VMFixture& f) { f.left = -1; }, false},
        {"no valid rows", [](VMFixture& f) { f.top = 5; f.bottom = 4; }, true},
        {"huge frames", [](VMFixture& f) { f.frames = 0x40000000; f.imageBufferSize = 8; f.srResultSize = 8; }, false},
    };
    for (const Case& c : cases) {
        ScopedTempDir sub;
        VMFixture fx;
        c.change(fx);
        ASSERT_TRUE(fx.Write(sub.Path())) << c.label;
        UImgFinegrainVelmoraMem mem;
        EXPECT_EQ(mem.Load(sub.Path()), c.loads) << c.label;
        EXPECT_EQ(mem.GetInfo().pBDisplayData != nullptr, c.loads) << c.label;
        if (!c.loads) {
            EXPECT_EQ(mem.GetInfo().nTotalImageFrames, 0u) << c.label;
        }
        // Whatever loads must also fuse, including the rectangle without rows.
        if (c.loads) {
            int w = 0, h = 0;
            EXPECT_NE(mem.GetFusedFrame(0, w, h), nullptr) << c.label;
        }
    }
}

TEST_F(ImgMem, ACompanionTooShortForTheRawDataIsRefused)
{
    VMFixture fx;
    ASSERT_TRUE(fx.Write(folder));
    const std::string raw = folder + "/FinegrainVelmoraVM.bin";
    // One byte less than written is enough for a refusal: the companion's length is checked
    // against the sizes in the text file before any frame is kept.
    std::filesystem::resize_file(raw, std::filesystem::file_size(raw) - 1);
    UImgFinegrainVelmoraMem mem;
    EXPECT_FALSE(mem.Load(folder));
    EXPECT_EQ(mem.GetInfo().pBDisplayData, nullptr);
}

// The fused frame against numpy's where(sr != 0, sr, b) over the valid
// rectangle, for every page, at the rectangle's extremes.
TEST_F(ImgMem, FusedFramesEqualNumpysOverlay)
{
    // Reference for the overlay: a nonzero overlay pixel replaces the B pixel and a zero one lets
    // it through. The overlay is read from its first row whatever the top is, and cut to the
    // number of valid rows, so a rectangle lower in the frame shifts the overlay instead of
    // skipping rows.
    const char* script = R"PY(
import sys, numpy as np
b = np.fromfile(sys.argv[1], dtype='<u4')
sr = np.fromfile(sys.argv[2], dtype='<u4')
w, h, sw, sh, top, bottom, left, page, out = sys.argv[3:]
w, h, sw, sh, top, bottom, left, page = map(int, (w, h, sw, sh, top, bottom, left, page))
frame = b[page*w*h:(page+1)*w*h].reshape(h, w).copy()
s = sr[page*sw*sh:(page+1)*sw*sh].reshape(sh, sw)
rows = bottom - top + 1
if rows > 0:
    region = frame[top:bottom+1, left:left+sw]
    frame[top:bottom+1, left:left+sw] = np.where(s[:rows] != 0, s[:rows], region)
frame.astype('<u4').tofile(out)
print(int((s[:max(rows,0)] != 0).sum()))
)PY";
    struct Rect {
        std::int16_t top, bottom, left;
    };
    // The rectangles cover the usual place, the top left corner, the bottom right corner (row 5,
    // columns 4..7), no rows at all (9 - 10 + 1 = 0, where a top beyond the frame does no harm)
    // and a single row, which takes just the first of the three overlay rows.
    for (const Rect r : {Rect{2, 4, 3}, Rect{0, 2, 0}, Rect{3, 5, 4}, Rect{10, 9, 0}, Rect{1, 1, 2}}) {
        ScopedTempDir sub;
        VMFixture fx;
        fx.top = r.top;
        fx.bottom = r.bottom;
        fx.left = r.left;
        ASSERT_TRUE(fx.Write(sub.Path()));
        const auto b = fx.BPixels();
        const auto sr = fx.SrPixels();
        const std::string bPath = (sub / "b.raw"), srPath = (sub / "sr.raw");
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before the script reads it. The script reads little-endian words, which matches the
        // bytes in memory only on a little-endian machine.
        std::ofstream(bPath, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size() * 4);
        std::ofstream(srPath, std::ios::binary).write(reinterpret_cast<const char*>(sr.data()), sr.size() * 4);
        UImgFinegrainVelmoraMem mem;
        ASSERT_TRUE(mem.Load(sub.Path()));
        for (int page = 0; page < 3; ++page) {
            const std::string out = (sub / "fused" + std::to_string(page) + ".raw");
            std::vector<double> replaced;
            // The arguments follow the script's order: width, height, overlay width and height,
            // top, bottom, left, page, output.
            ASSERT_TRUE(RunNumpy(script,
                                 {bPath, srPath, "8", "6", "4", "3", std::to_string(r.top), std::to_string(r.bottom),
                                  std::to_string(r.left), std::to_string(page), out},
                                 replaced));
            int w = 0, h = 0;
            const std::uint32_t* fused = mem.GetFusedFrame(page, w, h);
            ASSERT_NE(fused, nullptr);
            ASSERT_EQ(w * h, 48);
            const std::string expected = ReadWholeFile(out);
            ASSERT_EQ(expected.size(), 48u * 4);
            EXPECT_EQ(std::memcmp(fused, expected.data(), expected.size()), 0) << r.top << " " << page;
        }
    }
}

TEST_F(ImgMem, AllZeroSuperResolutionGivesACopyOfTheBFrame)
{
    VMFixture fx;
    ASSERT_TRUE(fx.Write(folder));
    UImgFinegrainVelmoraMem mem;
    ASSERT_TRUE(mem.Load(folder));
    // GetVMInfo gives write access to the loaded data, so the overlay can be blanked without
    // another file. All three overlay frames go, 3 * 4 * 3 * 4 = 144 bytes.
    std::memset(mem.GetVMInfo()->pSRCDisplayData, 0, mem.GetInfo().SRCDSCResultSize);
    int w = 0, h = 0;
    const std::uint32_t* fused = mem.GetFusedFrame(1, w, h);
    const std::uint32_t* b = mem.GetBFrame(1, w, h);
    ASSERT_NE(fused, nullptr);
    // Equal pixels at a different address: the fused frame has a buffer of its own, so fusing
    // never draws into the B frame.
    EXPECT_NE(fused, b);
    EXPECT_EQ(std::memcmp(fused, b, 48 * 4), 0);
}

// Save answers true both when it writes and when there is nothing to do, so the test has to look
// at the folder and the file contents to tell the two apart.
TEST_F(ImgMem, SaveWritesAPairThatLoadsBackAndNeverOverwrites)
{
    VMFixture fx;
    ASSERT_TRUE(fx.Write(folder));
    UImgFinegrainVelmoraMem mem;
    ASSERT_TRUE(mem.Load(folder));
    ScopedTempDir out;
    ASSERT_TRUE(mem.Save(out.Path()));
    UImgFinegrainVelmoraMem back;
    ASSERT_TRUE(back.Load(out.Path()));
    const UFinegrainVMInfo& a = mem.GetInfo();
    const UFinegrainVMInfo& c = back.GetInfo();
    EXPECT_EQ(c.Version, a.Version);
    EXPECT_EQ(c.FinegrainEndFrameNo, a.FinegrainEndFrameNo);
    EXPECT_EQ(c.Opacity, a.Opacity);
    EXPECT_EQ(c.ValidRightPos, a.ValidRightPos);
    EXPECT_EQ(c.ZoomScaleAfterDSC, a.ZoomScaleAfterDSC);
    EXPECT_EQ(std::memcmp(c.pBDisplayData, a.pBDisplayData, a.ImageBufferSize), 0);
    EXPECT_EQ(std::memcmp(c.pSRCDisplayData, a.pSRCDisplayData, a.SRCDSCResultSize), 0);
    EXPECT_EQ(std::memcmp(c.pSRCDSCResult, a.pSRCDSCResult, a.SRCDSCResultSize), 0);
    const auto mode = std::filesystem::status((out / "FinegrainVelmoraVM.bin")).permissions();
    // The companion holds the raw pixels and must be readable and writable by its owner alone,
    // with no rights for group or others.
    EXPECT_EQ(mode & std::filesystem::perms::all, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // Both present: nothing written.
    const std::string txt = (out / "FinegrainVelmoraVM.txt");
    // The marker replaces the text file while the companion stays, so both names exist and any
    // write by Save would wipe it out.
    WriteWholeFile(txt, "kept");
    EXPECT_TRUE(mem.Save(out.Path()));
    EXPECT_EQ(ReadWholeFile(txt), "kept");
    // Only the text present: both written.
    std::filesystem::remove((out / "FinegrainVelmoraVM.bin"));
    EXPECT_TRUE(mem.Save(out.Path()));
    UImgFinegrainVelmoraMem again;
    // The text file held just the marker, which describes no frames. Three frames after this load
    // show that Save rewrote the text as well as the missing companion.
    EXPECT_TRUE(again.Load(out.Path()));
    EXPECT_EQ(again.GetInfo().nTotalImageFrames, 3u);
    // An empty memory writes nothing and answers true.
    ScopedTempDir empty;
    UImgFinegrainVelmoraMem none;
    EXPECT_TRUE(none.Save(empty.Path()));
    EXPECT_TRUE(std::filesystem::is_empty(empty.Path()));
}

TEST_F(ImgMem, SaveAnswersFalseWhenTheCompanionCannotBeMade)
{
    VMFixture fx;
    ASSERT_TRUE(fx.Write(folder));
    UImgFinegrainVelmoraMem mem;
    ASSERT_TRUE(mem.Load(folder));
    // A folder that does not exist, and a folder in the companion's place.
    EXPECT_FALSE(mem.Save(folder + "/missing/deeper"));
    ScopedTempDir blocked;
    // A directory under the companion's name makes it impossible to create the file, while the
    // folder itself remains writable.
    std::filesystem::create_directory((blocked / "FinegrainVelmoraVM.bin"));
    EXPECT_FALSE(mem.Save(blocked.Path()));
    // When the companion fails, no text file may remain: a later load would find half a pair and,
    // as a missing companion counts as success, report an empty result as loaded.
    EXPECT_FALSE(std::filesystem::exists((blocked / "FinegrainVelmoraVM.txt")));
}
} // namespace
