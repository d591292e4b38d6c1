/*
 * Supplies only the kind's name; the base class does the rest.
 */
#include "UPersistBLine.h"

UPersistBLine::UPersistBLine() : UPersistShape("UPersistBLine") {}
