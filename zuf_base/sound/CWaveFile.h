#pragma once

#include "WaveFormat.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <memory>
#include <vector>

class UAtomicFileReplace;
class UFile;

// Reads and writes RIFF WAVE files by path: the format, then the bytes of
// the "data" chunk. Results are status codes (kOk and the failures below).
//
// Reading checks every chunk against the file's real length, so a truncated
// file or a chunk that claims more bytes than it has is refused at Open
// rather than read past. Writing goes to a temporary file beside the target
// that replaces it only at Close, once the chunk sizes are right: a writer
// that dies half-way leaves the old file (or none), never a file whose sizes
// lie.
class ZUF_BASE_EXPORT CWaveFile
{
public:
    static constexpr int32_t kOk = 0;
    static constexpr int32_t kInvalidArg = static_cast<int32_t>(0x80070057u);
    static constexpr int32_t kFail = static_cast<int32_t>(0x80004005u);
    static constexpr int32_t kOutOfMemory = static_cast<int32_t>(0x8007000Eu);
    static constexpr int32_t kNotInitialized = static_cast<int32_t>(0x800401F0u);

    static constexpr uint32_t kModeRead = 1;
    static constexpr uint32_t kModeWrite = 2;

    CWaveFile();
    ~CWaveFile(); // closes (a file being written is committed)

    // Mode kModeRead reads the file; any other mode creates it with `format`
    // (for a tag other than PCM, `extra` holds its cbSize further bytes).
    int32_t Open(const char* fileName, const WAVEFORMATEX* format, uint32_t mode,
                 const uint8_t* extra = nullptr);
    // Open for a UTF-16 path; 0 or -1.
    int32_t OpenWide(const char16_t* fileName, const WAVEFORMATEX* format, uint32_t mode);

    // Copies up to `size` bytes of the data chunk that are not yet read;
    // `*read` is the count (0 once the chunk is consumed).
    int32_t Read(uint8_t* buffer, uint32_t size, uint32_t* read);
    int32_t Write(uint32_t size, const uint8_t* data, uint32_t* written);
    int32_t Close();
    // Puts a file open for reading back at the start of its data, so it can
    // be read again; CO_E_NOTINITIALIZED for a file not open for reading.
    int32_t Rewind();

    // Size of the data chunk of a file open for reading.
    uint32_t GetSize() const { return mDataSize; }
    // The format of the open file, or null; extra bytes of non-PCM formats
    // are in GetFormatExtra().
    const WAVEFORMATEX* GetFormat() const { return mHasFormat ? &mFormat : nullptr; }
    const std::vector<uint8_t>& GetFormatExtra() const { return mFormatExtra; }

    CWaveFile(const CWaveFile&) = delete;
    CWaveFile& operator=(const CWaveFile&) = delete;

protected:
    int32_t ReadMMIO();
    int32_t WriteMMIO(const WAVEFORMATEX* format, const uint8_t* extra);

private:
    int32_t OpenForReading(const char* fileName);
    int32_t OpenForWriting(const char* fileName, const WAVEFORMATEX* format, const uint8_t* extra);
    int32_t ResetFile();
    bool FlushWriteBuffer();
    bool WriteAt(int64_t offset, const uint8_t* bytes, int32_t count);
    int32_t FinishWriting();
    void Discard();
    void ClearFormat();

    WAVEFORMATEX mFormat{};
    bool mHasFormat = false;
    std::vector<uint8_t> mFormatExtra;
    std::unique_ptr<UFile> mFile;
    std::unique_ptr<UAtomicFileReplace> mReplace; // while writing
    int64_t mFileLength = 0;  // while reading
    int64_t mRiffEnd = 0;     // end of the RIFF chunk, never past the file
    int64_t mDataOffset = 0;  // first byte of the data chunk
    uint32_t mDataSize = 0;
    uint32_t mDataLeft = 0;   // unread bytes of the data chunk
    std::vector<uint8_t> mWriteBuffer;
    uint64_t mDataWritten = 0;
    int64_t mFactOffset = -1;
    uint32_t mMode = 0; // 0 closed, kModeRead, kModeWrite
};
