/*
 * Passes UPersistShape the name of this kind and no parameters.
 */
#include "UPersistDistCross.h"

UPersistDistCross::UPersistDistCross() : UPersistShape("UPersistDistCross") {}
