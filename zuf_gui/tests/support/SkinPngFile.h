#pragma once

// Writes skin pictures for the tests through the photo factory's PNG
// writer: 32-bit with transparency (the picture's alpha kept) or 24-bit
// (alpha dropped). Pixels are 0xAARRGGBB words, rows top-down.

#include "UDIB.h"
#include "UPhotoFactory.h"
#include "UPhotoFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

inline void WriteSkinPng(const std::string& path, const std::vector<uint32_t>& pixels, int w, int h, bool alpha)
{
    UDIB dib(h, w, alpha ? 32 : 24, nullptr);
    unsigned char* to = dib.GetImageData();
    for (size_t i = 0; i < pixels.size() && i < static_cast<size_t>(w) * h; ++i)
        std::memcpy(to + i * (alpha ? 4 : 3), &pixels[i], alpha ? 4 : 3);
    dib.EnableTransparent(alpha);
    UPhotoFile* photo = UPhotoFactory::Instance()->GetPhoto(path.c_str());
    ASSERT_NE(photo, nullptr);
    EXPECT_TRUE(photo->Save(path.c_str(), dib));
    UPhotoFactory::Instance()->ReleasePhoto(photo);
}
