// The conversion of contrast loops into RGB chunk files end to end: every
// chunk against pydicom's pixel_array cut to the regions by numpy, the chunk
// and marker files, the reuse of complete folders, readers waiting for their
// chunk, conversions that stop early, conversions the machine stops (tried
// again after their back-offs on the retry clock, which the tests hold
// still, or ended with the system's words), and the writer keeping off the
// file while its frames are read.

#include "BoundedWait.h"
#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "ScopedLargeBufPools.h"
#include "SmallDisk.h"
#include "UDcm2RgbUtil.h"
#include "UDcmFrames2DIBList.h"
#include "UDicomFile.h"
#include "URetryClock.h"
#include "UThreadStarts.h"
#include "UUDcmFrames2DIBList_WriteThread.h"
#include "UVaveRgbFrameReader.h"
#include "VaveRgbFrameGeometry.h"
#include "VaveTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Taken before the program has a second thread: the tests of a full disk
// mount one.
const bool kConversionNamespace = small_disk::TakeMountNamespace();

struct ConversionCase
{
    const char* name;
    std::vector<std::string> options;
    // Where the peer reads each region (after any model correction).
    std::vector<std::string> sources;
    int frames;
};

const std::vector<ConversionCase> kConversionCases = {
    {"gap_and_tops",
     {"--rows", "24", "--columns", "48", "--region", "2,3,14,20", "--region", "22,5,34,22"},
     {"2,3,14,20", "22,5,34,22"},
     250},
    {"unequal_widths",
     {"--rows", "20", "--columns", "40", "--region", "0,0,20,16", "--region", "24,2,34,18", "--transfer-syntax",
      "implicit"},
     {"0,0,20,16", "24,2,34,18"},
     120},
    {"shifted_model",
     {"--rows", "12", "--columns", "40", "--region", "5,0,25,10", "--region", "25,0,45,10", "--model", "KALDOR"},
     {"0,0,20,10", "20,0,40,10"},
     30},
    {"single", {"--rows", "16", "--columns", "16", "--region", "1,1,15,15"}, {"1,1,15,15"}, 7},
};

std::string Model(const ConversionCase& c)
{
    for (size_t i = 0; i + 1 < c.options.size(); ++i)
    {
        if (c.options[i] == "--model")
            return c.options[i + 1];
    }
    return std::string();
}

class Conversion : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_pFolder = new ScopedTempDir();
        std::vector<vave_test::Loop> loops;
        for (const ConversionCase& c : kConversionCases)
        {
            std::vector<std::string> options = c.options;
            options.push_back("--frames");
            options.push_back(std::to_string(c.frames));
            options.push_back("--frame-rate");
            options.push_back("12");
            loops.push_back({LoopPath(c.name), options});
        }
        // A loop whose pixel data ends at frame 130: its conversion stops.
        loops.push_back({LoopPath("truncated"),
                         {"--rows", "16", "--columns", "16", "--region", "0,0,16,16", "--frames", "250",
                          "--pixel-bytes", std::to_string(16 * 16 * 3 * 130)}});
        s_bMade = vave_test::MakeLoops(loops);
    }
    static void TearDownTestSuite()
    {
        delete s_pFolder;
        s_pFolder = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_bMade);
        m_strRoot = m_Temp.Path() + "/temporary";
    }

    static std::string LoopPath(const std::string& name) { return s_pFolder->Path() + "/" + name + ".dcm"; }
    std::string FolderFor(const std::string& name) const { return m_strRoot + "/" + name + ".dcm_vave_tmp"; }

    // Queues a loop on the conversion; false when it does not load.
    bool Queue(UDcm2RgbUtil& conversion, const std::string& name, const std::string& model = std::string())
    {
        auto file = std::make_unique<UDicomFile>();
        if (!file->LoadFile(LoopPath(name).c_str()))
            return false;
        conversion.AddFile(file.release(), FolderFor(name), 100, model, LoopPath(name));
        return true;
    }

    static void Run(UDcm2RgbUtil& conversion)
    {
        ASSERT_TRUE(conversion.Start(UDcm2RgbUtil::ThreadName, 0));
        std::future<int> ended = std::async(std::launch::async, [&conversion] { return conversion.End(); });
        EXPECT_EQ(synctest::Finish(ended, "conversion"), 0);
    }
    // The same with the retry clock held still: moved past every back-off
    // until the conversion ends.
    static void RunMovingTheClock(UDcm2RgbUtil& conversion)
    {
        ASSERT_TRUE(conversion.Start(UDcm2RgbUtil::ThreadName, 0));
        std::future<int> ended = std::async(std::launch::async, [&conversion] { return conversion.End(); });
        synctest::WaitUntil(
            [&] {
                URetryClock::AdvanceForTests(UDcm2RgbUtil::kFirstBackOffMs << UDcm2RgbUtil::kMostTries);
                return ended.wait_for(std::chrono::milliseconds(1)) == std::future_status::ready;
            },
            "a conversion tried again");
        EXPECT_EQ(ended.get(), 0);
    }

    static std::string Expected(const ConversionCase& c, const std::string& out)
    {
        return vave_test::ExpectedRgbFrames(LoopPath(c.name), out, c.sources);
    }

    ScopedDicomLibrary m_Library;
    ScopedLargeBufPools m_Pools{16 * 1024 * 1024};
    ScopedTempDir m_Temp;
    std::string m_strRoot;
    static ScopedTempDir* s_pFolder;
    static bool s_bMade;
};
ScopedTempDir* Conversion::s_pFolder = nullptr;
bool Conversion::s_bMade = false;

// The retry clock held still for a test, which moves it; no thread start
// fails after it.
class StillRetryClock
{
public:
    StillRetryClock() { URetryClock::FakeForTests(); }
    ~StillRetryClock()
    {
        URetryClock::RealForTests();
        UThreadStarts::ClearForTests();
    }
    StillRetryClock(const StillRetryClock&) = delete;
    StillRetryClock& operator=(const StillRetryClock&) = delete;
};

// The conversion's lines that say a file is tried again.
std::vector<std::string> Retries(ScopedCaptureLog& log)
{
    std::vector<std::string> retries;
    for (const CapturedLine& line : log.LinesOf("vave.conversion"))
        if (line.text.find("tried again") != std::string::npos)
            retries.push_back(line.text);
    return retries;
}
} // namespace

TEST_F(Conversion, ChunksEqualTheRegionsOfEveryFrame)
{
    UDcm2RgbUtil conversion;
    for (const ConversionCase& c : kConversionCases)
        ASSERT_TRUE(Queue(conversion, c.name, Model(c))) << c.name;
    Run(conversion);
    for (const ConversionCase& c : kConversionCases)
    {
        SCOPED_TRACE(c.name);
        const std::string expected = Expected(c, m_Temp.Path() + "/" + c.name + ".expected");
        ASSERT_FALSE(expected.empty());
        const size_t frameBytes = expected.size() / c.frames;
        std::string actual;
        const int chunks = (c.frames + 99) / 100;
        for (int k = 0; k < chunks; ++k)
        {
            const std::string chunk = ReadWholeFile(MakeRgbChunkFileName(FolderFor(c.name), k));
            const int framesIn = std::min(100, c.frames - 100 * k);
            EXPECT_EQ(chunk.size(), framesIn * frameBytes) << "chunk " << k;
            actual += chunk;
        }
        EXPECT_EQ(dicom_fixture::FirstDifference(actual, expected), "");
        EXPECT_TRUE(FileExists(MakeRgbChunkFileName(FolderFor(c.name), -1)));
        EXPECT_FALSE(FileExists(MakeRgbChunkFileName(FolderFor(c.name), chunks)));
    }
}

TEST_F(Conversion, ChunksOfAHundredFramesThenTheMarkerAndNoSecondConversion)
{
    const std::string folder = FolderFor("gap_and_tops");
    {
        UDcm2RgbUtil conversion;
        ASSERT_TRUE(Queue(conversion, "gap_and_tops"));
        EXPECT_TRUE(conversion.HasJobs());
        Run(conversion);
        const std::vector<std::string> names = {MakeRgbChunkFileName(folder, 0), MakeRgbChunkFileName(folder, 1),
                                                MakeRgbChunkFileName(folder, 2)};
        EXPECT_EQ(conversion.GetFinishedFiles(), names);
        EXPECT_EQ(dicom_test::Entries(folder), (std::vector<std::string>{"0.tmp", "1.tmp", "2.tmp", "end.tmp",
                                                                         "source.txt"}));
        // Two regions cut to 12 columns, rows 3 to 22: 24 x 19 pixels.
        const uint64_t frame = 24 * 19 * 3;
        EXPECT_EQ(std::filesystem::file_size(names[0]), 100 * frame);
        EXPECT_EQ(std::filesystem::file_size(names[1]), 100 * frame);
        EXPECT_EQ(std::filesystem::file_size(names[2]), 50 * frame);
    }
    const auto written = std::filesystem::last_write_time(MakeRgbChunkFileName(folder, 0));
    {
        // Loaded again: the complete folder is reused, nothing is converted.
        UDcm2RgbUtil conversion;
        ASSERT_TRUE(Queue(conversion, "gap_and_tops"));
        EXPECT_FALSE(conversion.HasJobs());
        EXPECT_EQ(conversion.GetReusedFolders(), std::vector<std::string>{folder});
        EXPECT_TRUE(conversion.WaitForConvertedFile(MakeRgbChunkFileName(folder, 2)));
        EXPECT_EQ(conversion.GetChunkState(MakeRgbChunkFileName(folder, 2)), UDcm2RgbUtil::ChunkState::kConverted);
    }
    EXPECT_EQ(std::filesystem::last_write_time(MakeRgbChunkFileName(folder, 0)), written);

    // Another file under the same name, or the same one changed, is
    // converted again.
    std::filesystem::last_write_time(LoopPath("gap_and_tops"),
                                     std::filesystem::last_write_time(LoopPath("gap_and_tops")) +
                                         std::chrono::seconds(5));
    UDcm2RgbUtil conversion;
    ASSERT_TRUE(Queue(conversion, "gap_and_tops"));
    EXPECT_TRUE(conversion.HasJobs());
    Run(conversion);
    EXPECT_EQ(conversion.GetFinishedFiles().size(), 3u);
}

TEST_F(Conversion, AReaderWaitsForItsChunk)
{
    const std::string folder = FolderFor("gap_and_tops");
    UDcm2RgbUtil conversion;
    ASSERT_TRUE(Queue(conversion, "gap_and_tops"));
    const int32_t frameBytes = 24 * 19 * 3;
    std::vector<UVaveRgbChunk> table;
    for (int k = 0; k < 3; ++k)
        table.push_back({false, 100 * k * 12, 100 * k, std::min(100 * k + 99, 249), MakeRgbChunkFileName(folder, k)});
    UVaveRgbFrameReader reader(&table, frameBytes, 12, &conversion);

    std::future<int64_t> read = std::async(std::launch::async, [&reader, &conversion, &folder] {
        const unsigned char* data = nullptr;
        int64_t time = -1;
        const int64_t size = reader.ReadFrame(150, &data, &time);
        // Announced before the reader went on.
        const std::vector<std::string> finished = conversion.GetFinishedFiles();
        EXPECT_NE(std::find(finished.begin(), finished.end(), MakeRgbChunkFileName(folder, 1)), finished.end());
        EXPECT_EQ(time, 150 * 12);
        const std::string chunk = ReadWholeFile(MakeRgbChunkFileName(folder, 1));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), size),
                  chunk.substr(50 * static_cast<size_t>(size), size));
        return size;
    });
    EXPECT_TRUE(synctest::StillBlocked(read));
    Run(conversion);
    EXPECT_EQ(synctest::Finish(read, "reader"), frameBytes);

    // Frames of the same chunk need no waiting; outside the table: nothing.
    const unsigned char* data = nullptr;
    EXPECT_EQ(reader.ReadFrame(199, &data, nullptr), frameBytes);
    EXPECT_NE(data, nullptr);
    EXPECT_EQ(reader.ReadFrame(250, &data, nullptr), 0);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(reader.ReadFrame(-1, &data, nullptr), 0);
}

TEST_F(Conversion, AStoppedConversionEndsTheWaitsForItsMissingChunks)
{
    const std::string folder = FolderFor("truncated");
    UDcm2RgbUtil conversion;
    ASSERT_TRUE(Queue(conversion, "truncated"));
    std::vector<UVaveRgbChunk> table;
    for (int k = 0; k < 3; ++k)
        table.push_back({false, 0, 100 * k, std::min(100 * k + 99, 249), MakeRgbChunkFileName(folder, k)});
    UVaveRgbFrameReader reader(&table, 16 * 16 * 3, 1, &conversion);
    // Queued, nothing converted yet: every chunk is to come, and a frame of
    // one is not ready to read.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(conversion.GetChunkState(MakeRgbChunkFileName(folder, k)), UDcm2RgbUtil::ChunkState::kComing) << k;
    EXPECT_FALSE(reader.IsFrameReady(210));
    std::future<int64_t> read = std::async(std::launch::async, [&reader] {
        const unsigned char* data = reinterpret_cast<const unsigned char*>(1);
        const int64_t size = reader.ReadFrame(210, &data, nullptr);
        EXPECT_EQ(data, nullptr);
        return size;
    });
    Run(conversion);
    EXPECT_EQ(synctest::Finish(read, "reader of a lost chunk"), 0);
    // No marker, no half-written chunk; the waits for the missing chunks
    // end at once.
    EXPECT_FALSE(conversion.WaitForConvertedFile(MakeRgbChunkFileName(folder, 1)));
    EXPECT_FALSE(conversion.WaitForConvertedFile(MakeRgbChunkFileName(folder, 2)));
    for (const std::string& name : dicom_test::Entries(folder))
        EXPECT_EQ(name, "0.tmp");
    // A folder no one converts is not waited for.
    EXPECT_FALSE(conversion.WaitForConvertedFile(m_strRoot + "/other/0.tmp"));
    // Without waiting, the same answers: the missing chunks and those of a
    // folder no one converts are lost, none is still to come, and every
    // frame reads at once.
    const std::string chunks[] = {MakeRgbChunkFileName(folder, 0), MakeRgbChunkFileName(folder, 1),
                                  MakeRgbChunkFileName(folder, 2), m_strRoot + "/other/0.tmp"};
    for (const std::string& chunk : chunks)
    {
        const UDcm2RgbUtil::ChunkState state = conversion.GetChunkState(chunk);
        EXPECT_NE(state, UDcm2RgbUtil::ChunkState::kComing) << chunk;
        EXPECT_EQ(state == UDcm2RgbUtil::ChunkState::kConverted, conversion.WaitForConvertedFile(chunk)) << chunk;
    }
    for (const std::string& chunk : {chunks[1], chunks[2], chunks[3]})
        EXPECT_EQ(conversion.GetChunkState(chunk), UDcm2RgbUtil::ChunkState::kLost) << chunk;
    for (const int32_t frame : {50, 150, 249, 250})
        EXPECT_TRUE(reader.IsFrameReady(frame)) << frame;
}

// A name in the way is no refusal a later try gets past: the file's
// conversion ends at once (the retry clock held still would never end a
// back-off), and says what is in the way.
TEST_F(Conversion, AFolderThatCannotBeMadeStopsOnlyItsOwnFile)
{
    StillRetryClock clock;
    ScopedCaptureLog log;
    // A file stands where the folder would be.
    std::filesystem::create_directories(m_strRoot);
    WriteWholeFile(FolderFor("single"), "in the way");
    UDcm2RgbUtil conversion;
    ASSERT_TRUE(Queue(conversion, "single"));
    ASSERT_TRUE(Queue(conversion, "unequal_widths"));
    Run(conversion);
    EXPECT_FALSE(conversion.WaitForConvertedFile(MakeRgbChunkFileName(FolderFor("single"), 0)));
    EXPECT_TRUE(conversion.WaitForConvertedFile(MakeRgbChunkFileName(FolderFor("unequal_widths"), 1)));
    EXPECT_EQ(ReadWholeFile(FolderFor("single")), "in the way");
    EXPECT_EQ(conversion.GetFailure(), "the frames of " + LoopPath("single") + " could not be converted: making " +
                                           FolderFor("single") + ": File exists");
    EXPECT_TRUE(Retries(log).empty());
}

// A try the machine stops (here the thread that reads the frames, not had)
// is made again after its back-off, twice as long each time, never before;
// a reader of a chunk waits meanwhile, and gets it from the try that
// converts the file whole.
TEST_F(Conversion, AConversionTheMachineStoppedIsTriedAgainWholeAfterItsBackOff)
{
    StillRetryClock clock;
    ScopedCaptureLog log;
    const ConversionCase& c = kConversionCases.front();
    const std::string folder = FolderFor(c.name);
    UDcm2RgbUtil conversion;
    ASSERT_TRUE(Queue(conversion, c.name));
    const int32_t frameBytes = 24 * 19 * 3;
    std::vector<UVaveRgbChunk> table;
    for (int k = 0; k < 3; ++k)
        table.push_back({false, 0, 100 * k, std::min(100 * k + 99, 249), MakeRgbChunkFileName(folder, k)});
    UVaveRgbFrameReader reader(&table, frameBytes, 12, &conversion);
    const char* place = UDcmFrames2DIBList::kThreadStartPlace;
    UThreadStarts::FailNextForTests(place, 2);
    std::future<int64_t> read = std::async(std::launch::async, [&reader] {
        const unsigned char* data = nullptr;
        return reader.ReadFrame(150, &data, nullptr);
    });
    ASSERT_TRUE(conversion.StartConverting());

    synctest::WaitUntil([&] { return Retries(log).size() == 1; }, "the first back-off");
    EXPECT_EQ(conversion.GetChunkState(MakeRgbChunkFileName(folder, 1)), UDcm2RgbUtil::ChunkState::kComing);
    URetryClock::AdvanceForTests(UDcm2RgbUtil::kFirstBackOffMs - 1);
    EXPECT_TRUE(synctest::StillBlocked(read));
    EXPECT_EQ(UThreadStarts::FailingForTests(place), 1) << "tried again before its back-off";
    URetryClock::AdvanceForTests(1);

    synctest::WaitUntil([&] { return Retries(log).size() == 2; }, "the second back-off");
    URetryClock::AdvanceForTests(2 * UDcm2RgbUtil::kFirstBackOffMs - 1);
    EXPECT_TRUE(synctest::StillBlocked(read));
    EXPECT_EQ(conversion.GetChunkState(MakeRgbChunkFileName(folder, 1)), UDcm2RgbUtil::ChunkState::kComing);
    URetryClock::AdvanceForTests(1);
    EXPECT_EQ(synctest::Finish(read, "reader of a file tried again"), frameBytes);
    std::future<int> ended = std::async(std::launch::async, [&conversion] { return conversion.End(); });
    EXPECT_EQ(synctest::Finish(ended, "conversion"), 0);

    std::string actual;
    for (int k = 0; k < 3; ++k)
        actual += ReadWholeFile(MakeRgbChunkFileName(folder, k));
    EXPECT_EQ(dicom_fixture::FirstDifference(actual, Expected(c, m_Temp.Path() + "/expected.raw")), "");
    EXPECT_TRUE(FileExists(MakeRgbChunkFileName(folder, -1)));
    EXPECT_EQ(conversion.GetFinishedFiles().size(), 3u);
    EXPECT_EQ(conversion.GetFailure(), "");
    const std::vector<std::string> retries = Retries(log);
    ASSERT_EQ(retries.size(), 2u);
    EXPECT_EQ(retries[0], "The frames of " + LoopPath(c.name) +
                              " could not be converted (a thread of the conversion could not be started: "
                              "pthread_create: Resource temporarily unavailable): tried again in " +
                              std::to_string(UDcm2RgbUtil::kFirstBackOffMs) + " ms");
    EXPECT_NE(retries[1].find("tried again in " + std::to_string(2 * UDcm2RgbUtil::kFirstBackOffMs) + " ms"),
              std::string::npos)
        << retries[1];
}

// A file the machine keeps from being converted ends after its last try:
// its readers stop waiting, the conversion says which file and why in the
// system's words, and the next file converts. Converted again once the
// machine gives what it needs, the file is whole.
TEST_F(Conversion, AFileTheMachineKeepsStoppingEndsAfterItsLastTryAndSaysWhy)
{
    StillRetryClock clock;
    ScopedCaptureLog log;
    const std::string folder = FolderFor("single");
    UDcm2RgbUtil conversion;
    ASSERT_TRUE(Queue(conversion, "single"));
    ASSERT_TRUE(Queue(conversion, "unequal_widths"));
    std::vector<UVaveRgbChunk> table = {{false, 0, 0, 6, MakeRgbChunkFileName(folder, 0)}};
    UVaveRgbFrameReader reader(&table, 14 * 14 * 3, 12, &conversion);
    const char* place = UDcmFrames2DIBList::kThreadStartPlace;
    UThreadStarts::FailNextForTests(place, UDcm2RgbUtil::kMostTries);
    std::future<int64_t> read = std::async(std::launch::async, [&reader] {
        const unsigned char* data = reinterpret_cast<const unsigned char*>(1);
        const int64_t size = reader.ReadFrame(3, &data, nullptr);
        EXPECT_EQ(data, nullptr);
        return size;
    });
    ASSERT_TRUE(conversion.StartConverting());
    for (int tries = 1; tries < UDcm2RgbUtil::kMostTries; ++tries)
    {
        synctest::WaitUntil([&] { return Retries(log).size() == static_cast<size_t>(tries); }, "a back-off");
        URetryClock::AdvanceForTests(UDcm2RgbUtil::kFirstBackOffMs << (tries - 1));
    }
    EXPECT_EQ(synctest::Finish(read, "reader of a file given up"), 0);
    std::future<int> ended = std::async(std::launch::async, [&conversion] { return conversion.End(); });
    EXPECT_EQ(synctest::Finish(ended, "conversion"), 0);

    // Five tries, and no sixth: a sixth would have had its thread.
    EXPECT_EQ(UThreadStarts::FailingForTests(place), 0);
    EXPECT_EQ(conversion.GetChunkState(MakeRgbChunkFileName(folder, 0)), UDcm2RgbUtil::ChunkState::kLost);
    EXPECT_FALSE(FileExists(MakeRgbChunkFileName(folder, 0)));
    EXPECT_FALSE(FileExists(MakeRgbChunkFileName(folder, -1)));
    const std::string why = "the frames of " + LoopPath("single") +
                            " could not be converted: a thread of the conversion could not be started: "
                            "pthread_create: Resource temporarily unavailable";
    EXPECT_EQ(conversion.GetFailure(), why);
    bool logged = false;
    for (const CapturedLine& line : log.LinesOf("vave.conversion"))
        logged = logged || (line.level == "Error" && line.text == why);
    EXPECT_TRUE(logged);
    EXPECT_TRUE(conversion.WaitForConvertedFile(MakeRgbChunkFileName(FolderFor("unequal_widths"), 1)));

    UDcm2RgbUtil again;
    ASSERT_TRUE(Queue(again, "single"));
    Run(again);
    EXPECT_EQ(again.GetFailure(), "");
    EXPECT_EQ(dicom_fixture::FirstDifference(ReadWholeFile(MakeRgbChunkFileName(folder, 0)),
                                             Expected(kConversionCases.back(), m_Temp.Path() + "/expected.raw")),
              "");
}

// Without a thread for the conversion nothing converts the queued files:
// their folders end at once, so that no reader waits for them, and the
// conversion says why.
TEST_F(Conversion, WithoutItsThreadEveryQueuedFolderEndsAtOnce)
{
    StillRetryClock clock;
    UDcm2RgbUtil conversion;
    ASSERT_TRUE(Queue(conversion, "single"));
    ASSERT_TRUE(Queue(conversion, "unequal_widths"));
    UThreadStarts::FailNextForTests(UDcm2RgbUtil::kThreadStartPlace, 1);
    EXPECT_FALSE(conversion.StartConverting());
    EXPECT_FALSE(conversion.HasJobs());
    for (const char* name : {"single", "unequal_widths"})
    {
        const std::string chunk = MakeRgbChunkFileName(FolderFor(name), 0);
        EXPECT_EQ(conversion.GetChunkState(chunk), UDcm2RgbUtil::ChunkState::kLost) << name;
        std::future<bool> waited =
            std::async(std::launch::async, [&conversion, chunk] { return conversion.WaitForConvertedFile(chunk); });
        EXPECT_FALSE(synctest::Finish(waited, "a wait for a folder nothing converts")) << name;
    }
    EXPECT_EQ(conversion.GetFailure(),
              "the conversion of the frames could not be started: pthread_create: Resource temporarily unavailable");
}

// The writer takes the file's layout when it is made: while the frames are
// read, the read thread searches the file's dataset, and a search of the
// regions from the writer's thread at the same time could miss them. Here
// the file the writer was made with is closed before the conversion starts,
// and the frames come from a second copy of it.
TEST_F(Conversion, TheWriterTakesTheLayoutBeforeTheFramesAreRead)
{
    const ConversionCase& c = kConversionCases.front();
    UDicomFile layout;
    UDicomFile frames;
    ASSERT_TRUE(layout.LoadFile(LoopPath(c.name).c_str()));
    ASSERT_TRUE(frames.LoadFile(LoopPath(c.name).c_str()));
    const std::string folder = FolderFor(c.name);
    // Filled on the writer's thread, read once it has ended.
    std::vector<std::string> finished;
    {
        UDcmFrames2DIBList conversion;
        auto* writer = new UUDcmFrames2DIBList_WriteThread(
            folder, &layout, 100, [&finished](const std::string& path) { finished.push_back(path); }, Model(c),
            "record\n");
        layout.Close();
        ASSERT_TRUE(conversion.SaveDIBList(&frames, writer, "UUDcmFrames2DIBList_WriteThread"));
        // Leaving the scope waits for the writer.
    }
    EXPECT_EQ(finished, (std::vector<std::string>{MakeRgbChunkFileName(folder, 0), MakeRgbChunkFileName(folder, 1),
                                                   MakeRgbChunkFileName(folder, 2)}));
    EXPECT_TRUE(FileExists(MakeRgbChunkFileName(folder, -1)));
    EXPECT_EQ(ReadWholeFile(UUDcmFrames2DIBList_WriteThread::SourceRecordPath(folder)), "record\n");
    std::string actual;
    for (const std::string& chunk : finished)
        actual += ReadWholeFile(chunk);
    EXPECT_EQ(dicom_fixture::FirstDifference(actual, Expected(c, m_Temp.Path() + "/expected.raw")), "");
}

// The disk of the temporary folder fills up during a conversion: the chunks
// it took stay files, the one it refused part way and those after it are
// held in memory (what the refused file held of it read back), each the
// bytes its file would have held, and a reader takes them from there. The
// folder gets no marker, no record and no part file: it is converted again
// at the next opening. Why is said in the system's words.
TEST_F(Conversion, ChunksTheDiskRefusesAreHeldInMemoryAsTheirFilesWouldBe)
{
    small_disk::ScopedSmallDisk disk(m_strRoot, 2u << 20);
    if (!disk.Problem().empty())
        GTEST_SKIP() << disk.Problem();
    const ConversionCase& c = kConversionCases.front();
    const std::string folder = FolderFor(c.name);
    // Room for the first chunk (100 frames of 24 x 19 pixels, 136800 bytes)
    // and some of the second.
    ASSERT_TRUE(disk.Fill(40));
    UDcm2RgbUtil conversion;
    ASSERT_TRUE(Queue(conversion, c.name));
    Run(conversion);

    const std::string expected = Expected(c, m_Temp.Path() + "/expected");
    ASSERT_FALSE(expected.empty());
    std::string actual;
    for (int k = 0; k < 3; ++k)
    {
        const std::string path = MakeRgbChunkFileName(folder, k);
        EXPECT_TRUE(conversion.WaitForConvertedFile(path)) << k;
        const std::shared_ptr<const std::vector<char>> held = conversion.HeldChunk(path);
        EXPECT_EQ(held == nullptr, k == 0) << "chunk " << k << (k == 0 ? " was written" : " was refused");
        EXPECT_EQ(FileExists(path), k == 0) << k;
        actual += held != nullptr ? std::string(held->begin(), held->end()) : ReadWholeFile(path);
    }
    EXPECT_EQ(dicom_fixture::FirstDifference(actual, expected), "");
    EXPECT_EQ(dicom_test::Entries(folder), std::vector<std::string>{"0.tmp"});
    EXPECT_EQ(conversion.WhyHeldInMemory(),
              "the disk of " + folder + " is full (writing " + folder + "/1.tmp.part: No space left on device)");
    EXPECT_TRUE(conversion.AllHeld());

    const int32_t frameBytes = 24 * 19 * 3;
    std::vector<UVaveRgbChunk> table;
    for (int k = 0; k < 3; ++k)
        table.push_back({false, 100 * k * 12, 100 * k, std::min(100 * k + 99, 249), MakeRgbChunkFileName(folder, k)});
    UVaveRgbFrameReader reader(&table, frameBytes, 12, &conversion);
    for (const int frame : {0, 99, 100, 150, 249})
    {
        const unsigned char* data = nullptr;
        ASSERT_EQ(reader.ReadFrame(frame, &data, nullptr), frameBytes) << frame;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), frameBytes),
                  expected.substr(static_cast<size_t>(frame) * frameBytes, frameBytes))
            << frame;
    }

    // Opened again with room on the disk: converted again, all into files.
    ASSERT_TRUE(disk.Unfill());
    UDcm2RgbUtil again;
    ASSERT_TRUE(Queue(again, c.name));
    EXPECT_TRUE(again.HasJobs());
    Run(again);
    EXPECT_EQ(again.WhyHeldInMemory(), "");
    EXPECT_EQ(again.HeldChunk(MakeRgbChunkFileName(folder, 2)), nullptr);
    EXPECT_TRUE(FileExists(MakeRgbChunkFileName(folder, -1)));
}

// The memory the held frames may take is bounded by bytes: the frames
// beyond it do not come. The loop is converted again after each back-off
// (the disk may have room by then), and after the last try the readers
// waiting for them stop waiting, and why says so.
TEST_F(Conversion, FramesBeyondTheMemoryTheyMayTakeAreLostAndSaidToBe)
{
    small_disk::ScopedSmallDisk disk(m_strRoot, 1u << 20);
    if (!disk.Problem().empty())
        GTEST_SKIP() << disk.Problem();
    StillRetryClock clock;
    const ConversionCase& c = kConversionCases.front();
    const std::string folder = FolderFor(c.name);
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(disk.Fill());
    UDcm2RgbUtil conversion;
    // A chunk and a half.
    conversion.SetMemoryBudgetForTesting(150 * 24 * 19 * 3);
    ASSERT_TRUE(Queue(conversion, c.name));
    RunMovingTheClock(conversion);
    const std::string failure = conversion.GetFailure();
    EXPECT_EQ(failure.rfind("the frames of " + LoopPath(c.name) + " could not be converted: the disk of " + folder +
                                " is full (writing " + folder + "/0.tmp.part: No space left on device); the frames "
                                "from ",
                            0),
              0u)
        << failure;
    EXPECT_NE(failure.find(" on do not fit in the memory Velmora holds frames in"), std::string::npos) << failure;
    EXPECT_TRUE(conversion.WaitForConvertedFile(MakeRgbChunkFileName(folder, 0)));
    ASSERT_NE(conversion.HeldChunk(MakeRgbChunkFileName(folder, 0)), nullptr);
    EXPECT_FALSE(conversion.WaitForConvertedFile(MakeRgbChunkFileName(folder, 1)));
    EXPECT_EQ(conversion.GetChunkState(MakeRgbChunkFileName(folder, 2)), UDcm2RgbUtil::ChunkState::kLost);
    EXPECT_FALSE(conversion.AllHeld());
    EXPECT_EQ(conversion.WhyHeldInMemory(),
              "the disk of " + folder + " is full (writing " + folder +
                  "/0.tmp.part: No space left on device); the frames from 150 on do not fit in the memory Velmora "
                  "holds frames in");
    EXPECT_TRUE(dicom_test::Entries(folder).empty());
}
