#include "CSoundPlay.h"

#include "CSound.h"
#include "CWaveFile.h"
#include "UDirectSoundMng.h"
#include "UEnvironmentConfigParser.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "XmlSupport.h"
#include "UZufBaseConfigManager.h"

#include <atomic>
#include <string>

namespace
{
constexpr uint32_t kPrimaryChannels = 2;
constexpr uint32_t kPrimaryRate = 22050;
constexpr uint32_t kPrimaryBits = 16;
constexpr size_t kMaxPathUnits = 255;

// Whether the gain is logged: unknown until the first SetGain looks.
enum GainLog : int
{
    kGainUnchecked,
    kGainQuiet,
    kGainLogged
};
std::atomic<int> gGainLog{kGainUnchecked};

} // namespace

CSoundPlay::CSoundPlay(const char* fileName) : m_pFileName(fileName) {}

CSoundPlay::~CSoundPlay()
{
    delete m_pSound;
    if (m_pMng)
        m_pMng->ReleaseDevice();
    delete m_pMng;
}

void CSoundPlay::init(void* window)
{
    if (!m_pMng)
        m_pMng = new UDirectSoundMng();
    void* handle = window ? *static_cast<void**>(window) : nullptr;
    if (m_pMng->Reinitialize(handle, UDirectSoundMng::kLevelPriority) == 0 &&
        m_pMng->SetPrimaryFormat(kPrimaryChannels, kPrimaryRate, kPrimaryBits) == 0)
        m_Paused = false;
}

void CSoundPlay::Play(bool loop)
{
    if (!m_pMng || !m_pFileName)
        return;
    if (!m_Paused || !m_pSound)
    {
        delete m_pSound;
        m_pSound = nullptr;
        const std::u16string path = zuf_xml::LocalToUtf16(m_pFileName, zuf_xml::ByteRule::Codec, kMaxPathUnits);
        if (m_pMng->LoadSound(&m_pSound, path.c_str(), 0, nullptr, 1) != CWaveFile::kOk)
            return;
    }
    if (m_pSound->Start(0, loop ? CSound::kPlayLooping : 0, 0, -1, 0) == CWaveFile::kOk)
        m_Paused = false;
}

void CSoundPlay::PausePlay()
{
    if (m_pSound && m_pSound->AnyPlaying())
    {
        m_pSound->StopAll();
        m_Paused = true;
    }
}

void CSoundPlay::StopPlay()
{
    if (!m_pSound)
        return;
    m_pSound->StopAll();
    m_pSound->Rewind();
}

bool CSoundPlay::IsSoundPlaying() const
{
    return m_pSound && m_pSound->AnyPlaying();
}

void CSoundPlay::SetGain(float gain)
{
    if (gGainLog.load() == kGainUnchecked)
    {
        UEnvironmentConfigParser* config = UZufBaseConfigManager::GetEnvironmentConfig();
        const bool wanted = config && config->GetLocation("DEBUG_SOUND_GAIN", true) != nullptr;
        int expected = kGainUnchecked;
        gGainLog.compare_exchange_strong(expected, wanted ? kGainLogged : kGainQuiet);
    }
    if (gGainLog.load() == kGainLogged)
        USysLog::Instance()->Info("zuvavir.zuf.base", UStrLogItem("CSoundPlay::SetGain(%f)", gain));
}

void CSoundPlay::ResetForTesting()
{
    gGainLog.store(kGainUnchecked);
}
