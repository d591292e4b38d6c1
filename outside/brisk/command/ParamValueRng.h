#pragma once

#include <vector>

#include "BriskExport.h"

// The answer to a range question (query code 39): the value list and the
// list of values as shown, filled by the parameter's owner.
class BRISK_EXPORT ParamValueRng {
public:
    // Empties both lists and keeps the data type of the values (0: integers).
    void CreateRngVector(int dataType);

    int GetDataType() const { return m_nDataType; }

    std::vector<int> mValues;
    std::vector<int> mDispValues;

private:
    int m_nDataType = -1;
};
