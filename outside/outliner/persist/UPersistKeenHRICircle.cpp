/*
 * Passes no construction values, so GetParam returns 0 for every leaf name.
 */
#include "UPersistKeenHRICircle.h"

UPersistKeenHRICircle::UPersistKeenHRICircle() : UPersistShape("UPersistKeenHRICircle") {}
