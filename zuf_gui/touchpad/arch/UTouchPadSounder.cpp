/*
 * Turns messages into wave playback. A play request selects a file from the table and one of two
 * stored volumes, and hands both to a player that is created for the first audible sound and then
 * kept. A volume request looks its level up in the environment configuration and stores the number
 * for later sounds; it does not play anything. The subscription made in the constructor ends in
 * the destructor, before the player is deleted.
 */
#include "UTouchPadSounder.h"

#include "TouchPadText.h"
#include "UEnvironmentConfigParser.h"
#include "UException.h"
#include "UMessage.h"
#include "UWaveFilePlayer.h"
#include "UZufGuiConfigManager.h"

#include <climits>
#include <string>

namespace
{
// A 64-bit parameter as a 32-bit value; values beyond the range stay beyond
// the table instead of wrapping into it.
int ClampToInt(long long value)
{
    // A plain cast would turn 4294967297 into 1 and play the second sound; clamped to INT_MAX it
    // fails the range test in PlaySound.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}
} // namespace

// The sound's number is the index into this table, so the order of the files must match the values
// of TouchPadSounds::SOUND_NAME.
UTouchPadSounder::UTouchPadSounder(UObject* parent)
    : UObject(parent, kId), m_vSndTab{"SoundOfTouch.wav", "InvalidSoundOfTouchPad.wav", "SaveImage.wav"}
{
    const char* sz_path = UZufGuiConfigManager::GetEnvironmentConfig()->GetLocation("SOUNDDATA_PATH", true);
    ZUF_ASSERT(sz_path);
    if (sz_path != nullptr)
        m_strSndPath = sz_path;
    SubscribeMessage(MSG_PLAY_SOUND);
}

UTouchPadSounder::~UTouchPadSounder()
{
    UnSubscribeMessage(MSG_PLAY_SOUND);
    delete m_pPlayer;
    m_pPlayer = nullptr;
}

void UTouchPadSounder::HandleSyncMessage(UMessage* msg)
{
    if (msg == nullptr)
        return;
    switch (msg->Message)
    {
    case MSG_PLAY_SOUND:
        PlaySound(static_cast<TouchPadSounds::SOUND_NAME>(ClampToInt(msg->LParam)));
        break;
    case MSG_SET_VOLUME:
        // Any other wParam is dropped without a report.
        if (msg->WParam == 0)
            SetVolume(ClampToInt(msg->LParam));
        else if (msg->WParam == 1)
            SetVolumeSave(ClampToInt(msg->LParam));
        break;
    default: ZUF_ASSERT(false); break;
    }
}

bool UTouchPadSounder::LevelVolume(const char* prefix, int level, int& volume)
{
    const int key = level >= 1 && level <= 3 ? level : 0;
    const std::string name = prefix + std::to_string(key);
    const char* text = UZufGuiConfigManager::GetEnvironmentConfig()->GetLocation(name.c_str(), true);
    if (text == nullptr)
        return false;
    const bool valid = touchpad::ParseDecimal(text, volume);
    ZUF_ASSERT_MSG(valid, name.c_str());
    return valid;
}

void UTouchPadSounder::SetVolume(int level)
{
    // The number is parsed into a local, so a failed parse cannot disturb the volume in use.
    int volume = 0;
    if (LevelVolume("TouchPadVolume_", level, volume))
        m_nVolume = volume;
}

void UTouchPadSounder::SetVolumeSave(int level)
{
    int volume = 0;
    if (LevelVolume("StorageVolume_", level, volume))
        m_nVolumeSave = volume;
}

void UTouchPadSounder::PlaySound(TouchPadSounds::SOUND_NAME id)
{
    const int SoundID = static_cast<int>(id);
    // A negative number would read before the table.
    ZUF_ASSERT(0 <= SoundID);
    ZUF_ASSERT(SoundID < static_cast<int>(m_vSndTab.size()));
    // The index must not reach the table whatever the asserts above do, so the range is tested
    // again.
    if (SoundID < 0 || SoundID >= static_cast<int>(m_vSndTab.size()))
        return;
    const int volume = id == TouchPadSounds::SOUND_SAVE_IMAGE ? m_nVolumeSave : m_nVolume;
    // The limit itself still plays: -9999 goes to the player, -10000 does not.
    if (volume < kSilent)
        return;
    // The parts are joined as they are: "/snd/" gives "/snd/SoundOfTouch.wav", while "/snd" would
    // give "/sndSoundOfTouch.wav".
    const std::string path = m_strSndPath + m_vSndTab[static_cast<size_t>(SoundID)];
    if (m_pPlayer == nullptr)
        m_pPlayer = new UWaveFilePlayer;
    // Both volumes share one player, so the volume is set again before each sound.
    m_pPlayer->SetVolume(volume);
    m_pPlayer->Play(path.c_str());
}
