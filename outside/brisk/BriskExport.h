#pragma once

// Symbols of the service library's archive side are hidden unless marked
// with BRISK_EXPORT; the storage service, the launcher and the platform use
// only marked classes.
#define BRISK_EXPORT __attribute__((visibility("default")))
