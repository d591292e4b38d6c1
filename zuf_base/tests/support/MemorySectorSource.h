#pragma once

// The disc reader's sector source over an image held in memory, for the
// tests of the volume, directory and file readers.

#include "ISODirectoryRecords.h"

#include <cstdint>
#include <string>
#include <vector>

// Each read copies exactly one sector of `image` into `sector`, so that ASan
// sees any byte read past it; a sector past the image's end fails. Both are
// read at each call: a test may change the image between reads.
inline isoread::SectorSource MemorySectorSource(const std::string& image, std::vector<uint8_t>& sector)
{
    return [&image, &sector](uint32_t s, const uint8_t** data) {
        if ((static_cast<uint64_t>(s) + 1) * 2048 > image.size())
            return false;
        sector.assign(image.begin() + s * 2048L, image.begin() + (s + 1) * 2048L);
        *data = sector.data();
        return true;
    };
}
