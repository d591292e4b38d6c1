#pragma once

#include "UGUID.h"

// The physical range (depth and line position) of a sample frame shown on
// one image.
class U2DScanPhysicalRange {
public:
    explicit U2DScanPhysicalRange(const UGUID& image) : m_Image(image) {}
    virtual ~U2DScanPhysicalRange() = default;

    virtual double GetDispPointRange0() = 0;
    virtual double GetDispPointRange1() = 0;
    virtual double GetDispLineRange0() = 0;
    virtual double GetDispLineRange1() = 0;

    const UGUID& GetImage() const { return m_Image; }

private:
    UGUID m_Image;
};
