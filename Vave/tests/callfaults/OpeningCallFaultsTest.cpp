// Every call of the contrast program's opening of an exam failed in turn,
// one family and one errno at a time (CallFaultLoop.h), as far as it reads
// the archive's files: the exam's two loops loaded, their frames converted
// into the temporary folder and read back, in this program, which runs under
// libfiu's preload and the project's layer over it (CTest preloads them).
// Every thread but the test's main one is counted; each run converts into a
// temporary folder of its own.
//
// After each run: the process lives; the exam opened is the whole exam, its
// frames those of a run without faults, or what was left out is said with
// the system's words in the program's lines and in what the window shows of
// it (the exam's opening failure, the frame reader's), never a partial exam
// in silence, never other frames; the archive's files are as they were; and
// the same exam opened again once the fault is lifted, in the same folder,
// is the whole exam with the same frames (nothing half-converted taken for
// whole). The retry clock stands still: while a chunk is still to come the
// test moves it on, past any back-off of the conversion.

#include "CallFaultLoop.h"
#include "CallFaultsControl.h"
#include "CaptureLogOutput.h"
#include "FileTestSupport.h"
#include "ScopedVaveExam.h"
#include "URetryClock.h"
#include "UDcm2RgbUtil.h"
#include "UImgImpContrastAnalyseProc.h"
#include "UVaveAnalyseProcMng.h"
#include "UVaveRgbFrameReader.h"
#include "UVaveWholeTICStudy.h"
#include "VaveTestSupport.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace cf = call_faults;
using call_faults::Control;

namespace
{
// Every thread of the opening: the test's own thread that opens, and the
// conversion's; not the test's main thread, nor the Qt event loop's own
// waits.
constexpr const char* kOpeningThreads = "!Vave_callfault*,@libglib-2.0.so.0";

// What an opening gave: the files taken, the frame count, and every frame's
// bytes as the reader served them (empty for a frame it could not serve).
struct Opened
{
    std::vector<std::string> files;
    int frames = 0;
    std::vector<std::string> pixels;
    bool converted = true;
    // A chunk file still to come long after any conversion ends: a reader
    // asking for it waits for ever.
    bool forEver = false;
    // What the window would say: the exam's opening failure and the frame
    // reader's failures.
    std::string said;

    bool operator==(const Opened& other) const
    {
        return files == other.files && frames == other.frames && pixels == other.pixels;
    }
};

std::string Describe(const Opened& opened)
{
    std::size_t served = 0;
    for (const std::string& frame : opened.pixels)
        served += frame.empty() ? 0 : 1;
    return std::to_string(opened.files.size()) + " files, " + std::to_string(opened.frames) + " frames, " +
           std::to_string(served) + " served" + (opened.converted ? "" : ", conversion not finished");
}

class OpeningCallFaults : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Control::Loaded()) << "run under the call fault layer: " << cf::PreloadVariable();
        URetryClock::FakeForTests();
        m_Loops = {m_Archive.Path() + "/Patient1/Exam1/a.DCM", m_Archive.Path() + "/Patient1/Exam1/b.DCM"};
        std::filesystem::create_directories(m_Archive.Path() + "/Patient1/Exam1");
        const std::vector<std::string> options = {"--rows", "16", "--columns", "40", "--region", "1,1,16,15",
                                                  "--region", "20,2,35,16", "--frame-rate", "10",
                                                  "--creation-date", "20240131"};
        std::vector<std::string> a = options, b = options;
        a.insert(a.end(), {"--frames", "3", "--creation-time", "100000"});
        b.insert(b.end(), {"--frames", "2", "--creation-time", "100001"});
        ASSERT_TRUE(vave_test::MakeLoops({{m_Loops[0], a}, {m_Loops[1], b}}));
        for (const std::string& loop : m_Loops)
            m_Sources.push_back(ReadWholeFile(loop));
        m_Whole = Open(m_Temp.Path() + "/whole");
        ASSERT_EQ(m_Whole.files, m_Loops);
        ASSERT_EQ(m_Whole.frames, 12);
        ASSERT_TRUE(m_Whole.converted);
    }

    void TearDown() override
    {
        Control::Disarm();
        URetryClock::RealForTests();
    }

    // The exam opened in a temporary folder under `root`, on a thread of
    // its own, its frames read back.
    Opened Open(const std::string& root)
    {
        Opened opened;
        ScopedVaveExam exam(root);
        std::thread([&] {
            ::pthread_setname_np(::pthread_self(), "cf-open");
            exam->LoadDcmFiles(m_Loops);
            opened.files = exam->GetDcmFileList();
            opened.frames = exam->GetFrameCount();
            for (const UVaveRgbChunk& chunk : exam->GetFrameTable())
                if (!chunk.m_bGap)
                    opened.converted = Converted(*exam->GetConversion(), chunk.m_strPath, opened) && opened.converted;
            std::unique_ptr<UVaveRgbFrameReader> reader(opened.forEver ? nullptr : exam->CreateRgbFrameReader());
            for (int frame = 0; reader && frame < opened.frames; ++frame)
            {
                const unsigned char* data = nullptr;
                const int64_t bytes = reader->ReadFrame(frame, &data, nullptr);
                opened.pixels.emplace_back(bytes > 0 && data != nullptr ? reinterpret_cast<const char*>(data) : "",
                                           bytes > 0 && data != nullptr ? static_cast<std::size_t>(bytes) : 0);
                if (!reader->LastFailure().empty())
                    opened.said += reader->LastFailure() + "\n";
            }
            opened.said += exam->GetOpeningFailure();
        }).join();
        return opened;
    }

    // Whether the chunk file comes complete, as WaitForConvertedFile says,
    // within a bound far beyond any conversion here: a reader that would
    // wait for ever is a fault of its own. The retry clock is moved on
    // meanwhile, so that a back-off of the conversion ends.
    static bool Converted(UDcm2RgbUtil& conversion, const std::string& chunk, Opened& opened)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        UDcm2RgbUtil::ChunkState state = conversion.GetChunkState(chunk);
        while (state == UDcm2RgbUtil::ChunkState::kComing && std::chrono::steady_clock::now() < deadline)
        {
            URetryClock::AdvanceForTests(UDcm2RgbUtil::kFirstBackOffMs << UDcm2RgbUtil::kMostTries);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            state = conversion.GetChunkState(chunk);
        }
        if (state == UDcm2RgbUtil::ChunkState::kComing)
            opened.forEver = true;
        return state == UDcm2RgbUtil::ChunkState::kConverted;
    }

    std::string LinesSince(std::size_t from)
    {
        const std::vector<CapturedLine> lines = m_Log.Lines();
        std::string text;
        for (std::size_t i = from; i < lines.size(); ++i)
            text += lines[i].logger + " " + lines[i].text + "\n";
        return text;
    }

    cf::RunOutcome OpenOnce(const std::string& family, int error, long nth)
    {
        cf::RunOutcome outcome;
        const std::string root = m_Temp.Path() + "/run" + std::to_string(++m_nRuns);
        const std::size_t linesBefore = m_Log.Lines().size();
        if (!Control::Arm(family, error, nth, kOpeningThreads))
        {
            outcome.faults.push_back("the fault layer did not arm " + family);
            return outcome;
        }
        const Opened opened = Open(root);
        outcome.counted = Control::Disarm();
        if (opened.forEver)
            outcome.faults.push_back("frames that never come: the conversion never converts them nor says it will "
                                     "not, and a reader of them would wait for ever (" + Describe(opened) + ")");
        outcome.failedCall = Control::Failed();
        outcome.site = outcome.failedCall ? Control::Report() : "";
        const std::string lines = LinesSince(linesBefore);
        if (!(opened == m_Whole))
        {
            const bool partial = opened.files.size() < m_Whole.files.size() || opened.frames < m_Whole.frames;
            if (opened.files == m_Whole.files && opened.frames == m_Whole.frames)
            {
                // The whole exam, other frames: a frame it could not read
                // is no frame to show.
                for (std::size_t frame = 0; frame < opened.pixels.size() && frame < m_Whole.pixels.size(); ++frame)
                    if (!opened.pixels[frame].empty() && opened.pixels[frame] != m_Whole.pixels[frame])
                    {
                        outcome.faults.push_back("wrong frames: frame " + std::to_string(frame) +
                                                 " is not the frame of the exam");
                        break;
                    }
            }
            if (!cf::NamesTheCause(lines, family, error, outcome.site))
                outcome.faults.push_back(std::string(partial ? "a partial exam opened" : "frames not served") +
                                         " without the cause (" + Describe(opened) + " of " + Describe(m_Whole) +
                                         "); the program's lines: " + lines.substr(0, 1200));
            else if (!cf::NamesTheCause(opened.said, family, error, outcome.site))
                outcome.faults.push_back(std::string(partial ? "a partial exam opened" : "frames not served") +
                                         " and logged, but what the window would show has no cause (" +
                                         Describe(opened) + "): \"" + opened.said + "\"");
            // An exam opened short is no exam: nothing of it stays open.
            if (partial && !opened.files.empty())
                outcome.faults.push_back("a partial exam opened: " + Describe(opened) + " of " + Describe(m_Whole));
        }
        for (std::size_t i = 0; i < m_Loops.size(); ++i)
            if (ReadWholeFile(m_Loops[i]) != m_Sources[i])
                outcome.faults.push_back("the archive's file " + m_Loops[i] + " changed");
        const Opened again = Open(root);
        if (!(again == m_Whole))
            outcome.faults.push_back("opened again once the fault was lifted, the exam is not whole: " +
                                     Describe(again) + " of " + Describe(m_Whole) +
                                     (again.frames == m_Whole.frames ? " (or its frames differ)" : ""));
        return outcome;
    }

    ScopedCaptureLog m_Log;
    ScopedTempDir m_Archive;
    ScopedTempDir m_Temp;
    std::vector<std::string> m_Loops;
    std::vector<std::string> m_Sources;
    Opened m_Whole;
    int m_nRuns = 0;
};

class EveryOpeningCallFailedInTurn : public OpeningCallFaults, public ::testing::WithParamInterface<std::string>
{
};

TEST_P(EveryOpeningCallFailedInTurn, OpensTheWholeExamOrSaysWhy)
{
    const std::string family = GetParam();
    for (const int error : cf::ErrorsToRun(family))
    {
        cf::Loop loop("vave-opening", family, error);
        loop.Run([&](long nth) { return OpenOnce(family, error, nth); });
    }
}

// The calculation of a region's curve over the exam opened whole, on a
// thread of its own ("cf-calc"), every call of its reads of the converted
// chunks failed in turn: the curve of every frame (the engine reads a
// refused frame again after its back-off, the test moving the held clock
// on meanwhile), or no curve and the cause in the system's words, never a
// curve that passed over a frame.
class EveryCalculationCallFailedInTurn : public OpeningCallFaults, public ::testing::WithParamInterface<std::string>
{
};

TEST_P(EveryCalculationCallFailedInTurn, GivesTheCurveOfEveryFrameOrEndsWithTheCause)
{
    const std::string family = GetParam();
    ScopedVaveExam exam(m_Temp.Path() + "/calculation");
    exam->LoadDcmFiles(m_Loops);
    Opened opened;
    for (const UVaveRgbChunk& chunk : exam->GetFrameTable())
    {
        if (!chunk.m_bGap)
        {
            ASSERT_TRUE(Converted(*exam->GetConversion(), chunk.m_strPath, opened));
        }
    }
    UVaveAnalyseProcMng* holder = UVaveAnalyseProcMng::GetInstance();
    holder->Create();
    holder->SetReady();
    std::unique_ptr<UVaveRgbFrameReader> reader(exam->CreateRgbFrameReader());
    ContrastImageInfo info = exam->GetWholeTicStudy()->MakeImageInfo();
    info.pFrameSource = reader.get();
    std::vector<float> whole(size_t(exam->GetFrameCount()));
    int32_t count = 0;
    ASSERT_TRUE(holder->CalcWholeTic(info, whole.data(), count, 0, 0));
    ContrastRoiInfo roi;
    roi.nRoiIndex = 1;
    for (int16_t y = 2; y < 12; ++y)
        for (int16_t x = 2; x < 12; ++x)
            roi.Pixels.emplace_back(x, y);
    roi.nPixelCount = int32_t(roi.Pixels.size());
    auto curve = [&] {
        std::vector<float> tic(whole.size(), -1.0F);
        holder->GetRoiTic(roi.nRoiIndex, tic.data(), count);
        return count == int32_t(whole.size()) ? tic : std::vector<float>();
    };
    ASSERT_TRUE(holder->CalcRoiTic(roi));
    const std::vector<float> truth = curve();
    ASSERT_FALSE(truth.empty());

    for (const int error : cf::ErrorsToRun(family))
    {
        cf::Loop loop("vave-calculation", family, error);
        loop.Run([&](long nth) {
            cf::RunOutcome outcome;
            // Each run maps the chunks anew.
            reader->Close();
            const std::size_t linesBefore = m_Log.Lines().size();
            if (!Control::Arm(family, error, nth, "cf-calc*"))
            {
                outcome.faults.push_back("the fault layer did not arm " + family);
                return outcome;
            }
            std::atomic<bool> done{false};
            bool calculated = false;
            std::thread calculation([&] {
                ::pthread_setname_np(::pthread_self(), "cf-calc");
                calculated = holder->CalcRoiTic(roi);
                done = true;
            });
            // Past any back-off of a refused read.
            while (!done)
            {
                URetryClock::AdvanceForTests(UImgImpContrastAnalyseProc::kFirstReadBackOffMs
                                             << UImgImpContrastAnalyseProc::kMostReadTries);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            calculation.join();
            outcome.counted = Control::Disarm();
            outcome.failedCall = Control::Failed();
            outcome.site = outcome.failedCall ? Control::Report() : "";
            const std::string failure = holder->GetProc()->GetReadFailure();
            if (calculated)
            {
                if (curve() != truth)
                    outcome.faults.push_back("a curve other than the curve of every frame");
                if (!failure.empty())
                    outcome.faults.push_back("a curve answered with a read failure: " + failure);
            }
            else if (curve().size() == truth.size())
                outcome.faults.push_back("a curve kept of a calculation that ended: " + failure);
            else if (!cf::NamesTheCause(failure, family, error, outcome.site))
                outcome.faults.push_back("the calculation ended without the cause: \"" + failure + "\"; the lines: " +
                                         LinesSince(linesBefore).substr(0, 1200));
            return outcome;
        });
    }
    reader.reset();
    holder->ResetForTesting();
}

INSTANTIATE_TEST_SUITE_P(Families, EveryCalculationCallFailedInTurn, ::testing::ValuesIn(cf::FamilyNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

INSTANTIATE_TEST_SUITE_P(Families, EveryOpeningCallFailedInTurn, ::testing::ValuesIn(cf::FamilyNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });
} // namespace
