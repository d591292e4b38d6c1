/*
 * Hands the base a group prefix and an empty parameter list.
 */
#include "UPersistPISA.h"

UPersistPISA::UPersistPISA() : UPersistShape("UPersistPISA") {}
