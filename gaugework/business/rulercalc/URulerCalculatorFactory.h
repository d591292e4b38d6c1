#pragma once

// Picks the result calculator of a ruler from its type. Stateless: made on
// the stack for one call.

#include "GaugeworkExport.h"

#include <cstdint>
#include <span>

class URulerInfo;
class URulerResultCalculator;

class GAUGEWORK_EXPORT URulerCalculatorFactory
{
public:
    // One type's calculator class, built with the ruler's creation record.
    struct Row
    {
        int32_t nRulerType;
        URulerResultCalculator* (*pCreate)(URulerInfo* p_info);
    };

    // A new calculator owned by the caller, or null (reported) for a type
    // without one. The record must outlive the calculator's use of it.
    URulerResultCalculator* CreateCalculator(URulerInfo* p_info);

    // The type-to-class table, one row per type.
    static std::span<const Row> Rows();
};
