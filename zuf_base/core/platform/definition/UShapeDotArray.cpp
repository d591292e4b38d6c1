/*
 * Checked read of one dot, returned by value so later pushes cannot invalidate it.
 */
#include "UShapeDotArray.h"

#include "UException.h"

UShapeDot UShapeDotArray::GetShapeDot(int i) const
{
    const bool inRange = 0 <= i && i < Size();
    ZUF_ASSERT_MSG(inRange, "dot index out of range");
    if (!inRange)
        return UShapeDot();
    return m_vDotArray[static_cast<size_t>(i)];
}
