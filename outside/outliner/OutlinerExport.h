#pragma once

// Symbols of the shape-drawing library are hidden unless marked with
// OUTLINER_EXPORT.
#define OUTLINER_EXPORT __attribute__((visibility("default")))
