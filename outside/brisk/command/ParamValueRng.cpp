/*
 * Resets a range answer to two empty lists, ready for its owner to refill.
 */
#include "ParamValueRng.h"

void ParamValueRng::CreateRngVector(int dataType)
{
    m_nDataType = dataType;
    mValues.clear();
    mDispValues.clear();
}
