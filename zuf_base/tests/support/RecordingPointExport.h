#pragma once

// A point receiver that keeps every point it gets, in order, and counts the
// Start / Finish calls around the deliveries.

#include "UPointExport.h"
#include "UPoint.h"

#include <vector>

class RecordingPointExport : public UPointExport
{
public:
    using UPointExport::Accept;
    void Accept(int16_t x, int16_t y, bool) override { points.emplace_back(x, y); }
    void Start() override { ++starts; }
    void Finish() override { ++finishes; }
    void Clear() override
    {
        ++clears;
        points.clear();
    }
    ~RecordingPointExport() override = default;

    std::vector<UPoint> points;
    int starts = 0;
    int finishes = 0;
    int clears = 0;
};
