#pragma once

// A host preset accessor that answers one gestation cycle for the EDD (0:
// the answer of a host without the preset) and the defaults otherwise.

#include "UMeasPresetInfoAccessor.h"

#include <cstdint>

namespace meas_test
{
class GACycleAccessor : public UMeasPresetInfoAccessor
{
public:
    explicit GACycleAccessor(int32_t n_cycle) : m_nCycle(n_cycle) {}
    int32_t GetGACycleForEDD() override { return m_nCycle; }

private:
    int32_t m_nCycle;
};
} // namespace meas_test
