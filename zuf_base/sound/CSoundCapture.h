#pragma once

#include "UEvent.h"
#include "UGUID.h"
#include "UThread.h"
#include "WaveFormat.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class CWaveFile;
class SoundCaptureBuffer;
class SoundCaptureDevice;

// Records the microphone, or the "Stereo Mix" (what the speakers play), into
// a WAV file of 16-bit stereo PCM at 22050 Hz. A thread of its own
// ("CSoundCapture") saves the capture buffer a sixteenth at a time as each
// sixteenth fills; StopRecord saves what is left in whole sixteenths.
//
// Only Init names the output file: StopRecord closes it, and a later
// StartRecord captures again but saves nothing.
class ZUF_BASE_EXPORT CSoundCapture : public UThread
{
public:
    static constexpr int kNotifyCount = 16;
    static constexpr int kMaxDevices = 20;
    static constexpr size_t kMaxSavePath = 100;
    // The copy status for "nothing to copy".
    static constexpr int32_t kNothingToDo = 1;

    CSoundCapture(const char* savePath, bool useMicrophone);
    ~CSoundCapture() override;
    CSoundCapture(const CSoundCapture&) = delete;
    CSoundCapture& operator=(const CSoundCapture&) = delete;

    // Finds the capture devices, opens the one asked for (without it, the
    // default one), opens the output file and starts the thread.
    bool Init();
    bool StartRecord();
    bool StopRecord();

    // Forgets the capture devices found so far in the process.
    static void ResetForTesting();

protected:
    int Run() override;

private:
    friend class CSoundCaptureTestAccess;

    void ExitThread();
    int32_t CreateCaptureBuffer(const WAVEFORMATEX* format);
    int32_t InitNotifications();
    int32_t RecordCapturedData();
    // Call with m_Lock held.
    int32_t CopyCapturedData();
    void SetFormat();
    void SetGUID(const UGUID& guid);
    void SetSaveSoundFile(const char* path);
    // The process's capture device table.
    static size_t DeviceCount();
    static UGUID MicrophoneDevice();
    static UGUID StereoMixDevice();

    std::unique_ptr<SoundCaptureDevice> m_pCapture;
    std::unique_ptr<SoundCaptureBuffer> m_pCaptureBuffer;
    UGUID m_guidCaptureDevice{0};
    bool m_bRecording = false;
    WAVEFORMATEX m_wfxInput{};
    uint32_t m_NotifyOffsets[kNotifyCount] = {};
    UOperationSystem::UEvent m_hNotificationEvent{false, true};
    UOperationSystem::UEvent m_hStopEvent{false, false};
    uint32_t m_dwCaptureBufferSize = 0;
    uint32_t m_dwNextCaptureOffset = 0;
    uint32_t m_dwNotifySize = 0;
    std::unique_ptr<CWaveFile> m_pWaveFile;
    std::string m_SavePath;
    bool m_bUseMicrophone;
    bool m_bThreadRunning = false;
    // Around the copy from the capture buffer to the file, and around
    // replacing either, which both threads may do.
    std::mutex m_Lock;
};
