#pragma once

// Symbols of the application platform are hidden unless marked with
// VELMORA_PLATFORM_EXPORT; the programs and the storage service use only
// marked classes.
#define VELMORA_PLATFORM_EXPORT __attribute__((visibility("default")))
