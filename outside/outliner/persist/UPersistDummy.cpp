/*
 * Sets this kind apart by name alone, without extra parameters.
 */
#include "UPersistDummy.h"

UPersistDummy::UPersistDummy() : UPersistShape("UPersistDummy") {}
