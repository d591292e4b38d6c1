#pragma once

// numpy's and Shapely's measure of an ellipse region on the exam's analysis
// plane (tests/data/region_density_ref.py), worked out from the region's
// four axis ends alone: its pixels, those on the plane and those reaching
// the density floor, the density, and its area inside the plane and whole.

#include "NumpyPeer.h"
#include "UPoint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct PlaneMeasure {
    int all = 0, inside = 0, counted = 0, rows = 0;
    double density = 0.0, areaMm2 = 0.0, wholeMm2 = 0.0;
};

// The plane of `frame` in the frames' file `planes` (width x height
// float32s a frame); the region less the ellipse `excluded` when one is
// given (a ring).
inline PlaneMeasure MeasureOnPlane(const std::string& planes, int width, int height, int frame, double threshold,
                                   double mmPerPixel, const std::vector<UPoint>& region,
                                   const std::vector<UPoint>* excluded = nullptr)
{
    const auto Ends = [](const std::vector<UPoint>& ends) {
        std::string text;
        for (const UPoint& p : ends)
            text += (text.empty() ? "" : ",") + std::to_string(p.GetX()) + "," + std::to_string(p.GetY());
        return text;
    };
    std::vector<std::string> args = {planes,           std::to_string(width),   std::to_string(height),
                                     std::to_string(frame), ExactText(threshold), ExactText(mmPerPixel),
                                     Ends(region)};
    if (excluded != nullptr)
        args.push_back(Ends(*excluded));
    std::vector<double> numbers;
    EXPECT_TRUE(RunNumpyScript(std::string(TEST_DATA_DIR) + "/region_density_ref.py", args, numbers));
    PlaneMeasure m;
    if (numbers.size() != 7u) {
        ADD_FAILURE() << "numpy printed " << numbers.size() << " numbers";
        return m;
    }
    m.all = int(numbers[0]);
    m.inside = int(numbers[1]);
    m.counted = int(numbers[2]);
    m.density = numbers[3];
    m.areaMm2 = numbers[4];
    m.wholeMm2 = numbers[5];
    m.rows = int(numbers[6]);
    return m;
}
