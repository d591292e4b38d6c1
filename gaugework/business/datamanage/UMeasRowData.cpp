/*
 * Tests a type code against the numeric ones; others answer false.
 */
#include "UMeasRowData.h"

bool UMeasRowData::IsNumericType(std::int32_t n_data_type)
{
    return n_data_type == 0 || n_data_type == 1 || n_data_type == 5 || n_data_type == 7;
}
