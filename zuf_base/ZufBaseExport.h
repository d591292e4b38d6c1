#pragma once

// Symbols of the framework base library are hidden unless marked with
// ZUF_BASE_EXPORT; the other libraries and programs use only marked classes.
#define ZUF_BASE_EXPORT __attribute__((visibility("default")))
