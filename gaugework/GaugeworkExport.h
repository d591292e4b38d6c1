#pragma once

// Symbols of the measurement package are hidden unless marked with
// GAUGEWORK_EXPORT; the programs and the platform use only marked classes.
#define GAUGEWORK_EXPORT __attribute__((visibility("default")))
