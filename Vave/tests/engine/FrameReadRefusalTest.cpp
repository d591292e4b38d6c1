// The analysis meeting frames the machine would not give: a converted loop
// of two chunks opened by the manager, read through the program's frame
// reader, whose open of the second chunk meets EMFILE as on a machine out
// of descriptors (the process's descriptor limit lowered to the descriptors
// it holds, for that read only). The engine reads such a frame again on the
// retry clock, which the test holds still and moves; when it still cannot,
// the calculation ends without a curve, fit, maps or tracked points, with
// the frame, the call and the system's words. A frame the reader has no data
// for without a cause (a gap, a chunk broken for its own bytes) is still
// left out and bridged (VaveRegionCurve.BridgingAndBaseline).

#include "BoundedWait.h"
#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "ScopedVaveExam.h"
#include "UDcm2RgbUtil.h"
#include "URetryClock.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UZuzudadoDOParamImg.h"
#include "VaveAnalysisSupport.h"
#include "VaveTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

using namespace vave_analysis_test;

namespace
{
constexpr int32_t kRefusalLoopFrames = 120;
// The first frame of the second chunk (chunks of 100 frames).
constexpr int32_t kRefusedChunkFirst = 100;

// While it lives, every descriptor the process may have is taken: an open
// meets EMFILE. The limit is the lowest free descriptor, so that every one
// below it is in use.
class NoFreeDescriptor
{
public:
    NoFreeDescriptor()
    {
        ::getrlimit(RLIMIT_NOFILE, &m_Before);
        const int lowest = ::fcntl(2, F_DUPFD_CLOEXEC, 0);
        if (lowest < 0)
            return;
        ::close(lowest);
        rlimit none = m_Before;
        none.rlim_cur = rlim_t(lowest);
        m_bLowered = ::setrlimit(RLIMIT_NOFILE, &none) == 0;
    }
    ~NoFreeDescriptor()
    {
        if (m_bLowered)
            ::setrlimit(RLIMIT_NOFILE, &m_Before);
    }
    bool Lowered() const { return m_bLowered; }
    NoFreeDescriptor(const NoFreeDescriptor&) = delete;
    NoFreeDescriptor& operator=(const NoFreeDescriptor&) = delete;

private:
    rlimit m_Before{};
    bool m_bLowered = false;
};

// The program's reader of the opened exam; the reads of one frame, as many
// times as asked, are made with no descriptor free.
class DescriptorRefusingReader : public UVaveRgbFrameReader
{
public:
    explicit DescriptorRefusingReader(UVaveExamDataMng& exam)
        : UVaveRgbFrameReader(&exam.GetFrameTable(),
                              int32_t(int64_t(exam.GetBitsPerPixel()) * exam.GetFrameWidth() * exam.GetFrameHeight() / 8),
                              exam.GetFrameRate(), exam.GetConversion())
    {
    }

    int64_t ReadFrame(int32_t i, const unsigned char** data, int64_t* time) override
    {
        std::optional<NoFreeDescriptor> none;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Reads.push_back(i);
            if (i == m_nFrame && m_nRefusals > 0)
            {
                // The sanitizer's check of a virtual call tests the memory
                // it reads through a pipe the first time it meets a type:
                // the reader's log line is made once while descriptors are
                // free.
                USysLog::Instance()->Warn("test.descriptors", UStrLogItem("%s", "a read made with none free"));
                --m_nRefusals;
                none.emplace();
                m_bLowered = m_bLowered && none->Lowered();
            }
        }
        return UVaveRgbFrameReader::ReadFrame(i, data, time);
    }

    // The next `times` reads of `frame` are refused.
    void Refuse(int32_t frame, int times)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_nFrame = frame;
        m_nRefusals = times;
        m_Reads.clear();
    }
    std::vector<int32_t> Reads()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Reads;
    }
    bool Lowered() const { return m_bLowered; }

private:
    std::mutex m_Mutex;
    int32_t m_nFrame = -1;
    int m_nRefusals = 0;
    std::vector<int32_t> m_Reads;
    bool m_bLowered = true;
};

class ReadRetryClockHeld
{
public:
    ReadRetryClockHeld() { URetryClock::FakeForTests(); }
    ~ReadRetryClockHeld() { URetryClock::RealForTests(); }
    ReadRetryClockHeld(const ReadRetryClockHeld&) = delete;
    ReadRetryClockHeld& operator=(const ReadRetryClockHeld&) = delete;
};

class FrameReadRefusal : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_pFolder = new ScopedTempDir();
        s_bMade = vave_test::MakeLoops({{Loop(),
                                         {"--rows", "48", "--columns", "100", "--frames", std::to_string(kRefusalLoopFrames),
                                          "--frame-rate", "10", "--bolus-pace", "8", "--region", "2,2,42,40", "--region",
                                          "50,4,90,44"}}});
    }
    static void TearDownTestSuite()
    {
        delete s_pFolder;
        s_pFolder = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_bMade);
        m_pExam = std::make_unique<ScopedVaveExam>(m_Temp.Path() + "/root");
        (*m_pExam)->LoadDcmFile(Loop());
        ASSERT_EQ((*m_pExam)->GetFrameCount(), kRefusalLoopFrames);
        std::future<int> ended = std::async(std::launch::async, [this] { return (*m_pExam)->GetConversion()->End(); });
        ASSERT_EQ(synctest::Finish(ended, "conversion"), 0);
        m_pReader = std::make_unique<DescriptorRefusingReader>(*UVaveExamDataMng::GetInstance());
        m_pEngine = std::make_unique<ScopedAnalysisEngine>();
        m_Info = OpenedExamImageInfo(UVaveExamDataMng::GetInstance(), m_pReader.get());
        std::vector<float> whole(kRefusalLoopFrames);
        int32_t count = 0;
        ASSERT_TRUE((*m_pEngine)->CalcWholeTic(m_Info, whole.data(), count, 0, 0));
        m_Whole = whole;
    }

    void TearDown() override
    {
        m_pEngine.reset();
        m_pReader.reset();
        m_pExam.reset();
    }

    static std::string Loop() { return s_pFolder->Path() + "/two_chunks.dcm"; }

    // The centre of the disc that fills with the bolus.
    static ContrastRoiInfo Region()
    {
        ContrastRoiInfo roi;
        roi.nRoiIndex = 2;
        for (int16_t y = 15; y <= 23; ++y)
            for (int16_t x = 16; x <= 24; ++x)
                roi.Pixels.emplace_back(x, y);
        roi.nPixelCount = int32_t(roi.Pixels.size());
        return roi;
    }

    std::vector<float> RegionCurve(int32_t& count)
    {
        std::vector<float> tic(kRefusalLoopFrames, -1.0F);
        count = -1;
        (*m_pEngine)->GetRoiTic(Region().nRoiIndex, tic.data(), count);
        return tic;
    }

    // The retry lines of the analysis logged so far.
    static size_t Retries(ScopedCaptureLog& log)
    {
        size_t n = 0;
        for (const CapturedLine& line : log.LinesOf("vave.analysis"))
            n += line.text.find("is read again in") != std::string::npos ? 1 : 0;
        return n;
    }

    // Runs the calculation on a thread of its own, moving the held clock
    // past each back-off once the engine has said it waits for it (and
    // showing that it does not read before its back-off is over).
    template <class Calculation>
    auto WithBackOffs(ScopedCaptureLog& log, size_t backOffs, Calculation calculation)
    {
        auto running = std::async(std::launch::async, calculation);
        for (size_t k = 1; k <= backOffs; ++k)
        {
            synctest::WaitUntil(
                [&] {
                    return Retries(log) == k || running.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
                },
                "a back-off of a refused read");
            if (Retries(log) < k)
            {
                ADD_FAILURE() << "the calculation ended without waiting to read a refused frame again (back-off " << k
                              << ")";
                break;
            }
            const long long wait = UImgImpContrastAnalyseProc::kFirstReadBackOffMs << (k - 1);
            const size_t reads = m_pReader->Reads().size();
            URetryClock::AdvanceForTests(wait - 1);
            EXPECT_TRUE(synctest::StillBlocked(running)) << "back-off " << k;
            EXPECT_EQ(m_pReader->Reads().size(), reads) << "read again before back-off " << k << " was over";
            URetryClock::AdvanceForTests(1);
        }
        return synctest::Finish(running, "a calculation with refused reads");
    }

    std::string ChunkPath() const
    {
        for (const UVaveRgbChunk& chunk : (*m_pExam)->GetFrameTable())
            if (!chunk.m_bGap && chunk.m_nFirstFrame == kRefusedChunkFirst)
                return chunk.m_strPath;
        return std::string();
    }

    std::string Refusal() const
    {
        return "frame " + std::to_string(kRefusedChunkFirst) + " could not be read: open " + ChunkPath() + ": " +
               std::strerror(EMFILE);
    }

    static ScopedTempDir* s_pFolder;
    static bool s_bMade;
    ScopedTempDir m_Temp;
    std::unique_ptr<ScopedVaveExam> m_pExam;
    std::unique_ptr<DescriptorRefusingReader> m_pReader;
    std::unique_ptr<ScopedAnalysisEngine> m_pEngine;
    ContrastImageInfo m_Info;
    std::vector<float> m_Whole;
};
ScopedTempDir* FrameReadRefusal::s_pFolder = nullptr;
bool FrameReadRefusal::s_bMade = false;
} // namespace

// A read refused a few times and then served: the curve, its fit and the
// whole-frame curve are those of reads never refused, the frame read once
// after each back-off, and nothing said as a failure.
TEST_F(FrameReadRefusal, AFrameRefusedAndThenServedGivesTheCurveOfAllFrames)
{
    const ContrastRoiInfo roi = Region();
    ASSERT_TRUE((*m_pEngine)->CalcRoiTic(roi));
    int32_t count = 0;
    const std::vector<float> truth = RegionCurve(count);
    ASSERT_EQ(count, kRefusalLoopFrames);
    const ContrastFitResult* fit = (*m_pEngine)->GetRoiFit(roi.nRoiIndex);
    ASSERT_NE(fit, nullptr);
    const std::vector<float> truthFitted(fit->pFittedTic, fit->pFittedTic + kRefusalLoopFrames);
    ASSERT_GT(*std::max_element(truth.begin() + kRefusedChunkFirst, truth.end()), 0.0F) << "the bolus is in chunk 2";

    for (int refusals = 1; refusals < UImgImpContrastAnalyseProc::kMostReadTries; ++refusals)
    {
        SCOPED_TRACE(std::to_string(refusals) + " refusals");
        ReadRetryClockHeld clock;
        ScopedCaptureLog log;
        m_pReader->Refuse(kRefusedChunkFirst, refusals);
        EXPECT_TRUE(WithBackOffs(log, size_t(refusals), [&] { return (*m_pEngine)->CalcRoiTic(roi); }));
        ASSERT_TRUE(m_pReader->Lowered());
        EXPECT_EQ((*m_pEngine)->GetReadFailure(), "");
        const std::vector<int32_t> reads = m_pReader->Reads();
        EXPECT_EQ(std::count(reads.begin(), reads.end(), kRefusedChunkFirst), refusals + 1);
        const std::vector<float> tic = RegionCurve(count);
        EXPECT_EQ(count, kRefusalLoopFrames);
        EXPECT_EQ(tic, truth);
        fit = (*m_pEngine)->GetRoiFit(roi.nRoiIndex);
        ASSERT_NE(fit, nullptr);
        EXPECT_EQ(std::vector<float>(fit->pFittedTic, fit->pFittedTic + kRefusalLoopFrames), truthFitted);
        // Each wait was said with the system's words.
        EXPECT_EQ(Retries(log), size_t(refusals));
        for (const CapturedLine& line : log.LinesOf("vave.analysis"))
            EXPECT_NE(line.text.find("open " + ChunkPath() + ": " + std::strerror(EMFILE)), std::string::npos)
                << line.text;
    }

    // The whole-frame curve too.
    ReadRetryClockHeld clock;
    ScopedCaptureLog log;
    m_pReader->Refuse(kRefusedChunkFirst, 2);
    std::vector<float> whole(kRefusalLoopFrames, -1.0F);
    int32_t n = 0;
    EXPECT_TRUE(WithBackOffs(log, 2, [&] { return (*m_pEngine)->CalcWholeTic(m_Info, whole.data(), n, 0, 0); }));
    EXPECT_EQ(whole, m_Whole);
}

// A read the machine refuses at every try ends the calculation without a
// result: no region curve, fit or parameters (those of an earlier
// calculation forgotten too), no frame read after it, and the frame, the
// call and the system's words said. An earlier build bridged the chunk's
// frames with the last value read and answered a curve.
TEST_F(FrameReadRefusal, AFrameRefusedAtEveryTryEndsTheRegionCurveWithTheCause)
{
    const ContrastRoiInfo roi = Region();
    ASSERT_TRUE((*m_pEngine)->CalcRoiTic(roi));
    ReadRetryClockHeld clock;
    ScopedCaptureLog log;
    m_pReader->Refuse(kRefusedChunkFirst, 1000);
    const size_t backOffs = size_t(UImgImpContrastAnalyseProc::kMostReadTries - 1);
    EXPECT_FALSE(WithBackOffs(log, backOffs, [&] { return (*m_pEngine)->CalcRoiTic(roi); }));
    ASSERT_TRUE(m_pReader->Lowered());
    EXPECT_EQ((*m_pEngine)->GetReadFailure(), Refusal());
    const std::vector<int32_t> reads = m_pReader->Reads();
    EXPECT_EQ(std::count(reads.begin(), reads.end(), kRefusedChunkFirst), UImgImpContrastAnalyseProc::kMostReadTries);
    EXPECT_EQ(*std::max_element(reads.begin(), reads.end()), kRefusedChunkFirst) << "read on after a refusal for good";

    int32_t count = -1;
    RegionCurve(count);
    EXPECT_EQ(count, 0) << "a curve of frames never read";
    float params[20] = {};
    bool valid = false;
    (*m_pEngine)->GetFitResult(roi.nRoiIndex, params, valid);
    EXPECT_FALSE(valid);
    EXPECT_EQ((*m_pEngine)->GetRoiFit(roi.nRoiIndex), nullptr);
    bool ended = false;
    for (const CapturedLine& line : log.LinesOf("vave.analysis"))
        ended = ended || (line.text.find("without a result") != std::string::npos &&
                          line.text.find("open " + ChunkPath() + ": " + std::strerror(EMFILE)) != std::string::npos);
    EXPECT_TRUE(ended) << "the end of the calculation is not logged with its cause";

    // The next calculation, the machine giving the frames again, reads
    // every frame and says nothing.
    m_pReader->Refuse(-1, 0);
    EXPECT_TRUE((*m_pEngine)->CalcRoiTic(roi));
    EXPECT_EQ((*m_pEngine)->GetReadFailure(), "");
    RegionCurve(count);
    EXPECT_EQ(count, kRefusalLoopFrames);
}

// The whole-frame curve and the global region's maps (its tracking pass
// and its pixel pass) end so too: a whole-frame curve of zeros, answered
// false; no maps, no image, the tracking due again.
TEST_F(FrameReadRefusal, AFrameRefusedAtEveryTryEndsTheWholeCurveAndTheMaps)
{
    const size_t backOffs = size_t(UImgImpContrastAnalyseProc::kMostReadTries - 1);
    {
        ReadRetryClockHeld clock;
        ScopedCaptureLog log;
        m_pReader->Refuse(kRefusedChunkFirst, 1000);
        std::vector<float> whole(kRefusalLoopFrames, -1.0F);
        int32_t n = 0;
        EXPECT_FALSE(WithBackOffs(log, backOffs, [&] { return (*m_pEngine)->CalcWholeTic(m_Info, whole.data(), n, 0, 0); }));
        EXPECT_EQ((*m_pEngine)->GetReadFailure(), Refusal());
        EXPECT_EQ(whole, std::vector<float>(kRefusalLoopFrames, 0.0F));
        const float* kept = (*m_pEngine)->GetWholeTic();
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(std::vector<float>(kept, kept + kRefusalLoopFrames), std::vector<float>(kRefusalLoopFrames, 0.0F));
    }
    std::vector<float> whole(kRefusalLoopFrames);
    int32_t n = 0;
    m_pReader->Refuse(-1, 0);
    ASSERT_TRUE((*m_pEngine)->CalcWholeTic(m_Info, whole.data(), n, 0, 0));

    ContrastGlobalRoiInfo global;
    for (int16_t y = 10; y < 30; ++y)
        for (int16_t x = 10; x < 30; ++x)
            global.Pixels.emplace_back(x, y);
    global.nMapWidth = 20;
    global.nMapHeight = 20;
    global.bTracking = true;
    (*m_pEngine)->CalcParamImages(global, 3, 3);
    ASSERT_EQ((*m_pEngine)->GetParamImg().GetMapWidth(), 20);
    ASSERT_TRUE((*m_pEngine)->GetParamImg().AreMapsValid());

    // Refused in the tracking pass (the maps tracked again) and, tracked,
    // in the pixel pass.
    for (const bool retrack : {true, false})
    {
        SCOPED_TRACE(retrack ? "in the tracking pass" : "in the pixel pass");
        if (retrack)
            (*m_pEngine)->GetParamImg().SetTrackingNotDone();
        else
        {
            (*m_pEngine)->CalcParamImages(global, 3, 3);
            ASSERT_TRUE((*m_pEngine)->GetParamImg().IsTrackingDone());
        }
        ReadRetryClockHeld clock;
        ScopedCaptureLog log;
        m_pReader->Refuse(kRefusedChunkFirst, 1000);
        WithBackOffs(log, backOffs, [&] {
            (*m_pEngine)->CalcParamImages(global, 3, 3);
            return 0;
        });
        EXPECT_EQ((*m_pEngine)->GetReadFailure(), Refusal());
        EXPECT_FALSE((*m_pEngine)->GetParamImg().AreMapsValid());
        EXPECT_EQ((*m_pEngine)->GetParamImg().GetMapWidth(), 0);
        EXPECT_FALSE((*m_pEngine)->GetParamImg().IsTrackingDone());
        std::vector<int32_t> colours(400, 7);
        int32_t w = 20, h = 20;
        EXPECT_FALSE((*m_pEngine)->GetParamImage(colours.data(), w, h, 1, true, 0.0, 0.0));
        m_pReader->Refuse(-1, 0);
    }
}
