/*
 * Defines the empty destructor, all this class adds to its base.
 */
#include "ULogFileNotify.h"

ULogFileNotify::~ULogFileNotify() = default;
