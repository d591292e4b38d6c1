/*
 * Splits a letter's drive id into adapter and target, 65535 each when unset.
 */
#include "DiscDriveAddress.h"

#include "UDrvSymbol.h"

ScsiImpUse DiscDeviceOf(char driveLetter)
{
    uint32_t id = 0xFFFFFFFF;
    UDrvSymbol::Instance()->GetDiscDrvId(driveLetter, &id);
    return ScsiImpUse{static_cast<int32_t>(id >> 16), static_cast<int32_t>(id & 0xFFFF)};
}
