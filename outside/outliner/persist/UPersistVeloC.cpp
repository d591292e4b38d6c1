/*
 * Sets the group prefix; angle and drawer values keep the base's defaults.
 */
#include "UPersistVeloC.h"

UPersistVeloC::UPersistVeloC() : UPersistShape("UPersistVeloC") {}
