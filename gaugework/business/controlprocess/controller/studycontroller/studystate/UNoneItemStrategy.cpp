/*
 * Clones by returning a new heap object the caller must delete.
 */
#include "UNoneItemStrategy.h"

UDefaultMeasStrategy* UNoneItemStrategy::Clone()
{
    return new UNoneItemStrategy();
}
