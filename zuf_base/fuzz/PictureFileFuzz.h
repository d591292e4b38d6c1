#pragma once

// How the picture file fuzz target runs one input: as a BMP file in memory,
// as JPEG data in memory, and as a PNG, TIFF and GIF file in `folder`. The
// picture file tests replay the kept inputs through the same function.

#include "UBmpFile.h"
#include "UGifFile.h"
#include "UJpgFile.h"
#include "UPngFile.h"
#include "UTiffFile.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace picture_file_fuzz
{
// A load either fills the bitmap within the size limit or reports an error
// code; anything else is a fault.
inline bool Consistent(UPhotoFile& photo, bool loaded)
{
    if (!loaded)
        return photo.GetErrorCode() >= UPhotoFile::kInvalidPath && photo.GetErrorCode() <= UPhotoFile::kFailed;
    const UDIB* dib = photo.GetDIB();
    return dib->GetConstImageData() != nullptr && dib->GetImageLen() > 0 &&
           dib->GetImageLen() <= UPhotoFile::kMaxPictureBytes;
}

inline bool RunOne(const std::string& folder, const uint8_t* data, size_t size)
{
    if (size == 0 || size > 1 << 20)
        return true;
    bool ok = true;
    {
        UBmpFile bmp;
        ok = Consistent(bmp, bmp.LoadFileFromDataBuf(data, size)) && ok;
    }
    {
        UJpgFile jpg;
        ok = Consistent(jpg, jpg.LoadJpgFileFromRam(data, int32_t(size))) && ok;
    }
    const std::string path = folder + "/input";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
        return false;
    {
        UPngFile png;
        ok = Consistent(png, png.Load(path.c_str())) && ok;
    }
    {
        UTiffFile tiff;
        ok = Consistent(tiff, tiff.Load(path.c_str())) && ok;
    }
    {
        UGifFile gif;
        ok = Consistent(gif, gif.Load(path.c_str())) && ok;
    }
    std::remove(path.c_str());
    return ok;
}
} // namespace picture_file_fuzz
