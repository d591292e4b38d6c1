/*
 * Fixes the group prefix; changing the string would orphan groups already saved.
 */
#include "UPersistJoint.h"

UPersistJoint::UPersistJoint() : UPersistShape("UPersistJoint") {}
