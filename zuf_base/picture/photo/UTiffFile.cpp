#include "UTiffFile.h"

#include "UAtomicFileReplace.h"
#include "UException.h"

#include <tiffio.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <vector>

namespace
{
constexpr tmsize_t kWriteBufferBytes = tmsize_t(1) << 20;
constexpr int32_t kRowsPerWriteback = 128;

// libtiff reports through handlers that print; a refused file is reported
// through the error code instead.
void Quiet(const char*, const char*, va_list) {}

void SilenceLibTiff()
{
    static const bool silenced = [] {
        TIFFSetErrorHandler(Quiet);
        TIFFSetWarningHandler(Quiet);
        return true;
    }();
    (void)silenced;
}

void SwapRedBlue(unsigned char* pixels, int64_t count, int step)
{
    for (int64_t i = 0; i < count; ++i, pixels += step)
    {
        const unsigned char red = pixels[0];
        pixels[0] = pixels[2];
        pixels[2] = red;
    }
}

// The file's R, G, B from the bitmap's B, G, R.
void CopySwappingRedBlue(const unsigned char* pixels, unsigned char* data, int64_t count)
{
    for (int64_t i = 0; i < count; ++i, pixels += 3, data += 3)
    {
        data[0] = pixels[2];
        data[1] = pixels[1];
        data[2] = pixels[0];
    }
}

// libtiff keeps no error number of its own. A write that fills the disk
// usually comes back short without one, so a file system left with no free
// block counts as full too.
bool DiskFull(int writeError, const char* path)
{
    if (writeError == ENOSPC || writeError == EDQUOT)
        return true;
    struct statvfs fs = {};
    return ::statvfs(path, &fs) == 0 && fs.f_bavail == 0;
}
} // namespace

UTiffFile::UTiffFile() : m_pTiff(nullptr), m_nWidth(0), m_nHeight(0), m_nBitsPerSample(8), m_nSamplesPerPixel(3) {}

UTiffFile::~UTiffFile() = default;

bool UTiffFile::ReadFile(const char* path, UBufferHandler& buffer)
{
    if (path == nullptr)
    {
        SetErrorCode(kInvalidPath);
        return false;
    }
    SilenceLibTiff();
    TIFF* tif = TIFFOpen(path, "r");
    if (tif == nullptr)
    {
        SetErrorCode(kDiskError);
        return false;
    }
    m_pTiff = tif;
    const bool ok = ReadOpen(tif, buffer);
    TIFFClose(tif);
    m_pTiff = nullptr;
    if (!ok)
        buffer.Free();
    return ok;
}

bool UTiffFile::ReadOpen(TIFF* tif, UBufferHandler& buffer)
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t bits = 1;
    uint16_t samples = 1;
    uint16_t planar = PLANARCONFIG_CONTIG;
    uint16_t photometric = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    const bool hasPhotometric = TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric) == 1;

    // Only the layouts the bitmap can take as they are: 8-bit samples in one
    // plane, RGB (with or without a fourth sample) or gray. The two 16-bit
    // fields are held to those before any size is made of them: their
    // product need not fit an int (65277 x 65277 does not).
    const bool rgb = photometric == PHOTOMETRIC_RGB && (samples == 3 || samples == 4);
    const bool gray = photometric == PHOTOMETRIC_MINISBLACK && samples == 1;
    if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX || bits != 8 || !hasPhotometric ||
        planar != PLANARCONFIG_CONTIG || !(rgb || gray))
    {
        SetErrorCode(kUnsupported);
        return false;
    }
    const int bitCount = 8 * samples;
    const int64_t imageLength = UDIB::ImageLength(int(width), int(height), bitCount);
    if (imageLength <= 0 || imageLength > kMaxPictureBytes)
    {
        SetErrorCode(kUnsupported);
        return false;
    }
    // The staging rows are as long as libtiff's own scanlines.
    const tmsize_t scanline = TIFFScanlineSize(tif);
    const int64_t rowLength = int64_t(width) * samples;
    if (scanline != rowLength)
    {
        SetErrorCode(kUnsupported);
        return false;
    }
    m_nWidth = int32_t(width);
    m_nHeight = int32_t(height);
    m_nBitsPerSample = bits;
    m_nSamplesPerPixel = samples;
    unsigned char* data = AllocBuffer(buffer, imageLength);
    if (data == nullptr)
        return false;
    for (uint32_t row = 0; row < height; ++row)
    {
        const int ret = TIFFReadScanline(tif, data + int64_t(row) * rowLength, row, 0);
        ZUF_ASSERT(ret > 0);
        if (ret <= 0)
        {
            SetErrorCode(kUnsupported);
            return false;
        }
    }
    if (rgb)
        SwapRedBlue(data, int64_t(width) * height, samples);
    return true;
}

bool UTiffFile::Decode(UBufferHandler& buffer)
{
    const void* data = buffer.GetPtr();
    if (data == nullptr)
    {
        SetErrorCode(kFailed);
        return false;
    }
    // Both are those of a file read whole (8 bits, at most four samples) or
    // of a bitmap: their product fits.
    m_Dib.Reset(m_nWidth, m_nHeight, int(m_nBitsPerSample) * int(m_nSamplesPerPixel),
                static_cast<const unsigned char*>(data));
    return true;
}

bool UTiffFile::Encodable()
{
    const int64_t count = int64_t(m_Dib.Width()) * m_Dib.Height();
    if (m_Dib.BitCount() != 24 || m_Dib.GetConstImageData() == nullptr || m_Dib.GetImageLen() != count * 3)
    {
        SetErrorCode(kUnsupported);
        return false;
    }
    return true;
}

void UTiffFile::TakeDibSize()
{
    m_nWidth = m_Dib.Width();
    m_nHeight = m_Dib.Height();
    m_nBitsPerSample = 8;
    m_nSamplesPerPixel = 3;
}

bool UTiffFile::Encode(UBufferHandler& buffer)
{
    if (!Encodable())
        return false;
    unsigned char* data = AllocBuffer(buffer, m_Dib.GetImageLen());
    if (data == nullptr)
        return false;
    TakeDibSize();
    CopySwappingRedBlue(m_Dib.GetConstImageData(), data, int64_t(m_nWidth) * m_nHeight);
    return true;
}

bool UTiffFile::Save(const char* path)
{
    if (!CanSave(path) || !Encodable())
        return false;
    // Encode refuses a picture its work buffer could not hold.
    if (m_Dib.GetImageLen() > kMaxPictureBytes)
    {
        SetErrorCode(kFailed);
        return false;
    }
    TakeDibSize();
    const unsigned char* pixels = m_Dib.GetConstImageData();
    const int64_t rowLength = int64_t(m_nWidth) * 3;
    std::vector<unsigned char> scratch(static_cast<size_t>(rowLength));
    const bool ok = WriteRows(path, [&](int32_t row) {
        CopySwappingRedBlue(pixels + row * rowLength, scratch.data(), m_nWidth);
        return scratch.data();
    });
    ZUF_ASSERT_MSG(ok || m_nErrorCode != kNoError, "mErrorCode");
    return ok;
}

bool UTiffFile::WriteFile(const char* path, UBufferHandler& buffer)
{
    if (path == nullptr)
    {
        SetErrorCode(kInvalidPath);
        return false;
    }
    auto* data = static_cast<unsigned char*>(buffer.GetPtr());
    const int64_t rowLength = int64_t(m_nWidth) * m_nSamplesPerPixel;
    // Without pixels nothing is opened or created.
    ZUF_ASSERT_MSG(data != nullptr, "the pixel buffer holds no memory");
    if (data == nullptr || int64_t(buffer.Size()) < rowLength * m_nHeight)
    {
        SetErrorCode(kFailed);
        return false;
    }
    return WriteRows(path, [&](int32_t row) { return data + int64_t(row) * rowLength; });
}

bool UTiffFile::WriteRows(const char* path, const std::function<unsigned char*(int32_t)>& rowAt)
{
    SilenceLibTiff();
    UAtomicFileReplace replace;
    if (!BeginReplace(replace, path))
        return false;
    TIFF* tif = TIFFOpen(replace.TempPath(), "w");
    if (tif == nullptr)
    {
        SetErrorCode(kDiskError);
        return false;
    }
    m_pTiff = tif;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(m_nWidth));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(m_nHeight));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, m_nBitsPerSample);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, m_nSamplesPerPixel);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    // libtiff would gather the whole compressed strip in a buffer larger than
    // the picture before writing; a small one is written as it fills and
    // stays in the cache. The coder's output runs on across the writes, so
    // the file is the same.
    TIFFWriteBufferSetup(tif, nullptr, kWriteBufferBytes);

    Start(m_nHeight);
    errno = 0;
    bool ok = true;
    for (int32_t row = 0; ok && row < m_nHeight; ++row)
    {
        const int ret = TIFFWriteScanline(tif, rowAt(row), uint32_t(row), 0);
        ZUF_ASSERT(ret > 0);
        ok = ret > 0;
        // The disk starts on what is written while the rest is compressed;
        // the sync before the rename then waits only for the last part. Only
        // a hint: its errors are the sync's to report, and the error number
        // stays that of the writes.
        if (row % kRowsPerWriteback == kRowsPerWriteback - 1)
        {
            const int saved = errno;
            ::sync_file_range(TIFFFileno(tif), 0, 0, SYNC_FILE_RANGE_WRITE);
            errno = saved;
        }
        NotifyFinished(row + 1);
    }
    // Flushing writes the last strip and the directory: it must succeed.
    ok = ok && TIFFFlush(tif) == 1;
    const int writeError = errno;
    TIFFClose(tif);
    m_pTiff = nullptr;
    End();
    if (!ok)
    {
        // The temporary file goes with `replace`; the target stays as it was.
        SetErrorCode(DiskFull(writeError, replace.TempPath()) ? kNoSpace : kDiskError);
        return false;
    }
    return FinishReplace(replace);
}
