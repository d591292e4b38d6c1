/*
 * Runs the steps shared by the picture formats: Load calls the format's ReadFile and then Decode,
 * Save calls Encode and then WriteFile, each pair passing its data through one local work buffer.
 * The bitmap m_Dib is the source or target of that work, and a failing step records its reason in
 * m_nErrorCode. The remaining methods are helpers for the formats: progress, buffers, pixel
 * copies, and a save that goes through a temporary file. Those last ones have a fixed order:
 * BeginReplace, OpenReplacement, then FinishReplace.
 */
#include "UPhotoFile.h"

#include "LargeBufPool.h"
#include "NLSTranslate.h"
#include "UAtomicFileReplace.h"
#include "UException.h"
#include "UFile.h"
#include "UFsObj.h"
#include "UPhotoFileNotify.h"

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// Write access, the file always created anew.
constexpr unsigned short kCreateForWriting = 0x0301;
}

UPhotoFile::UPhotoFile() : m_nErrorCode(kNoError), m_pNotify(nullptr) {}

// Load and Save free their local buffers themselves; only the member buffer is left to release.
UPhotoFile::~UPhotoFile()
{
    m_Buffer.Free();
}

// ReadFile must leave the buffer unallocated when it fails, which the assertion checks. Decode may
// fail with the buffer still filled, since it is freed here either way.
bool UPhotoFile::Load(const char* path)
{
    if (path == nullptr)
    {
        SetErrorCode(kInvalidPath);
        return false;
    }
    UBufferHandler buffer;
    bool ok = ReadFile(path, buffer);
    if (ok)
        ok = Decode(buffer);
    else
        ZUF_ASSERT(!buffer.Allocated());
    buffer.Free();
    // A format that returns false has to set an error code first, or the caller would get no
    // message.
    ZUF_ASSERT_MSG(ok || m_nErrorCode != kNoError, "mErrorCode");
    return ok;
}

bool UPhotoFile::CanSave(const char* path)
{
    if (path == nullptr)
    {
        SetErrorCode(kInvalidPath);
        return false;
    }
    if (m_Dib.GetConstImageData() == nullptr || m_Dib.GetImageLen() <= 0)
    {
        SetErrorCode(kDiskError);
        return false;
    }
    return true;
}

// WriteFile runs only after a successful Encode, so a bitmap that cannot be encoded never touches
// the target.
bool UPhotoFile::Save(const char* path)
{
    if (!CanSave(path))
        return false;
    UBufferHandler buffer;
    bool ok = Encode(buffer);
    if (ok)
        ok = WriteFile(path, buffer);
    buffer.Free();
    ZUF_ASSERT_MSG(ok || m_nErrorCode != kNoError, "mErrorCode");
    return ok;
}

// The given bitmap replaces the object's own and stays there after the save, whether or not it
// succeeds.
bool UPhotoFile::Save(const char* path, const UDIB& dib)
{
    SetDib(dib);
    return Save(path);
}

bool UPhotoFile::Save(const char* path, int height, int width, int bitCount, const unsigned char* pixels)
{
    SetDib(height, width, bitCount, pixels);
    return Save(path);
}

void UPhotoFile::SetDib(const UDIB& dib)
{
    m_Dib = dib;
}

// Height comes before width here, but UDIB::Reset takes the width first.
void UPhotoFile::SetDib(int height, int width, int bitCount, const unsigned char* pixels)
{
    m_Dib.Reset(width, height, bitCount, pixels);
}

void UPhotoFile::GetDib(UDIB& dib) const
{
    dib = m_Dib;
}

const char* UPhotoFile::GetErrorStr() const
{
    // Indexed by the error code, so the order must follow ErrorCode: code 3, kNoSpace, gives the
    // third message after the null entry.
    static const char* const kMessages[] = {
        nullptr,
        "Invalid path or file name string.",
        "Disk file operation failed!",
        "Operation failed. No enough space. Please clean the disk and retry.",
        "Operation failed. This format is not supported.",
        "Failed",
    };
    if (m_nErrorCode < kInvalidPath || m_nErrorCode > kFailed)
        return nullptr;
    return NLSTranslate(const_cast<char*>(kMessages[m_nErrorCode]));
}

void UPhotoFile::Start(int32_t steps)
{
    if (m_pNotify != nullptr)
        m_pNotify->Start(steps);
}

void UPhotoFile::NotifyFinished(int32_t steps)
{
    if (m_pNotify != nullptr)
        m_pNotify->NotifyFinished(steps);
}

void UPhotoFile::End()
{
    if (m_pNotify != nullptr)
        m_pNotify->End();
}

bool UPhotoFile::IsDiskHaveEnoughSpace(const char* path, int64_t bytes)
{
    UFsObj fs;
    uint32_t freeKib = 0;
    if (!fs.FreeSpace(path, freeKib))
    {
        SetErrorCode(kDiskError);
        return false;
    }
    // The division drops a part of a KiB, which the 10 KiB margin covers: 1,048,576 bytes need
    // 1034 KiB free, and 500 bytes need 10.
    if (int64_t(freeKib) < bytes / 1024 + 10)
    {
        SetErrorCode(kNoSpace);
        return false;
    }
    return true;
}

bool UPhotoFile::OpenDiskAndFile(UFsObj& /*fs*/, UFile& file, const char* path, unsigned short mode)
{
    if (!file.Open(path, mode))
    {
        SetErrorCode(kDiskError);
        return false;
    }
    return true;
}

unsigned char* UPhotoFile::AllocBuffer(UBufferHandler& buffer, int64_t length)
{
    // The old block goes first, even if the new length is then refused, so addresses taken from
    // this buffer earlier are no longer valid.
    buffer.Free();
    if (length <= 0 || length > kMaxPictureBytes)
    {
        SetErrorCode(kFailed);
        return nullptr;
    }
    Lalloc(&buffer, size_t(length), 8, __FILE__, __LINE__);
    auto* data = static_cast<unsigned char*>(buffer.GetPtr());
    if (data == nullptr)
        SetErrorCode(kFailed);
    return data;
}

// The buffer carries no dimensions: the bitmap must already have its size and depth, and the
// buffer must hold pixels in that layout.
bool UPhotoFile::TakeBufferPixels(UBufferHandler& buffer)
{
    const void* data = buffer.GetPtr();
    if (data == nullptr || m_Dib.GetImageLen() <= 0)
    {
        SetErrorCode(kFailed);
        return false;
    }
    m_Dib.SetImageData(static_cast<const unsigned char*>(data));
    return true;
}

bool UPhotoFile::CopyRgbPixels(UBufferHandler& buffer, bool alsoWithAlpha)
{
    const int bits = m_Dib.BitCount();
    const unsigned char* pixels = m_Dib.GetConstImageData();
    if (!(bits == 24 || (alsoWithAlpha && bits == 32)) || pixels == nullptr)
    {
        SetErrorCode(kUnsupported);
        return false;
    }
    unsigned char* data = AllocBuffer(buffer, m_Dib.GetImageLen());
    if (data == nullptr)
        return false;
    std::memcpy(data, pixels, size_t(m_Dib.GetImageLen()));
    return true;
}

bool UPhotoFile::BeginReplace(UAtomicFileReplace& replace, const char* path)
{
    if (!replace.Prepare(path))
    {
        SetErrorCode(kDiskError);
        return false;
    }
    return true;
}

// Needs a successful BeginReplace, which prepares the temporary path opened here.
bool UPhotoFile::OpenReplacement(UAtomicFileReplace& replace, UFsObj& fs, UFile& file)
{
    return OpenDiskAndFile(fs, file, replace.TempPath(), kCreateForWriting);
}

bool UPhotoFile::FinishReplace(UAtomicFileReplace& replace, UFile& file)
{
    // The data must reach the disk before the rename makes them the file.
    const bool written = file.Flush() && file.Close();
    // Commit is reached only when both flush and close succeeded, so an incomplete file does not
    // replace the target.
    if (!written || !replace.Commit())
    {
        SetErrorCode(kDiskError);
        return false;
    }
    return true;
}

bool UPhotoFile::FinishReplace(UAtomicFileReplace& replace)
{
    // The data must reach the disk before the rename makes them the file.
    const int fd = ::open(replace.TempPath(), O_RDONLY | O_CLOEXEC);
    // The library's own handle is gone, but fsync through a new read-only descriptor still flushes
    // the file's data.
    bool synced = fd >= 0 && ::fsync(fd) == 0;
    // A failed open gives -1, which must not be closed. An error from close counts like a failed
    // sync.
    if (fd >= 0 && ::close(fd) != 0)
        synced = false;
    if (!synced || !replace.Commit())
    {
        SetErrorCode(kDiskError);
        return false;
    }
    return true;
}
