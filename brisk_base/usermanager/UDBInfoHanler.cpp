/*
 * Discards each database error text handed to it, doing nothing else.
 */
#include "UDBInfoHanler.h"

void UDBInfoHanler::HandleDBError(const char*) {}
