#include "CaptureTestAccess.h"
#include "CSoundCapture.h"
#include "CWaveFile.h"
#include "FileTestSupport.h"
#include "PulseTestServer.h"
#include "RunProgram.h"
#include "SoundTestSupport.h"
#include "UDirectSound.h"
#include "UDirectSoundMng.h"

#include <gtest/gtest.h>
#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

static_assert(!std::is_copy_constructible_v<CSoundCapture> && !std::is_copy_assignable_v<CSoundCapture>);

using sound_test::FirstSound;
using sound_test::ScopedPulseModule;
using sound_test::TestPcm;

namespace
{
constexpr uint32_t kNotifySize = 11024;

// The data chunk of a WAV file read back through CWaveFile, with its format.
struct WaveData
{
    int32_t status = -1;
    WAVEFORMATEX format{};
    std::vector<uint8_t> data;
};

WaveData ReadWave(const std::string& path)
{
    WaveData out;
    CWaveFile file;
    out.status = file.Open(path.c_str(), nullptr, CWaveFile::kModeRead);
    if (out.status != CWaveFile::kOk || !file.GetFormat())
        return out;
    out.format = *file.GetFormat();
    out.data.resize(file.GetSize());
    if (out.data.empty())
        return out;
    uint32_t read = 0;
    out.status = file.Read(out.data.data(), file.GetSize(), &read);
    out.data.resize(read);
    return out;
}

// What Python's wave module reads from the file's header: channels, sample
// width, rate and frame count.
std::string PythonWaveHeader(const std::string& path)
{
    std::string out;
    const std::string script = "import sys, wave\n"
                               "w = wave.open(sys.argv[1], 'rb')\n"
                               "print(w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes())\n";
    if (RunProgram({"python3", "-c", script, path}, out) != 0)
        return "python3 failed";
    return out;
}
} // namespace

class SoundCaptureTest : public PulseServerTest
{
protected:
    void SetUp() override
    {
        PulseServerTest::SetUp();
        if (IsSkipped())
            return;
        CSoundCapture::ResetForTesting();
    }
    void TearDown() override { CSoundCapture::ResetForTesting(); }

    ScopedTempDir m_Dir;
};

// One recording of a second of the test signal played through the sink:
// the capture's file, and whether the sink's monitor heard the signal whole.
struct StereoMixRecording
{
    bool sinkPlayedItWhole = false;
};

class StereoMixCaptureTest : public SoundCaptureTest
{
protected:
    // Records the signal into path; fatal failures end the test.
    void Record(const std::string& path, const std::vector<uint8_t>& pcm, StereoMixRecording& out)
    {
        CSoundCapture capture(path.c_str(), false);
        ASSERT_TRUE(capture.Init());
        EXPECT_TRUE(CSoundCaptureTestAccess::ThreadRunning(capture));
        EXPECT_FALSE(CSoundCaptureTestAccess::StereoMixDevice().IsNull());
        EXPECT_EQ(CSoundCaptureTestAccess::StereoMixDevice(), CSoundCaptureTestAccess::Device(capture));
        ASSERT_TRUE(capture.StartRecord());

        // The sink's monitor, read here as well, tells when the sound has
        // been played: the capture has had it by then.
        pa_sample_spec spec{PA_SAMPLE_S16LE, 22050, 2};
        int error = 0;
        pa_simple* monitor = pa_simple_new(nullptr, "zuf capture test", PA_STREAM_RECORD,
                                           s_Server->MonitorSource().c_str(), "monitor", &spec, nullptr, nullptr, &error);
        ASSERT_NE(monitor, nullptr) << pa_strerror(error);

        UDirectSoundMng mng;
        ASSERT_TRUE(mng.Init(nullptr));
        std::unique_ptr<UDirectSound> sound(mng.CreateDirectSoundBuffer());
        ASSERT_TRUE(sound);
        // Silence first (see the playback test: the sink's first mix is
        // lost), then a second of the signal, then silence.
        const int leadIn = 88200;
        ASSERT_TRUE(sound->Init(leadIn + static_cast<int>(pcm.size()) + 88200, 2, 22050, 16));
        sound->Write(pcm.data(), static_cast<int>(pcm.size()), leadIn);
        sound->Play(0);

        // Half a second of silence after the signal: four whole
        // notification blocks, so the signal's end is in a block the capture
        // has saved.
        std::vector<uint8_t> heard;
        std::vector<uint8_t> chunk(4410);
        size_t start = std::string::npos;
        while (heard.size() < 10 * 88200)
        {
            ASSERT_EQ(pa_simple_read(monitor, chunk.data(), chunk.size(), &error), 0) << pa_strerror(error);
            heard.insert(heard.end(), chunk.begin(), chunk.end());
            if (start == std::string::npos)
                start = FirstSound(heard);
            if (start != std::string::npos && heard.size() >= start + pcm.size() + 44100)
                break;
        }
        pa_simple_free(monitor);
        ASSERT_NE(start, std::string::npos) << "the sink played nothing";
        ASSERT_TRUE(capture.StopRecord());
        out.sinkPlayedItWhole = heard.size() >= start + pcm.size() &&
                                std::equal(pcm.begin(), pcm.end(), heard.begin() + static_cast<long>(start)) &&
                                FirstSound(heard, start + pcm.size()) == std::string::npos;
    }
};

TEST_F(StereoMixCaptureTest, StereoMixRecordsWhatTheSinkPlaysIntoAWavOfTheFixedFormat)
{
    const std::vector<uint8_t> pcm = TestPcm(22050);
    // A sound server starved of processor time (a loaded machine) drops or
    // pads what the sink plays; the monitor then hears it too, and the
    // recording says nothing of the capture. Such a recording is made again.
    std::string path;
    StereoMixRecording recording;
    for (int attempt = 0; attempt < 4 && !recording.sinkPlayedItWhole; ++attempt)
    {
        path = m_Dir / ("capture" + std::to_string(attempt) + ".wav");
        Record(path, pcm, recording);
        if (HasFatalFailure())
            return;
    }
    ASSERT_TRUE(recording.sinkPlayedItWhole)
        << "the sound server did not play the signal whole in four attempts (the machine is too busy)";

    const WaveData wave = ReadWave(path);
    ASSERT_EQ(CWaveFile::kOk, wave.status);
    EXPECT_EQ(WAVE_FORMAT_PCM, wave.format.wFormatTag);
    EXPECT_EQ(2, wave.format.nChannels);
    EXPECT_EQ(22050u, wave.format.nSamplesPerSec);
    EXPECT_EQ(16, wave.format.wBitsPerSample);
    EXPECT_EQ(4, wave.format.nBlockAlign);
    EXPECT_EQ(88200u, wave.format.nAvgBytesPerSec);
    // Saved in whole notification blocks only.
    EXPECT_EQ(0u, wave.data.size() % kNotifySize) << wave.data.size();
    EXPECT_EQ("2 2 22050 " + std::to_string(wave.data.size() / 4) + "\n", PythonWaveHeader(path));

    const size_t at = FirstSound(wave.data);
    ASSERT_NE(at, std::string::npos) << "the capture holds only silence";
    ASSERT_GE(wave.data.size(), at + pcm.size());
    EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), wave.data.begin() + static_cast<long>(at)))
        << "the captured signal differs from the one played";
    EXPECT_EQ(std::string::npos, FirstSound(std::vector<uint8_t>(wave.data.begin() + static_cast<long>(at + pcm.size()),
                                                                 wave.data.end())))
        << "silence follows the signal";
}

TEST_F(SoundCaptureTest, NotificationsSplitTheBufferIntoSixteenBlocks)
{
    CSoundCapture capture((m_Dir / "layout.wav").c_str(), false);
    ASSERT_TRUE(capture.Init());
    const WAVEFORMATEX format = CSoundCaptureTestAccess::Format(capture);
    EXPECT_EQ(88200u, format.nAvgBytesPerSec);
    EXPECT_EQ(4, format.nBlockAlign);
    ASSERT_TRUE(capture.StartRecord());
    EXPECT_EQ(kNotifySize, CSoundCaptureTestAccess::NotifySize(capture));
    EXPECT_EQ(16 * kNotifySize, CSoundCaptureTestAccess::BufferSize(capture));
    std::vector<uint32_t> expected;
    for (uint32_t k = 1; k <= 16; ++k)
        expected.push_back(k * kNotifySize - 1);
    EXPECT_EQ(expected, CSoundCaptureTestAccess::NotifyOffsets(capture));
    EXPECT_TRUE(capture.StopRecord());
    // The file is closed: a second stop has no file to save into and a
    // buffer that captured nothing since.
    EXPECT_TRUE(std::filesystem::exists(m_Dir / "layout.wav"));
}

TEST_F(SoundCaptureTest, MicrophoneIsTheSourceOfThatNameOrElseTheDefaultDevice)
{
    {
        // Only the sink's monitor: no microphone, so the default device.
        CSoundCapture capture((m_Dir / "none.wav").c_str(), true);
        EXPECT_TRUE(capture.Init());
        EXPECT_TRUE(CSoundCaptureTestAccess::MicrophoneDevice().IsNull());
        EXPECT_TRUE(CSoundCaptureTestAccess::Device(capture).IsNull());
        EXPECT_EQ(1u, CSoundCaptureTestAccess::DeviceCount());
    }
    CSoundCapture::ResetForTesting();
    ScopedPulseModule mic({"module-null-source", "source_name=zufmic"});
    ASSERT_TRUE(mic.Loaded());
    CSoundCapture capture((m_Dir / "mic.wav").c_str(), true);
    ASSERT_TRUE(capture.Init());
    EXPECT_EQ(2u, CSoundCaptureTestAccess::DeviceCount());
    EXPECT_FALSE(CSoundCaptureTestAccess::MicrophoneDevice().IsNull());
    EXPECT_NE(CSoundCaptureTestAccess::MicrophoneDevice(), CSoundCaptureTestAccess::StereoMixDevice());
    EXPECT_EQ(CSoundCaptureTestAccess::MicrophoneDevice(), CSoundCaptureTestAccess::Device(capture));
    EXPECT_TRUE(capture.StartRecord());
    EXPECT_NE(sound_test::Pactl({"list", "source-outputs"}).find("zuf_sound capture"), std::string::npos);
    EXPECT_TRUE(capture.StopRecord());
}

TEST_F(SoundCaptureTest, DeviceTableKeepsItsCountAcrossEnumerations)
{
    // Eleven sources, found twice: only the first twenty are recorded, and
    // the microphone among the later ones is never seen.
    std::vector<std::unique_ptr<ScopedPulseModule>> sources;
    for (int i = 0; i < 10; ++i)
    {
        sources.push_back(std::make_unique<ScopedPulseModule>(
            std::vector<std::string>{"module-null-source", "source_name=zufsrc" + std::to_string(i)}));
        ASSERT_TRUE(sources.back()->Loaded());
    }
    CSoundCapture first((m_Dir / "a.wav").c_str(), false);
    ASSERT_TRUE(first.Init());
    EXPECT_EQ(11u, CSoundCaptureTestAccess::DeviceCount());
    CSoundCapture second((m_Dir / "b.wav").c_str(), false);
    ASSERT_TRUE(second.Init());
    EXPECT_EQ(20u, CSoundCaptureTestAccess::DeviceCount());
}

TEST_F(SoundCaptureTest, OnlySavePathsUpToAHundredCharactersReplaceTheFile)
{
    struct Case
    {
        size_t length;
        bool replaced;
    };
    const Case cases[] = {{100, true}, {101, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.length);
        ScopedTempDir dir;
        const std::string first = dir / "first.wav";
        std::string other = dir.Path() + "/";
        other += std::string(c.length - other.size() - 4, 'x') + ".wav";
        ASSERT_EQ(c.length, other.size());

        CSoundCapture capture(first.c_str(), false);
        ASSERT_TRUE(capture.Init());
        CSoundCaptureTestAccess::SetSaveSoundFile(capture, other.c_str());
        ASSERT_TRUE(capture.StartRecord());
        ASSERT_TRUE(capture.StopRecord());
        EXPECT_EQ(c.replaced, std::filesystem::exists(other));
        EXPECT_TRUE(std::filesystem::exists(first)) << "the file replaced or kept is closed and complete";
        EXPECT_EQ(CWaveFile::kOk, ReadWave(c.replaced ? other : first).status);
    }
}

TEST_F(SoundCaptureTest, StartRecordAfterStopCapturesButSavesNothing)
{
    const std::string path = m_Dir / "once.wav";
    CSoundCapture capture(path.c_str(), false);
    ASSERT_TRUE(capture.Init());
    ASSERT_TRUE(capture.StartRecord());
    ASSERT_TRUE(capture.StopRecord());
    const auto size = std::filesystem::file_size(path);
    ASSERT_TRUE(capture.StartRecord());
    EXPECT_TRUE(capture.StopRecord());
    EXPECT_EQ(size, std::filesystem::file_size(path));
}

TEST(SoundCaptureWithoutServerTest, EveryOperationFailsCleanly)
{
    CSoundCapture::ResetForTesting();
    ScopedTempDir folder;
    ScopedEnv server("PULSE_SERVER", "unix:" + (folder / "absent"));
    ScopedEnv runtime("PULSE_RUNTIME_PATH", folder.Path());
    for (bool microphone : {false, true})
    {
        CSoundCapture capture((folder / "never.wav").c_str(), microphone);
        EXPECT_FALSE(capture.StartRecord());
        EXPECT_FALSE(capture.StopRecord());
        EXPECT_FALSE(capture.Init());
        EXPECT_FALSE(CSoundCaptureTestAccess::ThreadRunning(capture));
        EXPECT_EQ(0u, CSoundCaptureTestAccess::DeviceCount());
        EXPECT_FALSE(capture.StartRecord());
        EXPECT_FALSE(capture.StopRecord());
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "never.wav"));
}
