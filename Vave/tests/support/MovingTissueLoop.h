#pragma once

// Loops whose tissue and contrast images move together by known offsets,
// cut from the motion-tracking plug-in tests' textures, for the tests that
// track with the real plug-in.

#include "SyntheticTexture.h"
#include "VaveAnalysisSupport.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace vave_analysis_test
{
// Frames of a contrast image (left) and a tissue image (right) of
// width x height, both cut from their textures at the frame's offset.
struct MovingLoop
{
    int32_t width = 200;
    int32_t height = 150;
    int32_t margin = 32;
    std::vector<std::pair<int32_t, int32_t>> offsets;
    double rate = 12.5;

    std::vector<std::vector<uint8_t>> Make(bool still) const
    {
        static const motionlock_test::Texture tissue(width + 2 * margin, height + 2 * margin, 2.5, 110.0, 35.0, 38);
        static const motionlock_test::Texture contrast(width + 2 * margin, height + 2 * margin, 1.5, 60.0, 20.0, 5);
        motionlock_test::Random random(1);
        std::vector<std::vector<uint8_t>> frames;
        for (size_t f = 0; f < offsets.size(); ++f)
        {
            motionlock_test::FrameLook look;
            look.dx = still ? 0 : offsets[f].first;
            look.dy = still ? 0 : offsets[f].second;
            const std::vector<uint8_t> t = motionlock_test::CutFrame(tissue, width, height, margin, look, random);
            // The contrast image brightens as a bolus washes in and out.
            look.gain = 1.0 + 1.5 * std::exp(-std::pow((double(f) - 12.0) / 5.0, 2));
            const std::vector<uint8_t> c = motionlock_test::CutFrame(contrast, width, height, margin, look, random);
            std::vector<uint8_t> frame(size_t(2 * width) * height * 3);
            for (int32_t y = 0; y < height; ++y)
            {
                for (int32_t x = 0; x < width; ++x)
                {
                    uint8_t* left = frame.data() + (size_t(y) * 2 * width + x) * 3;
                    uint8_t* right = left + size_t(width) * 3;
                    left[0] = left[1] = left[2] = c[size_t(y) * width + x];
                    right[0] = right[1] = right[2] = t[size_t(y) * width + x];
                }
            }
            frames.push_back(std::move(frame));
        }
        return frames;
    }

    ContrastImageInfo Info(UVaveRgbFrameReader* reader) const
    {
        ContrastImageInfo info =
            ImageInfo(reader, int32_t(offsets.size()), 2 * width, height, 0, 0, width, height);
        info.nTrackLeft = width;
        info.fFrameRate = float(rate);
        return info;
    }
};

} // namespace vave_analysis_test
