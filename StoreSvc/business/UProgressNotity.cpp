/*
 * Supplies the notify interface's one out-of-line definition.
 */
#include "UProgressNotity.h"

// Virtual, so deleting through this base destroys the implementer.
UProgressNotity::~UProgressNotity() = default;
