/*
 * Defines the destructor, which also destroys the child list held by value.
 */
#include "UGroupNode2.h"

UGroupNode2::~UGroupNode2() = default;
