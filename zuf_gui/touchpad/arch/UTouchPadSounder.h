#pragma once

#include "TouchPadSounds.h"
#include "UObject.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <string>
#include <vector>

class UWaveFilePlayer;

// The short feedback sounds of the touch panel: the touch click, the click
// of an invalid touch and the sound of saving an image, played from the
// folder "SOUNDDATA_PATH" of the toolkit's environment configuration (the
// folder ends with its separator). It stands at the id 0x1001034; buttons
// send it the play request 0x10010E3 (it also takes it published) and the
// set-up sends it the volume levels. Touches and the save sound have
// volumes of their own; a volume below -9999 silences its sounds. The
// volumes go to the wave player as they are (hundredths of a decibel).
// Main task only.
class ZUF_GUI_EXPORT UTouchPadSounder : public UObject
{
public:
    static constexpr int kId = 0x1001034;
    // lParam: the sound (TouchPadSounds::SOUND_NAME).
    static constexpr int MSG_PLAY_SOUND = 0x10010E3;
    // wParam 0 the touch volume, 1 the storage volume; lParam: the level.
    static constexpr int MSG_SET_VOLUME = 0x10010E6;
    static constexpr int kSilent = -9999;

    // A missing sound folder is reported ("sz_path"); the sounds then play
    // from the working folder.
    explicit UTouchPadSounder(UObject* parent);
    ~UTouchPadSounder() override;
    UTouchPadSounder(const UTouchPadSounder&) = delete;
    UTouchPadSounder& operator=(const UTouchPadSounder&) = delete;

    // Play requests and volume levels; anything else is reported and
    // dropped.
    void HandleSyncMessage(UMessage* msg) override;

    // The touch volume of a level: "TouchPadVolume_1" to "_3" for levels 1
    // to 3, "TouchPadVolume_0" for any other. A missing key, or one that is
    // no whole number (reported), leaves the volume as it is.
    virtual void SetVolume(int level);
    // The same for the save sound, with "StorageVolume_0" to "_3".
    virtual void SetVolumeSave(int level);

    int GetVolume() const { return m_nVolume; }
    int GetVolumeSave() const { return m_nVolumeSave; }
    const std::string& GetSoundFolder() const { return m_strSndPath; }

private:
    // Sounds outside the table are reported and not played.
    void PlaySound(TouchPadSounds::SOUND_NAME id);
    // The configured volume of "<prefix><level>"; false when none.
    static bool LevelVolume(const char* prefix, int level, int& volume);

    int32_t m_nVolume = 0;
    int32_t m_nVolumeSave = 0;
    std::vector<std::string> m_vSndTab;
    std::string m_strSndPath;
    UWaveFilePlayer* m_pPlayer = nullptr;
};
