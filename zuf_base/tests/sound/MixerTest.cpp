/*
 * Runs SoundControl, the controller on top of it and the microphone detector against a private
 * PulseAudio server or a fake monitor. A change made through the class is read back with pactl,
 * and a change made with pactl is read back through the class, so neither side is trusted to
 * confirm itself. The server is shared by the suite, which is why its sink must be back at full
 * volume and unmuted before the next test. The tests without a server point the environment at a
 * socket that does not exist, and the detector tests swap the configuration and monitor under one
 * shared instance.
 */
#include "CaptureTestAccess.h"
#include "FileTestSupport.h"
#include "PulseTestServer.h"
#include "ScopedBaseConfigRoot.h"
#include "SoundControl.h"
#include "SoundTestSupport.h"
#include "UDirectSound.h"
#include "UDirectSoundMng.h"
#include "UMicDetector.h"
#include "UMicMonitor.h"
#include "USoundController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using sound_test::Pactl;
using sound_test::PercentText;
using sound_test::ScopedAssertRecord;
using sound_test::ScopedPulseModule;
using sound_test::SinkInputField;

namespace
{
// The first line of `pactl` output for these arguments.
std::string PactlLine(const std::vector<std::string>& args)
{
    // With no newline in the output, find() gives npos and substr() returns the text whole; empty
    // output gives an empty line, not an exception.
    const std::string out = Pactl(args);
    return out.substr(0, out.find('\n'));
}
} // namespace

// The mixer lines change the private server's sink and sources and this
// process's wave output line; each test puts them back.
class SoundMixerTest : public PulseServerTest
{
protected:
    // This also runs when SetUp skipped the test, so the server has to be asked whether it is
    // running before pactl is called.
    void TearDown() override
    {
        SoundControl::ResetForTesting();
        if (s_Server->Running())
        {
            Pactl({"set-sink-volume", PulseTestServer::kSink, "100%"});
            Pactl({"set-sink-mute", PulseTestServer::kSink, "0"});
        }
    }

    static std::string SinkVolume() { return PactlLine({"get-sink-volume", PulseTestServer::kSink}); }
    static std::string SinkMute() { return PactlLine({"get-sink-mute", PulseTestServer::kSink}); }

    SoundControl m_Control;
};

TEST_F(SoundMixerTest, SpeakerVolumeAndMuteAreTheDefaultSinksBothWays)
{
    // A percentage must survive the trip to the server's scale, where 65536 is full, and back. 33%
    // is 21626.88 there: cut down to 21626 and cut again on reading, it would come back as 32, so
    // rounding matters.
    for (int percent : {0, 1, 33, 50, 99, 100})
    {
        SCOPED_TRACE(percent);
        ASSERT_TRUE(m_Control.SetVolume(SoundControl::SPEAKERS, percent));
        EXPECT_NE(SinkVolume().find(PercentText(percent)), std::string::npos) << SinkVolume();
        EXPECT_EQ(percent, m_Control.GetVolume(SoundControl::SPEAKERS));
    }
    // The level is changed behind the object's back here, so a value remembered from the last
    // SetVolume would fail.
    Pactl({"set-sink-volume", PulseTestServer::kSink, "40%"});
    EXPECT_EQ(40, m_Control.GetVolume(SoundControl::SPEAKERS));
    // A louder than full sink reads as full.
    Pactl({"set-sink-volume", PulseTestServer::kSink, "150%"});
    EXPECT_EQ(100, m_Control.GetVolume(SoundControl::SPEAKERS));
    // Setting keeps the balance between the channels.
    Pactl({"set-sink-volume", PulseTestServer::kSink, "100%", "50%"});
    // The louder channel goes to the percentage asked for and the other follows in proportion:
    // 65536 and 32768 become 32768 and 16384.
    ASSERT_TRUE(m_Control.SetVolume(SoundControl::SPEAKERS, 50));
    EXPECT_NE(SinkVolume().find("front-left: 32768 /  50%"), std::string::npos) << SinkVolume();
    EXPECT_NE(SinkVolume().find("front-right: 16384 /  25%"), std::string::npos) << SinkVolume();

    // A percentage outside 0 to 100 is reported and held to the range.
    for (long percent : {150L, -5L})
    {
        // A new record for each round, so that exactly one failed condition is expected per call.
        // The call still succeeds with the held value: 150 sets 100 and -5 sets 0.
        ScopedAssertRecord asserts;
        EXPECT_TRUE(m_Control.SetVolume(SoundControl::SPEAKERS, percent));
        EXPECT_EQ(std::vector<std::string>{"percent >= 0 && percent <= 100"}, asserts.Conditions());
        EXPECT_EQ(percent > 0 ? 100 : 0, m_Control.GetVolume(SoundControl::SPEAKERS));
    }

    // The last round left the volume at 0, and that must not read as muted: volume and mute are
    // separate states.
    EXPECT_FALSE(m_Control.GetMute(SoundControl::SPEAKERS));
    ASSERT_TRUE(m_Control.SetMute(SoundControl::SPEAKERS, true));
    EXPECT_EQ("Mute: yes", SinkMute());
    EXPECT_TRUE(m_Control.GetMute(SoundControl::SPEAKERS));
    Pactl({"set-sink-mute", PulseTestServer::kSink, "0"});
    EXPECT_FALSE(m_Control.GetMute(SoundControl::SPEAKERS));
}

TEST_F(SoundMixerTest, MicrophoneIsASourceAndMissingLinesRefuseEverything)
{
    struct Case
    {
        const char* what;
        SoundControl::SOUND_DEVICE device;
    };
    // Only the sink's monitor: no microphone and no line input.
    const Case missing[] = {{"microphone", SoundControl::MICROPHONE},
                            {"line input", SoundControl::LINE_INPUT},
                            {"no such line", static_cast<SoundControl::SOUND_DEVICE>(7)}};
    for (const Case& c : missing)
    {
        // The getters answer a missing line with 0 and false, which a real line can also give, so
        // only the setters' false tells a caller that the line is not there.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(0, m_Control.GetVolume(c.device));
        EXPECT_FALSE(m_Control.SetVolume(c.device, 30));
        EXPECT_FALSE(m_Control.GetMute(c.device));
        EXPECT_FALSE(m_Control.SetMute(c.device, true));
    }
    // The monitor is a source too, and the sole one at this point; had it been taken for the
    // microphone, the SetMute above would have muted it.
    EXPECT_EQ("Mute: no", PactlLine({"get-source-mute", s_Server->MonitorSource()}));

    // The same m_Control was refused a moment ago and must find the new source now, so a failed
    // lookup may not be remembered.
    ScopedPulseModule mic({"module-null-source", "source_name=zufmic"});
    ASSERT_TRUE(mic.Loaded());
    ASSERT_TRUE(m_Control.SetVolume(SoundControl::MICROPHONE, 25));
    EXPECT_NE(PactlLine({"get-source-volume", "zufmic"}).find(PercentText(25)), std::string::npos);
    EXPECT_EQ(25, m_Control.GetVolume(SoundControl::MICROPHONE));
    ASSERT_TRUE(m_Control.SetMute(SoundControl::MICROPHONE, true));
    EXPECT_EQ("Mute: yes", PactlLine({"get-source-mute", "zufmic"}));
    EXPECT_TRUE(m_Control.GetMute(SoundControl::MICROPHONE));
    // The monitor is not the microphone; the line input is still missing.
    EXPECT_NE(PactlLine({"get-source-volume", s_Server->MonitorSource()}).find(PercentText(100)), std::string::npos);
    EXPECT_FALSE(m_Control.SetVolume(SoundControl::LINE_INPUT, 30));
}

TEST_F(SoundMixerTest, WaveOutputScalesAndMutesThisProcesssStreams)
{
    UDirectSoundMng mng;
    ASSERT_TRUE(mng.Init(nullptr));
    std::unique_ptr<UDirectSound> sound(mng.CreateDirectSoundBuffer());
    ASSERT_TRUE(sound && sound->Init(-1, 2, 22050, 16));
    // The server lists a stream only while it exists, and looping keeps this one there for the
    // SinkInputField reads below.
    sound->Play(UDirectSound::kPlayLooping);
    EXPECT_EQ(100, m_Control.GetVolume(SoundControl::WAVE_OUTPUT));
    EXPECT_NE(SinkInputField("Volume:").find(PercentText(100)), std::string::npos);

    ASSERT_TRUE(m_Control.SetVolume(SoundControl::WAVE_OUTPUT, 50));
    EXPECT_EQ(50, m_Control.GetVolume(SoundControl::WAVE_OUTPUT));
    EXPECT_NE(SinkInputField("Volume:").find(PercentText(50)), std::string::npos) << SinkInputField("Volume:");
    // The buffer's own volume comes on top: half the server's scale is
    // -18.06 dB, and the buffer takes 6 dB more off.
    sound->SetVolume(-600);
    EXPECT_NE(SinkInputField("Volume:").find("-24.06 dB"), std::string::npos) << SinkInputField("Volume:");
    // The speakers are left alone.
    EXPECT_NE(PactlLine({"get-sink-volume", PulseTestServer::kSink}).find(PercentText(100)), std::string::npos);

    ASSERT_TRUE(m_Control.SetMute(SoundControl::WAVE_OUTPUT, true));
    EXPECT_TRUE(m_Control.GetMute(SoundControl::WAVE_OUTPUT));
    EXPECT_NE(SinkInputField("Mute:").find("yes"), std::string::npos);
    // A stream started later joins muted and at the line's volume.
    sound->Stop();
    // With the buffer's own attenuation gone, the restarted stream must show the line's 50% alone.
    sound->SetVolume(0);
    sound->Play(UDirectSound::kPlayLooping);
    EXPECT_NE(SinkInputField("Mute:").find("yes"), std::string::npos);
    EXPECT_NE(SinkInputField("Volume:").find(PercentText(50)), std::string::npos) << SinkInputField("Volume:");
    ASSERT_TRUE(m_Control.SetMute(SoundControl::WAVE_OUTPUT, false));
    EXPECT_NE(SinkInputField("Mute:").find("no"), std::string::npos);
    EXPECT_EQ("Mute: no", SinkMute());
}

TEST_F(SoundMixerTest, ControllerHoldsTheVolumeToItsRangeAndUnmutes)
{
    struct Case
    {
        int asked;
        int set;
    };
    const Case cases[] = {{150, 100}, {-5, 0}, {40, 40}, {100, 100}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.asked);
        // Both lines are muted again in each round, so the unmuted state checked below can come
        // only from the SetVolume call under test, also when it sets 0.
        ASSERT_TRUE(m_Control.SetMute(SoundControl::SPEAKERS, true));
        ASSERT_TRUE(m_Control.SetMute(SoundControl::WAVE_OUTPUT, true));
        EXPECT_TRUE(USoundController::Instance()->SetVolume(c.asked));
        EXPECT_NE(SinkVolume().find(PercentText(c.set)), std::string::npos) << SinkVolume();
        EXPECT_EQ("Mute: no", SinkMute());
        EXPECT_EQ(c.set, USoundController::Instance()->GetVolume());
        // No stream is playing here, so the wave output level has to be kept by the process itself
        // and not read from a stream.
        EXPECT_EQ(c.set, m_Control.GetVolume(SoundControl::WAVE_OUTPUT));
        EXPECT_FALSE(m_Control.GetMute(SoundControl::WAVE_OUTPUT));
    }
    EXPECT_EQ(USoundController::Instance(), USoundController::Instance());
}

TEST(SoundMixerWithoutServerTest, EveryLineFailsCleanly)
{
    // Declared first and so removed last, after both variables are back. The runtime path is
    // redirected as well, so that a sound server of the user's session is not found through it.
    ScopedTempDir folder;
    ScopedEnv server("PULSE_SERVER", "unix:" + (folder / "absent"));
    ScopedEnv runtime("PULSE_RUNTIME_PATH", folder.Path());
    SoundControl control;
    for (auto device : {SoundControl::SPEAKERS, SoundControl::WAVE_OUTPUT, SoundControl::LINE_INPUT,
                        SoundControl::MICROPHONE})
    {
        SCOPED_TRACE(device);
        EXPECT_EQ(0, control.GetVolume(device));
        EXPECT_FALSE(control.SetVolume(device, 50));
        EXPECT_FALSE(control.GetMute(device));
        EXPECT_FALSE(control.SetMute(device, true));
    }
    // The controller's SetVolume returns true even though each line refused above, so its result
    // does not tell whether a level changed.
    EXPECT_EQ(0, USoundController::Instance()->GetVolume());
    EXPECT_TRUE(USoundController::Instance()->SetVolume(50));
    SoundControl::ResetForTesting();
}

namespace
{
// Presence is fixed at construction, while the volume is remembered from the last SetMicVolume, so
// a value read back shows that the request reached this object. The first value, 0.25, differs
// from the -1 the caller starts with.
class FakeMicMonitor : public UMicMonitor
{
public:
    explicit FakeMicMonitor(bool present) : m_Present(present) {}
    bool IsMicPresent() override { return m_Present; }
    bool GetMicVolume(float& volume) override
    {
        volume = m_Volume;
        return true;
    }
    bool SetMicVolume(float volume) override
    {
        m_Volume = volume;
        return true;
    }

private:
    bool m_Present;
    float m_Volume = 0.25f;
};
} // namespace

TEST(MicDetectorTest, ConfigurationAllowsTheMicrophoneUnlessLimitedThenTheMonitorDecides)
{
    FakeMicMonitor present(true);
    FakeMicMonitor absent(false);
    struct Case
    {
        const char* config;
        UMicMonitor* monitor;
        bool expected;
    };
    // MIC_LIMITED missing, 1 or 2 allows the microphone without asking: the absent monitor does
    // not change the answer for 2. With 0 the monitor decides, and having none means no
    // microphone. The text "no" gives the same answer as 0 with an absent monitor.
    const Case cases[] = {
        {"[CONFIG]\nOTHER=1\n", nullptr, true},
        {"[CONFIG]\nMIC_LIMITED=1\n", nullptr, true},
        {"[CONFIG]\nMIC_LIMITED=2\n", &absent, true},
        {"[CONFIG]\nMIC_LIMITED=0\n", nullptr, false},
        {"[CONFIG]\nMIC_LIMITED=0\n", &present, true},
        {"[CONFIG]\nMIC_LIMITED=0\n", &absent, false},
        {"[CONFIG]\nMIC_LIMITED=no\n", &absent, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.config << (c.monitor ? " with a monitor" : ""));
        ScopedBaseConfigRoot root(c.config);
        // The detector is one shared instance, so the monitor is set in each round, null included;
        // otherwise the previous case's monitor would still decide.
        UMicDetector::Instance()->SetMonitor(c.monitor);
        EXPECT_EQ(c.expected, UMicDetector::Instance()->IsMicPresent());
    }
    // The monitors are locals of this test, and the detector must not keep a pointer to them. The
    // next test also starts by expecting that no monitor is set.
    UMicDetector::ResetForTesting();
}

TEST(MicDetectorTest, VolumeRequestsGoToTheMonitor)
{
    UMicDetector& detector = *UMicDetector::Instance();
    float volume = -1;
    EXPECT_FALSE(UMicDetectorTestAccess::GetMicVolume(detector, volume));
    EXPECT_FALSE(UMicDetectorTestAccess::SetMicVolume(detector, 0.5f));
    FakeMicMonitor monitor(true);
    detector.SetMonitor(&monitor);
    EXPECT_TRUE(UMicDetectorTestAccess::GetMicVolume(detector, volume));
    EXPECT_EQ(0.25f, volume);
    EXPECT_TRUE(UMicDetectorTestAccess::SetMicVolume(detector, 0.75f));
    EXPECT_TRUE(UMicDetectorTestAccess::GetMicVolume(detector, volume));
    // Exact comparison is fine because 0.25 and 0.75 have exact float values.
    EXPECT_EQ(0.75f, volume);
    UMicDetector::ResetForTesting();
}
