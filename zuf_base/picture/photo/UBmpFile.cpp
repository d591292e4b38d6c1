/*
 * Converts between BMP files and the bitmap m_Dib, with a buffer in between that holds the pixel
 * rows as the file stores them. Loading is ReadFile, which checks the headers, sizes m_Dib and
 * fills the buffer, then Decode, which copies the rows into m_Dib. Saving is Encode, which fills
 * the buffer from m_Dib, then WriteFile, which adds headers and a gray table. m_InfoHeader carries
 * the file's width and row order from reading to Decode, so the two must follow each other on the
 * same object.
 */
#include "UBmpFile.h"

#include "UAtomicFileReplace.h"
#include "UDataBufFile.h"
#include "UException.h"
#include "UFile.h"
#include "UFsObj.h"

#include <cstring>
#include <vector>

namespace
{
constexpr uint16_t kBmpType = 0x4D42; // "BM"
constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kGrayTableSize = 1024;
constexpr uint32_t kWrittenOffBits = kFileHeaderSize + kInfoHeaderSize + kGrayTableSize;
// Pixel data move in blocks of this size, one progress step each.
constexpr int64_t kBlockSize = 61440;
constexpr int32_t kPelsPerMeter = 11813;

// Each byte is widened before the shift, as a top byte of 0x80 or more would not fit a signed int
// once shifted by 24. The bytes 36 04 00 00 (hex) give 0x436 = 1078.
uint32_t Le32(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void PutLe32(unsigned char* p, uint32_t value)
{
    p[0] = uint8_t(value);
    p[1] = uint8_t(value >> 8);
    p[2] = uint8_t(value >> 16);
    p[3] = uint8_t(value >> 24);
}

bool SupportedBitCount(int bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Entries a colour table may have: an index reaches at most 2^bits of them;
// deeper pictures carry at most a 256-entry table as a hint.
uint32_t MaxColourEntries(int bits)
{
    return bits <= 8 ? 1u << bits : 256u;
}
} // namespace

UBmpFile::UBmpFile() : m_InfoHeader{}, m_bIgnoreBlack(false) {}

UBmpFile::~UBmpFile() = default;

// Rounds a row up to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
// words, so 16 bytes for 15 bytes of pixels.
int64_t UBmpFile::Calc4ByteAligned(int64_t width, int64_t bitCount)
{
    return ((width * bitCount + 31) / 32) * 4;
}

void UBmpFile::HdrInfoChange(tagUBITMAPINFOHEADER& destination, const tagUBITMAPINFOHEADER& source)
{
    destination = source;
}

// The steps are separate from the row length so that padding can be skipped on either side. A
// negative step walks the rows backwards, which turns bottom-up into top-down and back.
void UBmpFile::CopyData(unsigned char* destination, int64_t destinationStep, const unsigned char* source,
                        int64_t sourceStep, int64_t rowLength, int64_t rowCount)
{
    for (int64_t row = 0; row < rowCount; ++row)
    {
        std::memcpy(destination, source, size_t(rowLength));
        destination += destinationStep;
        source += sourceStep;
    }
}

// The positive height declares the rows bottom-up, the order Encode gives them. biClrUsed stays 0
// while biSizeImage is set, which ReadFrom takes as a full colour table for bitmaps of up to 8
// bits.
void UBmpFile::ConstructInfoHdr(tagUBITMAPINFOHEADER& header) const
{
    header = {};
    header.biSize = kInfoHeaderSize;
    header.biWidth = m_Dib.Width();
    header.biHeight = m_Dib.Height();
    header.biPlanes = 1;
    header.biBitCount = uint16_t(m_Dib.BitCount());
    header.biCompression = 0;
    header.biSizeImage = uint32_t(Calc4ByteAligned(m_Dib.Width(), m_Dib.BitCount()) * m_Dib.Height());
    header.biXPelsPerMeter = kPelsPerMeter;
    header.biYPelsPerMeter = kPelsPerMeter;
}

// Shared by disk files and memory views, which offer the same Read and Seek. On success the buffer
// holds the raw rows and m_Dib has its size and palette but not yet its pixels; Decode brings
// those.
template <class Source>
bool UBmpFile::ReadFrom(Source& source, int64_t sourceLength, UBufferHandler& buffer)
{
    unsigned char fileHeader[kFileHeaderSize];
    if (source.Read(fileHeader, kFileHeaderSize) != kFileHeaderSize)
    {
        SetErrorCode(kDiskError);
        return false;
    }
    if ((fileHeader[0] | fileHeader[1] << 8) != kBmpType)
    {
        SetErrorCode(kUnsupported);
        return false;
    }
    const uint32_t offBits = Le32(fileHeader + 10);

    tagUBITMAPINFOHEADER header;
    // The header is read straight into the struct. That rests on the asserted 40-byte layout and
    // on a little-endian machine.
    if (source.Read(reinterpret_cast<unsigned char*>(&header), kInfoHeaderSize) != kInfoHeaderSize)
    {
        SetErrorCode(kDiskError);
        return false;
    }
    const int bits = header.biBitCount;
    // INT32_MIN is refused because its positive counterpart does not fit the int that the bitmap's
    // height is passed as.
    if (header.biCompression != 0 || !SupportedBitCount(bits) || header.biWidth <= 0 || header.biHeight == 0 ||
        header.biHeight == INT32_MIN)
    {
        SetErrorCode(kUnsupported);
        return false;
    }

    // Every size below is checked in 64 bits before anything is allocated:
    // the header may claim any size.
    const int64_t height = header.biHeight < 0 ? -int64_t(header.biHeight) : header.biHeight;
    // One-bit bitmaps are made a whole number of bytes wide: a file width of 10 gives a bitmap
    // width of 16. The stride still follows the file's own width.
    const int64_t width = bits == 1 ? (int64_t(header.biWidth) + 7) / 8 * 8 : header.biWidth;
    const int64_t stride = Calc4ByteAligned(header.biWidth, bits);
    // Rounding up can push a width near INT32_MAX past int; -1 is passed then instead of a wrapped
    // value.
    const int64_t imageLength = UDIB::ImageLength(int(width > INT32_MAX ? -1 : width), int(height), bits);
    // Dividing the limit by the height, which is not 0 here, tests the product below without the
    // risk of overflowing it.
    if (imageLength <= 0 || imageLength > kMaxPictureBytes || stride > kMaxPictureBytes / height)
    {
        SetErrorCode(kUnsupported);
        return false;
    }
    const int64_t pixelBytes = stride * height;

    // An 8-bit file from WriteFile has biClrUsed 0 and biSizeImage set, so it gets 256 entries: 14
    // + 40 + 256 * 4 = 1078, exactly its pixel offset, which passes the check below.
    uint32_t entries = header.biClrUsed;
    if (entries == 0 && header.biSizeImage != 0 && bits <= 8)
        entries = 1u << bits;
    // The colour table lies between the headers and the pixels, and the
    // pixels start inside the file.
    if (entries > MaxColourEntries(bits) ||
        uint64_t(kFileHeaderSize + kInfoHeaderSize) + uint64_t(entries) * 4 > offBits ||
        int64_t(offBits) > sourceLength)
    {
        SetErrorCode(kUnsupported);
        return false;
    }
    if (int64_t(offBits) + pixelBytes > sourceLength)
    {
        SetErrorCode(kDiskError); // the file ends before its pixels do
        return false;
    }

    std::vector<int> palette(entries);
    for (uint32_t i = 0; i < entries; ++i)
    {
        unsigned char quad[4];
        if (source.Read(quad, 4) != 4)
        {
            SetErrorCode(kUnsupported);
            return false;
        }
        // The file stores blue, green, red and a fourth byte that is ignored; alpha is forced to
        // opaque. The bytes 10 20 30 00 (hex) become 0xFF302010.
        palette[i] = int(0xFF000000u | uint32_t(quad[2]) << 16 | uint32_t(quad[1]) << 8 | quad[0]);
    }

    // Members change only from here on, so a file refused above leaves the earlier header and
    // bitmap as they were.
    HdrInfoChange(m_InfoHeader, header);
    m_Dib.Reset(int(width), int(height), bits, nullptr);
    if (entries > 0)
        m_Dib.SetColorPaletteInfo(palette.data(), int(entries));

    // Bytes may lie between the colour table and the pixels, so the position comes from the header
    // and not from what has been read so far.
    if (source.Seek(offBits, 0) != int64_t(offBits))
    {
        SetErrorCode(kDiskError);
        return false;
    }
    unsigned char* data = AllocBuffer(buffer, pixelBytes);
    if (data == nullptr)
        return false;

    const int64_t blocks = pixelBytes / kBlockSize;
    // The count announced is one more than the full blocks, for the partial block at the end.
    // 100000 bytes announce 2 steps and take 2 reads; 122880 bytes announce 3 but take 2 reads, so
    // the missing step is reported after the loop.
    Start(int32_t(blocks + 1));
    int64_t done = 0;
    while (done < pixelBytes)
    {
        const int64_t n = pixelBytes - done < kBlockSize ? pixelBytes - done : kBlockSize;
        if (source.Read(data + done, int32_t(n)) != int32_t(n))
        {
            End();
            // A failed read must not leave a buffer behind: LoadFileFromDataBuf asserts this.
            buffer.Free();
            SetErrorCode(kDiskError);
            return false;
        }
        done += n;
        NotifyFinished(1);
    }
    if (pixelBytes % kBlockSize == 0)
        NotifyFinished(1);
    End();
    return true;
}

bool UBmpFile::ReadFile(const char* path, UBufferHandler& buffer)
{
    if (path == nullptr)
    {
        SetErrorCode(kInvalidPath);
        return false;
    }
    UFsObj fs;
    UFile file;
    if (!OpenDiskAndFile(fs, file, path, 0))
        return false;
    const bool ok = ReadFrom(file, file.GetLength(), buffer);
    file.Close();
    return ok;
}

bool UBmpFile::ReadFileFromDataBuf(UDataBufFile& data, UBufferHandler& buffer)
{
    // Rewinds, so a view that was already read from can be loaded.
    data.Open();
    return ReadFrom(data, data.GetLength(), buffer);
}

bool UBmpFile::LoadFileFromDataBuf(const unsigned char* data)
{
    if (data == nullptr)
    {
        SetErrorCode(kInvalidPath);
        return false;
    }
    // The memory must really hold as many bytes as this field states, since the number becomes the
    // length that later checks rely on. A size of 13 or less cannot even cover the 14-byte file
    // header.
    const uint32_t size = Le32(data + 2); // bfSize
    if (size <= 13)
    {
        SetErrorCode(kDiskError);
        return false;
    }
    return LoadFileFromDataBuf(data, size);
}

bool UBmpFile::LoadFileFromDataBuf(const unsigned char* data, uint64_t length)
{
    if (data == nullptr)
    {
        SetErrorCode(kInvalidPath);
        return false;
    }
    UDataBufFile file(data, length);
    UBufferHandler buffer;
    bool ok = ReadFileFromDataBuf(file, buffer);
    if (ok)
        ok = Decode(buffer);
    else
        ZUF_ASSERT(!buffer.Allocated());
    buffer.Free();
    // Every failure on the way here has to set an error code, also one added later.
    ZUF_ASSERT_MSG(ok || m_nErrorCode != kNoError, "mErrorCode");
    return ok;
}

bool UBmpFile::Decode(UBufferHandler& buffer)
{
    const auto* data = static_cast<const unsigned char*>(buffer.GetPtr());
    unsigned char* pixels = m_Dib.GetImageData();
    if (data == nullptr || pixels == nullptr)
    {
        SetErrorCode(kFailed);
        return false;
    }
    const int64_t height = m_Dib.Height();
    const int64_t stride = Calc4ByteAligned(m_InfoHeader.biWidth, m_InfoHeader.biBitCount);
    const int64_t rowLength = int64_t(m_Dib.Width()) * m_Dib.BitCount() / 8;
    // The bitmap's rows run top-down. For a bottom-up file the copy starts at the last stored row
    // and steps back: with 3 rows of 8 bytes it reads from offsets 16, 8 and 0.
    if (m_InfoHeader.biHeight < 0)
        CopyData(pixels, rowLength, data, stride, rowLength, height);
    else
        CopyData(pixels, rowLength, data + (height - 1) * stride, -stride, rowLength, height);
    return true;
}

bool UBmpFile::Encode(UBufferHandler& buffer)
{
    const int64_t width = m_Dib.Width();
    const int64_t height = m_Dib.Height();
    const int bits = m_Dib.BitCount();
    const unsigned char* pixels = m_Dib.GetConstImageData();
    if (!SupportedBitCount(bits) || pixels == nullptr || height <= 0)
    {
        SetErrorCode(kUnsupported);
        return false;
    }
    const int64_t stride = Calc4ByteAligned(width, bits);
    unsigned char* data = AllocBuffer(buffer, stride * height);
    if (data == nullptr)
        return false;
    // CopyData leaves the padding at the row ends untouched; clearing first makes those bytes zero
    // in the file.
    std::memset(data, 0, size_t(stride * height));
    const int64_t rowLength = width * bits / 8;
    CopyData(data, stride, pixels + (height - 1) * rowLength, -rowLength, rowLength, height);
    return true;
}

bool UBmpFile::WriteFile(const char* path, UBufferHandler& buffer)
{
    if (path == nullptr)
    {
        SetErrorCode(kInvalidPath);
        return false;
    }
    const int64_t pixelBytes = Calc4ByteAligned(m_Dib.Width(), m_Dib.BitCount()) * m_Dib.Height();
    auto* data = static_cast<unsigned char*>(buffer.GetPtr());
    // The buffer must come from Encode for the present bitmap; a smaller one would be read past
    // its end below.
    if (data == nullptr || int64_t(buffer.Size()) < pixelBytes)
    {
        SetErrorCode(kFailed);
        return false;
    }
    if (!IsDiskHaveEnoughSpace(path, pixelBytes))
        return false;

    UAtomicFileReplace replace;
    UFsObj fs;
    UFile file;
    if (!BeginReplace(replace, path) || !OpenReplacement(replace, fs, file))
        return false;

    unsigned char fileHeader[kFileHeaderSize] = {};
    fileHeader[0] = 'B';
    fileHeader[1] = 'M';
    PutLe32(fileHeader + 2, uint32_t(pixelBytes + kWrittenOffBits));
    PutLe32(fileHeader + 10, kWrittenOffBits);
    tagUBITMAPINFOHEADER header;
    ConstructInfoHdr(header);
    // GetBitCount answers for the bitmap last written as for the file last read.
    m_InfoHeader = header;
    unsigned char grayTable[kGrayTableSize];
    // The table is written at every bit depth, which keeps the pixel offset constant at 1078.
    // Entry i has blue, green and red all equal to i.
    for (int i = 0; i < 256; ++i)
    {
        grayTable[i * 4] = grayTable[i * 4 + 1] = grayTable[i * 4 + 2] = uint8_t(i);
        grayTable[i * 4 + 3] = 0;
    }

    bool ok = file.Write(fileHeader, kFileHeaderSize) == kFileHeaderSize &&
              file.Write(reinterpret_cast<unsigned char*>(&header), kInfoHeaderSize) == kInfoHeaderSize &&
              file.Write(grayTable, kGrayTableSize) == kGrayTableSize;
    if (ok)
    {
        // Progress is counted as in ReadFrom, with the extra step when the data end on a block
        // boundary.
        Start(int32_t(pixelBytes / kBlockSize + 1));
        for (int64_t done = 0; ok && done < pixelBytes;)
        {
            const int64_t n = pixelBytes - done < kBlockSize ? pixelBytes - done : kBlockSize;
            ok = file.Write(data + done, int32_t(n)) == int32_t(n);
            done += n;
            NotifyFinished(1);
        }
        if (ok && pixelBytes % kBlockSize == 0)
            NotifyFinished(1);
        End();
    }
    if (!ok)
    {
        file.Close();
        SetErrorCode(kDiskError);
        return false;
    }
    // Reached only when every write succeeded; the replacement is not finished with a partly
    // written file.
    return FinishReplace(replace, file);
}
