#include "UBSACalculator.h"

#include <cmath>

namespace
{
constexpr UnitType kCentimetres = 3001;
constexpr UnitType kKilograms = 8000;
constexpr float kInvalidBSA = -1.0f;
} // namespace

float UBSACalculator::CalculateHumanBSA(float height, UnitType heightUnit, float weight, UnitType weightUnit,
                                        BSAFormula formula)
{
    double k = 0.0;
    switch (formula)
    {
    case BSA_FORMULA_73_58:
        k = 73.58;
        break;
    case BSA_FORMULA_DUBOIS:
        k = 71.84;
        break;
    default:
        return kInvalidBSA;
    }
    if (!(height >= 0.0f) || !(weight >= 0.0f)) // also refuses NaN
        return kInvalidBSA;
    const double h = UUnitConverter::Convert(heightUnit, height, kCentimetres);
    const double w = UUnitConverter::Convert(weightUnit, weight, kKilograms);
    return static_cast<float>(std::pow(w, 0.425) * std::pow(h, 0.725) / 10000.0 * k);
}

float UBSACalculator::CalculateCardiPedBSA(float height, UnitType heightUnit, float weight, UnitType weightUnit)
{
    if (!(height >= 0.0f) || !(weight >= 0.0f)) // also refuses NaN
        return kInvalidBSA;
    const double h = UUnitConverter::Convert(heightUnit, height, kCentimetres);
    const double w = UUnitConverter::Convert(weightUnit, weight, kKilograms);
    return static_cast<float>(0.024265 * std::pow(w, 0.5378) * std::pow(h, 0.3964));
}

float UBSACalculator::CalculateVetBSA(float weight, UnitType weightUnit, VetSpecies species)
{
    if (!(weight >= 0.0f)) // also refuses NaN
        return kInvalidBSA;
    double coefficient = 0.0;
    double exponent = 0.67;
    switch (species)
    {
    case VET_DOG:
        coefficient = 0.112;
        break;
    case VET_CAT:
        coefficient = 0.098;
        break;
    case VET_EQUINE:
    {
        // The one linear formula.
        const double w = UUnitConverter::Convert(weightUnit, weight, kKilograms);
        return static_cast<float>(0.008 * w + 1.09);
    }
    case VET_BOVINE:
        coefficient = 0.14;
        exponent = 0.57;
        break;
    case VET_OVINE:
        coefficient = 0.085;
        break;
    default:
        return kInvalidBSA;
    }
    const double w = UUnitConverter::Convert(weightUnit, weight, kKilograms);
    return static_cast<float>(coefficient * std::pow(w, exponent));
}
