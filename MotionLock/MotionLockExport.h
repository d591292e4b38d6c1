#pragma once

// Symbols of the motion-tracking plug-in are hidden unless marked with
// MOTIONLOCK_EXPORT: the program takes only the four C functions by name, and
// the records' assignment operators are the only C++ symbols it may link to.
#define MOTIONLOCK_EXPORT __attribute__((visibility("default")))
