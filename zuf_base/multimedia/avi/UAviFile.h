#pragma once

#include "UBufferHandler.h"
#include "UFile.h"
#include "UFsObj.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <string>
#include <vector>

class UAviCodec;
class UDIB;
class UImage;
class UWavFile;

// An AVI file of one video stream and at most one PCM audio stream.
//
// Writing: the writer constructor, Open(path, false), WriteHeader, WriteFrame
// per frame (each followed by up to 4096 bytes of the WAV's samples),
// WriteFinish (the rest of the audio, the index, the final sizes), Close.
// Reading: the default constructor, Open(path, true), ReadHeader,
// ReadIndics, then ReadFrame and ReadSound in any order, Close.
//
// Failures answer false; GetErrorCode then holds 22 (no room: the disk, or
// the 32-bit sizes and offsets of the file itself), 37 (the WAV could not be
// read) or the file layer's code. Reading checks every size and offset it
// meets against the file's length before it seeks or allocates.
class ZUF_BASE_EXPORT UAviFile
{
public:
    static constexpr int BUFFER_SIZE = 2097152;

    UAviFile();
    // fourcc: its first four bytes (four zero bytes: uncompressed); wavPath
    // empty or null: no audio. The two unnamed values are not used.
    UAviFile(int width, int height, int frames, int fps, int, int, const char* fourcc, const char* wavPath);
    ~UAviFile();

    UAviFile(const UAviFile&) = delete;
    UAviFile& operator=(const UAviFile&) = delete;

    bool Open(const char* path, bool readOnly);
    bool Close();

    bool ReadHeader();
    bool ReadIndics();
    // The frame into a bitmap of the file's width, height and bit count.
    bool ReadFrame(UDIB* dib, int index);
    // len audio bytes from the audio byte offset.
    bool ReadSound(void* buffer, int len, int offset);

    bool WriteHeader();
    bool WriteFrame(const UImage& image);
    bool WriteFrame(const char* data, int len);
    bool WriteFinish();

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    int TotalOfFrames() const { return mTotalFrames; }
    int FramesRate() const { return mFps; }
    int BitCount() const { return mBitCount; }
    int GetWavFreq() const { return mWavFreq; }
    int GetErrorCode() const { return mErrorCode; }
    unsigned long GetWavLength() const { return static_cast<unsigned long>(mWavLength); }
    bool HasAudio() const { return mHasAudio; }

    // The largest file a writer makes: every offset and size in the index
    // and the headers is a 32-bit field that readers commonly take as signed.
    static constexpr int64_t kMaxFileBytes = INT32_MAX;

private:
    friend class UAviFileTestAccess;

    bool AppendRiffHeader(bool withPayload);
    bool AppendVideoStream();
    bool AppendAudioStream();
    // Writes one stream's "strl" list: its header and its format.
    bool WriteStreamList(const void* streamHeader, uint32_t headerSize, const void* format, uint32_t formatSize);
    bool ReadRiffHeader();
    bool ReadVideoStream();
    bool ReadAudioStream();
    bool WriteAudioFrame();
    bool WriteIndex(unsigned& dataBytes, unsigned& indexBytes);
    uint32_t GetChunkID();
    uint32_t GetChunkSize();
    bool VerifyFOURCCTag(const char* tag);
    int ReadFrameData(void* to, int index);
    // Reading: drops the row padding of an uncompressed frame of `size`
    // bytes in place; answers the frame's size after that.
    int32_t PackRows(void* data, int32_t size) const;
    void InitStream();
    void SetErrorCode(int code);
    int16_t GetSampleSize() const { return mSampleSize; }

    // Reading: whether `bytes` bytes from `pos` lie inside the file.
    bool InFile(int64_t pos, int64_t bytes) const;
    // Reading: from here up to `end`, passes over every chunk ("JUNK",
    // "LIST" "INFO" and whatever else other writers put there), each by its
    // size and its pad byte, up to the first "LIST" of `type`. Leaves the
    // position behind that type; `at` is where the list starts, `size` its
    // size field.
    bool SeekList(const char* type, int64_t end, int64_t& at, uint32_t& size);
    // Reading: the next stream list of the header list; `end` is where the
    // list ends (with its pad byte).
    bool ReadStreamList(int64_t& end);
    // Reading: where the header list ends (with its pad byte).
    int64_t HeaderListEnd() const;
    // Reading: moves behind a stream list, past "JUNK" and the chunks this
    // reader does not use (other writers keep more than "strh" and "strf" there).
    bool LeaveStreamList(int64_t end);
    // Reading: whether the chunk id names a frame of the video stream.
    bool IsVideoChunk(uint32_t id) const;
    // Reading: the chunk's size, checked to lie inside the file from here.
    bool ReadChunkBody(uint32_t& size);
    // Writing: whether the free space takes `bytes` more bytes (error 22 if not).
    bool HasFreeSpace(uint64_t bytes);
    // Writing: whether a video chunk of `payload` bytes, the audio still to
    // come and the index keep the file within its size limit.
    bool FitsSizeLimit(uint32_t payload);
    const char* VideoChunkId() const;
    int BytesPerPixel() const;
    int Fps() const { return mFps == 0 ? 1 : mFps; }

    int32_t mWidth;
    int32_t mHeight;
    int32_t mTotalFrames;
    int32_t mFps;
    int32_t mBitCount;
    int32_t mMoviDataOffset;
    int32_t mMoviOffset;
    int32_t mMoviSize;
    int32_t mHeaderListSize;
    std::vector<int32_t> mVideoOffsets;
    std::vector<int32_t> mVideoSizes;
    std::vector<int32_t> mAudioOffsets;
    std::vector<int32_t> mAudioSizes;
    char mFourCC[4];
    UAviCodec* m_pAviCodec;
    UBufferHandler m_mp4buffer;
    int32_t mErrorCode;
    int32_t mAudioChunkCount;
    bool mHasAudio;
    UWavFile* m_pWavFile;
    std::string mWavPath; // the sound file's path, which m_pWavFile points into
    int32_t mWavFreq;
    int32_t mWavLength;
    int16_t mSampleSize;
    UFsObj mFsObj;
    UFile mFile;

    int64_t mFileLength;   // reading: the file's length at ReadHeader
    bool mTopDown;         // reading: uncompressed rows stored top row first
    int64_t mWritten;      // writing: the file's length so far
    int64_t mSizeLimit;    // writing: kMaxFileBytes, lowered by tests
};
