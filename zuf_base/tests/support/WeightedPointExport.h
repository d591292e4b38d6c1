#pragma once

// A point receiver that keeps weighted points (from anti-aliased
// conversions) and plain ones apart, with the clip wish of each weighted
// point, and counts the Start / Finish calls.

#include "UPoint.h"
#include "UPointExport.h"

#include <vector>

struct WeightedPoint
{
    int x;
    int y;
    int weight;
    bool clip;
};

class WeightedPointExport : public UPointExport
{
public:
    void Accept(int16_t x, int16_t y, int lightness, bool clip) override { weighted.push_back({x, y, lightness, clip}); }
    void Accept(int16_t x, int16_t y, bool) override { plain.emplace_back(x, y); }
    void Start() override { ++starts; }
    void Finish() override { ++finishes; }
    ~WeightedPointExport() override = default;

    long TotalWeight() const
    {
        long sum = 0;
        for (const WeightedPoint& p : weighted)
            sum += p.weight;
        return sum;
    }

    std::vector<WeightedPoint> weighted;
    std::vector<UPoint> plain;
    int starts = 0;
    int finishes = 0;
};
