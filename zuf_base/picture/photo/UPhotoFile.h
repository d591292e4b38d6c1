#pragma once

#include "UBufferHandler.h"
#include "UDIB.h"
#include "ZufBaseExport.h"

#include <cstdint>

class UAtomicFileReplace;
class UFile;
class UFsObj;
class UPhotoFileNotify;

// One picture file format: Load reads the file into a work buffer and
// decodes it into the object's bitmap; Save encodes the bitmap into a work
// buffer and writes it. A failure leaves an error code (GetErrorCode) whose
// message GetErrorStr gives; a failed save leaves the old file untouched.
class ZUF_BASE_EXPORT UPhotoFile
{
public:
    enum ErrorCode : int32_t
    {
        kNoError = 0,
        kInvalidPath = 1,
        kDiskError = 2,
        kNoSpace = 3,
        kUnsupported = 4,
        kFailed = 5,
    };

    // Decoded pictures and work buffers larger than this are refused before
    // anything is allocated: a header may claim any size.
    static constexpr int64_t kMaxPictureBytes = int64_t(1) << 30;

    UPhotoFile();
    virtual ~UPhotoFile();

    UPhotoFile(const UPhotoFile&) = delete;
    UPhotoFile& operator=(const UPhotoFile&) = delete;

    virtual bool Save(const char* path);
    virtual bool Load(const char* path);
    virtual bool Encode(UBufferHandler& buffer) = 0;
    virtual bool Decode(UBufferHandler& buffer) = 0;
    virtual bool ReadFile(const char* path, UBufferHandler& buffer) = 0;
    virtual bool WriteFile(const char* path, UBufferHandler& buffer) = 0;

    bool Save(const char* path, const UDIB& dib);
    bool Save(const char* path, int height, int width, int bitCount, const unsigned char* pixels);

    void SetDib(const UDIB& dib);
    void GetDib(UDIB& dib) const;
    UDIB* GetDIB() { return &m_Dib; }

    int32_t GetErrorCode() const { return m_nErrorCode; }
    // The translated message of the error code; null for no or an unknown code.
    const char* GetErrorStr() const;

    // The observer is not owned.
    void SetNotify(UPhotoFileNotify* notify) { m_pNotify = notify; }

protected:
    void SetErrorCode(int32_t code) { m_nErrorCode = code; }
    // Save's first checks: error 1 without a path, 2 without pixels.
    bool CanSave(const char* path);
    void Start(int32_t steps);
    void NotifyFinished(int32_t steps);
    void End();

    // Error 2 when the free space cannot be read, 3 when the drive has less
    // than bytes / 1024 + 10 KiB free.
    bool IsDiskHaveEnoughSpace(const char* path, int64_t bytes);
    // Opens the file; error 2 on failure.
    bool OpenDiskAndFile(UFsObj& fs, UFile& file, const char* path, unsigned short mode);
    // Gives the buffer a fresh block of length bytes and returns its pinned
    // address; error 5 (and null) when the length is not positive, above
    // kMaxPictureBytes or cannot be had.
    unsigned char* AllocBuffer(UBufferHandler& buffer, int64_t length);
    // Decode for formats whose library already gave the bitmap's own pixel
    // layout: the buffer's pixels become the bitmap's (error 5 when there are
    // none).
    bool TakeBufferPixels(UBufferHandler& buffer);
    // Encode for formats that save the pixels as the bitmap holds them: a
    // copy in a fresh buffer. 24-bit pixels, and 32-bit ones when
    // `alsoWithAlpha`; error 4 for another depth.
    bool CopyRgbPixels(UBufferHandler& buffer, bool alsoWithAlpha = false);

    // A save goes to a temporary file beside the target that replaces the
    // target only when it is complete. BeginReplace prepares it (error 2 on
    // failure); OpenReplacement opens it through `file` for writing;
    // FinishReplace closes `file` and puts the temporary file in place
    // (error 2 when either fails; the temporary file is then removed).
    bool BeginReplace(UAtomicFileReplace& replace, const char* path);
    bool OpenReplacement(UAtomicFileReplace& replace, UFsObj& fs, UFile& file);
    bool FinishReplace(UAtomicFileReplace& replace, UFile& file);
    // The same for a temporary file that a library wrote and closed itself.
    bool FinishReplace(UAtomicFileReplace& replace);

    UDIB m_Dib;
    int32_t m_nErrorCode;
    UBufferHandler m_Buffer;
    UPhotoFileNotify* m_pNotify;

private:
    void SetDib(int height, int width, int bitCount, const unsigned char* pixels);
};
