#include "UAviImageFactory.h"

#include "UAviFile.h"
#include "UDIB.h"
#include "UException.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

bool UAviImageFactory::GetImage(const char* path, UDIB& dib)
{
    ZUF_ASSERT(path);
    if (path == nullptr)
        return false;
    UAviFile avi;
    if (!avi.Open(path, true))
        return false;
    if (!avi.ReadHeader() || !avi.ReadIndics())
    {
        avi.Close();
        return false;
    }
    // The bitmap is sized from the header before any frame is read: a
    // header naming a frame larger than the whole file is hostile, and
    // would otherwise reserve that much memory.
    std::error_code error;
    const auto fileBytes = std::filesystem::file_size(path, error);
    const int64_t frameBytes =
        int64_t{avi.Width()} * int64_t{avi.Height()} * int64_t{(avi.BitCount() + 7) / 8};
    if (error || avi.Width() <= 0 || avi.Height() <= 0 || frameBytes <= 0 ||
        static_cast<uint64_t>(frameBytes) > fileBytes)
    {
        avi.Close();
        return false;
    }
    dib.Reset(avi.Width(), avi.Height(), avi.BitCount(), nullptr);
    const bool read = avi.ReadFrame(&dib, 0);
    avi.Close();
    return read;
}
