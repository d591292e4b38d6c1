/*
 * Gives the switch record its value behaviour: every switch starts at 1, Clear sets each to 0, and
 * equality compares the whole array.
 */
#include "UMeasPresetRecords.h"

#include <algorithm>
#include <iterator>

UKeenPFMeasParamData::UKeenPFMeasParamData() { std::fill(std::begin(m_aSwitch), std::end(m_aSwitch), 1); }

bool UKeenPFMeasParamData::operator==(const UKeenPFMeasParamData& other) const
{
    return std::equal(std::begin(m_aSwitch), std::end(m_aSwitch), std::begin(other.m_aSwitch));
}

void UKeenPFMeasParamData::Clear() { std::fill(std::begin(m_aSwitch), std::end(m_aSwitch), 0); }
