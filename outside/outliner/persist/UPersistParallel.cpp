/*
 * Without construction values, Load requires no leaves beyond the base's own.
 */
#include "UPersistParallel.h"

UPersistParallel::UPersistParallel() : UPersistShape("UPersistParallel") {}
