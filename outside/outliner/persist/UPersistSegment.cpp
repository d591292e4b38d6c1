/*
 * Names the group by class and slot, so slot 1 is "UPersistSegment1".
 */
#include "UPersistSegment.h"

UPersistSegment::UPersistSegment() : UPersistShape("UPersistSegment") {}
