// Fuzzes the segment views' configuration reader with arbitrary
// configuration files, read by all three views, over a small colour map.
#include "UBovineImageView.h"
#include "UException.h"
#include "UWMSImageView.h"
#include "UWMSImageViewForSE.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{
// Has three image views load the same configuration file, one after another, for each input. A
// folder with a small bitmap is made once and stays as it is, while the configuration beside it is
// rewritten every time. The views are locals, so each input starts with new ones.
bool QuietSegmentAsserts(const char*, const char*, const char*, int)
{
    return false;
}

// A 4 x 2 uncompressed 24-bit bitmap: two segments of two colours.
void WriteMap(const std::string& path)
{
    const unsigned char header[54] = {'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 4, 0, 0, 0, 2, 0,
                                      0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 24, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0,
                                      0, 0, 0, 0, 0, 0, 0, 0, 0};
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(header), sizeof(header));
    // Each row is 4 pixels of 3 bytes, 12 in all; bitmap rows must be a multiple of four bytes, so
    // no padding is written. The file comes to 54 + 2 * 12 = 78 bytes.
    for (int row = 0; row < 2; ++row)
        for (int x = 0; x < 4; ++x)
        {
            // Bitmaps store blue, green, red, so the left half is 0x112233 and the right half
            // 0x112266: the halves differ in blue only.
            const unsigned char px[3] = {static_cast<unsigned char>(x < 2 ? 0x33 : 0x66), 0x22, 0x11};
            out.write(reinterpret_cast<const char*>(px), 3);
        }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = [] {
        char pattern[] = "/tmp/halden_segcfg_fuzz_XXXXXX";
        if (::mkdtemp(pattern) == nullptr)
            std::abort();
        const std::string top(pattern);
        // The map is written before the folder name is returned, so it exists before any view
        // loads a configuration.
        WriteMap(top + "/map.bmp");
        UException().SetAssertHook(&QuietSegmentAsserts);
        return top;
    }();
    const std::string cfg = folder + "/cfg.ini";
    // Truncating matters when a short input follows a long one; otherwise the tail of the old
    // configuration would be read too.
    std::ofstream(cfg, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    UWMSImageView wms(nullptr, 0, 0, 0, 16, 16);
    wms.LoadImageView(cfg.c_str(), "S", true);
    UWMSImageViewForSE se(nullptr, 0, 0, 0, 16, 16);
    se.LoadImageViewForSe(cfg.c_str(), "S", false);
    UBovineImageView bovine(nullptr, 0, 0, 0, 16, 16);
    bovine.LoadImageView(cfg.c_str(), "S");
    return 0;
}
