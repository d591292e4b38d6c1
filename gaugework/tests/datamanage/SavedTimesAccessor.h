#pragma once

// A host preset accessor that answers only the number of kept results of an
// item; the tests register it to size new result index indicators.

#include "UMeasPresetInfoAccessor.h"

#include <cstdint>

class SavedTimesAccessor : public UMeasPresetInfoAccessor
{
public:
    explicit SavedTimesAccessor(int16_t n_times) : m_nTimes(n_times) {}
    int16_t GetMeasValueSavedMaxTimes() override { return m_nTimes; }

private:
    int16_t m_nTimes;
};
