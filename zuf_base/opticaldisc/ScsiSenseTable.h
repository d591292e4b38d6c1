#pragma once

#include "ScsiMMC.h"

// The sense description table: the row of an ASC/ASCQ pair, or null when the
// table has none. The rows live for the life of the process.
const SenseDesc* FindSenseDesc(uint8_t asc, uint8_t ascq);
