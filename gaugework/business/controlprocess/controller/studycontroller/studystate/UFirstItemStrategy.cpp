/*
 * Cloning builds a fresh object; the display count is not copied.
 */
#include "UFirstItemStrategy.h"

UDefaultMeasStrategy* UFirstItemStrategy::Clone()
{
    return new UFirstItemStrategy();
}
