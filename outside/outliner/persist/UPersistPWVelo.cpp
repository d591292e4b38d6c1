/*
 * Gives the base the literal that GetClassName returns and GroupName extends.
 */
#include "UPersistPWVelo.h"

UPersistPWVelo::UPersistPWVelo() : UPersistShape("UPersistPWVelo") {}
