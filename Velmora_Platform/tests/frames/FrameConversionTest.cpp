// The frame conversion pipeline end to end: fixtures made by the fixture
// generator (compressed copies by DCMTK), every delivered frame compared with
// pydicom's pixel_array made RGB, and every kind of failure ending the
// conversion with the failed frames delivered empty, in order.

#include <gtest/gtest.h>

#include "BoundedWait.h"
#include "CaptureLogOutput.h"
#include "LargestAllocation.h"
#include "OversizedFrames.h"
#include "DicomFixture.h"
#include "FileTestSupport.h"
#include "ScopedAssertRecorder.h"
#include "ScopedLargeBufPools.h"
#include "UDcmFrames2DIBList.h"
#include "UDicomFile.h"
#include "UImageFrameBufferPool.h"
#include "UUDcmFrames2DIBList_OutputThread.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{
// What an output thread saw, kept by the test: the conversion deletes the
// thread itself.
struct ConversionRecord
{
    int frameCount = -1;
    // In order of arrival: the index asked for, the index delivered and the
    // bytes (none for an empty frame).
    std::vector<int> asked;
    std::vector<int> delivered;
    std::vector<bool> empty;
    std::vector<std::string> bytes;
    bool everyBlockFreed = true;
};

// Takes the frames in order, as a program's writing thread does; with
// stopAfter set it ends after that frame, as a writer that cannot open its
// output does.
class ConversionRecordingOutput : public UUDcmFrames2DIBList_OutputThread
{
public:
    ConversionRecordingOutput(ConversionRecord* record, int stopAfter) : m_pRecord(record), m_nStopAfter(stopAfter)
    {
    }
    ~ConversionRecordingOutput() override { JoinBeforeDestruction(); }

protected:
    int Run() override
    {
        m_pRecord->frameCount = m_nFrameCount;
        for (int i = 0; i < m_nFrameCount; ++i)
        {
            if (m_nStopAfter >= 0 && i > m_nStopAfter)
                break;
            const UImageFrame frame = m_pFramePool->GetImageFrame(i);
            m_pRecord->asked.push_back(i);
            m_pRecord->delivered.push_back(frame.nIndex);
            const bool empty = frame.pStart == nullptr;
            m_pRecord->empty.push_back(empty);
            m_pRecord->bytes.push_back(empty ? std::string() : std::string(frame.pStart, frame.pEnd));
            if (!empty && !m_pFramePool->FreeMemBlock(frame.pStart))
                m_pRecord->everyBlockFreed = false;
        }
        return 0;
    }

private:
    ConversionRecord* m_pRecord;
    int m_nStopAfter;
};

// Runs one whole conversion, as the programs do (make, start, destroy),
// bounded in time: a stalled pipeline ends the test program with a message.
bool ConvertFile(UDicomFile& file, ConversionRecord& record, int stopAfter = -1,
                 std::function<void()> hook = std::function<void()>())
{
    std::future<bool> done = std::async(std::launch::async, [&file, &record, stopAfter, &hook] {
        UDcmFrames2DIBList conversion;
        conversion.SetFrameHookForTesting(hook);
        return conversion.SaveDIBList(&file, new ConversionRecordingOutput(&record, stopAfter),
                                      "UUDcmFrames2DIBList_WriteThread");
    });
    return synctest::Finish(done, "frame conversion");
}

std::string ConversionPeerScript()
{
    return std::string(TEST_DATA_DIR) + "/frame_peer.py";
}

bool RunConversionPeer(const std::vector<std::string>& args)
{
    std::vector<std::string> all = {dicom_test::kPython, ConversionPeerScript()};
    all.insert(all.end(), args.begin(), args.end());
    return RunProgram(all) == 0;
}

// How a fixture is made.
enum class ConversionSource
{
    Generator, // make_dicom.py with the options
    Jpeg2000,  // frame_peer.py j2k with the options
    Jpeg12,    // frame_peer.py jpeg12 with the options
    // DCMTK's dcmcjpls (lossless, or near-lossless with a deviation of 2) of
    // a native file made by make_dicom.py with the options; the reference is
    // read from the native file.
    JpegLs,
    JpegLsNear,
    // make_dicom.py with the options, JPEG-LS streams with what the options
    // put into them; the reference is read from the native file the same
    // options make without compression.
    JpegLsVariant,
};

// The options of a JpegLsVariant case without the compression and what it
// puts into the streams.
std::vector<std::string> NativeOptionsOf(const std::vector<std::string>& options)
{
    std::vector<std::string> native;
    for (size_t i = 0; i < options.size(); ++i)
    {
        if (options[i] == "--compress" || options[i] == "--jpeg-insert" || options[i] == "--jpeg-fill")
            ++i;
        else
            native.push_back(options[i]);
    }
    return native;
}

struct ConversionCase
{
    const char* name;
    ConversionSource source;
    std::vector<std::string> options;
    // The largest difference a sample may show (colour conversions and lossy
    // decoders round differently).
    int tolerance;
    // The reference is read from DCMTK's decompressed copy.
    bool referenceFromDecompressed;
};

const std::vector<ConversionCase>& ConversionCases()
{
    static const std::vector<ConversionCase> cases = {
        {"native_rgb_by_pixel",
         ConversionSource::Generator,
         {"--photometric", "RGB", "--frames", "5", "--rows", "24", "--columns", "32", "--pattern", "random"},
         0,
         false},
        {"native_rgb_by_plane",
         ConversionSource::Generator,
         {"--photometric", "RGB", "--planar", "1", "--frames", "5", "--rows", "24", "--columns", "32", "--pattern",
          "random"},
         0,
         false},
        {"native_ybr_full",
         ConversionSource::Generator,
         {"--photometric", "YBR_FULL", "--frames", "4", "--rows", "24", "--columns", "32", "--pattern", "random"},
         1,
         false},
        {"native_ybr_full_by_plane",
         ConversionSource::Generator,
         {"--photometric", "YBR_FULL", "--planar", "1", "--frames", "4", "--rows", "24", "--columns", "32",
          "--pattern", "random"},
         1,
         false},
        {"rle_ybr_full",
         ConversionSource::Generator,
         {"--photometric", "YBR_FULL", "--frames", "3", "--rows", "24", "--columns", "32", "--pattern", "random",
          "--compress", "rle"},
         1,
         false},
        {"native_grey_16",
         ConversionSource::Generator,
         {"--bits", "16", "--frames", "3", "--rows", "20", "--columns", "18", "--pattern", "random"},
         0,
         false},
        {"rle_rgb",
         ConversionSource::Generator,
         {"--photometric", "RGB", "--frames", "12", "--rows", "24", "--columns", "32", "--compress", "rle"},
         0,
         false},
        // Random samples grow under RLE: each stored frame is longer than F.
        {"rle_rgb_noisy",
         ConversionSource::Generator,
         {"--photometric", "RGB", "--frames", "12", "--rows", "24", "--columns", "32", "--pattern", "random",
          "--compress", "rle"},
         0,
         false},
        {"jpeg_baseline",
         ConversionSource::Generator,
         {"--photometric", "RGB", "--frames", "12", "--rows", "48", "--columns", "64", "--compress",
          "jpeg-baseline"},
         1,
         true},
        {"jpeg_lossless",
         ConversionSource::Generator,
         {"--photometric", "RGB", "--frames", "6", "--rows", "24", "--columns", "32", "--compress", "jpeg-lossless"},
         0,
         true},
        {"jpeg_12_bit", ConversionSource::Jpeg12, {"4", "24", "32"}, 1, true},
        // Decoded by the file's own reader: JPEG-LS, and native colour
        // whose chroma two pixels share.
        {"jpeg_ls_rgb",
         ConversionSource::JpegLs,
         {"--photometric", "RGB", "--frames", "6", "--rows", "24", "--columns", "32", "--pattern", "random"},
         0,
         false},
        {"jpeg_ls_near_rgb",
         ConversionSource::JpegLsNear,
         {"--photometric", "RGB", "--frames", "3", "--rows", "24", "--columns", "32", "--pattern", "random"},
         2,
         false},
        {"jpeg_ls_grey",
         ConversionSource::JpegLs,
         {"--frames", "3", "--rows", "20", "--columns", "30", "--pattern", "random"},
         0,
         false},
        // Streams with an application segment after the start of the image
        // and fill bytes before the scan, which DCMTK's decoder refuses as
        // they are stored.
        {"jpeg_ls_app_and_fill_rgb",
         ConversionSource::JpegLsVariant,
         {"--photometric", "RGB", "--frames", "5", "--rows", "24", "--columns", "32", "--pattern", "random",
          "--compress", "jpeg-ls", "--jpeg-insert", "FFE10008457869660000", "--jpeg-fill", "DA=2"},
         0,
         false},
        {"native_ybr_full_422",
         ConversionSource::Generator,
         {"--photometric", "YBR_FULL_422", "--frames", "4", "--rows", "24", "--columns", "32", "--pattern",
          "random"},
         1,
         false},
        {"jpeg2000_rgb", ConversionSource::Jpeg2000, {"RGB", "3", "24", "32"}, 0, false},
        {"one_frame",
         ConversionSource::Generator,
         {"--photometric", "RGB", "--rows", "24", "--columns", "32", "--compress", "rle"},
         0,
         false},
        // Progressive frames of as many scans as a frame may hold, under the
        // baseline label (TurboJPEG's decoder) and the extended one (DCMTK's,
        // behind the marker walk); large enough that the stored frames fit
        // the read pool.
        {"jpeg_progressive_most_scans_baseline_label",
         ConversionSource::Generator,
         {"--frames", "2", "--rows", "64", "--columns", "64", "--pattern", "random", "--compress", "jpeg-progressive",
          "--relabel", "1.2.840.10008.1.2.4.50", "--jpeg-scans", "500"},
         1,
         true},
        {"jpeg_progressive_most_scans_extended_label",
         ConversionSource::Generator,
         {"--frames", "2", "--rows", "64", "--columns", "64", "--pattern", "random", "--compress", "jpeg-progressive",
          "--relabel", "1.2.840.10008.1.2.4.51", "--jpeg-scans", "500"},
         0,
         true},
    };
    return cases;
}

const ConversionCase& ConversionCaseNamed(const std::string& name)
{
    for (const ConversionCase& c : ConversionCases())
    {
        if (name == c.name)
            return c;
    }
    return ConversionCases().front();
}

class FrameConversion : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_pFolder = new ScopedTempDir();
        const std::string folder = s_pFolder->Path();
        std::vector<dicom_fixture::Spec> generated;
        for (const ConversionCase& c : ConversionCases())
        {
            if (c.source == ConversionSource::Generator)
                generated.push_back({FixturePath(c.name), c.options});
            else if (c.source == ConversionSource::JpegLs || c.source == ConversionSource::JpegLsNear)
                generated.push_back({NativePath(c.name), c.options});
            else if (c.source == ConversionSource::JpegLsVariant)
            {
                generated.push_back({FixturePath(c.name), c.options});
                generated.push_back({NativePath(c.name), NativeOptionsOf(c.options)});
            }
        }
        // Frame 7 of a twelve-frame file is damaged afterwards; the rest
        // serve the stall cases.
        generated.push_back({folder + "/twelve_rle.dcm",
                             {"--photometric", "RGB", "--frames", "12", "--rows", "16", "--columns", "16", "--compress",
                              "rle"}});
        generated.push_back({folder + "/twelve_jpeg.dcm",
                             {"--photometric", "RGB", "--frames", "12", "--rows", "16", "--columns", "16", "--compress",
                              "jpeg-baseline"}});
        // Progressive frames of one scan more than a frame may hold, under
        // the baseline and the extended label.
        for (const char* label : {"50", "51"})
            generated.push_back({folder + "/progressive_501_scans_" + label + ".dcm",
                                 {"--frames", "3", "--rows", "64", "--columns", "64", "--compress", "jpeg-progressive",
                                  "--relabel", std::string("1.2.840.10008.1.2.4.") + label, "--jpeg-scans", "501"}});
        // A loop whose first frame is cut to 40 % of its bytes, its RLE
        // header whole.
        generated.push_back({folder + "/rle_loop_first_frame_cut.dcm",
                             {"--frames", "4", "--rows", "24", "--columns", "32", "--pattern", "random", "--compress",
                              "rle", "--frame-cut", "40"}});
        // Frames of a few kilobytes whose image claims more than they hold.
        for (const oversized_frames::Case& c : oversized_frames::Cases())
        {
            std::vector<std::string> options = {"--pattern", "random"};
            options.insert(options.end(), c.options.begin(), c.options.end());
            generated.push_back({folder + "/" + c.name + ".dcm", options});
        }
        // A lossless frame of 8 bits a sample in an image of 16 bits
        // allocated, taken from an 8-bit lossless file.
        generated.push_back({folder + "/lossless_8.dcm",
                             {"--rows", "40", "--columns", "56", "--pattern", "random", "--compress", "jpeg-lossless"}});
        generated.push_back({folder + "/lossless_8_in_16.dcm",
                             {"--rows", "40", "--columns", "56", "--bits", "16", "--compress", "jpeg-lossless",
                              "--jpeg-stream-of", folder + "/lossless_8.dcm"}});
        // Every frame holds a TEM marker before its frame header.
        generated.push_back({folder + "/four_lossless_tem.dcm",
                             {"--frames", "4", "--rows", "16", "--columns", "16", "--compress", "jpeg-lossless",
                              "--jpeg-insert", "FF01"}});
        generated.push_back({folder + "/skip_gui.dcm",
                             {"--photometric", "RGB", "--frames", "4", "--rows", "16", "--columns", "16",
                              "--skip-gui-bytes", "3000"}});
        s_bMade = dicom_fixture::MakeAll(generated);
        for (const ConversionCase& c : ConversionCases())
        {
            std::vector<std::string> args;
            if (c.source == ConversionSource::Jpeg2000)
                args = {"j2k", FixturePath(c.name)};
            else if (c.source == ConversionSource::Jpeg12)
                args = {"jpeg12", FixturePath(c.name)};
            if (args.empty())
                continue;
            args.insert(args.end(), c.options.begin(), c.options.end());
            s_bMade = s_bMade && RunConversionPeer(args);
        }
        for (const ConversionCase& c : ConversionCases())
        {
            if (c.source == ConversionSource::JpegLs)
                s_bMade = s_bMade && RunProgram({"dcmcjpls", "+el", NativePath(c.name), FixturePath(c.name)}) == 0;
            else if (c.source == ConversionSource::JpegLsNear)
                s_bMade = s_bMade &&
                          RunProgram({"dcmcjpls", "+en", "+md", "2", NativePath(c.name), FixturePath(c.name)}) == 0;
        }
        for (const char* name : {"twelve_rle", "twelve_jpeg"})
        {
            s_bMade = s_bMade && RunConversionPeer({"damage", folder + "/" + name + ".dcm",
                                                    folder + "/" + name + "_damaged7.dcm", "7"});
        }
        for (const ConversionCase& c : ConversionCases())
        {
            const bool fromNative = c.source == ConversionSource::JpegLs || c.source == ConversionSource::JpegLsNear ||
                                    c.source == ConversionSource::JpegLsVariant;
            std::string from = fromNative ? NativePath(c.name) : FixturePath(c.name);
            if (c.referenceFromDecompressed)
            {
                const std::string plain = folder + "/" + c.name + "_plain.dcm";
                s_bMade = s_bMade && dicom_fixture::Decompressed(from, plain);
                from = plain;
            }
            s_bMade = s_bMade && RunConversionPeer({"frames", from, ReferencePath(c.name)});
        }
    }

    static void TearDownTestSuite()
    {
        delete s_pFolder;
        s_pFolder = nullptr;
    }

    void SetUp() override { ASSERT_TRUE(s_bMade) << "the fixtures could not be made"; }

    static std::string FixturePath(const std::string& name) { return s_pFolder->Path() + "/" + name + ".dcm"; }
    static std::string ReferencePath(const std::string& name) { return s_pFolder->Path() + "/" + name + ".ref"; }
    static std::string NativePath(const std::string& name) { return s_pFolder->Path() + "/" + name + "_native.dcm"; }

    // Every frame delivered in order, whole, equal to the reference within
    // the tolerance.
    static void ExpectFramesEqualReference(const ConversionRecord& record, const std::string& reference,
                                           int frameCount, int frameSize, int tolerance)
    {
        ASSERT_EQ(record.frameCount, frameCount);
        ASSERT_EQ(record.delivered.size(), static_cast<size_t>(frameCount));
        ASSERT_EQ(reference.size(), static_cast<size_t>(frameCount) * static_cast<size_t>(frameSize));
        EXPECT_TRUE(record.everyBlockFreed);
        for (int i = 0; i < frameCount; ++i)
        {
            SCOPED_TRACE("frame " + std::to_string(i));
            EXPECT_EQ(record.delivered[i], i);
            ASSERT_FALSE(record.empty[i]);
            const std::string& got = record.bytes[i];
            ASSERT_EQ(got.size(), static_cast<size_t>(frameSize));
            const std::string expected = reference.substr(static_cast<size_t>(i) * frameSize, frameSize);
            int worst = 0;
            for (size_t b = 0; b < got.size(); ++b)
            {
                const int d = std::abs(static_cast<unsigned char>(got[b]) - static_cast<unsigned char>(expected[b]));
                worst = std::max(worst, d);
            }
            EXPECT_LE(worst, tolerance) << dicom_fixture::FirstDifference(got, expected);
        }
    }

    ScopedDicomLibrary m_Library;
    ScopedLargeBufPools m_Pools{16 * 1024 * 1024};

    static ScopedTempDir* s_pFolder;
    static bool s_bMade;
};

ScopedTempDir* FrameConversion::s_pFolder = nullptr;
bool FrameConversion::s_bMade = false;

TEST_F(FrameConversion, EveryFrameEqualsTheIndependentReader)
{
    for (const ConversionCase& c : ConversionCases())
    {
        SCOPED_TRACE(c.name);
        UDicomFile file;
        ASSERT_TRUE(file.LoadFile(FixturePath(c.name).c_str()));
        const UFileBasicInfoDcm& info = file.GetDcmFileBasicInfo();
        ConversionRecord record;
        ASSERT_TRUE(ConvertFile(file, record));
        ExpectFramesEqualReference(record, dicom_fixture::ReadBytes(ReferencePath(c.name)), info.m_nFrameNum,
                                   info.m_nFrameSize, c.tolerance);
    }
}

// The conversion and the file's own frame reader give the very same samples
// for the kinds both decode through the same colour conversion.
TEST_F(FrameConversion, ConversionAndTheReaderAgreeSampleForSample)
{
    for (const char* name : {"native_rgb_by_plane", "native_ybr_full", "native_ybr_full_by_plane", "rle_rgb",
                             "rle_ybr_full"})
    {
        SCOPED_TRACE(name);
        UDicomFile file;
        ASSERT_TRUE(file.LoadFile(FixturePath(name).c_str()));
        const UFileBasicInfoDcm& info = file.GetDcmFileBasicInfo();
        ConversionRecord record;
        ASSERT_TRUE(ConvertFile(file, record));
        ASSERT_EQ(record.bytes.size(), static_cast<size_t>(info.m_nFrameNum));
        for (int i = 0; i < info.m_nFrameNum; ++i)
        {
            SCOPED_TRACE(i);
            std::vector<unsigned char> frame(static_cast<size_t>(info.m_nFrameSize));
            int length = 0;
            ASSERT_TRUE(file.GetFrame(i, info.m_nFrameSize, frame.data(), length));
            EXPECT_EQ(dicom_fixture::FirstDifference(record.bytes[static_cast<size_t>(i)],
                                                     std::string(frame.begin(), frame.end())),
                      "");
        }
    }
}

TEST_F(FrameConversion, ConversionsOfOneObjectFollowEachOther)
{
    // The same object converts one file after another, and two objects
    // convert side by side without counting each other's frames.
    const ConversionCase& rle = ConversionCaseNamed("rle_rgb");
    const ConversionCase& jpeg = ConversionCaseNamed("jpeg_baseline");
    UDicomFile first;
    UDicomFile second;
    ASSERT_TRUE(first.LoadFile(FixturePath(rle.name).c_str()));
    ASSERT_TRUE(second.LoadFile(FixturePath(jpeg.name).c_str()));
    ConversionRecord a;
    ConversionRecord b;
    {
        UDcmFrames2DIBList one;
        UDcmFrames2DIBList other;
        ASSERT_TRUE(one.SaveDIBList(&first, new ConversionRecordingOutput(&a, -1), "first"));
        ASSERT_TRUE(other.SaveDIBList(&second, new ConversionRecordingOutput(&b, -1), "second"));
    }
    // Whatever ran beside or before it, a file's frames are its own.
    const auto expectFile = [](const ConversionRecord& record, const UDicomFile& file, const ConversionCase& c) {
        ExpectFramesEqualReference(record, dicom_fixture::ReadBytes(ReferencePath(c.name)),
                                   file.GetDcmFileBasicInfo().m_nFrameNum, file.GetDcmFileBasicInfo().m_nFrameSize,
                                   c.tolerance);
    };
    expectFile(a, first, rle);
    expectFile(b, second, jpeg);

    ConversionRecord firstAgain;
    ConversionRecord secondAgain;
    {
        UDcmFrames2DIBList reused;
        ASSERT_TRUE(reused.SaveDIBList(&first, new ConversionRecordingOutput(&firstAgain, -1), "again"));
        ASSERT_TRUE(reused.SaveDIBList(&second, new ConversionRecordingOutput(&secondAgain, -1), "again"));
    }
    expectFile(firstAgain, first, rle);
    expectFile(secondAgain, second, jpeg);
}

TEST_F(FrameConversion, NullFileStartsNothing)
{
    UDcmFrames2DIBList conversion;
    ConversionRecord record;
    ConversionRecordingOutput output(&record, -1);
    EXPECT_FALSE(conversion.SaveDIBList(nullptr, &output, "none"));
    EXPECT_EQ(record.frameCount, -1);
}

// Runs until released; started before the conversion gets it, so that the
// conversion cannot start it.
class ConversionStartedOutput : public UUDcmFrames2DIBList_OutputThread
{
public:
    explicit ConversionStartedOutput(std::atomic<bool>* release) : m_pRelease(release) {}
    ~ConversionStartedOutput() override { JoinBeforeDestruction(); }

protected:
    int Run() override
    {
        while (!m_pRelease->load())
            std::this_thread::yield();
        return 0;
    }

private:
    std::atomic<bool>* m_pRelease;
};

TEST_F(FrameConversion, ThreadThatCannotStartFailsTheConversionAndTakesItDown)
{
    UDicomFile file;
    ASSERT_TRUE(file.LoadFile(FixturePath("twelve_rle").c_str()));
    std::atomic<bool> release{false};
    auto* output = new ConversionStartedOutput(&release);
    ASSERT_TRUE(output->Start("already_running", 0));
    // The read thread and the four decode threads each call the hook once
    // they run; the output thread is started right after them.
    std::mutex seenMutex;
    std::set<std::thread::id> seen;
    const std::function<void()> hook = [&seenMutex, &seen] {
        std::lock_guard<std::mutex> lock(seenMutex);
        seen.insert(std::this_thread::get_id());
    };
    std::future<bool> done = std::async(std::launch::async, [&file, output, &hook] {
        UDcmFrames2DIBList conversion;
        conversion.SetFrameHookForTesting(hook);
        return conversion.SaveDIBList(&file, output, "UUDcmFrames2DIBList_WriteThread");
    });
    synctest::WaitUntil(
        [&seenMutex, &seen] {
            std::lock_guard<std::mutex> lock(seenMutex);
            return seen.size() >= 5;
        },
        "read and decode threads running");
    // The failed start must close the pools and wait for the output thread
    // it now owns.
    EXPECT_TRUE(synctest::StillBlocked(done));
    release.store(true);
    EXPECT_FALSE(synctest::Finish(done, "failed start"));
}

TEST_F(FrameConversion, EveryRunWithRandomDelaysEnds)
{
    const ConversionCase& rle = ConversionCaseNamed("rle_rgb");
    UDicomFile file;
    ASSERT_TRUE(file.LoadFile(FixturePath(rle.name).c_str()));
    const std::string reference = dicom_fixture::ReadBytes(ReferencePath(rle.name));
    std::mutex rngMutex;
    std::mt19937 rng(20261218);
    // A short pause before some frames shuffles which thread takes which
    // frame and when; it is a disturbance, never a wait for something.
    const std::function<void()> hook = [&rngMutex, &rng] {
        int pause;
        {
            std::lock_guard<std::mutex> lock(rngMutex);
            pause = static_cast<int>(rng() % 400);
        }
        if (pause < 150)
            std::this_thread::sleep_for(std::chrono::microseconds(pause));
        else if (pause < 300)
            std::this_thread::yield();
    };
    for (int run = 0; run < 200; ++run)
    {
        SCOPED_TRACE("run " + std::to_string(run));
        ConversionRecord record;
        // Every fifth run the writer gives up after a frame of its choice.
        const int stopAfter = run % 5 == 4 ? run % 11 : -1;
        ASSERT_TRUE(ConvertFile(file, record, stopAfter, hook));
        if (stopAfter < 0)
        {
            ExpectFramesEqualReference(record, reference, file.GetDcmFileBasicInfo().m_nFrameNum,
                                       file.GetDcmFileBasicInfo().m_nFrameSize, 0);
        }
        else
        {
            EXPECT_EQ(record.delivered.size(), static_cast<size_t>(stopAfter + 1));
        }
        if (HasFatalFailure() || HasNonfatalFailure())
            break;
    }
}

// The frames a failure leaves, by index: each arrives empty, in its place,
// and the conversion ends.
struct StallCase
{
    const char* name;
    const char* fixture;
    // Applied to the loaded file before the conversion.
    std::function<void(UDicomFile&, const std::string& folder)> prepare;
    int stopAfter;
    std::vector<int> emptyFrames; // -1: every frame
    std::vector<std::string> asserts;
};

TEST_F(FrameConversion, FailuresNeverStallThePipeline)
{
    const auto none = [](UDicomFile&, const std::string&) {};
    const std::vector<StallCase> cases = {
        {"damaged_rle_frame_7", "twelve_rle_damaged7", none, -1, {7}, {}},
        {"damaged_jpeg_frame_7", "twelve_jpeg_damaged7", none, -1, {7}, {}},
        {"frame_size_0", "twelve_rle", [](UDicomFile& f, const std::string&) { f.m_FileBasicInfo.m_nFrameSize = 0; },
         -1, {-1}, {}},
        {"frame_size_negative", "twelve_rle",
         [](UDicomFile& f, const std::string&) { f.m_FileBasicInfo.m_nFrameSize = -5; }, -1, {-1}, {}},
        // Frames longer than F that the read pool cannot hold.
        {"stored_frames_past_the_pool", "twelve_rle",
         [](UDicomFile& f, const std::string&) { f.m_FileBasicInfo.m_nFrameSize = 8; }, -1, {-1}, {}},
        {"skip_gui_without_folder", "skip_gui", none, -1, {-1}, {}},
        // The embedded file is extracted, but no frame can be read from it.
        {"skip_gui_unreadable", "skip_gui",
         [](UDicomFile& f, const std::string& folder) { f.SetSkipGuiFile((folder + "/skip").c_str()); }, -1, {-1},
         {}},
        // The file's frames are shorter than the frame size it is told.
        {"uncompressed_frame_too_short", "native_rgb_by_pixel",
         [](UDicomFile& f, const std::string&) { f.m_FileBasicInfo.m_nFrameSize += 6; }, -1, {-1},
         {"false", "false", "false", "false", "false"}},
        {"writer_stops_after_frame_3", "twelve_jpeg", none, 3, {}, {}},
    };
    for (const StallCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScopedAssertRecorder asserts;
        UDicomFile file;
        ASSERT_TRUE(file.LoadFile(FixturePath(c.fixture).c_str()));
        c.prepare(file, s_pFolder->Path());
        const int count = file.GetDcmFileBasicInfo().m_nFrameNum;
        ConversionRecord record;
        ASSERT_TRUE(ConvertFile(file, record, c.stopAfter));
        const int expectedFrames = c.stopAfter >= 0 ? c.stopAfter + 1 : count;
        ASSERT_EQ(record.delivered.size(), static_cast<size_t>(expectedFrames));
        for (int i = 0; i < expectedFrames; ++i)
        {
            SCOPED_TRACE("frame " + std::to_string(i));
            EXPECT_EQ(record.delivered[i], i);
            const bool shouldBeEmpty = (!c.emptyFrames.empty() && c.emptyFrames[0] == -1) ||
                                       std::find(c.emptyFrames.begin(), c.emptyFrames.end(), i) != c.emptyFrames.end();
            EXPECT_EQ(record.empty[i], shouldBeEmpty);
        }
        EXPECT_TRUE(record.everyBlockFreed);
        EXPECT_EQ(asserts.Reported(), c.asserts);
    }
}

// A loop whose first frame the reader refuses makes no pools and converts
// nothing, with the reader's line: frames of more scans than an encoder
// writes (under the baseline label TurboJPEG's decoder would take them, under
// the extended one DCMTK's), a TEM marker before every frame header, frames
// of a few kilobytes whose image claims 268 MB to 2 GB (the pools would take
// fifteen frames of it), and an RLE frame cut short inside its segment. The largest block asked for meanwhile
// stays far below one claimed frame; the next loop of the same kind converts
// whole.
TEST_F(FrameConversion, ALoopWhoseFirstFrameTheReaderRefusesMakesNoPoolsAndTheNextObjectConverts)
{
    struct Run
    {
        const char* refused;
        const char* kind;
        const char* reason;
        const char* next;
    };
    const std::vector<Run> runs = {
        {"progressive_501_scans_50", "JPEG", "more scans than any encoder writes",
         "jpeg_progressive_most_scans_baseline_label"},
        {"progressive_501_scans_51", "JPEG", "more scans than any encoder writes",
         "jpeg_progressive_most_scans_extended_label"},
        {"four_lossless_tem", "JPEG", "a TEM marker before the frame header", "jpeg_lossless"},
        {"rle_colour_2gb", "RLE", "its frame decodes to 2147329548 bytes", "one_frame"},
        {"rle_grey_268mb", "RLE", "its RLE segment 0 holds ", "one_frame"},
        {"rle_loop_first_frame_cut", "RLE", "its RLE segment 0 codes ", "rle_rgb"},
        {"jpeg_ls_colour_2gb", "JPEG-LS", "its frame decodes to 2147329548 bytes", "jpeg_ls_rgb"},
    };
    for (const Run& run : runs)
    {
        SCOPED_TRACE(run.refused);
        ScopedCaptureLog log;
        UDicomFile refused;
        ASSERT_TRUE(refused.LoadFile(FixturePath(run.refused).c_str()));
        ConversionRecord none;
        {
            largest_allocation::Watch watch;
            EXPECT_FALSE(ConvertFile(refused, none));
            if (watch.Watching())
            {
                EXPECT_LT(watch.Largest(), size_t{1} << 20);
            }
        }
        // The output thread never started.
        EXPECT_EQ(none.frameCount, -1);
        const std::vector<CapturedLine> lines = log.LinesOf("zuvavir.dicom");
        ASSERT_EQ(lines.size(), 1u);
        const std::string said = std::string("DcmtkPixelDataElement, ") + run.kind + " frame 0 of ";
        EXPECT_EQ(lines[0].text.substr(0, said.size()), said);
        EXPECT_NE(lines[0].text.find(std::string(" refused: ") + run.reason), std::string::npos) << lines[0].text;

        const ConversionCase& c = ConversionCaseNamed(run.next);
        UDicomFile file;
        ASSERT_TRUE(file.LoadFile(FixturePath(c.name).c_str()));
        ConversionRecord record;
        ASSERT_TRUE(ConvertFile(file, record));
        ExpectFramesEqualReference(record, dicom_fixture::ReadBytes(ReferencePath(c.name)),
                                   file.GetDcmFileBasicInfo().m_nFrameNum, file.GetDcmFileBasicInfo().m_nFrameSize,
                                   c.tolerance);
    }
}

// A loop of 8-bit lossless frames in an image of 16 bits allocated converts
// into 16-bit grey frames holding dcmdjpeg's samples, frame after frame.
TEST_F(FrameConversion, EightBitLosslessFramesInSixteenBitsAllocatedConvertToDcmdjpegsSamples)
{
    const std::string path = FixturePath("lossless_8_in_16");
    UDicomFile file;
    ASSERT_TRUE(file.LoadFile(path.c_str()));
    ASSERT_EQ(file.GetDcmFileBasicInfo().m_nBitCount, 16);
    ConversionRecord record;
    ASSERT_TRUE(ConvertFile(file, record));
    const std::string decompressed = s_pFolder->Path() + "/lossless_8_in_16_dcmdjpeg.dcm";
    ASSERT_EQ(RunProgram({"dcmdjpeg", path, decompressed}), 0);
    std::string peer;
    ASSERT_TRUE(dicom_test::RunPython("import sys, numpy, pydicom\n"
                                      "d = pydicom.dcmread(sys.argv[1])\n"
                                      "assert d.BitsAllocated == 8, d.BitsAllocated\n"
                                      "sys.stdout.write(d.pixel_array.astype(numpy.uint16).tobytes().hex())\n",
                                      {decompressed}, peer));
    ASSERT_EQ(record.delivered.size(), 1u);
    ASSERT_FALSE(record.empty[0]);
    EXPECT_EQ(dicom_test::HexOf(record.bytes[0]), peer);
}
} // namespace
