/*
 * Sets the group prefix; the trace area type starts at 0.
 */
#include "UPersistLine.h"

UPersistLine::UPersistLine() : UPersistShape("UPersistLine") {}
