#include "UAtomicInt.h"

// Out of line so that the table of virtual operations lives in this library.
UAtomicInt::~UAtomicInt() = default;
