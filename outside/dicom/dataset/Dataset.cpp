/*
 * Defines the dataset's destructor, which runs before DataItem's.
 */
#include "Dataset.h"

namespace DcmFrmDataStruct
{
Dataset::~Dataset() = default;
} // namespace DcmFrmDataStruct
