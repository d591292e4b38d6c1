/*
 * Fills a conversion record's result from its value and two units.
 */
#include "UUnitUtils.h"

void UUnitUtils::ConvertAuto(UUnitConvert& c)
{
    c.fResult = UUnitConverter::Convert(c.eFrom, c.fValue, c.eTo);
}
