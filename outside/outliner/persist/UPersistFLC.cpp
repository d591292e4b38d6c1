/*
 * Passes the base its group name prefix, so slot 0 is "UPersistFLC0".
 */
#include "UPersistFLC.h"

UPersistFLC::UPersistFLC() : UPersistShape("UPersistFLC") {}
