/*
 * Looks up layout integers, either directly from the layout information or through the delegates'
 * store.
 */
#include "UPageLayoutKeys.h"

#include "UDelegateOnceValues.h"
#include "ULayoutInfoFile.h"

int UPageLayoutKeys::Read(const char* key)
{
    return ULayoutInfoFile::GetInstance()->GetKeyValue(key);
}

int UPageLayoutKeys::Once(const char* key)
{
    return UDelegateOnceValues::Instance()->LayoutInt(key);
}
