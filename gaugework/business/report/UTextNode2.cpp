/*
 * Defines the text cell's destructor; its members and base clean up themselves.
 */
#include "UTextNode2.h"

UTextNode2::~UTextNode2() = default;
