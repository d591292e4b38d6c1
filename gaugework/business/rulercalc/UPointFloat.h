#pragma once

// A point of two floats, x then y: the contour and axis points of the
// volume methods after they are turned onto the long axis.
class UPointFloat
{
public:
    UPointFloat() = default;
    UPointFloat(float x, float y) : m_fx(x), m_fy(y) {}

    float m_fx = 0.0F;
    float m_fy = 0.0F;
};
