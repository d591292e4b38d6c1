#pragma once

#include "GaugeworkExport.h"
#include "UMeasCodes.h"

#include <vector>

class UMeasDBData;

// The final value of an item and qualifier from its stored values: the
// latest, the average, the largest or the smallest. Numeric values are
// compared and averaged in the unit of the first row; an array or text
// value is taken whole from one row.
class GAUGEWORK_EXPORT UMeasDBDataParser
{
public:
    // The rows are one item's values of one qualifier in the order they
    // were stored, all with index 0 and up. False for an empty list (the
    // record untouched) and for a value type that has no final value; the
    // first row's value type decides for the whole list.
    static bool GetFinalData(UMeasDBData& data, const std::vector<UMeasDBData>& vec_rows, UMeasMeanMethod e_method);
    // Whether the latest value of rows whose first row has this value type
    // is simply the last row.
    static bool IsLatestTheLastRow(std::int32_t n_first_value_type);

private:
    static bool ParseFloatData(UMeasDBData& data, const std::vector<UMeasDBData>& vec_rows, UMeasMeanMethod e_method);
    static bool ParseArrayData(UMeasDBData& data, const std::vector<UMeasDBData>& vec_rows, UMeasMeanMethod e_method);
};
