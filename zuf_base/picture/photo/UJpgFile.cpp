/*
 * Moves JPEG streams between disk, memory and the object's bitmap. Reading takes the whole file
 * into a buffer and keeps its length in m_nJpgDataLen, which Decode passes to the coder; saving
 * runs the other way, with Encode setting that length and WriteFile using it up. The buffer is not
 * asked for its length here, so its contents and m_nJpgDataLen have to change together. The bitmap
 * holds blue first and the coder works with red first, so both directions swap the two.
 */
#include "UJpgFile.h"

#include "RudevUrudev.h"
#include "UAtomicFileReplace.h"
#include "UException.h"
#include "UFile.h"
#include "UFsObj.h"
#include "UJpegCoder.h"

#include <cstring>
#include <memory>

namespace
{
// The default quality ratio that asks for smaller files.
constexpr int32_t kSmallFileRatio = 2;
}

// The process-wide ratio is read once, here: 2 gives quality 80, another value gives 100. A later
// change of that setting does not reach an existing object.
UJpgFile::UJpgFile()
    : m_nJpgDataLen(0),
      m_nQuality(int32_t(RudevUrudev::GetDefaultJPGQualityRatio()) == kSmallFileRatio ? 80 : 100)
{
}

UJpgFile::~UJpgFile() = default;

// The progress steps add up to the 100 announced: 30 at the start, 30 once the buffer is there and
// 40 after the read.
bool UJpgFile::ReadFile(const char* path, UBufferHandler& buffer)
{
    if (path == nullptr)
    {
        SetErrorCode(kInvalidPath);
        return false;
    }
    Start(100);
    NotifyFinished(30);
    UFsObj fs;
    UFile file;
    if (!OpenDiskAndFile(fs, file, path, 0))
    {
        End();
        return false;
    }
    bool ok = false;
    const int64_t length = file.GetLength();
    // The limit of 2^30 bytes also keeps the length within int32_t, so the casts below lose
    // nothing.
    if (length <= 0 || length > kMaxPictureBytes)
        SetErrorCode(kUnsupported);
    else if (unsigned char* data = AllocBuffer(buffer, length))
    {
        NotifyFinished(30);
        if (file.Read(data, int32_t(length)) != int32_t(length))
            SetErrorCode(kDiskError);
        else
        {
            NotifyFinished(40);
            m_nJpgDataLen = int32_t(length);
            ok = true;
        }
    }
    End();
    file.Close();
    // Load asserts that a failed read leaves nothing allocated, so a partly filled buffer is
    // released here.
    if (!ok)
        buffer.Free();
    return ok;
}

// Needs m_nJpgDataLen to match the buffer, as ReadFile and LoadJpgFileFromRam leave it. The bitmap
// is replaced only after the coder has delivered a picture, so a bad stream leaves the former one
// in place.
bool UJpgFile::Decode(UBufferHandler& buffer)
{
    const auto* data = static_cast<const unsigned char*>(buffer.GetPtr());
    int32_t width = 0;
    int32_t height = 0;
    std::unique_ptr<unsigned char[]> rgb(
        data == nullptr ? nullptr : UJpegCoder::JpegDataToRGB(width, height, data, m_nJpgDataLen));
    if (!rgb || width <= 0 || height <= 0)
    {
        SetErrorCode(kUnsupported);
        return false;
    }
    UJpegCoder::BGRFromRGB(rgb.get(), width, height);
    m_Dib.Reset(width, height, 24, rgb.get());
    return true;
}

bool UJpgFile::Encode(UBufferHandler& buffer)
{
    const int bits = m_Dib.BitCount();
    const int width = m_Dib.Width();
    const int height = m_Dib.Height();
    const unsigned char* pixels = m_Dib.GetConstImageData();
    if ((bits != 24 && bits != 32) || pixels == nullptr)
    {
        SetErrorCode(kUnsupported);
        return false;
    }
    const int64_t count = int64_t(width) * height;
    std::unique_ptr<unsigned char[]> rgb(new (std::nothrow) unsigned char[size_t(count * 3)]);
    if (!rgb)
    {
        SetErrorCode(kFailed);
        return false;
    }
    const int step = bits / 8;
    // Pixels are read as packed rows without padding. With 32 bits the step is 4, so pixel 5 is
    // copied from byte 20 to byte 15 and its fourth byte is dropped.
    for (int64_t i = 0; i < count; ++i)
        std::memcpy(rgb.get() + i * 3, pixels + i * step, 3);
    UJpegCoder::BGRFromRGB(rgb.get(), width, height);

    unsigned char* jpeg = nullptr;
    int32_t jpegLength = 0;
    if (!UJpegCoder::RGBDataToJpeg(&jpeg, jpegLength, rgb.get(), width, height, true, m_nQuality) ||
        jpeg == nullptr || jpegLength <= 0)
    {
        // The coder's block belongs to this method and may exist although another test failed;
        // delete[] accepts null.
        delete[] jpeg;
        SetErrorCode(kFailed);
        return false;
    }
    // A small picture's stream can be longer than its pixels: the buffer
    // takes the stream's own length.
    unsigned char* data = AllocBuffer(buffer, jpegLength);
    if (data != nullptr)
    {
        std::memcpy(data, jpeg, size_t(jpegLength));
        m_nJpgDataLen = jpegLength;
    }
    delete[] jpeg;
    return data != nullptr;
}

// Expects the buffer that Encode filled, with m_nJpgDataLen still holding its length.
bool UJpgFile::WriteFile(const char* path, UBufferHandler& buffer)
{
    if (path == nullptr)
    {
        SetErrorCode(kInvalidPath);
        return false;
    }
    auto* data = static_cast<unsigned char*>(buffer.GetPtr());
    ZUF_ASSERT(m_nJpgDataLen);
    if (data == nullptr || m_nJpgDataLen <= 0)
    {
        SetErrorCode(kFailed);
        return false;
    }
    if (!IsDiskHaveEnoughSpace(path, m_nJpgDataLen))
        return false;
    Start(100);
    NotifyFinished(30);
    UAtomicFileReplace replace;
    UFsObj fs;
    UFile file;
    if (!BeginReplace(replace, path) || !OpenReplacement(replace, fs, file))
    {
        End();
        return false;
    }
    if (file.Write(data, m_nJpgDataLen) != m_nJpgDataLen)
    {
        file.Close();
        SetErrorCode(kDiskError);
        End();
        return false;
    }
    const bool ok = FinishReplace(replace, file);
    if (ok)
    {
        NotifyFinished(70);
        // The length is spent, so another write needs a new Encode. After a failure it is kept and
        // the same buffer can be written again.
        m_nJpgDataLen = 0;
    }
    End();
    return ok;
}

bool UJpgFile::GetJpgData(UBufferHandler& buffer)
{
    if (m_Dib.GetConstImageData() == nullptr || m_Dib.GetImageLen() <= 0)
    {
        SetErrorCode(kDiskError);
        return false;
    }
    const bool ok = Encode(buffer);
    // Encode's early failures do not touch the buffer, so this holds for a caller who passes an
    // empty one.
    if (!ok)
        ZUF_ASSERT(!buffer.Allocated());
    ZUF_ASSERT_MSG(ok || m_nErrorCode != kNoError, "mErrorCode");
    return ok;
}

bool UJpgFile::LoadJpgFileFromRam(const unsigned char* data, int32_t length)
{
    if (data == nullptr || length <= 0)
    {
        SetErrorCode(kUnsupported);
        return false;
    }
    UBufferHandler buffer;
    unsigned char* copy = AllocBuffer(buffer, length);
    bool ok = false;
    if (copy != nullptr)
    {
        // Decode takes its input from a buffer handler, so the caller's bytes are copied into one
        // first.
        std::memcpy(copy, data, size_t(length));
        m_nJpgDataLen = length;
        ok = Decode(buffer);
    }
    buffer.Free();
    ZUF_ASSERT_MSG(ok || m_nErrorCode != kNoError, "mErrorCode");
    return ok;
}
