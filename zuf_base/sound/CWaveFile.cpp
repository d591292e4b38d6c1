#include "CWaveFile.h"

#include "UAtomicFileReplace.h"
#include "UFile.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
// UFile open modes: read only, existing file; read and write, created or emptied.
constexpr unsigned short kFileRead = 0x0000;
constexpr unsigned short kFileCreate = 0x0002 | 0x0300;

constexpr size_t kWriteBufferSize = 64 * 1024;
constexpr int64_t kChunkHeader = 8;
constexpr uint32_t kPcmFormatBytes = 16;

uint32_t Le32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t Le16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

void PutLe32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

void PutLe16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

bool IdIs(const uint8_t* p, const char* id)
{
    return std::memcmp(p, id, 4) == 0;
}

bool ReadExactly(UFile& file, int64_t offset, uint8_t* buffer, int32_t count)
{
    if (file.Seek(offset, 0) != offset)
        return false;
    return file.Read(buffer, count) == count;
}

// Finds the chunk `id` among the chunks in [from, end); every header and
// every skipped chunk must lie inside that range.
bool FindChunk(UFile& file, const char* id, int64_t from, int64_t end, int64_t& dataOffset, uint32_t& size)
{
    int64_t pos = from;
    while (pos + kChunkHeader <= end)
    {
        uint8_t header[kChunkHeader];
        if (!ReadExactly(file, pos, header, kChunkHeader))
            return false;
        const uint32_t chunkSize = Le32(header + 4);
        if (IdIs(header, id))
        {
            dataOffset = pos + kChunkHeader;
            size = chunkSize;
            return true;
        }
        // Chunks are padded to an even length.
        pos += kChunkHeader + int64_t(chunkSize) + (chunkSize & 1);
    }
    return false;
}

// UTF-16 to UTF-8; false on an unpaired surrogate.
bool Utf16ToUtf8(const char16_t* text, std::string& out)
{
    for (; *text != 0; ++text)
    {
        uint32_t c = *text;
        if (c >= 0xD800 && c <= 0xDBFF)
        {
            const uint32_t low = text[1];
            if (low < 0xDC00 || low > 0xDFFF)
                return false;
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            ++text;
        }
        else if (c >= 0xDC00 && c <= 0xDFFF)
            return false;
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c < 0x800)
        {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else if (c < 0x10000)
        {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else
        {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return true;
}
} // namespace

CWaveFile::CWaveFile() = default;

CWaveFile::~CWaveFile()
{
    Close();
}

void CWaveFile::ClearFormat()
{
    mFormat = WAVEFORMATEX{};
    mHasFormat = false;
    mFormatExtra.clear();
}

int32_t CWaveFile::Open(const char* fileName, const WAVEFORMATEX* format, uint32_t mode, const uint8_t* extra)
{
    if (fileName == nullptr)
        return kInvalidArg;
    // An object is reused for one file after another.
    Close();
    ClearFormat();
    return mode == kModeRead ? OpenForReading(fileName) : OpenForWriting(fileName, format, extra);
}

int32_t CWaveFile::OpenWide(const char16_t* fileName, const WAVEFORMATEX* format, uint32_t mode)
{
    std::string path;
    if (fileName == nullptr || !Utf16ToUtf8(fileName, path))
        return -1;
    return Open(path.c_str(), format, mode) == kOk ? 0 : -1;
}

int32_t CWaveFile::OpenForReading(const char* fileName)
{
    mFile = std::make_unique<UFile>();
    if (!mFile->Open(fileName, kFileRead))
    {
        mFile.reset();
        return kFail;
    }
    mFileLength = mFile->GetLength();
    const int32_t status = mFileLength < 0 ? kFail : ReadMMIO();
    if (status != kOk)
    {
        Discard();
        return status;
    }
    mMode = kModeRead;
    const int32_t reset = ResetFile();
    if (reset != kOk)
    {
        Discard();
        ClearFormat();
        return reset;
    }
    return kOk;
}

int32_t CWaveFile::ReadMMIO()
{
    uint8_t riff[12];
    if (!ReadExactly(*mFile, 0, riff, sizeof(riff)) || !IdIs(riff, "RIFF") || !IdIs(riff + 8, "WAVE"))
        return kFail;
    // Writers that stream often leave the RIFF size unset: the file's length
    // bounds the search either way.
    mRiffEnd = std::min<int64_t>(kChunkHeader + int64_t(Le32(riff + 4)), mFileLength);

    int64_t fmtOffset = 0;
    uint32_t fmtSize = 0;
    if (!FindChunk(*mFile, "fmt ", 12, mRiffEnd, fmtOffset, fmtSize) || fmtSize < kPcmFormatBytes ||
        fmtOffset + kPcmFormatBytes > mRiffEnd)
        return kFail;
    uint8_t bytes[18];
    if (!ReadExactly(*mFile, fmtOffset, bytes, kPcmFormatBytes))
        return kFail;
    WAVEFORMATEX format{};
    format.wFormatTag = Le16(bytes);
    format.nChannels = Le16(bytes + 2);
    format.nSamplesPerSec = Le32(bytes + 4);
    format.nAvgBytesPerSec = Le32(bytes + 8);
    format.nBlockAlign = Le16(bytes + 12);
    format.wBitsPerSample = Le16(bytes + 14);
    format.cbSize = 0;
    if (format.wFormatTag != WAVE_FORMAT_PCM)
    {
        // The extra bytes must lie inside both the chunk and the file.
        if (fmtSize < 18 || fmtOffset + 18 > mRiffEnd || mFile->Read(bytes + 16, 2) != 2)
            return kFail;
        format.cbSize = Le16(bytes + 16);
        if (18u + format.cbSize > fmtSize || fmtOffset + 18 + format.cbSize > mRiffEnd)
            return kFail;
        mFormatExtra.resize(format.cbSize);
        if (format.cbSize > 0 && mFile->Read(mFormatExtra.data(), format.cbSize) != format.cbSize)
        {
            mFormatExtra.clear();
            return kFail;
        }
    }
    mFormat = format;
    mHasFormat = true;
    return kOk;
}

int32_t CWaveFile::Rewind()
{
    return mMode == kModeRead ? ResetFile() : kNotInitialized;
}

int32_t CWaveFile::ResetFile()
{
    if (mMode == kModeRead)
    {
        int64_t offset = 0;
        uint32_t size = 0;
        // A data chunk that claims more than the file holds is a truncated
        // or damaged file: refused, not read into whatever follows.
        if (!FindChunk(*mFile, "data", 12, mRiffEnd, offset, size) || offset + int64_t(size) > mFileLength ||
            mFile->Seek(offset, 0) != offset)
            return kFail;
        mDataOffset = offset;
        mDataSize = size;
        mDataLeft = size;
        return kOk;
    }
    // Writing: the data chunk's header, its size fixed at Close.
    uint8_t header[kChunkHeader];
    std::memcpy(header, "data", 4);
    PutLe32(header + 4, 0);
    mDataOffset = mFile->Seek(0, 1);
    if (mDataOffset < 0 || mFile->Write(header, kChunkHeader) != kChunkHeader)
        return kFail;
    mDataOffset += kChunkHeader;
    mWriteBuffer.clear();
    mWriteBuffer.reserve(kWriteBufferSize);
    mDataWritten = 0;
    return kOk;
}

int32_t CWaveFile::OpenForWriting(const char* fileName, const WAVEFORMATEX* format, const uint8_t* extra)
{
    if (format == nullptr || (format->wFormatTag != WAVE_FORMAT_PCM && format->cbSize > 0 && extra == nullptr))
        return kInvalidArg;
    mReplace = std::make_unique<UAtomicFileReplace>();
    mFile = std::make_unique<UFile>();
    if (!mReplace->Prepare(fileName) || !mFile->Open(mReplace->TempPath(), kFileCreate))
    {
        Discard();
        return kFail;
    }
    const int32_t status = WriteMMIO(format, extra);
    if (status != kOk)
    {
        Discard();
        return status;
    }
    mMode = kModeWrite;
    const int32_t reset = ResetFile();
    if (reset != kOk)
    {
        Discard();
        return reset;
    }
    return kOk;
}

int32_t CWaveFile::WriteMMIO(const WAVEFORMATEX* format, const uint8_t* extra)
{
    const bool pcm = format->wFormatTag == WAVE_FORMAT_PCM;
    const uint32_t formatBytes = pcm ? kPcmFormatBytes : 18u + format->cbSize;
    std::vector<uint8_t> header(12 + kChunkHeader + formatBytes + (formatBytes & 1) + kChunkHeader + 4);
    uint8_t* p = header.data();
    std::memcpy(p, "RIFF", 4);
    PutLe32(p + 4, 0); // fixed at Close
    std::memcpy(p + 8, "WAVE", 4);
    p += 12;
    std::memcpy(p, "fmt ", 4);
    PutLe32(p + 4, formatBytes);
    p += kChunkHeader;
    PutLe16(p, format->wFormatTag);
    PutLe16(p + 2, format->nChannels);
    PutLe32(p + 4, format->nSamplesPerSec);
    PutLe32(p + 8, format->nAvgBytesPerSec);
    PutLe16(p + 12, format->nBlockAlign);
    PutLe16(p + 14, format->wBitsPerSample);
    if (!pcm)
    {
        PutLe16(p + 16, format->cbSize);
        if (format->cbSize > 0)
            std::memcpy(p + 18, extra, format->cbSize);
    }
    p += formatBytes + (formatBytes & 1);
    // The sample count, unknown until the file is closed.
    std::memcpy(p, "fact", 4);
    PutLe32(p + 4, 4);
    mFactOffset = p + kChunkHeader - header.data();
    PutLe32(p + kChunkHeader, 0xFFFFFFFFu);
    if (mFile->Write(header.data(), static_cast<int32_t>(header.size())) != static_cast<int32_t>(header.size()))
        return kFail;
    mFormat = *format;
    if (pcm)
        mFormat.cbSize = 0;
    else
        mFormatExtra.assign(extra, extra + format->cbSize);
    mHasFormat = true;
    return kOk;
}

int32_t CWaveFile::Read(uint8_t* buffer, uint32_t size, uint32_t* read)
{
    if (mMode != kModeRead || !mFile)
        return kNotInitialized;
    if (buffer == nullptr || read == nullptr)
        return kInvalidArg;
    *read = 0;
    const uint32_t count = std::min(size, mDataLeft);
    uint32_t done = 0;
    while (done < count)
    {
        const int32_t step = static_cast<int32_t>(std::min<uint32_t>(count - done, 1u << 30));
        const int32_t n = mFile->Read(buffer + done, step);
        if (n <= 0)
        {
            // The file shrank under us since Open.
            *read = done;
            mDataLeft -= done;
            return kFail;
        }
        done += static_cast<uint32_t>(n);
    }
    mDataLeft -= done;
    *read = done;
    return kOk;
}

bool CWaveFile::FlushWriteBuffer()
{
    if (mWriteBuffer.empty())
        return true;
    const int32_t n = static_cast<int32_t>(mWriteBuffer.size());
    const bool ok = mFile->Write(mWriteBuffer.data(), n) == n;
    mWriteBuffer.clear();
    return ok;
}

int32_t CWaveFile::Write(uint32_t size, const uint8_t* data, uint32_t* written)
{
    if (mMode != kModeWrite || !mFile)
        return kNotInitialized;
    if (data == nullptr || written == nullptr)
        return kInvalidArg;
    *written = 0;
    // The RIFF size is 32 bits: the data chunk must leave room for the header.
    if (mDataWritten + size + uint64_t(mDataOffset) > 0xFFFFFFFEull)
        return kFail;
    for (uint32_t done = 0; done < size;)
    {
        const size_t room = kWriteBufferSize - mWriteBuffer.size();
        const size_t step = std::min<size_t>(room, size - done);
        mWriteBuffer.insert(mWriteBuffer.end(), data + done, data + done + step);
        done += static_cast<uint32_t>(step);
        mDataWritten += step;
        *written += static_cast<uint32_t>(step);
        if (mWriteBuffer.size() == kWriteBufferSize && !FlushWriteBuffer())
            return kFail;
    }
    return kOk;
}

bool CWaveFile::WriteAt(int64_t offset, const uint8_t* bytes, int32_t count)
{
    return mFile->Seek(offset, 0) == offset && mFile->Write(const_cast<uint8_t*>(bytes), count) == count;
}

int32_t CWaveFile::FinishWriting()
{
    if (!FlushWriteBuffer())
        return kFail;
    const uint32_t dataSize = static_cast<uint32_t>(mDataWritten);
    int64_t end = mDataOffset + int64_t(dataSize);
    if (dataSize & 1)
    {
        const uint8_t pad = 0;
        if (!WriteAt(end, &pad, 1))
            return kFail;
        ++end;
    }
    uint8_t value[4];
    PutLe32(value, dataSize);
    if (!WriteAt(mDataOffset - 4, value, 4))
        return kFail;
    PutLe32(value, static_cast<uint32_t>(end - kChunkHeader));
    if (!WriteAt(4, value, 4))
        return kFail;
    PutLe32(value, 0);
    if (mFactOffset >= 0 && !WriteAt(mFactOffset, value, 4))
        return kFail;
    if (!mFile->Flush() || !mFile->Close())
        return kFail;
    return mReplace->Commit() ? kOk : kFail;
}

int32_t CWaveFile::Close()
{
    if (mMode == 0 || !mFile)
        return kNotInitialized;
    int32_t status = kOk;
    if (mMode == kModeWrite)
        status = FinishWriting();
    Discard();
    return status;
}

void CWaveFile::Discard()
{
    if (mFile)
        mFile->Close();
    mFile.reset();
    // Without a Commit this removes the temporary file.
    mReplace.reset();
    mMode = 0;
    mDataSize = 0;
    mDataLeft = 0;
    mDataWritten = 0;
    mWriteBuffer.clear();
    mFactOffset = -1;
}
