#pragma once

// Symbols of the touch-panel library are hidden unless marked with
// HALDEN_EXPORT; the libraries and programs above use only marked classes.
#define HALDEN_EXPORT __attribute__((visibility("default")))
