#pragma once

#include <cstdint>
#include <string>

// The text of a message from the AI run time. The run time writes its
// messages printf-style with up to two integer values, but its text is not
// ours: used as a format it could read arguments that were never passed
// (%s) or write memory (%n). So only the first two integer conversions
// (d i u o x X, with flags, a width and a precision of at most 64 and a
// length modifier) are filled, from the two values in order; "%%" is a
// percent sign; every other character, other conversions included, is
// written as it stands.
std::string InferHostLogText(const char* message, intptr_t value1, intptr_t value2);
