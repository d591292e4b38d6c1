#pragma once

#include "BriskBaseExport.h"
#include "UUnitConverter.h"

#include <cstdint>

// The two human body-surface formulas, W^0.425 x H^0.725 x k / 10000 with
// the weight in kg and the height in cm; they differ in k.
enum BSAFormula : int32_t
{
    BSA_FORMULA_73_58 = 0,  // k = 73.58
    BSA_FORMULA_DUBOIS = 1, // k = 71.84, DuBois and DuBois (1916)
};

// Species of veterinary exams.
enum VetSpecies : int32_t
{
    VET_DOG = 0,
    VET_CAT = 1,
    VET_EQUINE = 2,
    VET_BOVINE = 3,
    VET_OVINE = 4,
    VET_OTHER = 5,
};

// Body surface areas in square metres (unit 2000) from heights and weights
// in any length and mass unit of the unit table (a unit of another kind is
// reported by the converter and counts as 0). Every calculation answers -1
// for a negative (or NaN) height or weight and an unknown formula or species.
class BRISK_BASE_EXPORT UBSACalculator
{
public:
    static float CalculateHumanBSA(float height, UnitType heightUnit, float weight, UnitType weightUnit,
                                   BSAFormula formula);
    // Haycock (1978), for children's hearts: 0.024265 x W^0.5378 x H^0.3964.
    static float CalculateCardiPedBSA(float height, UnitType heightUnit, float weight, UnitType weightUnit);
    // By species 0 to 4; VET_OTHER has no formula.
    static float CalculateVetBSA(float weight, UnitType weightUnit, VetSpecies species);
};
