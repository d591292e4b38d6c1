/*
 * Gives the base class this kind's name and no parameters.
 */
#include "UPersistEllipse.h"

UPersistEllipse::UPersistEllipse() : UPersistShape("UPersistEllipse") {}
