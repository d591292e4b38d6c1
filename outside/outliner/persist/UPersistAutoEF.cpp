/*
 * Gives UPersistShape the kind's name and adds no parameters.
 */
#include "UPersistAutoEF.h"

UPersistAutoEF::UPersistAutoEF() : UPersistShape("UPersistAutoEF") {}
