/*
 * Sets the prefix that keeps these groups apart from "UPersistLine" ones.
 */
#include "UPersistPWLine.h"

UPersistPWLine::UPersistPWLine() : UPersistShape("UPersistPWLine") {}
