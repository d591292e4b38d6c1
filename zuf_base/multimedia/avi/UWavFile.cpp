/*
 * Walks the header of a RIFF/WAVE file in a fixed chunk order, then hands out the sample bytes in
 * blocks. Open has to succeed first: it checks the chunks, records the format and leaves the file
 * position at the first sample. Read continues from there, with mRemaining counting the bytes
 * still to come.
 */
#include "UWavFile.h"

#include "UException.h"

#include <algorithm>
#include <cstring>

namespace
{
// The wave-format fields up to the extra size, as stored in "fmt ".
#pragma pack(push, 1)
struct WaveFormat
{
    uint16_t tag;
    uint16_t channels;
    uint32_t sampleRate;
    uint32_t avgBytesPerSec;
    uint16_t blockAlign;
    uint16_t bitsPerSample;
    uint16_t extraSize;
};
#pragma pack(pop)
static_assert(sizeof(WaveFormat) == 18, "wave format with its extra size");
} // namespace

UWavFile::UWavFile(const char* path)
    : mOpened(false), m_pFileName(path), mErrorCode(0), mChannels(0), mSampleRate(0), mAvgBytesPerSec(0),
      mBitsPerSample(0), mDataLength(0), mRemaining(0)
{
}

UWavFile::~UWavFile()
{
    if (mOpened)
        mFile.Close();
}

bool UWavFile::ReadExact(void* to, int32_t bytes)
{
    return mFile.Read(static_cast<unsigned char*>(to), bytes) == bytes;
}

bool UWavFile::ReadWord(uint32_t& value)
{
    return ReadExact(&value, 4);
}

bool UWavFile::Expect(const char* fourcc)
{
    char id[4];
    return ReadExact(id, 4) && std::memcmp(id, fourcc, 4) == 0;
}

bool UWavFile::Open()
{
    ZUF_ASSERT(0 != m_pFileName);
    if (!m_pFileName || mOpened)
        return false;
    if (!mFile.Open(m_pFileName, 0))
    {
        mErrorCode = mFile.GetErrorInfo();
        return false;
    }
    // Set before the header is parsed, so the destructor closes the file after a rejected header
    // too; another Open on the same object is then refused.
    mOpened = true;
    const int64_t length = mFile.GetLength();
    uint32_t size = 0;
    uint32_t fmtSize = 0;
    if (!Expect("RIFF") || !ReadWord(size) || !Expect("WAVE") || !Expect("fmt ") || !ReadWord(fmtSize) ||
        fmtSize == 0)
        return false;
    // The chunk must lie inside the file before anything is skipped.
    int64_t pos = mFile.Seek(0, 1);
    if (pos < 0 || int64_t{fmtSize} > length - pos)
        return false;
    WaveFormat format{};
    // A 16-byte chunk leaves extraSize at 0; a 40-byte one fills the 18 bytes of the struct and
    // the seek passes the other 22.
    const uint32_t keep = std::min<uint32_t>(fmtSize, sizeof(format));
    if (!ReadExact(&format, static_cast<int32_t>(keep)) || mFile.Seek(pos + fmtSize, 0) != pos + fmtSize)
        return false;
    mChannels = static_cast<int16_t>(format.channels);
    mSampleRate = format.sampleRate;
    mAvgBytesPerSec = format.avgBytesPerSec;
    mBitsPerSample = format.bitsPerSample;

    // An id other than "fact" is handed back by seeking four bytes back, so that Expect("data")
    // reads it again.
    char id[4];
    if (!ReadExact(id, 4))
        return false;
    if (std::memcmp(id, "fact", 4) == 0)
    {
        uint32_t skipped[2];
        if (!ReadExact(skipped, 8))
            return false;
    }
    else if (mFile.Seek(-4, 1) < 0)
        return false;
    uint32_t dataSize = 0;
    if (!Expect("data") || !ReadWord(dataSize) || dataSize == 0)
        return false;
    pos = mFile.Seek(0, 1);
    if (pos < 0 || int64_t{dataSize} > length - pos)
        return false;
    mDataLength = dataSize;
    mRemaining = dataSize;
    return true;
}

bool UWavFile::Read(void* p_data, unsigned max, unsigned& got)
{
    ZUF_ASSERT(NULL != p_data);
    got = 0;
    if (!p_data || !mOpened || mRemaining == 0)
        return false;
    // The INT32_MAX cap keeps the count valid as the signed length ReadExact takes. With 10000
    // bytes left and max 4096, successive calls give 4096, 4096 and 1808.
    const uint32_t n = std::min<uint32_t>({mRemaining, max, static_cast<uint32_t>(INT32_MAX)});
    if (!ReadExact(p_data, static_cast<int32_t>(n)))
        return false;
    mRemaining -= n;
    got = n;
    return true;
}
