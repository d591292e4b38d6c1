#pragma once

// Reaches the private state of the capture and the microphone detector that
// the tests check: the capture devices found, the device chosen, the
// notification layout, and the save path and volume calls only the class
// itself makes.

#include "CSoundCapture.h"
#include "UMicDetector.h"

#include <vector>

class CSoundCaptureTestAccess
{
public:
    static UGUID Device(const CSoundCapture& c) { return c.m_guidCaptureDevice; }
    static size_t DeviceCount() { return CSoundCapture::DeviceCount(); }
    static UGUID MicrophoneDevice() { return CSoundCapture::MicrophoneDevice(); }
    static UGUID StereoMixDevice() { return CSoundCapture::StereoMixDevice(); }
    static uint32_t NotifySize(const CSoundCapture& c) { return c.m_dwNotifySize; }
    static uint32_t BufferSize(const CSoundCapture& c) { return c.m_dwCaptureBufferSize; }
    static std::vector<uint32_t> NotifyOffsets(const CSoundCapture& c)
    {
        return std::vector<uint32_t>(std::begin(c.m_NotifyOffsets), std::end(c.m_NotifyOffsets));
    }
    static WAVEFORMATEX Format(const CSoundCapture& c) { return c.m_wfxInput; }
    static void SetSaveSoundFile(CSoundCapture& c, const char* path) { c.SetSaveSoundFile(path); }
    static bool ThreadRunning(const CSoundCapture& c) { return c.m_bThreadRunning; }
};

class UMicDetectorTestAccess
{
public:
    static bool GetMicVolume(UMicDetector& d, float& volume) { return d.GetMicVolume(volume); }
    static bool SetMicVolume(UMicDetector& d, float volume) { return d.SetMicVolume(volume); }
};
