/*
 * Defines the row's destructor; its members and base clean up themselves.
 */
#include "URowNodeList2.h"

URowNodeList2::~URowNodeList2() = default;
