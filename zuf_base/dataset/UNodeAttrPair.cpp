#include "UNodeAttrPair.h"

// Everything of the pair is inline; this file keeps the one-pair-per-class
// layout.
