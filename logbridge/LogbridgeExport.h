#pragma once

// Symbols of the log output library are hidden unless marked with
// LOGBRIDGE_EXPORT; its users reach only marked classes.
#define LOGBRIDGE_EXPORT __attribute__((visibility("default")))
