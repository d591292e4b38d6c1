#pragma once

// A preset accessor whose follicle volume method is read from a variable
// the test owns, so a test can switch methods between cases.

#include "UMeasPresetInfoAccessor.h"

#include <cstdint>

namespace meas_test
{
class FollicleMethodAccessor : public UMeasPresetInfoAccessor
{
public:
    explicit FollicleMethodAccessor(int32_t* p_method) : m_pMethod(p_method) {}
    int32_t GetFollicleVolMethod() override { return *m_pMethod; }

private:
    int32_t* m_pMethod;
};
} // namespace meas_test
