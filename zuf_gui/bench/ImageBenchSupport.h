#pragma once

// What the image benchmarks share: the pictures fed to both sides
// (distinct pixels, with translucent ones when asked, and the same pixels
// as a Qt image of format ARGB32, the framework's straight-alpha layout),
// and the counters of a comparison.

#include <QImage>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

inline std::vector<unsigned int> Pixels(int w, int h, bool translucent)
{
    std::vector<unsigned int> pixels(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < pixels.size(); ++i)
    {
        const unsigned alpha = translucent ? 0x40u + static_cast<unsigned>(i * 7 % 0xC0) : 0xFFu;
        pixels[i] = alpha << 24 | static_cast<unsigned>(i * 2654435761u >> 8 & 0xFFFFFFu);
    }
    return pixels;
}

inline QImage ToQImage(const std::vector<unsigned int>& pixels, int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        std::memcpy(image.scanLine(y), pixels.data() + static_cast<size_t>(y) * w, static_cast<size_t>(w) * 4);
    return image;
}

// Per-iteration times, "ratio" (Qt's time over ours) and the goal for it.
inline void Report(benchmark::State& state, double oursUs, double qtUs, double goal)
{
    const double n = double(state.iterations());
    state.counters["ours_us"] = oursUs / n;
    state.counters["qt_us"] = qtUs / n;
    state.counters["ratio"] = qtUs / oursUs;
    state.counters["goal"] = goal;
}
