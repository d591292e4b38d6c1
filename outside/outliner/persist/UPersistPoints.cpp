/*
 * Sets the group prefix; the points themselves are filled in after construction.
 */
#include "UPersistPoints.h"

UPersistPoints::UPersistPoints() : UPersistShape("UPersistPoints") {}
