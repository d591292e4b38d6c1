/*
 * Sets the prefix under which Load looks for a slot's group.
 */
#include "UPersistKeenPF.h"

UPersistKeenPF::UPersistKeenPF() : UPersistShape("UPersistKeenPF") {}
