#include "CSoundCapture.h"

#include "CWaveFile.h"
#include "SoundCapture.h"
#include "UException.h"

#include <cstring>
#include <vector>

namespace
{
constexpr size_t kMaxStoredPath = 255;
constexpr uint16_t kChannels = 2;
constexpr uint32_t kRate = 22050;
constexpr uint16_t kBits = 16;

// The capture devices found in the process: the count is kept across
// enumerations, so only the first kMaxDevices ever found are considered.
struct DeviceTable
{
    std::mutex lock;
    std::vector<UGUID> devices;
    UGUID microphone{0};
    UGUID stereoMix{0};
};

DeviceTable& Devices()
{
    static DeviceTable table;
    return table;
}

bool Failed(int32_t status)
{
    return status < 0;
}
} // namespace

CSoundCapture::CSoundCapture(const char* savePath, bool useMicrophone)
    : m_SavePath(savePath ? std::string(savePath).substr(0, kMaxStoredPath) : std::string()),
      m_bUseMicrophone(useMicrophone)
{
}

CSoundCapture::~CSoundCapture()
{
    // The thread goes first: it copies from the buffer into the file.
    if (m_bThreadRunning)
        ExitThread();
    JoinBeforeDestruction([this] {
        m_hStopEvent.Set();
        m_hNotificationEvent.Set();
    });
    std::lock_guard<std::mutex> guard(m_Lock);
    m_pWaveFile.reset();
    m_pCaptureBuffer.reset();
    m_pCapture.reset();
}

void CSoundCapture::ResetForTesting()
{
    DeviceTable& table = Devices();
    std::lock_guard<std::mutex> guard(table.lock);
    table.devices.clear();
    table.microphone = UGUID(0);
    table.stereoMix = UGUID(0);
}

size_t CSoundCapture::DeviceCount()
{
    DeviceTable& table = Devices();
    std::lock_guard<std::mutex> guard(table.lock);
    return table.devices.size();
}

UGUID CSoundCapture::MicrophoneDevice()
{
    DeviceTable& table = Devices();
    std::lock_guard<std::mutex> guard(table.lock);
    return table.microphone;
}

UGUID CSoundCapture::StereoMixDevice()
{
    DeviceTable& table = Devices();
    std::lock_guard<std::mutex> guard(table.lock);
    return table.stereoMix;
}

bool CSoundCapture::Init()
{
    m_wfxInput = WAVEFORMATEX{};
    std::memset(m_NotifyOffsets, 0, sizeof m_NotifyOffsets);
    m_hNotificationEvent.Clear();
    m_hStopEvent.Clear();

    UGUID chosen(0);
    {
        DeviceTable& table = Devices();
        std::lock_guard<std::mutex> guard(table.lock);
        for (const SoundCaptureDeviceInfo& device : SoundCaptureDevice::Enumerate())
        {
            if (device.id.IsNull() || table.devices.size() >= static_cast<size_t>(kMaxDevices))
                continue;
            const UGUID guid(device.id.bytes);
            table.devices.push_back(guid);
            if (device.description.find("Microphone") != std::string::npos)
                table.microphone = guid;
            if (device.description.find("Stereo Mix") != std::string::npos)
                table.stereoMix = guid;
        }
        chosen = m_bUseMicrophone ? table.microphone : table.stereoMix;
    }
    SetGUID(chosen);
    SoundDeviceId id;
    std::memcpy(id.bytes, m_guidCaptureDevice.BytePointer(), sizeof id.bytes);
    m_pCapture = SoundCaptureDevice::Create(id);
    if (!m_pCapture)
        return false;

    SetFormat();
    SetSaveSoundFile(m_SavePath.c_str());
    if (Start("CSoundCapture", 0))
        m_bThreadRunning = true;
    return true;
}

void CSoundCapture::SetGUID(const UGUID& guid)
{
    m_guidCaptureDevice = guid;
}

void CSoundCapture::SetFormat()
{
    m_wfxInput.wFormatTag = WAVE_FORMAT_PCM;
    m_wfxInput.nChannels = kChannels;
    m_wfxInput.nSamplesPerSec = kRate;
    m_wfxInput.wBitsPerSample = kBits;
    m_wfxInput.nBlockAlign = static_cast<uint16_t>(kChannels * kBits / 8);
    m_wfxInput.nAvgBytesPerSec = kRate * m_wfxInput.nBlockAlign;
    m_wfxInput.cbSize = 0;
}

int32_t CSoundCapture::CreateCaptureBuffer(const WAVEFORMATEX* format)
{
    if (!format || !m_pCapture || format->nBlockAlign == 0)
        return CWaveFile::kInvalidArg;
    std::lock_guard<std::mutex> guard(m_Lock);
    m_pCaptureBuffer.reset();
    m_dwNotifySize = format->nAvgBytesPerSec < 8192 ? 1024 : format->nAvgBytesPerSec / 8;
    m_dwNotifySize -= m_dwNotifySize % format->nBlockAlign;
    m_dwCaptureBufferSize = m_dwNotifySize * kNotifyCount;

    SoundFormat layout;
    layout.channels = format->nChannels;
    layout.rate = format->nSamplesPerSec;
    layout.bits = format->wBitsPerSample;
    m_pCaptureBuffer = m_pCapture->CreateBuffer(m_dwCaptureBufferSize, layout);
    if (!m_pCaptureBuffer)
        return CWaveFile::kFail;
    m_dwNextCaptureOffset = 0;
    return InitNotifications();
}

// Call with m_Lock held.
int32_t CSoundCapture::InitNotifications()
{
    if (!m_pCaptureBuffer)
        return -1;
    std::vector<SoundCaptureBuffer::NotifyPosition> positions;
    UOperationSystem::UEvent event = m_hNotificationEvent;
    for (int k = 1; k <= kNotifyCount; ++k)
    {
        m_NotifyOffsets[k - 1] = static_cast<uint32_t>(k) * m_dwNotifySize - 1;
        positions.push_back({m_NotifyOffsets[k - 1], [event]() mutable { event.Set(); }});
    }
    return m_pCaptureBuffer->SetNotificationPositions(std::move(positions)) ? CWaveFile::kOk : CWaveFile::kFail;
}

void CSoundCapture::SetSaveSoundFile(const char* path)
{
    if (!path || std::strlen(path) > kMaxSavePath)
        return;
    if (m_bRecording)
    {
        if (m_pCapture && !Failed(CreateCaptureBuffer(&m_wfxInput)))
            m_pCaptureBuffer->Start();
        m_bRecording = false;
    }
    std::lock_guard<std::mutex> guard(m_Lock);
    if (m_pWaveFile)
        m_pWaveFile->Close();
    m_pWaveFile = std::make_unique<CWaveFile>();
    m_pWaveFile->Open(path, &m_wfxInput, CWaveFile::kModeWrite);
}

bool CSoundCapture::StartRecord()
{
    if (!m_pCapture)
        return false;
    m_bRecording = true;
    if (Failed(CreateCaptureBuffer(&m_wfxInput)))
        return false;
    return m_pCaptureBuffer->Start();
}

bool CSoundCapture::StopRecord()
{
    if (!m_pCaptureBuffer)
        return false;
    m_bRecording = false;
    m_pCaptureBuffer->Stop();
    const int32_t status = RecordCapturedData();
    std::lock_guard<std::mutex> guard(m_Lock);
    if (m_pWaveFile)
    {
        m_pWaveFile->Close();
        m_pWaveFile.reset();
    }
    return !Failed(status);
}

int32_t CSoundCapture::RecordCapturedData()
{
    std::lock_guard<std::mutex> guard(m_Lock);
    return CopyCapturedData();
}

int32_t CSoundCapture::CopyCapturedData()
{
    if (!m_pCaptureBuffer || !m_pWaveFile)
        return kNothingToDo;
    uint32_t read = 0;
    m_pCaptureBuffer->GetCurrentPosition(nullptr, &read);
    int64_t available = static_cast<int64_t>(read) - m_dwNextCaptureOffset;
    if (available < 0)
        available += m_dwCaptureBufferSize;
    // Whole notification blocks only: the block being captured waits for
    // its notification.
    available -= available % m_dwNotifySize;
    if (available == 0)
        return kNothingToDo;

    SoundCaptureBuffer::Region regions[2];
    if (!m_pCaptureBuffer->Lock(m_dwNextCaptureOffset, static_cast<uint32_t>(available), regions[0], regions[1]))
        return CWaveFile::kFail;
    int32_t status = CWaveFile::kOk;
    for (const SoundCaptureBuffer::Region& region : regions)
    {
        if (!region.data)
            continue;
        uint32_t written = 0;
        status = m_pWaveFile->Write(region.size, region.data, &written);
        if (Failed(status))
            return status;
        m_dwNextCaptureOffset = (m_dwNextCaptureOffset + region.size) % m_dwCaptureBufferSize;
    }
    return status;
}

int CSoundCapture::Run()
{
    for (;;)
    {
        const int waited = m_hNotificationEvent.WaitFor(UOperationSystem::InfiniteWait);
        if (m_hStopEvent.WaitFor(0) == UOperationSystem::OS_SUCCESS)
            return 0;
        // A wait that cannot wait at all would turn this loop into a spin.
        if (waited != UOperationSystem::OS_SUCCESS)
            return -1;
        if (Failed(RecordCapturedData()))
            return -1;
    }
}

void CSoundCapture::ExitThread()
{
    m_hStopEvent.Set();
    m_hNotificationEvent.Set();
    End();
    m_bThreadRunning = false;
}
