#include "CSound.h"

#include "CWaveFile.h"
#include "SoundBuffer.h"

#include <algorithm>
#include <cstdlib>

CSound::CSound(std::vector<std::unique_ptr<SoundBuffer>> buffers, uint32_t bufferBytes, CWaveFile* wave,
               uint32_t creationFlags)
    : m_Buffers(std::move(buffers)), m_pWaveFile(wave), m_CreationFlags(creationFlags)
{
    // Duplicates play the first buffer's bytes; buffers of their own (made
    // for effects) are loaded each, so that every one plays the sound.
    const size_t own = (m_CreationFlags & kCtrlEffects) ? m_Buffers.size() : std::min<size_t>(1, m_Buffers.size());
    for (size_t i = 0; i < own; ++i)
        Load(*m_Buffers[i]);
}

CSound::~CSound() = default;

// Buffers here keep their bytes for as long as they live, so there is no
// lost buffer to restore first: loading is the file's data, then silence.
int32_t CSound::Load(SoundBuffer& buffer)
{
    if (!m_pWaveFile)
        return CWaveFile::kNotInitialized;
    const WAVEFORMATEX* format = m_pWaveFile->GetFormat();
    std::vector<uint8_t> bytes(buffer.GetSize(), format && format->wBitsPerSample == 8 ? 128 : 0);
    const int32_t rc = m_pWaveFile->Rewind();
    if (rc != CWaveFile::kOk)
        return rc;
    uint32_t read = 0;
    if (!bytes.empty())
    {
        const int32_t readRc = m_pWaveFile->Read(bytes.data(), static_cast<uint32_t>(bytes.size()), &read);
        if (readRc != CWaveFile::kOk)
            return readRc;
    }
    buffer.Write(0, bytes.data(), static_cast<uint32_t>(bytes.size()));
    return CWaveFile::kOk;
}

int32_t CSound::Start(uint32_t priority, uint32_t flags, long volume, long frequency, long pan)
{
    if (m_Buffers.empty())
        return CWaveFile::kNotInitialized;
    SoundBuffer* chosen = nullptr;
    for (auto& b : m_Buffers)
        if (!(b->GetStatus() & kStatusPlaying))
        {
            chosen = b.get();
            break;
        }
    if (!chosen)
        chosen = m_Buffers[static_cast<size_t>(std::rand()) % m_Buffers.size()].get();

    if (m_CreationFlags & kCtrlVolume)
        chosen->SetVolume(volume);
    if (frequency != -1 && (m_CreationFlags & kCtrlFrequency))
        chosen->SetFrequency(static_cast<uint32_t>(frequency));
    if (m_CreationFlags & kCtrlPan)
        chosen->SetPan(pan);
    return chosen->Play((flags & kPlayLooping) != 0) ? CWaveFile::kOk : CWaveFile::kFail;
}

int32_t CSound::StopAll()
{
    if (m_Buffers.empty())
        return CWaveFile::kNotInitialized;
    for (auto& b : m_Buffers)
        b->Stop();
    return CWaveFile::kOk;
}

int32_t CSound::Rewind()
{
    if (m_Buffers.empty())
        return CWaveFile::kNotInitialized;
    for (auto& b : m_Buffers)
        b->SetCurrentPosition(0);
    return CWaveFile::kOk;
}

bool CSound::AnyPlaying() const
{
    for (const auto& b : m_Buffers)
        if (b->GetStatus() & kStatusPlaying)
            return true;
    return false;
}
