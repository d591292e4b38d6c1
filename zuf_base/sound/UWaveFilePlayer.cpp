/*
 * Loads a short WAV file whole into a sound buffer and starts it. Play first clears the last sound
 * with Deinit, then Init loads the file, and only then are volume, pan and frequency applied.
 * Volume and pan outlive Deinit; path, frequency and buffers do not. An Init that fails midway
 * leaves its objects for the next Deinit to free.
 */
#include "UWaveFilePlayer.h"

#include "CWaveFile.h"
#include "UDirectSound.h"
#include "UDirectSoundMng.h"

UWaveFilePlayer::UWaveFilePlayer() = default;

UWaveFilePlayer::~UWaveFilePlayer()
{
    Deinit();
}

void UWaveFilePlayer::Deinit()
{
    delete m_pWave;
    m_pWave = nullptr;
    m_Data.clear();
    m_Data.shrink_to_fit();
    delete m_pSound;
    m_pSound = nullptr;
    m_Path.clear();
    // Back to the marker, so that Init takes the rate from the next file instead of keeping this
    // one's.
    m_Frequency = kFileRate;
    m_Initialised = false;
}

bool UWaveFilePlayer::Init()
{
    m_pWave = new CWaveFile();
    if (m_pWave->Open(m_Path.c_str(), nullptr, CWaveFile::kModeRead) != CWaveFile::kOk)
        return false;
    const WAVEFORMATEX* format = m_pWave->GetFormat();
    if (!format || format->nAvgBytesPerSec == 0)
        return false;
    // Whole-number division: at 44100 bytes per second, 220499 bytes give 4 and pass, 220500 give
    // 5 and are refused.
    if (m_pWave->GetSize() / format->nAvgBytesPerSec >= kMaxSeconds)
        return false;
    m_pSound = UDirectSoundMng::GetInstance()->CreateDirectSoundBuffer();
    if (!m_pSound)
        return false;
    m_Data.resize(m_pWave->GetSize());
    uint32_t read = 0;
    if (!m_Data.empty() && m_pWave->Read(m_Data.data(), static_cast<uint32_t>(m_Data.size()), &read) != CWaveFile::kOk)
        return false;
    // Keeps only the bytes actually read, which may be fewer than the announced size.
    m_Data.resize(read);
    if (!m_pSound->Init(static_cast<int>(read), format->nChannels, static_cast<int>(format->nSamplesPerSec),
                        format->wBitsPerSample))
        return false;
    m_pSound->Write(m_Data.data(), static_cast<int>(read), 0);
    if (m_Frequency == kFileRate)
        m_Frequency = format->nSamplesPerSec;
    m_Data.clear();
    m_Data.shrink_to_fit();
    delete m_pWave;
    m_pWave = nullptr;
    m_Initialised = true;
    return true;
}

bool UWaveFilePlayer::Play(const char* path)
{
    Deinit();
    if (!path)
        return false;
    m_Path = path;
    if (!Init() || !m_Initialised)
        return false;
    m_pSound->SetVolume(m_Volume);
    m_pSound->SetPan(m_Pan);
    m_pSound->SetFrequency(static_cast<uint32_t>(m_Frequency));
    m_pSound->Play(0);
    return true;
}

bool UWaveFilePlayer::Stop()
{
    // Set only at the end of a successful Init, so the buffer exists past this point.
    if (!m_Initialised)
        return false;
    m_pSound->Stop();
    return true;
}

bool UWaveFilePlayer::SetVolume(int volume)
{
    m_Volume = volume;
    return true;
}
