/*
 * Adds nothing to UPersistShape but the name of the kind.
 */
#include "UPersistEndocardiumTrace.h"

UPersistEndocardiumTrace::UPersistEndocardiumTrace() : UPersistShape("UPersistEndocardiumTrace") {}
