/*
 * The prefix must stay unchanged for saved groups to be found.
 */
#include "UPersistRotatedLine.h"

UPersistRotatedLine::UPersistRotatedLine() : UPersistShape("UPersistRotatedLine") {}
