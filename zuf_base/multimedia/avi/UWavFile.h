#pragma once

#include "UFile.h"
#include "ZufBaseExport.h"

#include <cstdint>

// The PCM WAV file whose samples an AVI writer interleaves with its frames:
// the format and the "data" chunk, read front to back.
class ZUF_BASE_EXPORT UWavFile
{
public:
    explicit UWavFile(const char* path); // the path is not copied
    ~UWavFile();

    UWavFile(const UWavFile&) = delete;
    UWavFile& operator=(const UWavFile&) = delete;

    // Opens the file and reads up to the start of the samples.
    bool Open();
    // The next min(remaining, max) sample bytes; false when none remain or
    // the file ends early.
    bool Read(void* p_data, unsigned max, unsigned& got);

    uint32_t GetDataLength() const { return mDataLength; }
    uint32_t Remaining() const { return mRemaining; }
    int16_t Channels() const { return mChannels; }
    uint32_t SampleRate() const { return mSampleRate; }
    uint32_t BitsPerSample() const { return mBitsPerSample; }
    int32_t GetErrorCode() const { return mErrorCode; }

private:
    bool ReadExact(void* to, int32_t bytes);
    bool ReadWord(uint32_t& value);
    bool Expect(const char* fourcc);

    UFile mFile;
    bool mOpened;
    const char* m_pFileName;
    int32_t mErrorCode;
    int16_t mChannels;
    uint32_t mSampleRate;
    uint32_t mAvgBytesPerSec;
    uint32_t mBitsPerSample;
    uint32_t mDataLength;
    uint32_t mRemaining;
};
