/*
 * Cloning builds a fresh object; the display count is not copied.
 */
#include "UFixedItemStrategy.h"

UDefaultMeasStrategy* UFixedItemStrategy::Clone()
{
    return new UFixedItemStrategy();
}
