#pragma once

// A range of float values, low then high: the velocity range of a colour
// or Zuvavir image, for example. Plain value, no check that low <= high.
class UFloatScope
{
public:
    UFloatScope() = default;
    UFloatScope(float low, float high) : m_fLow(low), m_fHigh(high) {}

    float GetLow() const { return m_fLow; }
    float GetHigh() const { return m_fHigh; }
    void SetScope(float low, float high)
    {
        m_fLow = low;
        m_fHigh = high;
    }
    bool operator==(const UFloatScope& other) const { return m_fLow == other.m_fLow && m_fHigh == other.m_fHigh; }
    bool operator!=(const UFloatScope& other) const { return !(*this == other); }

    float m_fLow = 0.0F;
    float m_fHigh = 0.0F;
};
