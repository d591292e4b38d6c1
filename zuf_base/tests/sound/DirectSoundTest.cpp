#include "CaptureLogOutput.h"
#include "CSound.h"
#include "CSoundPlay.h"
#include "ScopedBaseConfigRoot.h"
#include "FileTestSupport.h"
#include "USoundPlayTool.h"
#include "UWaveFilePlayer.h"
#include "WaveTestSupport.h"
#include "CWaveFile.h"
#include "PulseTestServer.h"
#include "SoundTestSupport.h"
#include "BoundedWait.h"
#include "RunProgram.h"
#include "UDirectSound.h"
#include "UDirectSoundMng.h"
#include "UException.h"

#include <gtest/gtest.h>
#include <pulse/error.h>
#include <pulse/simple.h>

#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// Copies would release the same device and buffers twice.
static_assert(!std::is_copy_constructible_v<UDirectSoundMng> && !std::is_copy_assignable_v<UDirectSoundMng>);
static_assert(!std::is_copy_constructible_v<UDirectSound> && !std::is_copy_assignable_v<UDirectSound>);
static_assert(!std::is_copy_constructible_v<USoundPlayTool> && !std::is_copy_assignable_v<USoundPlayTool>);
static_assert(!std::is_copy_constructible_v<CSound> && !std::is_copy_assignable_v<CSound>);
static_assert(!std::is_copy_constructible_v<CSoundPlay> && !std::is_copy_assignable_v<CSoundPlay>);
static_assert(!std::is_copy_constructible_v<UWaveFilePlayer> && !std::is_copy_assignable_v<UWaveFilePlayer>);

namespace
{
// Sleeps of the connection retries, counted instead of slept.
class ScopedFakeSleep
{
public:
    ScopedFakeSleep()
    {
        s_Slept.clear();
        UDirectSoundMng::SetSleepForTesting([](unsigned ms) { s_Slept.push_back(ms); });
    }
    ~ScopedFakeSleep() { UDirectSoundMng::SetSleepForTesting(nullptr); }
    ScopedFakeSleep(const ScopedFakeSleep&) = delete;
    ScopedFakeSleep& operator=(const ScopedFakeSleep&) = delete;
    const std::vector<unsigned>& Slept() const { return s_Slept; }

private:
    static inline std::vector<unsigned> s_Slept;
};

// How many streams the server plays.
int SinkInputCount()
{
    std::string out;
    if (RunProgram({"pactl", "list", "short", "sink-inputs"}, out) != 0)
        return -1;
    int lines = 0;
    for (char c : out)
        lines += c == '\n';
    return lines;
}

std::string DumpAround(const std::vector<uint8_t>& pcm, const std::vector<uint8_t>& heard, size_t start, long at)
{
    std::string out = "\nexpected/heard:";
    for (long i = std::max(0L, at - 8); i < at + 24 && i < static_cast<long>(pcm.size()); ++i)
        out += " " + std::to_string(pcm[i]) + "/" + std::to_string(heard[start + i]);
    return out;
}

std::u16string Wide(const std::string& path)
{
    return std::u16string(path.begin(), path.end());
}

} // namespace

using sound_test::ScopedAssertRecord;
using sound_test::SinkInputField;
using sound_test::TestPcm;
using wave_test::WriteSamples;

class DirectSoundServerTest : public PulseServerTest
{
protected:
    void SetUp() override
    {
        PulseServerTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(m_Mng.Init(nullptr));
    }

    std::unique_ptr<UDirectSound> MakeSound(int bytes)
    {
        std::unique_ptr<UDirectSound> sound(m_Mng.CreateDirectSoundBuffer());
        if (sound && !sound->Init(bytes, 2, 22050, 16))
            sound.reset();
        return sound;
    }

    UDirectSoundMng m_Mng;
};

TEST_F(DirectSoundServerTest, PcmPlayedAtFullVolumeComesBackUnchangedFromTheSinkMonitor)
{
    // The sink has mixed ahead when the stream joins it and mixes that part
    // again with the stream; what its monitor had already passed on is not
    // passed on twice, so the first few hundredths of a second are silence.
    const int leadIn = 22050 * 4;
    const std::vector<uint8_t> pcm = TestPcm(11025);
    auto sound = MakeSound(leadIn + static_cast<int>(pcm.size()));
    ASSERT_TRUE(sound);
    sound->Write(pcm.data(), static_cast<int>(pcm.size()), leadIn);

    // Recording is running once the connection is made, before the sound starts.
    pa_sample_spec spec{PA_SAMPLE_S16LE, 22050, 2};
    int error = 0;
    pa_simple* rec = pa_simple_new(nullptr, "zuf sound test", PA_STREAM_RECORD, s_Server->MonitorSource().c_str(),
                                   "monitor", &spec, nullptr, nullptr, &error);
    ASSERT_NE(rec, nullptr) << pa_strerror(error);
    sound->Play(0);

    // Up to five seconds of what the sink played: silence, the sound, silence.
    std::vector<uint8_t> heard;
    size_t start = std::string::npos;
    std::vector<uint8_t> chunk(4410);
    while (heard.size() < 5 * 88200)
    {
        ASSERT_EQ(pa_simple_read(rec, chunk.data(), chunk.size(), &error), 0) << pa_strerror(error);
        heard.insert(heard.end(), chunk.begin(), chunk.end());
        if (start == std::string::npos)
        {
            for (size_t i = 0; i + 4 <= heard.size(); i += 4)
                if (heard[i] || heard[i + 1] || heard[i + 2] || heard[i + 3])
                {
                    start = i;
                    break;
                }
        }
        if (start != std::string::npos && heard.size() >= start + pcm.size() + 4)
            break;
    }
    pa_simple_free(rec);
    ASSERT_NE(start, std::string::npos) << "nothing was heard";
    ASSERT_GE(heard.size(), start + pcm.size() + 4);
    const auto diff = std::mismatch(pcm.begin(), pcm.end(), heard.begin() + static_cast<long>(start));
    EXPECT_EQ(pcm.end(), diff.first) << "first difference at byte " << (diff.first - pcm.begin()) << " of "
                                     << pcm.size() << DumpAround(pcm, heard, start, diff.first - pcm.begin());
    // Played once: silence follows.
    EXPECT_EQ(std::vector<uint8_t>(4, 0),
              std::vector<uint8_t>(heard.begin() + static_cast<long>(start + pcm.size()),
                                   heard.begin() + static_cast<long>(start + pcm.size() + 4)));
}

TEST_F(DirectSoundServerTest, VolumeAndPanReadBackFromTheServer)
{
    struct Case
    {
        long volume;
        long pan;
        const char* left;
        const char* right;
    };
    const Case cases[] = {
        {0, 0, "/ 100% / 0.00 dB", "/ 100% / 0.00 dB"},
        {-600, 0, "-6.00 dB", "-6.00 dB"},
        {0, -1200, "/ 100% / 0.00 dB", "-12.00 dB"},
        {-300, 900, "-12.00 dB", "-3.00 dB"},
        {-10000, 0, "/   0% / -inf dB", "/   0% / -inf dB"},
    };
    auto sound = MakeSound(-1);
    ASSERT_TRUE(sound);
    sound->Play(UDirectSound::kPlayLooping);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan);
        sound->SetVolume(c.volume);
        sound->SetPan(c.pan);
        EXPECT_EQ(c.volume, sound->GetVolume());
        const std::string line = SinkInputField("Volume:");
        const size_t split = line.find("front-right:");
        ASSERT_NE(split, std::string::npos) << line;
        EXPECT_NE(line.substr(0, split).find(c.left), std::string::npos) << line;
        EXPECT_NE(line.substr(split).find(c.right), std::string::npos) << line;
        EXPECT_NE(SinkInputField("Mute:").find("no"), std::string::npos);
    }
}

TEST_F(DirectSoundServerTest, FrequencyStopsTheBufferAndPlaysAtTheNewRate)
{
    auto sound = MakeSound(-1);
    ASSERT_TRUE(sound);
    sound->Play(UDirectSound::kPlayLooping);
    EXPECT_EQ(1u, sound->GetStatus() & 1u);
    EXPECT_NE(SinkInputField("Sample Specification:").find("22050Hz"), std::string::npos);

    sound->SetFrequency(11025);
    EXPECT_EQ(0u, sound->GetStatus());
    uint32_t rate = 0;
    sound->GetFrequency(&rate);
    EXPECT_EQ(11025u, rate);
    sound->Play(UDirectSound::kPlayLooping);
    EXPECT_NE(SinkInputField("Sample Specification:").find("11025Hz"), std::string::npos);
}

TEST_F(DirectSoundServerTest, LoopingPlaysOnUntilStoppedAndSinglePlayEnds)
{
    const std::vector<uint8_t> pcm = TestPcm(2205);
    auto sound = MakeSound(static_cast<int>(pcm.size()));
    ASSERT_TRUE(sound);
    sound->Write(pcm.data(), static_cast<int>(pcm.size()), 0);

    sound->Play(UDirectSound::kPlayLooping);
    // A tenth of a second of sound wraps many times while the test looks.
    uint32_t wraps = 0, last = 0;
    synctest::WaitUntil(
        [&] {
            uint32_t play = 0;
            sound->GetCurrentPosition(&play, nullptr);
            if (play < last)
                ++wraps;
            last = play;
            return wraps >= 3;
        },
        "the looping buffer wraps round");
    EXPECT_NE(0u, sound->GetStatus() & 1u);
    sound->Stop();
    uint32_t play = 1, write = 1;
    sound->GetCurrentPosition(&play, &write);
    EXPECT_EQ(0u, sound->GetStatus());
    EXPECT_EQ(0u, play);

    sound->Play(0);
    synctest::WaitUntil([&] { return sound->GetStatus() == 0; }, "a single play ends");
}

TEST_F(DirectSoundServerTest, WritesAreCutAtTheBufferEndAndOverlongOnesReported)
{
    auto sound = MakeSound(1000);
    ASSERT_TRUE(sound);
    const std::vector<uint8_t> pcm = TestPcm(1000);
    ScopedAssertRecord asserts;
    sound->Write(pcm.data(), 2000, 500);
    EXPECT_TRUE(asserts.Conditions().empty());
    sound->Write(pcm.data(), 1000, UDirectSound::MAX_SOUND_LEN * 2 - 999);
    ASSERT_EQ(1u, asserts.Conditions().size());
    EXPECT_NE(asserts.Conditions()[0].find("MAX_SOUND_LEN"), std::string::npos);
    sound->Write(nullptr, 10, 0);
    ASSERT_EQ(2u, asserts.Conditions().size());
    EXPECT_NE(asserts.Conditions()[1].find("p_src"), std::string::npos);
}

TEST_F(DirectSoundServerTest, VolumeAndPanOutsideTheirRangesAreReported)
{
    auto sound = MakeSound(-1);
    ASSERT_TRUE(sound);
    EXPECT_EQ(UDirectSound::MAX_SOUND_LEN * 2u, sound->GetBufferBytes());
    ScopedAssertRecord asserts;
    sound->SetVolume(1);
    sound->SetVolume(-10001);
    sound->SetPan(10001);
    sound->SetPan(-10001);
    EXPECT_EQ((std::vector<std::string>{"lVolume <= DSBVOLUME_MAX", "lVolume >= DSBVOLUME_MIN",
                                        "lPan <= DSBPAN_RIGHT", "lPan >= DSBPAN_LEFT"}),
              asserts.Conditions());
}

TEST_F(DirectSoundServerTest, ManagerInitLogsSuccessAndPrimaryFormatChecksItsArguments)
{
    ScopedCaptureLog log;
    UDirectSoundMng mng;
    ASSERT_TRUE(mng.Init(nullptr));
    const auto lines = log.LinesOf("zuvavir.image");
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(lines[0].text.find("UDirectSoundMng::Init-DirectSoundCreate8 = success, init count = 0"),
              std::string::npos);
    EXPECT_EQ(0, mng.SetPrimaryFormat(2, 22050, 16));
    EXPECT_EQ(-1, mng.SetPrimaryFormat(2, 22050, 12));
    EXPECT_EQ(0, mng.Reinitialize(nullptr, UDirectSoundMng::kLevelPriority));
    EXPECT_TRUE(mng.Deinit());
    EXPECT_EQ(nullptr, mng.CreateDirectSoundBuffer());
}

TEST_F(DirectSoundServerTest, BuffersOfOtherFormatTagsOrLayoutsAreRefused)
{
    std::unique_ptr<UDirectSound> sound(m_Mng.CreateDirectSoundBuffer());
    ASSERT_TRUE(sound);
    EXPECT_FALSE(sound->Init(1000, 2, 22050, 24));
    EXPECT_FALSE(sound->Init(1001, 2, 22050, 16));
    EXPECT_FALSE(sound->Init(0, 2, 22050, 16));
    sound->SetFormatTag(3);
    EXPECT_FALSE(sound->Init(1000, 2, 22050, 16));
    WAVEFORMATEX format{};
    sound->InitWaveFormatEx(format, 2, 22050, 16);
    EXPECT_EQ(3, format.wFormatTag);
    EXPECT_EQ(4, format.nBlockAlign);
    EXPECT_EQ(88200u, format.nAvgBytesPerSec);
    sound->SetFormatTag(WAVE_FORMAT_PCM);
    EXPECT_TRUE(sound->Init(1000, 2, 22050, 16));
}

TEST(DirectSoundWithoutServerTest, EveryOperationFailsCleanly)
{
    ScopedTempDir folder;
    ScopedEnv server("PULSE_SERVER", "unix:" + (folder / "absent"));
    ScopedEnv runtime("PULSE_RUNTIME_PATH", folder.Path());
    ScopedFakeSleep sleeps;
    ScopedCaptureLog log;

    UDirectSoundMng mng;
    EXPECT_FALSE(mng.Init(nullptr));
    EXPECT_EQ(std::vector<unsigned>(30, 500), sleeps.Slept());
    const auto lines = log.LinesOf("zuvavir.image");
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ("Info", lines[0].level);
    EXPECT_NE(lines[0].text.find("UDirectSoundMng::Init-DirectSoundCreate8 = false"), std::string::npos);

    EXPECT_EQ(-1, mng.Reinitialize(nullptr, UDirectSoundMng::kLevelPriority));
    EXPECT_EQ(CWaveFile::kNotInitialized, mng.SetPrimaryFormat(2, 22050, 16));
    EXPECT_EQ(nullptr, mng.CreateDirectSoundBuffer());

    // A buffer object without a device does nothing and reports nothing.
    UDirectSound sound(nullptr);
    EXPECT_FALSE(sound.Init(-1, 2, 22050, 16));
    const uint8_t data[4] = {1, 2, 3, 4};
    sound.Write(data, 4, 0);
    sound.Play(UDirectSound::kPlayLooping);
    sound.SetVolume(-100);
    sound.SetFrequency(11025);
    uint32_t play = 9, write = 9, rate = 9;
    sound.GetCurrentPosition(&play, &write);
    sound.GetFrequency(&rate);
    EXPECT_EQ(0u, play);
    EXPECT_EQ(0u, write);
    EXPECT_EQ(0u, rate);
    EXPECT_EQ(0, sound.GetVolume());
    EXPECT_EQ(0u, sound.GetStatus());
    sound.Stop();

    // The players built on the device play nothing either.
    WriteSamples(folder / "tone.wav", 2, 22050, std::vector<int16_t>(4410, 300));
    const std::string path = folder / "tone.wav";
    CSoundPlay player(path.c_str());
    void* window = nullptr;
    player.init(&window);
    player.Play(true);
    EXPECT_FALSE(player.IsSoundPlaying());
    CSound* loaded = nullptr;
    EXPECT_EQ(CWaveFile::kNotInitialized, mng.LoadSound(&loaded, Wide(path).c_str(), 0, nullptr, 1));
    UDirectSoundMng::ResetForTesting();
    UWaveFilePlayer wavePlayer;
    EXPECT_FALSE(wavePlayer.Play(path.c_str()));
}

// The players use the process's device: the fixture gives it one and takes
// it away again.
class SoundPlayersTest : public DirectSoundServerTest
{
protected:
    void SetUp() override
    {
        DirectSoundServerTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(UDirectSoundMng::GetInstance()->Init(nullptr));
    }
    void TearDown() override
    {
        USoundPlayTool::ResetForTesting();
        UDirectSoundMng::ResetForTesting();
    }
};

TEST_F(SoundPlayersTest, PlayToolWithoutDeviceDoesNothingButReportsWrites)
{
    UDirectSoundMng::ResetForTesting();
    USoundPlayTool tool;
    EXPECT_FALSE(tool.IsReady());
    int written = 0;
    const uint8_t data[8] = {};
    tool.WriteToBuffer(data, 8, 0, written);
    EXPECT_EQ(8, written);
    EXPECT_EQ(1u, tool.GetCurrentPosi());
    tool.Play(0);
    tool.Stop();
}

TEST_F(SoundPlayersTest, PlayToolStreamsIntoALoopingBufferAndFollowsItsCursor)
{
    USoundPlayTool* tool = USoundPlayTool::GetInstance();
    ASSERT_TRUE(tool->IsReady());
    EXPECT_EQ(tool, USoundPlayTool::GetInstance());
    const std::vector<uint8_t> pcm = TestPcm(4410);
    int written = 0;
    tool->WriteToBuffer(pcm.data(), static_cast<int>(pcm.size()), 1000, written);
    EXPECT_EQ(static_cast<int>(pcm.size()), written);
    EXPECT_EQ(0u, tool->GetCurrentPosi());

    tool->Play(0);
    EXPECT_NE(SinkInputField("Sample Specification:").find("s16le 2ch 22050Hz"), std::string::npos);
    synctest::WaitUntil([&] { return tool->GetCurrentPosi() > 0; }, "the play cursor moves");
    tool->SetSoundFreq(11025);
    EXPECT_EQ(std::string::npos, SinkInputField("Sample Specification:").find("Hz")) << "still playing";
    tool->Play(0);
    EXPECT_NE(SinkInputField("Sample Specification:").find("11025Hz"), std::string::npos);
    tool->Stop();
    EXPECT_EQ(0u, tool->GetCurrentPosi());
}

TEST_F(SoundPlayersTest, WaveFilePlayerPlaysShortFilesAtTheirRateWithTheVolumeSet)
{
    ScopedTempDir dir;
    UWaveFilePlayer player;
    EXPECT_FALSE(player.Stop());
    EXPECT_FALSE(player.Play((dir / "missing.wav").c_str()));

    // 8000 Hz mono: 16000 bytes a second; five whole seconds are too long.
    WriteSamples(dir / "five.wav", 1, 8000, std::vector<int16_t>(5 * 8000, 100));
    WriteSamples(dir / "almost.wav", 1, 8000, std::vector<int16_t>(5 * 8000 - 1, 100));
    EXPECT_FALSE(player.Play((dir / "five.wav").c_str()));
    EXPECT_FALSE(player.Stop());

    EXPECT_TRUE(player.SetVolume(-600));
    ASSERT_TRUE(player.Play((dir / "almost.wav").c_str()));
    EXPECT_NE(SinkInputField("Sample Specification:").find("s16le 1ch 8000Hz"), std::string::npos);
    EXPECT_NE(SinkInputField("Volume:").find("-6.00 dB"), std::string::npos);
    EXPECT_TRUE(player.Stop());
}

TEST_F(DirectSoundServerTest, LoadSoundRefusesWhatItCannotLoad)
{
    ScopedTempDir dir;
    WriteWholeFile(dir / "empty.wav",
                   wave_test::Riff(wave_test::Chunk("fmt ", wave_test::PcmFmtBody(2, 22050, 16)) +
                                   wave_test::Chunk("data", "")));
    WriteSamples(dir / "tone.wav", 2, 22050, std::vector<int16_t>(2000, 300));
    const std::u16string tone = Wide(dir / "tone.wav");
    UDirectSoundMng noDevice;
    struct Case
    {
        const char* what;
        UDirectSoundMng* mng;
        bool out;
        std::u16string path;
        uint32_t count;
        int32_t expected;
    };
    const Case cases[] = {
        {"no device", &noDevice, true, tone, 1, CWaveFile::kNotInitialized},
        {"no out", &m_Mng, false, tone, 1, CWaveFile::kInvalidArg},
        {"no buffers", &m_Mng, true, tone, 0, CWaveFile::kInvalidArg},
        {"missing file", &m_Mng, true, Wide(dir / "missing.wav"), 1, CWaveFile::kFail},
        {"no data", &m_Mng, true, Wide(dir / "empty.wav"), 1, CWaveFile::kFail},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CSound* sound = nullptr;
        EXPECT_EQ(c.expected, c.mng->LoadSound(c.out ? &sound : nullptr, c.path.c_str(), 0, nullptr, c.count));
        EXPECT_EQ(nullptr, sound);
    }
    CSound* sound = nullptr;
    EXPECT_EQ(CWaveFile::kInvalidArg, m_Mng.LoadSound(&sound, nullptr, 0, nullptr, 1));
}

TEST_F(DirectSoundServerTest, SoundStartsEachFreeBufferAndStopsThemAll)
{
    ScopedTempDir dir;
    WriteSamples(dir / "tone.wav", 2, 22050, std::vector<int16_t>(44100, 300));
    for (uint32_t flags : {0u, CSound::kCtrlEffects})
    {
        SCOPED_TRACE(flags);
        CSound* raw = nullptr;
        ASSERT_EQ(CWaveFile::kOk, m_Mng.LoadSound(&raw, Wide(dir / "tone.wav").c_str(), flags, nullptr, 2));
        std::unique_ptr<CSound> sound(raw);
        EXPECT_FALSE(sound->AnyPlaying());
        EXPECT_EQ(CWaveFile::kOk, sound->Start(0, CSound::kPlayLooping, 0, -1, 0));
        EXPECT_EQ(1, SinkInputCount());
        EXPECT_EQ(CWaveFile::kOk, sound->Start(0, CSound::kPlayLooping, 0, -1, 0));
        EXPECT_EQ(2, SinkInputCount());
        EXPECT_TRUE(sound->AnyPlaying());
        // Both busy: one of them starts over.
        EXPECT_EQ(CWaveFile::kOk, sound->Start(0, CSound::kPlayLooping, 0, -1, 0));
        EXPECT_EQ(2, SinkInputCount());
        EXPECT_EQ(CWaveFile::kOk, sound->StopAll());
        EXPECT_EQ(CWaveFile::kOk, sound->Rewind());
        EXPECT_FALSE(sound->AnyPlaying());
        EXPECT_EQ(0, SinkInputCount());
    }
}

TEST_F(DirectSoundServerTest, SoundAppliesStartSettingsOnlyWithTheirCreationFlags)
{
    ScopedTempDir dir;
    WriteSamples(dir / "tone.wav", 2, 22050, std::vector<int16_t>(44100, 300));
    struct Case
    {
        uint32_t flags;
        const char* volume;
        const char* rate;
    };
    const Case cases[] = {
        {0, "/ 100% / 0.00 dB", "22050Hz"},
        {CSound::kCtrlVolume, "-6.00 dB", "22050Hz"},
        {CSound::kCtrlFrequency, "/ 100% / 0.00 dB", "11025Hz"},
        {CSound::kCtrlPan, "-9.00 dB", "22050Hz"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags);
        CSound* raw = nullptr;
        ASSERT_EQ(CWaveFile::kOk, m_Mng.LoadSound(&raw, Wide(dir / "tone.wav").c_str(), c.flags, nullptr, 1));
        std::unique_ptr<CSound> sound(raw);
        EXPECT_EQ(CWaveFile::kOk, sound->Start(0, CSound::kPlayLooping, -600, 11025, 900));
        EXPECT_NE(SinkInputField("Volume:").find(c.volume), std::string::npos) << SinkInputField("Volume:");
        EXPECT_NE(SinkInputField("Sample Specification:").find(c.rate), std::string::npos);
    }
}

TEST_F(DirectSoundServerTest, SoundPlayResumesAfterPauseAndReloadsAfterStop)
{
    ScopedTempDir dir;
    const std::string path = dir / "tone.wav";
    WriteSamples(path, 2, 22050, std::vector<int16_t>(44100, 300));
    CSoundPlay player(path.c_str());
    player.Play(true);
    EXPECT_FALSE(player.IsSoundPlaying()) << "plays before init";

    void* window = nullptr;
    player.init(&window);
    player.Play(true);
    EXPECT_TRUE(player.IsSoundPlaying());
    player.PausePlay();
    EXPECT_FALSE(player.IsSoundPlaying());

    // A resumed sound is the one already loaded: the file is not read again.
    ASSERT_TRUE(std::filesystem::remove(path));
    player.Play(true);
    EXPECT_TRUE(player.IsSoundPlaying());

    // After a stop the file is loaded anew, and it is gone.
    player.StopPlay();
    EXPECT_FALSE(player.IsSoundPlaying());
    player.Play(true);
    EXPECT_FALSE(player.IsSoundPlaying());

    WriteSamples(path, 2, 22050, std::vector<int16_t>(44100, 300));
    player.Play(false);
    EXPECT_TRUE(player.IsSoundPlaying());
}

TEST(SoundPlayGainTest, GainIsLoggedWhenTheConfigurationAskedAtTheFirstCall)
{
    struct Case
    {
        const char* config;
        size_t lines;
    };
    const Case cases[] = {
        {"[CONFIG]\nDEBUG_SOUND_GAIN=1\n", 2},
        {"[CONFIG]\nOTHER=1\n", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.config);
        CSoundPlay::ResetForTesting();
        std::vector<CapturedLine> lines;
        {
            ScopedBaseConfigRoot root(c.config);
            ScopedCaptureLog log;
            CSoundPlay player("none.wav");
            player.SetGain(0.5f);
            player.SetGain(2.0f);
            lines = log.LinesOf("zuvavir.zuf.base");
        }
        ASSERT_EQ(c.lines, lines.size());
        if (c.lines)
        {
            EXPECT_EQ("Info", lines[0].level);
            EXPECT_NE(lines[0].text.find("CSoundPlay::SetGain(0.500000)"), std::string::npos) << lines[0].text;
            EXPECT_NE(lines[1].text.find("CSoundPlay::SetGain(2.000000)"), std::string::npos) << lines[1].text;
        }
    }
    // Only the first call looks: a key added later changes nothing.
    {
        ScopedBaseConfigRoot root("[CONFIG]\nDEBUG_SOUND_GAIN=1\n");
        ScopedCaptureLog log;
        CSoundPlay("none.wav").SetGain(1.0f);
        EXPECT_TRUE(log.LinesOf("zuvavir.zuf.base").empty());
    }
    CSoundPlay::ResetForTesting();
}
