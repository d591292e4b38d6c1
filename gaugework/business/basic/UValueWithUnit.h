#pragma once

#include "UUnitConverter.h"

// A float value and the unit it is in.
struct UValueWithUnit
{
    float fValue = 0.0f;
    UnitType eUnit = 13000;

    UValueWithUnit() = default;
    UValueWithUnit(float value, UnitType unit) : fValue(value), eUnit(unit) {}
    bool operator==(const UValueWithUnit&) const = default;
};
