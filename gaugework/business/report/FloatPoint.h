#pragma once

// One point of a trend curve before layout: for the fertility and follicle
// curves x is a day (since the last menstrual period, or a Julian day), for
// the vessel curves the patient's age in years; y is the value in the
// curve's unit.
struct FloatPoint
{
    float x = 0.0f;
    float y = 0.0f;

    bool operator==(const FloatPoint&) const = default;
};
