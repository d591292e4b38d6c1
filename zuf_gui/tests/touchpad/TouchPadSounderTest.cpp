// The touch-panel sounder under a private sound server with a null sink:
// what it plays reaches the sink's monitor, the volume levels read their
// keys, a silenced touch volume leaves the save sound alone, and sounds
// outside the table are refused.

#include "UTouchPadSounder.h"

#include "RudevUrudev.h"
#include "UDirectSoundMng.h"
#include "UMail.h"
#include "UMessage.h"
#include "UObject.h"
#include "OSFunctions.h"

#include "FileTestSupport.h"
#include "PulseTestServer.h"
#include "ScopedAssertRecorder.h"
#include "ScopedGuiConfigRoot.h"
#include "SoundTestSupport.h"
#include "WaveTestSupport.h"

#include <gtest/gtest.h>
#include <pulse/error.h>
#include <pulse/simple.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kSndRate = 22050;
constexpr size_t kSndFrames = 11025;

// The test signal of the sound tests as 16-bit stereo samples.
std::vector<int16_t> SndSamples()
{
    const std::vector<uint8_t> pcm = sound_test::TestPcm(kSndFrames);
    std::vector<int16_t> samples(pcm.size() / 2);
    std::memcpy(samples.data(), pcm.data(), pcm.size());
    return samples;
}

int SndSinkInputs()
{
    const std::string out = sound_test::Pactl({"list", "short", "sink-inputs"});
    if (out == "pactl failed")
        return -1;
    int lines = 0;
    for (char c : out)
        lines += c == '\n';
    return lines;
}

// The test's thread is the main task; the process's sound device plays
// into the private server; the sound folder holds the three sounds and the
// environment gives the volume levels.
class TouchPadSounderTest : public PulseServerTest
{
protected:
    void SetUp() override
    {
        PulseServerTest::SetUp();
        if (IsSkipped())
            return;
        m_SavedMainTask = RudevUrudev::GetMainTaskThreadID();
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        UMail::TheMailBox.Clear();
        ASSERT_TRUE(UDirectSoundMng::GetInstance()->Init(nullptr));
        for (const char* name : {"SoundOfTouch.wav", "InvalidSoundOfTouchPad.wav", "SaveImage.wav"})
            wave_test::WriteSamples(m_Sounds / name, 2, kSndRate, SndSamples());
        m_Root = std::make_unique<ScopedGuiConfigRoot>("[CONFIG]\n"
                                                       "SOUNDDATA_PATH=" +
                                                       m_Sounds.Path() +
                                                       "/\n"
                                                       "TouchPadVolume_0=-1200\n"
                                                       "TouchPadVolume_1=-300\n"
                                                       "TouchPadVolume_2=-600\n"
                                                       "TouchPadVolume_3=-10000\n"
                                                       "StorageVolume_0=-900\n"
                                                       "StorageVolume_2=-10000\n"
                                                       "StorageVolume_3=loud\n");
    }
    void TearDown() override
    {
        if (IsSkipped())
            return;
        m_Root.reset();
        UDirectSoundMng::ResetForTesting();
        UMail::TheMailBox.Clear();
        RudevUrudev::SetMainTaskThreadID(m_SavedMainTask);
    }

    long long Send(int message, short wParam, long long lParam)
    {
        return m_Sender.SendSyncMessage(UTouchPadSounder::kId, message, wParam, lParam);
    }

    ScopedTempDir m_Sounds;
    std::unique_ptr<ScopedGuiConfigRoot> m_Root;
    UObject m_Sender;

private:
    uint32_t m_SavedMainTask = 0;
};

// Before any level is set both volumes are 0 (full volume): the touch
// sound comes back from the monitor sample for sample. The first few
// hundredths of a second may be lost while the stream joins the sink, so
// what was heard is found in the sound first.
TEST_F(TouchPadSounderTest, PlayedSoundReachesTheSinkMonitor)
{
    const std::vector<uint8_t> pcm = sound_test::TestPcm(kSndFrames);
    UTouchPadSounder sounder(nullptr);
    EXPECT_EQ(sounder.GetVolume(), 0);
    EXPECT_EQ(sounder.GetVolumeSave(), 0);
    EXPECT_EQ(sounder.GetSoundFolder(), m_Sounds.Path() + "/");

    pa_sample_spec spec{PA_SAMPLE_S16LE, kSndRate, 2};
    int error = 0;
    pa_simple* rec = pa_simple_new(nullptr, "zuf touch sound test", PA_STREAM_RECORD,
                                   s_Server->MonitorSource().c_str(), "monitor", &spec, nullptr, nullptr, &error);
    ASSERT_NE(rec, nullptr) << pa_strerror(error);
    Send(UTouchPadSounder::MSG_PLAY_SOUND, 0, TouchPadSounds::SOUND_TOUCH);

    std::vector<uint8_t> heard;
    std::vector<uint8_t> chunk(4410);
    size_t start = std::string::npos;
    while (heard.size() < 5 * 88200)
    {
        ASSERT_EQ(pa_simple_read(rec, chunk.data(), chunk.size(), &error), 0) << pa_strerror(error);
        heard.insert(heard.end(), chunk.begin(), chunk.end());
        if (start == std::string::npos)
            start = sound_test::FirstSound(heard);
        if (start != std::string::npos && heard.size() >= start + pcm.size())
            break;
    }
    pa_simple_free(rec);
    ASSERT_NE(start, std::string::npos) << "nothing was heard";

    // Where in the sound the first frame heard lies (every frame of the
    // test signal is distinct).
    size_t at = std::string::npos;
    for (size_t i = 0; i + 4 <= pcm.size(); i += 4)
        if (std::memcmp(&pcm[i], &heard[start], 4) == 0)
        {
            at = i;
            break;
        }
    ASSERT_NE(at, std::string::npos) << "the first frame heard is not in the sound";
    EXPECT_LT(at, pcm.size() / 4) << "more than a quarter of the sound was lost";
    const size_t length = pcm.size() - at;
    ASSERT_GE(heard.size(), start + length);
    EXPECT_EQ(std::memcmp(&pcm[at], &heard[start], length), 0);
}

// Level 1 to 3 read their own keys, any other level the key "_0"; a key
// that is missing or no number leaves the volume; another wParam sets
// nothing.
TEST_F(TouchPadSounderTest, VolumeLevelsReadTheirKeys)
{
    UTouchPadSounder sounder(nullptr);
    struct Case
    {
        short which;
        long long level;
        int touch, storage;
        std::vector<std::string> reports;
    } const cases[] = {
        {0, 7, -1200, 0, {}},
        {0, 1, -300, 0, {}},
        {0, 2, -600, 0, {}},
        {0, 3, -10000, 0, {}},
        {0, -1, -1200, 0, {}},
        {0, 1LL << 33, -1200, 0, {}},
        {1, 0, -1200, -900, {}},
        {1, 1, -1200, -900, {}},
        {1, 2, -1200, -10000, {}},
        {1, 3, -1200, -10000, {"valid"}},
        {2, 1, -1200, -10000, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "wParam " << c.which << " level " << c.level);
        ScopedAssertRecorder asserts;
        Send(UTouchPadSounder::MSG_SET_VOLUME, c.which, c.level);
        EXPECT_EQ(sounder.GetVolume(), c.touch);
        EXPECT_EQ(sounder.GetVolumeSave(), c.storage);
        EXPECT_EQ(asserts.Reported(), c.reports);
    }
    EXPECT_EQ(SndSinkInputs(), 0);
}

// -10000 silences the touch and invalid-touch sounds; the save sound plays
// at its own volume.
TEST_F(TouchPadSounderTest, SilencedTouchesLeaveTheSaveSound)
{
    UTouchPadSounder sounder(nullptr);
    Send(UTouchPadSounder::MSG_SET_VOLUME, 0, 3);
    Send(UTouchPadSounder::MSG_SET_VOLUME, 1, 0);
    ASSERT_EQ(sounder.GetVolume(), -10000);
    Send(UTouchPadSounder::MSG_PLAY_SOUND, 0, TouchPadSounds::SOUND_TOUCH);
    Send(UTouchPadSounder::MSG_PLAY_SOUND, 0, TouchPadSounds::SOUND_INVALID_TOUCH);
    EXPECT_EQ(SndSinkInputs(), 0);
    Send(UTouchPadSounder::MSG_PLAY_SOUND, 0, TouchPadSounds::SOUND_SAVE_IMAGE);
    EXPECT_EQ(SndSinkInputs(), 1);
    EXPECT_NE(sound_test::SinkInputField("Volume:").find("-9.00 dB"), std::string::npos);
}

// Sound 3, a negative sound and one beyond 32 bits are reported and play
// nothing.
TEST_F(TouchPadSounderTest, SoundsOutsideTheTableAreRefused)
{
    UTouchPadSounder sounder(nullptr);
    ScopedAssertRecorder asserts;
    for (long long sound : {3LL, -1LL, 1LL << 32, -(1LL << 32)})
        Send(UTouchPadSounder::MSG_PLAY_SOUND, 0, sound);
    const std::string upper = "SoundID < static_cast<int>(m_vSndTab.size())";
    EXPECT_EQ(asserts.Reported(), (std::vector<std::string>{upper, "0 <= SoundID", upper, "0 <= SoundID"}));
    EXPECT_EQ(SndSinkInputs(), 0);
}

// The request also works published; other messages are reported and
// dropped; without a sound folder the sounder says so.
TEST_F(TouchPadSounderTest, PublishedRequestsOtherMessagesAndNoFolder)
{
    {
        UTouchPadSounder sounder(nullptr);
        ScopedAssertRecorder asserts;
        EXPECT_EQ(Send(0x1000002, 0, 5), 0);
        EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"false"});
        m_Sender.PublishMessage(UTouchPadSounder::MSG_PLAY_SOUND, 0, TouchPadSounds::SOUND_INVALID_TOUCH);
        EXPECT_EQ(SndSinkInputs(), 1);
    }
    ScopedGuiConfigRoot bare("[CONFIG]\n");
    ScopedAssertRecorder asserts;
    UTouchPadSounder sounder(nullptr);
    EXPECT_EQ(asserts.Reported(), std::vector<std::string>{"sz_path"});
    EXPECT_EQ(sounder.GetSoundFolder(), "");
}
} // namespace
