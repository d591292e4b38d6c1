#pragma once

// Synthetic images of known contours for the tracer tests, and a scope that
// puts the process-wide engine back as a new process has it.

#include "LiveWireEngine.h"

#include <cmath>
#include <ostream>
#include <cstdint>
#include <vector>

// Readable points in test failures.
inline void PrintTo(const Point& p, std::ostream* os)
{
    *os << "(" << p.x << ", " << p.y << ")";
}

struct ScopedLiveWireEngine
{
    ScopedLiveWireEngine() { LiveWireEngine::ResetForTesting(); }
    ~ScopedLiveWireEngine() { LiveWireEngine::ResetForTesting(); }
    ScopedLiveWireEngine(const ScopedLiveWireEngine&) = delete;
    ScopedLiveWireEngine& operator=(const ScopedLiveWireEngine&) = delete;
    LiveWireEngine* operator->() const { return LiveWireEngine::GetInstance(); }
};

// A clock the tests move by hand; ScopedLiveWireEngine puts the steady clock
// back.
struct FakeLiveWireClock
{
    static double& Now()
    {
        static double now = 0.0;
        return now;
    }
    static double Read() { return Now(); }
    static void Install(double start = 1000.0)
    {
        Now() = start;
        LiveWireEngine::SetClockForTesting(&Read);
    }
};

// Vertical step edge: columns below edgeColumn + 1 dark, the rest bright, so
// the forward difference puts the edge's strength on edgeColumn.
inline std::vector<uint8_t> StepImage(int32_t width, int32_t height, int32_t edgeColumn, uint8_t left = 40,
                                      uint8_t right = 200)
{
    std::vector<uint8_t> px(static_cast<size_t>(width) * height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            px[static_cast<size_t>(y) * width + x] = x <= edgeColumn ? left : right;
    return px;
}

// width x height pixels, row by row: inside the ellipse (cx, cy, rx, ry) dark,
// outside bright.
inline std::vector<uint8_t> EllipseImage(int32_t width, int32_t height, double cx, double cy, double rx, double ry,
                                         uint8_t inside = 40, uint8_t outside = 200)
{
    std::vector<uint8_t> px(static_cast<size_t>(width) * height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
        {
            const double u = (x - cx) / rx;
            const double v = (y - cy) / ry;
            px[static_cast<size_t>(y) * width + x] = u * u + v * v <= 1.0 ? inside : outside;
        }
    return px;
}

inline std::vector<uint8_t> UniformImage(int32_t width, int32_t height, uint8_t value)
{
    return std::vector<uint8_t>(static_cast<size_t>(width) * height, value);
}
