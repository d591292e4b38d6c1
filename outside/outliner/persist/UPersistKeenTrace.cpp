/*
 * Supplies a string literal because the base keeps only the pointer.
 */
#include "UPersistKeenTrace.h"

UPersistKeenTrace::UPersistKeenTrace() : UPersistShape("UPersistKeenTrace") {}
