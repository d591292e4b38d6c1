#include "UItemValueQueryParam.h"

void UItemValueQueryParam::ConvertToUnit(UnitType e_unit)
{
    if (eUnit == e_unit)
        return;
    fMean = UUnitConverter::Convert(eUnit, fMean, e_unit);
    fSD = UUnitConverter::Convert(eUnit, fSD, e_unit);
    fSDPlus = UUnitConverter::Convert(eUnit, fSDPlus, e_unit);
    eUnit = e_unit;
}
