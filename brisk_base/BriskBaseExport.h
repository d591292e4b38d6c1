#pragma once

// Symbols of the service library are hidden unless marked with
// BRISK_BASE_EXPORT; programs and the libraries above use only marked classes.
#define BRISK_BASE_EXPORT __attribute__((visibility("default")))
