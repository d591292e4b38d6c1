#pragma once

#include "UShapeDot.h"
#include "ZufBaseExport.h"

#include <vector>

// Dots in the order they were added.
class ZUF_BASE_EXPORT UShapeDotArray
{
public:
    UShapeDotArray() = default;
    UShapeDotArray(const UShapeDotArray&) = default;
    UShapeDotArray& operator=(const UShapeDotArray&) = default;
    virtual ~UShapeDotArray() = default;

    void Clear() { m_vDotArray.clear(); }
    void PushBack(const UShapeDot& dot) { m_vDotArray.push_back(dot); }
    int Size() const { return static_cast<int>(m_vDotArray.size()); }
    // A copy of dot i; an index out of range is reported and gives a zero
    // dot.
    UShapeDot GetShapeDot(int i) const;

private:
    std::vector<UShapeDot> m_vDotArray;
};
