/*
 * Its longer prefix keeps slots distinct from those of "UPersistVeloC".
 */
#include "UPersistVeloCProfile.h"

UPersistVeloCProfile::UPersistVeloCProfile() : UPersistShape("UPersistVeloCProfile") {}
