/*
 * Defines the defaulted destructor; the four lists free their own entries.
 */
#include "UKeenFLCShape.h"

UKeenFLCShape::~UKeenFLCShape() = default;
