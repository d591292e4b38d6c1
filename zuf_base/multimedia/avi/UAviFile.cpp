/*
 * Writes AVI files frame by frame and reads them back by frame number. A writer calls Open,
 * WriteHeader, WriteFrame for each picture and then WriteFinish, which appends the index and
 * patches the sizes that were unknown when the header was written. A reader calls Open, ReadHeader
 * and ReadIndics, then ReadFrame and ReadSound as needed. Both directions share the file position,
 * the codec and the lists of chunk sizes, so an object should serve one direction at a time.
 */
#include "UAviFile.h"

#include "FsErrorCode.h"
#include "LargeBufPool.h"
#include "ListChunk.h"
#include "RawChunk.h"
#include "UAviCodec.h"
#include "UDIB.h"
#include "UException.h"
#include "UImage.h"
#include "UWavFile.h"

#include <algorithm>
#include <cstring>

namespace
{
// The most sound written behind one video frame. FitsSizeLimit also rounds the remaining sound up
// to chunks of this size, so both must keep using the same number.
const uint32_t kAudioChunkBytes = 4096;
// The same bit in two different fields: this one marks index entries, kHasIndex goes into the
// flags of the main header.
const uint32_t kKeyFrame = 0x10;
const uint32_t kHasIndex = 0x10;
// Room the header needs before anything is written: up to the first chunk.
const uint64_t kHeaderBytes = 224;

// Copied between memory and file as raw bytes, like the other records below, so the order and
// width of the fields are the file format.
struct AviMainHeader
{
    uint32_t microSecPerFrame;
    uint32_t maxBytesPerSec;
    uint32_t paddingGranularity;
    uint32_t flags;
    uint32_t totalFrames;
    uint32_t initialFrames;
    uint32_t streams;
    uint32_t suggestedBufferSize;
    uint32_t width;
    uint32_t height;
    uint32_t reserved[4];
};
static_assert(sizeof(AviMainHeader) == 56 && offsetof(AviMainHeader, width) == 32, "main header layout");

// rate / scale gives units per second: 25 / 1 for video at 25 frames, 176400 / 4 = 44100 for
// 16-bit stereo sound at that sample rate.
struct AviStreamHeader
{
    char type[4];
    char handler[4];
    uint32_t flags;
    uint16_t priority;
    uint16_t language;
    uint32_t initialFrames;
    uint32_t scale;
    uint32_t rate;
    uint32_t start;
    uint32_t length;
    uint32_t suggestedBufferSize;
    int32_t quality;
    uint32_t sampleSize;
    int16_t frame[4];
};
static_assert(sizeof(AviStreamHeader) == 56 && offsetof(AviStreamHeader, scale) == 20 &&
                  offsetof(AviStreamHeader, length) == 32 && offsetof(AviStreamHeader, frame) == 48,
              "stream header layout");

// On reading, compression selects the codec; the handler in the stream header is not consulted.
struct BitmapInfoHeader
{
    uint32_t size;
    int32_t width;
    int32_t height;
    uint16_t planes;
    uint16_t bitCount;
    char compression[4];
    uint32_t sizeImage;
    int32_t xPelsPerMeter;
    int32_t yPelsPerMeter;
    uint32_t clrUsed;
    uint32_t clrImportant;
};
static_assert(sizeof(BitmapInfoHeader) == 40 && offsetof(BitmapInfoHeader, compression) == 16,
              "bitmap info header layout");

#pragma pack(push, 1)
// Packed because the usual 4-byte alignment would round the size from 18 up to 20, and the "strf"
// chunk would grow with it.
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
static_assert(sizeof(WaveFormat) == 18 && offsetof(WaveFormat, blockAlign) == 12, "wave format layout");

// The offset counts from the "movi" word, so the first chunk of the list has offset 4.
struct IndexEntry
{
    char id[4];
    uint32_t flags;
    uint32_t offset;
    uint32_t size;
};
static_assert(sizeof(IndexEntry) == 16, "index entry layout");

uint32_t FourCCValue(const char* text)
{
    // Reads exactly four bytes, so the char[4] fields of the records can be passed without a NUL.
    return UAviCodec::FourCC(text);
}

// The size of the "RIFF" list up to the end of the header list, as the
// header tree gives it with null payloads.
uint32_t RiffListSize(bool audio)
{
    // A silent file gives 204: "AVI " 4, the "hdrl" header 8, and 192 for "hdrl" 4, "avih" 64 and
    // the video list 124. Sound adds a list of 102 and gives 306. The tree must match what
    // WriteHeader writes, because WriteFinish places its patches by this number.
    ListChunk riff("RIFF", "AVI ");
    ListChunk hdrl("LIST", "hdrl");
    RawChunk avih("avih", nullptr, sizeof(AviMainHeader));
    ListChunk video("LIST", "strl");
    RawChunk vstrh("strh", nullptr, sizeof(AviStreamHeader));
    RawChunk vstrf("strf", nullptr, sizeof(BitmapInfoHeader));
    // The stream lists are filled before they go into "hdrl", and "hdrl" before it goes into
    // "RIFF", since Append takes the child's size as it is at that moment.
    video.Append(&vstrh);
    video.Append(&vstrf);
    ListChunk sound("LIST", "strl");
    RawChunk astrh("strh", nullptr, sizeof(AviStreamHeader));
    RawChunk astrf("strf", nullptr, sizeof(WaveFormat));
    sound.Append(&astrh);
    sound.Append(&astrf);
    hdrl.Append(&avih);
    hdrl.Append(&video);
    if (audio)
        hdrl.Append(&sound);
    riff.Append(&hdrl);
    return riff.mSize;
}
} // namespace

// Four spaces match no known FOURCC, so VideoChunkId returns null until a real one is set.
UAviFile::UAviFile()
    : mWidth(0), mHeight(0), mTotalFrames(0), mFps(0), mBitCount(0), mMoviDataOffset(0), mMoviOffset(0),
      mMoviSize(0), mHeaderListSize(0), mFourCC{' ', ' ', ' ', ' '}, m_pAviCodec(nullptr), mErrorCode(0),
      mAudioChunkCount(0), mHasAudio(false), m_pWavFile(nullptr), mWavFreq(0), mWavLength(0), mSampleSize(0),
      mFileLength(0), mTopDown(false), mWritten(0), mSizeLimit(kMaxFileBytes)
{
}

UAviFile::UAviFile(int width, int height, int frames, int fps, int a, int b, const char* fourcc,
                   const char* wavPath)
    : UAviFile()
{
    mWidth = width;
    mHeight = height;
    mTotalFrames = frames;
    mFps = fps;
    // Copies four bytes without looking for a NUL, so a given text must hold at least four. Null
    // means uncompressed frames.
    if (fourcc)
        std::memcpy(mFourCC, fourcc, 4);
    else
        std::memset(mFourCC, 0, 4);
    m_pAviCodec = UAviCodec::Create(FourCCValue(mFourCC), fps, a, b);
    ZUF_ASSERT(m_pAviCodec);
    if (frames > 0)
        mVideoSizes.reserve(static_cast<size_t>(frames));
    if (wavPath && *wavPath)
    {
        // The sound file is opened only by WriteHeader; the caller's text
        // may be gone by then.
        mWavPath = wavPath;
        m_pWavFile = new UWavFile(mWavPath.c_str());
        mHasAudio = true;
    }
}

// Closes the file without finishing it: unless WriteFinish ran before, the file has no index and
// keeps its provisional sizes.
UAviFile::~UAviFile()
{
    Close();
    delete m_pAviCodec;
    delete m_pWavFile;
    InitStream();
}

bool UAviFile::Open(const char* path, bool readOnly)
{
    if (!mFile.Open(path, readOnly ? 0 : 0x302))
    {
        SetErrorCode(mFile.GetErrorInfo());
        return false;
    }
    mWritten = 0;
    return true;
}

bool UAviFile::Close()
{
    // No file name is taken as nothing open and counts as success, so the destructor can call this
    // on an object that was never opened.
    if (!mFile.GetFileName())
        return true;
    return mFile.Close();
}

void UAviFile::SetErrorCode(int code)
{
    mErrorCode = code;
}

void UAviFile::InitStream()
{
    m_mp4buffer.Free();
}

int UAviFile::BytesPerPixel() const
{
    return m_pAviCodec ? m_pAviCodec->BytesPerPixel() : 4;
}

// Maps the FOURCC to the id of the frame chunks, for the writer and for IsVideoChunk. "XVID" has
// an id here but no codec in UAviCodec::Create, so ReadVideoStream still refuses it.
const char* UAviFile::VideoChunkId() const
{
    const uint32_t fourcc = FourCCValue(mFourCC);
    if (fourcc == 0)
        return "00db";
    for (const char* compressed : {"MJPG", "XVID", "H264", "mpg2"})
        if (fourcc == FourCCValue(compressed))
            return "00dc";
    return nullptr;
}

// ---- writing ----------------------------------------------------------------

bool UAviFile::HasFreeSpace(uint64_t bytes)
{
    uint32_t kib = 0;
    const char* path = mFile.GetFileName();
    // A failed query counts as no space. The last test catches requests below 1 KiB on a full
    // disk: 500 / 1024 is 0, which is not more than 0 free.
    if (!path || !mFsObj.FreeSpace(path, kib) || bytes / 1024 > kib || (kib == 0 && bytes > 0))
    {
        SetErrorCode(FS_ERR_NO_SPACE);
        return false;
    }
    return true;
}

// Checks that the file can still be completed after this frame, not just that the frame fits.
// Refusing early keeps room for the remaining sound and the index, so WriteFinish can still close
// off what was written.
bool UAviFile::FitsSizeLimit(uint32_t payload)
{
    const uint64_t audioLeft = (mHasAudio && m_pWavFile) ? m_pWavFile->Remaining() : 0;
    // Rounds up: 5000 bytes of sound need (5000 + 4095) / 4096 = 2 chunks, each with its own
    // header and index entry.
    const uint64_t audioChunks = (audioLeft + kAudioChunkBytes - 1) / kAudioChunkBytes;
    // The 1 stands for the frame being checked, which is not in mVideoSizes yet.
    const uint64_t entries = mVideoSizes.size() + 1 + mAudioSizes.size() + audioChunks;
    // This chunk, every audio chunk still to come, the padding before the
    // index and the index itself.
    const uint64_t projected = static_cast<uint64_t>(mWritten) + 8 + payload + audioLeft + 8 * audioChunks + 3 + 8 +
                               sizeof(IndexEntry) * entries;
    // Behind a silent header of 224 bytes, a first frame of 1000 bytes projects 224 + 8 + 1000 + 3
    // + 8 + 16 = 1259.
    if (projected > static_cast<uint64_t>(mSizeLimit))
    {
        SetErrorCode(FS_ERR_NO_SPACE);
        return false;
    }
    return true;
}

// Writes "RIFF", "hdrl" and "avih" with sizes that cover these parts alone. The stream lists are
// written directly behind and become part of "hdrl" when WriteFinish patches the sizes at offsets
// 4 and 16.
bool UAviFile::AppendRiffHeader(bool withPayload)
{
    AviMainHeader main{};
    const int fps = Fps();
    // Integer division: 30 frames per second become 33333 microseconds, and ReadRiffHeader's
    // 1000000 / 33333 gives 30 again.
    main.microSecPerFrame = static_cast<uint32_t>(1000000 / fps);
    main.maxBytesPerSec = static_cast<uint32_t>(int64_t{mWidth} * mHeight * fps * BytesPerPixel());
    main.flags = kHasIndex;
    main.totalFrames = static_cast<uint32_t>(mTotalFrames);
    main.streams = mHasAudio ? 2 : 1;
    main.width = static_cast<uint32_t>(mWidth);
    main.height = static_cast<uint32_t>(mHeight);
    ListChunk riff("RIFF", "AVI ");
    ListChunk hdrl("LIST", "hdrl");
    RawChunk avih("avih", withPayload ? &main : nullptr, sizeof(main));
    hdrl.Append(&avih);
    riff.Append(&hdrl);
    if (!riff.Write(mFile))
    {
        SetErrorCode(mFile.GetErrorInfo());
        return false;
    }
    return true;
}

// Puts "strh" before "strf", the order in which ReadVideoStream and ReadAudioStream expect them.
bool UAviFile::WriteStreamList(const void* streamHeader, uint32_t headerSize, const void* format, uint32_t formatSize)
{
    ListChunk strl("LIST", "strl");
    RawChunk header("strh", streamHeader, headerSize);
    RawChunk body("strf", format, formatSize);
    strl.Append(&header);
    strl.Append(&body);
    if (!strl.Write(mFile))
    {
        SetErrorCode(mFile.GetErrorInfo());
        return false;
    }
    return true;
}

bool UAviFile::AppendVideoStream()
{
    AviStreamHeader strh{};
    std::memcpy(strh.type, "vids", 4);
    std::memcpy(strh.handler, mFourCC, 4);
    strh.scale = 1;
    strh.rate = static_cast<uint32_t>(mFps);
    strh.length = static_cast<uint32_t>(mTotalFrames);
    strh.quality = -1;
    BitmapInfoHeader strf{};
    strf.size = sizeof(strf);
    strf.width = mWidth;
    strf.height = mHeight;
    strf.planes = 1;
    // The pixel size comes from the codec: 4 bytes give a depth of 32.
    strf.bitCount = static_cast<uint16_t>(8 * BytesPerPixel());
    std::memcpy(strf.compression, mFourCC, 4);
    strf.sizeImage = static_cast<uint32_t>(int64_t{BytesPerPixel()} * mWidth * mHeight);
    return WriteStreamList(&strh, sizeof(strh), &strf, sizeof(strf));
}

bool UAviFile::AppendAudioStream()
{
    // The sound file has to be open before the lines below can take its format and length.
    if (!m_pWavFile || !m_pWavFile->Open())
        return false;
    const uint32_t channels = static_cast<uint16_t>(m_pWavFile->Channels());
    // Bytes of one sample over all channels: 2 channels * 16 bits / 8 = 4. Zero would be a
    // division by zero below, and a value above 0xFFFF does not fit the 16-bit blockAlign field.
    const uint32_t blockAlign = channels * m_pWavFile->BitsPerSample() / 8;
    if (blockAlign == 0 || blockAlign > 0xFFFF)
        return false;
    mSampleSize = static_cast<int16_t>(blockAlign);
    AviStreamHeader strh{};
    std::memcpy(strh.type, "auds", 4);
    strh.scale = blockAlign;
    strh.rate = blockAlign * m_pWavFile->SampleRate();
    strh.length = m_pWavFile->GetDataLength() / blockAlign;
    strh.quality = -1;
    strh.sampleSize = blockAlign;
    WaveFormat strf{};
    strf.tag = 1;
    strf.channels = static_cast<uint16_t>(channels);
    strf.sampleRate = m_pWavFile->SampleRate();
    strf.avgBytesPerSec = blockAlign * m_pWavFile->SampleRate();
    strf.blockAlign = static_cast<uint16_t>(blockAlign);
    strf.bitsPerSample = static_cast<uint16_t>(m_pWavFile->BitsPerSample());
    return WriteStreamList(&strh, sizeof(strh), &strf, sizeof(strf));
}

// Writes the header in file order: "RIFF" with the main header, the video list, the sound list if
// there is sound, then the start of the "movi" list. It must run before the first WriteFrame,
// whose chunks go directly behind it.
bool UAviFile::WriteHeader()
{
    ZUF_ASSERT(mFile.GetFileName());
    if (!mFile.GetFileName() || !HasFreeSpace(kHeaderBytes))
        return false;
    if (!AppendRiffHeader(true) || !AppendVideoStream() || (mHasAudio && !AppendAudioStream()))
        return false;
    // The size 4 covers just the word "movi" until WriteFinish patches in the real one.
    RawChunk movi("LIST", "movi", 4);
    if (!movi.Write(mFile))
    {
        SetErrorCode(mFile.GetErrorInfo());
        return false;
    }
    // Moving by 0 from the current position returns that position: 224 in a new silent file, 326
    // with sound. FitsSizeLimit counts on from this number.
    mWritten = mFile.Seek(0, 1);
    return mWritten > 0;
}

bool UAviFile::WriteFrame(const UImage& image)
{
    ZUF_ASSERT(image.Width() == mWidth && image.Height() == mHeight);
    // Computed in 64 bits so that a large picture is refused instead of wrapping: 30000 x 20000 x
    // 4 is 2400000000, above INT32_MAX.
    const int64_t len = int64_t{image.Height()} * image.Width() * 4;
    if (!image.Data() || len > INT32_MAX)
        return false;
    return WriteFrame(reinterpret_cast<const char*>(image.Data()), static_cast<int>(len));
}

// Compresses one 32-bit frame, writes it as a chunk and lets WriteAudioFrame add the next piece of
// sound. When only the sound fails, the result is false although the frame itself is already
// written and recorded.
bool UAviFile::WriteFrame(const char* data, int len)
{
    ZUF_ASSERT(mFile.GetFileName());
    if (!mFile.GetFileName() || !m_pAviCodec)
        return false;
    void* out = nullptr;
    int outLen = 0;
    if (!m_pAviCodec->Compress(mWidth, mHeight, 32, data, len, &out, &outLen) || outLen < 0)
        return false;
    const char* pDataChunkHeader = VideoChunkId();
    ZUF_ASSERT(pDataChunkHeader);
    if (!pDataChunkHeader)
        return false;
    const uint32_t size = static_cast<uint32_t>(outLen);
    // Both checks come before the first byte is written, so a refused frame leaves the file and
    // the size lists as they were.
    if (!HasFreeSpace(uint64_t{size} + 8) || !FitsSizeLimit(size))
        return false;
    // out may point into the codec's own buffer, so the chunk has to be written before the next
    // Compress.
    RawChunk chunk(pDataChunkHeader, out, size);
    if (!chunk.Write(mFile))
    {
        SetErrorCode(mFile.GetErrorInfo());
        return false;
    }
    mWritten += 8 + int64_t{size};
    // Recorded only after a complete write, because WriteIndex derives the chunk offsets from
    // these sizes.
    mVideoSizes.push_back(outLen);
    return WriteAudioFrame();
}

// Writes the next chunk of sound; having none left is a success. WriteFrame calls it once per
// frame, WriteFinish until the sound is used up.
bool UAviFile::WriteAudioFrame()
{
    if (!mHasAudio || !m_pWavFile || m_pWavFile->Remaining() == 0)
        return true;
    unsigned char samples[kAudioChunkBytes];
    unsigned got = 0;
    if (!m_pWavFile->Read(samples, kAudioChunkBytes, got))
    {
        SetErrorCode(FS_ERR_FAILED);
        return false;
    }
    RawChunk chunk("01wb", samples, got);
    if (!chunk.Write(mFile))
    {
        SetErrorCode(mFile.GetErrorInfo());
        return false;
    }
    mWritten += 8 + int64_t{got};
    // Records what was read, not 4096: the last chunk may be shorter, and a wrong size would shift
    // the index offsets after it.
    mAudioSizes.push_back(static_cast<int32_t>(got));
    return true;
}

// Appends "idx1", built from the recorded sizes without reading the file again. dataBytes returns
// the bytes between the "movi" word and the index, padding included; indexBytes returns the index
// chunk with its header.
bool UAviFile::WriteIndex(unsigned& dataBytes, unsigned& indexBytes)
{
    const size_t entries = mVideoSizes.size() + mAudioSizes.size();
    const uint32_t size = static_cast<uint32_t>(sizeof(IndexEntry) * entries);
    indexBytes = size + 8;
    dataBytes = 0;
    if (!HasFreeSpace(indexBytes))
        return false;
    const int64_t length = mFile.GetLength();
    if (length < 0 || mFile.SeekToEnd() != length)
    {
        SetErrorCode(mFile.GetErrorInfo());
        return false;
    }
    // Pads by the remainder itself, not up to the next multiple of 4: the
    // index then starts at an even offset, which is what readers need.
    const unsigned pad = static_cast<unsigned>(length % 4);
    // A length of 4099 leaves 3 and ends at 4102; a length of 4098 leaves 2 and ends at 4100.
    const char zeros[4] = {};
    if (pad && !Chunk::WriteBytes(mFile, zeros, pad))
    {
        SetErrorCode(mFile.GetErrorInfo());
        return false;
    }
    // The padding belongs to the movi list, so ReadIndics finds "idx1" directly behind the size
    // stored for that list.
    dataBytes += pad;
    // Null data writes the 8-byte header alone; the entries follow through put.
    RawChunk idx1("idx1", nullptr, size);
    if (!idx1.Write(mFile))
    {
        SetErrorCode(mFile.GetErrorInfo());
        return false;
    }
    // Starts behind the 4 bytes of "movi" and moves on by header and payload. A frame of 1000
    // bytes, sound of 4096 and another frame get the offsets 4, 1012 and 5116.
    uint32_t offset = 4;
    const size_t rounds = std::max(mVideoSizes.size(), mAudioSizes.size());
    auto put = [&](const char* id, int32_t payload) {
        IndexEntry entry{};
        std::memcpy(entry.id, id, 4);
        entry.flags = kKeyFrame;
        entry.offset = offset;
        entry.size = static_cast<uint32_t>(payload);
        offset += 8 + entry.size;
        dataBytes += 8 + entry.size;
        return Chunk::WriteBytes(mFile, &entry, sizeof(entry));
    };
    const char* videoId = VideoChunkId();
    // Repeats the order in which the chunks were written, frame i and then sound i, with the
    // longer list running on alone. Three frames and five sound chunks give v0 a0 v1 a1 v2 a2 a3
    // a4. Another order would give wrong offsets, since these are summed up, not stored.
    for (size_t i = 0; i < rounds; ++i)
    {
        if ((i < mVideoSizes.size() && !put(videoId, mVideoSizes[i])) ||
            (i < mAudioSizes.size() && !put("01wb", mAudioSizes[i])))
        {
            SetErrorCode(mFile.GetErrorInfo());
            return false;
        }
    }
    return true;
}

// Completes the file: writes the remaining sound, then the index, then the three sizes that were
// provisional until now. The file stays open with its position at the end.
bool UAviFile::WriteFinish()
{
    if (!mFile.GetFileName() || !VideoChunkId())
        return false;
    mTotalFrames = static_cast<int32_t>(mVideoSizes.size());
    if (mHasAudio && m_pWavFile)
    {
        while (m_pWavFile->Remaining() > 0)
            if (!WriteAudioFrame())
                return false;
        mAudioChunkCount = static_cast<int32_t>(mAudioSizes.size());
    }
    unsigned dataBytes = 0;
    unsigned indexBytes = 0;
    if (!WriteIndex(dataBytes, indexBytes))
        return false;
    // With one silent frame of 1000 bytes, riffList is 204, dataBytes 1008 and indexBytes 24. That
    // makes moviSize 1012 and riffSize 204 + 8 + 4 + 1008 + 24 = 1248, which is the file length of
    // 1256 without the first 8 bytes.
    const uint32_t riffList = RiffListSize(mHasAudio);
    const uint32_t moviSize = dataBytes + 4;
    const uint32_t riffSize = riffList + 8 + 4 + dataBytes + indexBytes;
    const uint32_t headerList = riffList - 12;
    // Offsets of the size fields: 4 for "RIFF", 16 for "hdrl", and riffList + 12 for "movi", which
    // is 216 in a silent file. The list header starts at riffList + 8 and its size comes 4 bytes
    // later.
    const struct
    {
        int64_t at;
        const uint32_t* value;
    } patches[] = {{int64_t{riffList} + 12, &moviSize}, {4, &riffSize}, {16, &headerList}};
    for (const auto& p : patches)
    {
        if (mFile.Seek(p.at, 0) != p.at || !Chunk::WriteBytes(mFile, p.value, 4))
        {
            SetErrorCode(mFile.GetErrorInfo());
            return false;
        }
    }
    mFile.SeekToEnd();
    return true;
}

// ---- reading ----------------------------------------------------------------

bool UAviFile::InFile(int64_t pos, int64_t bytes) const
{
    // Compares with the space left instead of adding pos and bytes, so large values cannot
    // overflow.
    return pos >= 0 && bytes >= 0 && pos <= mFileLength && bytes <= mFileLength - pos;
}

uint32_t UAviFile::GetChunkID()
{
    uint32_t id = 0;
    // A short read gives 0, which matches no tag used here and which ReadChunkBody refuses as a
    // size.
    if (mFile.Read(reinterpret_cast<unsigned char*>(&id), 4) != 4)
        return 0;
    return id;
}

uint32_t UAviFile::GetChunkSize()
{
    return GetChunkID();
}

bool UAviFile::VerifyFOURCCTag(const char* tag)
{
    return GetChunkID() == FourCCValue(tag);
}

bool UAviFile::ReadChunkBody(uint32_t& size)
{
    size = GetChunkSize();
    // Leaves the position at the start of the body, as ReadRecord needs it.
    return size != 0 && InFile(mFile.Seek(0, 1), size);
}

// Walks over neighbouring chunks from the current position to the first "LIST" of the given type.
// On success at is the offset of its "LIST" word, size includes the 4 bytes of the type, and the
// position is just behind the type. The search ends at end or at the end of the file, whichever
// comes first.
bool UAviFile::SeekList(const char* type, int64_t end, int64_t& at, uint32_t& size)
{
    const uint32_t list = FourCCValue("LIST");
    const uint32_t wanted = FourCCValue(type);
    end = std::min(end, mFileLength);
    // Every round moves on by at least the 8 bytes of a chunk header, so a
    // chunk of size 0 cannot hold the walk in place.
    for (;;)
    {
        at = mFile.Seek(0, 1);
        // 12 bytes are the smallest list: id, size and type.
        if (at < 0 || at > end || end - at < 12)
            return false;
        const uint32_t id = GetChunkID();
        size = GetChunkSize();
        const int64_t body = at + 8;
        // A chunk that reaches beyond the searched range ends the walk.
        if (size > end - body)
            return false;
        if (id == list && size >= 4 && GetChunkID() == wanted)
            return true;
        // Chunks start at even offsets: an odd body is followed by a pad byte.
        const int64_t next = body + size + (size & 1);
        // Seeks to an absolute offset, so it does not matter whether the type word was read. A
        // chunk at 212 with size 5 leads to 220 + 5 + 1 = 226.
        if (mFile.Seek(next, 0) != next)
            return false;
    }
}

// Reads the first min(size, sizeof) bytes of a chunk body whose size was
// checked, and moves behind the body and its pad byte.
template <typename Record>
static bool ReadRecord(UFile& file, uint32_t size, Record& record)
{
    const int64_t at = file.Seek(0, 1);
    const int32_t keep = static_cast<int32_t>(std::min<uint32_t>(size, sizeof(Record)));
    // Cleared first, so fields that a short chunk lacks read as 0. A 16-byte sound "strf" fills
    // the WaveFormat except for extraSize.
    record = Record{};
    const int64_t next = at + size + (size & 1);
    return at >= 0 && file.Read(reinterpret_cast<unsigned char*>(&record), keep) == keep &&
           file.Seek(next, 0) == next;
}

// Reads the fixed start of the file, where "hdrl" must be the first list and "avih" its first
// chunk. It leaves the position behind "avih", where ReadVideoStream starts to search.
bool UAviFile::ReadRiffHeader()
{
    uint32_t size = 0;
    if (!VerifyFOURCCTag("RIFF"))
        return false;
    // Steps over the RIFF size without using it; the bounds checks rely on the real file length.
    GetChunkSize();
    if (!VerifyFOURCCTag("AVI ") || !VerifyFOURCCTag("LIST"))
        return false;
    const uint32_t headerList = GetChunkSize();
    // The header list's contents start at 20, behind "RIFF", its size, "AVI ", "LIST" and the list
    // size.
    if (headerList == 0 || headerList > static_cast<uint32_t>(INT32_MAX) || !InFile(20, headerList))
        return false;
    mHeaderListSize = static_cast<int32_t>(headerList);
    if (!VerifyFOURCCTag("hdrl") || !VerifyFOURCCTag("avih") || !ReadChunkBody(size))
        return false;
    AviMainHeader main;
    if (!ReadRecord(mFile, size, main))
        return false;
    // Without a frame duration there is no frame rate.
    if (main.microSecPerFrame == 0 || main.width == 0 || main.height == 0 ||
        main.width > static_cast<uint32_t>(INT32_MAX) || main.height > static_cast<uint32_t>(INT32_MAX))
        return false;
    mTotalFrames = static_cast<int32_t>(std::min<uint32_t>(main.totalFrames, INT32_MAX));
    mFps = static_cast<int32_t>(1000000 / main.microSecPerFrame);
    mWidth = static_cast<int32_t>(main.width);
    mHeight = static_cast<int32_t>(main.height);
    // Exactly two streams are read as video with sound; with another number the sound list is not
    // looked for.
    mHasAudio = main.streams == 2;
    return true;
}

int64_t UAviFile::HeaderListEnd() const
{
    // An odd list is followed by a pad byte. A silent file written here gives 20 + 192 = 212,
    // where its "movi" list begins.
    return 20 + int64_t{mHeaderListSize} + (mHeaderListSize & 1);
}

// Finds the next stream list and returns the offset behind it, pad byte included, for
// LeaveStreamList. The position is then at the first chunk inside the list.
bool UAviFile::ReadStreamList(int64_t& end)
{
    int64_t at = 0;
    uint32_t size = 0;
    // The stream list must lie inside the header list.
    if (!SeekList("strl", 20 + int64_t{mHeaderListSize}, at, size))
        return false;
    end = at + 8 + size + (size & 1);
    return true;
}

bool UAviFile::LeaveStreamList(int64_t end)
{
    // "JUNK" inside the list is passed over with everything else in it.
    const int64_t at = mFile.Seek(0, 1);
    // A position beyond end means that a chunk claimed more than its list holds, so the header is
    // refused.
    return at >= 0 && at <= end && mFile.Seek(end, 0) == end;
}

bool UAviFile::IsVideoChunk(uint32_t id) const
{
    const char* videoId = VideoChunkId();
    if (!videoId)
        return false;
    // Uncompressed frames are "00db" by their kind, but common writers
    // store them as "00dc" like any other video.
    return id == FourCCValue(videoId) || (FourCCValue(mFourCC) == 0 && id == FourCCValue("00dc"));
}

// Reads the first stream list, which must be video and agree with the size in the main header, and
// creates the codec. ReadRiffHeader has to run first, as it sets mWidth, mHeight and the header
// list size.
bool UAviFile::ReadVideoStream()
{
    uint32_t size = 0;
    int64_t end = 0;
    if (!ReadStreamList(end) || !VerifyFOURCCTag("strh") || !ReadChunkBody(size))
        return false;
    AviStreamHeader strh;
    if (!ReadRecord(mFile, size, strh) || std::memcmp(strh.type, "vids", 4) != 0)
        return false;
    if (!VerifyFOURCCTag("strf") || !ReadChunkBody(size))
        return false;
    BitmapInfoHeader strf;
    if (!ReadRecord(mFile, size, strf))
        return false;
    mBitCount = strf.bitCount;
    std::memcpy(mFourCC, strf.compression, 4);
    // A negative height is an uncompressed picture stored top row first.
    mTopDown = FourCCValue(mFourCC) == 0 && strf.height < 0 && strf.height != INT32_MIN;
    const int32_t height = mTopDown ? -strf.height : strf.height;
    if ((mBitCount != 8 && mBitCount != 24 && mBitCount != 32) || strf.width != mWidth || height != mHeight)
        return false;
    // Replaces the codec from the constructor or an earlier ReadHeader; an unknown FOURCC leaves
    // null and fails.
    delete m_pAviCodec;
    m_pAviCodec = UAviCodec::Create(FourCCValue(mFourCC), mFps, 0, 0);
    return m_pAviCodec != nullptr && LeaveStreamList(end);
}

// Reads the second stream list, found because ReadVideoStream left the position behind the first
// one.
bool UAviFile::ReadAudioStream()
{
    uint32_t size = 0;
    int64_t end = 0;
    if (!ReadStreamList(end) || !VerifyFOURCCTag("strh") || !ReadChunkBody(size))
        return false;
    AviStreamHeader strh;
    if (!ReadRecord(mFile, size, strh) || std::memcmp(strh.type, "auds", 4) != 0)
        return false;
    if (!VerifyFOURCCTag("strf") || !ReadChunkBody(size))
        return false;
    WaveFormat strf;
    if (!ReadRecord(mFile, size, strf))
        return false;
    // The length counts blocks of the sample size; writers that leave that
    // 0 count in units of the scale.
    const uint64_t bytes = uint64_t{strh.length} * (strh.sampleSize != 0 ? strh.sampleSize : strh.scale);
    // The product is 64 bits wide, so this test sees its true value before it is narrowed. A
    // length of 22050 blocks of 4 bytes gives 88200.
    if (bytes > static_cast<uint64_t>(INT32_MAX) || strf.sampleRate > static_cast<uint32_t>(INT32_MAX))
        return false;
    mWavFreq = static_cast<int32_t>(strf.sampleRate);
    mSampleSize = static_cast<int16_t>(strf.blockAlign);
    mWavLength = static_cast<int32_t>(bytes);
    return LeaveStreamList(end);
}

// Reads the headers from the start of the file and locates the "movi" list. ReadIndics, ReadFrame
// and ReadSound depend on the fields set here.
bool UAviFile::ReadHeader()
{
    mFileLength = mFile.GetLength();
    if (mFileLength < 0 || mFile.SeekToBegin() != 0)
        return false;
    if (!ReadRiffHeader() || !ReadVideoStream() || (mHasAudio && !ReadAudioStream()))
        return false;
    const int64_t afterHeader = HeaderListEnd();
    int64_t moviAt = 0;
    uint32_t moviSize = 0;
    // The list holds its "movi" and lies inside the file; offsets into it
    // are 32-bit.
    if (mFile.Seek(afterHeader, 0) != afterHeader || !SeekList("movi", mFileLength, moviAt, moviSize) ||
        moviAt > INT32_MAX || moviSize > static_cast<uint32_t>(INT32_MAX))
        return false;
    mMoviOffset = static_cast<int32_t>(moviAt);
    mMoviSize = static_cast<int32_t>(moviSize);
    // The offset of the "movi" word, from which index offsets count: 212 + 8 = 220 in a silent
    // file written here, so the chunk at offset 4 starts at 224.
    mMoviDataOffset = mMoviOffset + 8;
    // SeekList stopped behind "movi", so this is the id of the first chunk. A list that is empty
    // or begins with something other than a frame is refused.
    return IsVideoChunk(GetChunkID());
}

// Fills the offset and size lists from the index directly behind the "movi" list. Offsets and
// sizes are pushed in pairs, so the same number selects both. A false result may leave the lists
// partly filled.
bool UAviFile::ReadIndics()
{
    if (mMoviSize < 4)
        return false;
    const int64_t at = int64_t{mMoviOffset} + mMoviSize + 8;
    uint32_t size = 0;
    if (!InFile(at, 8) || mFile.Seek(at, 0) != at || !VerifyFOURCCTag("idx1") || !ReadChunkBody(size))
        return false;
    // Cleared so that a second call does not add every chunk again.
    mVideoOffsets.clear();
    mVideoSizes.clear();
    mAudioOffsets.clear();
    mAudioSizes.clear();
    const uint32_t audioId = FourCCValue("01wb");
    for (uint32_t i = 0; i < size / sizeof(IndexEntry); ++i)
    {
        IndexEntry entry;
        if (mFile.Read(reinterpret_cast<unsigned char*>(&entry), sizeof(entry)) != sizeof(entry))
            return false;
        const uint32_t id = FourCCValue(entry.id);
        const bool video = IsVideoChunk(id);
        if (!video && id != audioId)
            continue;
        // Offsets count from "movi"; the chunk, header and payload, must lie
        // inside the movi list.
        if (entry.offset < 4 || uint64_t{entry.offset} + 8 + entry.size > static_cast<uint64_t>(mMoviSize))
            return false;
        auto& offsets = video ? mVideoOffsets : mAudioOffsets;
        auto& sizes = video ? mVideoSizes : mAudioSizes;
        offsets.push_back(static_cast<int32_t>(entry.offset));
        sizes.push_back(static_cast<int32_t>(entry.size));
    }
    return true;
}

// Does not check the index, and the buffer must hold mVideoSizes[index] bytes; ReadFrame sees to
// both.
int UAviFile::ReadFrameData(void* to, int index)
{
    // The 8 skips the chunk's id and size: 220 + 4 + 8 = 232 for the first frame of a silent file.
    const int64_t at = int64_t{mMoviDataOffset} + mVideoOffsets[index] + 8;
    const int32_t size = mVideoSizes[index];
    if (mFile.Seek(at, 0) != at || mFile.Read(static_cast<unsigned char*>(to), size) != size)
        return -1;
    return size;
}

int32_t UAviFile::PackRows(void* data, int32_t size) const
{
    if (FourCCValue(mFourCC) != 0)
        return size;
    // Uncompressed frames are bitmap rows, each padded to a multiple of four
    // bytes; the bitmap keeps its rows without padding.
    const int64_t row = (int64_t{mWidth} * mBitCount + 7) / 8;
    const int64_t stride = (int64_t{mWidth} * mBitCount + 31) / 32 * 4;
    // A size other than stride * mHeight is passed on unchanged, as it does not have the padded
    // layout.
    if (stride == row || size != stride * mHeight)
        return size;
    auto* bytes = static_cast<unsigned char*>(data);
    // Row 0 is already in place. Going upwards is needed because each row moves towards the start,
    // over bytes that have already been copied; source and target can overlap, hence memmove.
    for (int64_t y = 1; y < mHeight; ++y)
        std::memmove(bytes + y * row, bytes + y * stride, static_cast<size_t>(row));
    return static_cast<int32_t>(row * mHeight);
}

// Reads one frame into a temporary buffer and lets the codec decode it into the bitmap, which must
// already have the file's width, height and depth. Without ReadIndics the size list is empty and
// the call fails.
bool UAviFile::ReadFrame(UDIB* dib, int index)
{
    // The index is checked against the header's frame count and the indexed frames, since the two
    // numbers come from different places in the file.
    if (!dib || !m_pAviCodec || index < 0 || index >= mTotalFrames ||
        static_cast<size_t>(index) >= mVideoSizes.size())
        return false;
    if (dib->Width() != mWidth || dib->Height() != mHeight || dib->BitCount() != mBitCount)
        return false;
    const int64_t expected = UDIB::ImageLength(mWidth, mHeight, mBitCount);
    const int32_t size = mVideoSizes[static_cast<size_t>(index)];
    if (expected <= 0 || size <= 0)
        return false;
    UBufferHandler buffer;
    Lalloc(&buffer, static_cast<size_t>(size), 1, __FILE__, __LINE__);
    ZUF_ASSERT(buffer.Allocated());
    if (!buffer.Allocated())
        return false;
    void* data = buffer.GetPtr();
    bool ok = ReadFrameData(data, index) == size;
    // The codec gets the length without row padding, which can be less than the chunk's size.
    const int32_t packed = ok ? PackRows(data, size) : size;
    int got = 0;
    ok = ok && m_pAviCodec->Decompress(mWidth, mHeight, mBitCount, data, packed, dib->GetImageData(),
                                       static_cast<int>(expected), &got);
    // Reached on success and failure alike, so the buffer is released either way.
    buffer.Free();
    if (ok && mTopDown)
    {
        // The codec turns bottom-up rows the right way up; these were already.
        unsigned char* pixels = dib->GetImageData();
        // Rows are swapped in pairs from the outside in. With a height of 5 these are 0 and 4,
        // then 1 and 3, while row 2 stays.
        const size_t row = static_cast<size_t>(expected / mHeight);
        for (int32_t top = 0, bottom = mHeight - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(pixels + top * row, pixels + (top + 1) * row, pixels + bottom * row);
    }
    return ok;
}

// Copies len bytes of sound starting at byte off, treating the payloads of the sound chunks as one
// continuous stream. If a read fails midway, the buffer may already hold the first part.
bool UAviFile::ReadSound(void* buffer, int len, int off)
{
    ZUF_ASSERT((off + int64_t{len}) <= mWavLength);
    if (!buffer || len < 0 || off < 0)
        return false;
    auto* out = static_cast<unsigned char*>(buffer);
    int64_t chunkStart = 0;
    int64_t want = off;
    int copied = 0;
    // Chunks that end at or before want are passed over by their size alone. With two chunks of
    // 4096, off 4000 and len 200, the first gives 96 bytes from its position 4000 and the second
    // gives 104 from its start.
    for (size_t k = 0; k < mAudioSizes.size() && copied < len; ++k)
    {
        const int64_t chunkEnd = chunkStart + mAudioSizes[k];
        if (want < chunkEnd)
        {
            const int64_t from = want - chunkStart;
            const int32_t n = static_cast<int32_t>(std::min<int64_t>(chunkEnd - want, len - copied));
            const int64_t at = int64_t{mMoviDataOffset} + mAudioOffsets[k] + 8 + from;
            if (mFile.Seek(at, 0) != at || mFile.Read(out + copied, n) != n)
                return false;
            copied += n;
            want += n;
        }
        chunkStart = chunkEnd;
    }
    // Fewer bytes than asked for is a failure, which happens when the sound chunks end too early.
    return copied == len && (len > 0 || want < chunkStart);
}
