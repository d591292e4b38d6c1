/*
 * Names the record kind for UPersistShape, with no parameters added.
 */
#include "UPersistAutoTraceInfo.h"

UPersistAutoTraceInfo::UPersistAutoTraceInfo() : UPersistShape("UPersistAutoTraceInfo") {}
