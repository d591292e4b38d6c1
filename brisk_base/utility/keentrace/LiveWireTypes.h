#pragma once

#include "BriskBaseExport.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// A pixel position of the tracer, in image pixels.
struct BRISK_BASE_EXPORT Point
{
    int32_t x = 0;
    int32_t y = 0;

    Point() = default;
    Point(int32_t px, int32_t py) : x(px), y(py) {}

    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Point& o) const { return !(*this == o); }
    Point operator+(const Point& o) const { return Point(x + o.x, y + o.y); }
    Point operator-(const Point& o) const { return Point(x - o.x, y - o.y); }
    // Each coordinate scaled in single precision and truncated toward zero.
    Point operator*(float f) const
    {
        return Point(static_cast<int32_t>(static_cast<float>(x) * f), static_cast<int32_t>(static_cast<float>(y) * f));
    }
};

// A 64-bit record kept for the interface; Reset clears it.
struct BRISK_BASE_EXPORT Pos
{
    uint64_t value = 0;
    void Reset() { value = 0; }
};

// A point count and a pointer to the points; the owner frees the array.
struct BRISK_BASE_EXPORT LiveWirePoints
{
    int32_t count = 0;
    Point* points = nullptr;
    LiveWirePoints() = default;
    LiveWirePoints(const LiveWirePoints&) = default;
    LiveWirePoints& operator=(const LiveWirePoints&) = default;
    // Takes both members as they are: the array changes hands.
    LiveWirePoints& operator=(LiveWirePoints&& other) noexcept
    {
        count = other.count;
        points = other.points;
        return *this;
    }
};

// A closed contour as kept for reopening: its points, the per-seed values
// (one entry per seed), the edge polarity and the two axes (two points each
// when found).
struct BRISK_BASE_EXPORT keenTraceStruct
{
    std::vector<Point> contour;
    std::vector<float> seedStrength;
    std::vector<float> seedScore;
    std::vector<float> seedTurnCos;
    std::vector<float> seedGradStrength;
    std::vector<float> seedTime;
    int32_t polarity = 0;
    std::vector<Point> longAxis;
    std::vector<Point> shortAxis;
};

// Parameters of the tracer, filled by the host. The field order is part of the
// exported interface.
struct BRISK_BASE_EXPORT keenTracePodParams
{
    int32_t nPointStep = 3;
    int32_t nSearchWindow = 100;
    int32_t nSnapRadius = 4;
    float fWeightGradA = 0.3908f;
    float fWeightSideA = 0.08f;
    float fWeightPrevA = 0.0251f;
    float fWeightMatchA = 2.3446f;
    float fBiasA = -1.7667f;
    float fWeightGradB = 0.363f;
    float fWeightSideB = 0.1078f;
    float fWeightPrevB = 0.023f;
    float fWeightMatchB = 0.0f;
    float fBiasB = -0.3507f;
    float fTrailLength = 10.0f;
    float fTurnCos = 0.0f;
    float fDirBlend = 0.2f;
    int32_t nReducedRadiusSeeds = 0;
    float fReducedRadius = 15.0f;
    int32_t nTimeAverageCount = 5;
    float fRadiusSlope = -0.002f;
    float fRadiusIntercept = 0.9f;
    float fPauseMs = 300.0f;
    int32_t nMatchHistory = 10;
    float fBestRatio = 0.9f;
    float fScoreThreshold = 2.0f;
    float fPolarityRatio = 0.7f;
    int32_t nPolarityHistory = 10;
    float fGradBlend = 0.8f;
    float fSideLength = 10.0f;
    float fSideStep = 2.5f;
    int32_t nSmoothHalfWidth = 5;
    float fGrade5 = 0.95f;
    float fGrade4 = 0.86f;
    float fGrade3 = 0.78f;
    float fGrade2 = 0.5f;
    float fRollbackDrop2 = 900.0f;
    int32_t nAxisSubsample = 1;
    int32_t nMinClosePoints = 20;
    float fCloseDistance2 = 100.0f;
    int32_t nRing1 = 3;
    int32_t nRing2 = 5;
    int32_t nRing3 = 8;
    int32_t nRollbackArmSeeds = 4;
    int32_t nMinCorrectPoints = 50;
    int32_t nRefitFrom = 10;
    int32_t nEditSeedSpacing = 20;
    float fReservedDistance = 100.0f;
    float fMaxRadius = 25.0f;
    uint8_t bCorrectOnClose = 1;
    uint8_t bRefitWhileTracing = 1;
    uint8_t bRasterAxes = 0;
    uint8_t bLearnPolarity = 1;
    uint8_t bShowRadius = 1;
    float fRollbackCos = -0.4f;
};

// A width x height array of cells kept column by column: cell (x, y) is at
// x * height + y, the order the tracer's loops walk.
template <typename T>
struct LiveWireGrid
{
    std::vector<T> cells;
    int32_t width = 0;
    int32_t height = 0;

    void Resize(int32_t w, int32_t h)
    {
        width = w;
        height = h;
        cells.assign(w > 0 && h > 0 ? static_cast<std::size_t>(w) * static_cast<std::size_t>(h) : 0, T());
    }
    void Fill(T v) { cells.assign(cells.size(), v); }
    T& At(int32_t x, int32_t y) { return cells[static_cast<std::size_t>(x) * height + y]; }
    const T& At(int32_t x, int32_t y) const { return cells[static_cast<std::size_t>(x) * height + y]; }
};
