#pragma once

#include "ZufGuiExport.h"

#include <cstdint>

class UMultiButtonSpec;

// A button spec (an owned clone) with its place in a row.
class ZUF_GUI_EXPORT UMultiButtonSpecWithIndex
{
public:
    // A null spec gives none.
    UMultiButtonSpecWithIndex(const UMultiButtonSpec* spec, int32_t index);
    UMultiButtonSpecWithIndex(const UMultiButtonSpecWithIndex& other);
    UMultiButtonSpecWithIndex& operator=(const UMultiButtonSpecWithIndex& other);
    ~UMultiButtonSpecWithIndex();

    UMultiButtonSpec* GetSpec() const { return m_pSpec; }
    int32_t GetIndex() const { return mIndex; }

private:
    UMultiButtonSpec* m_pSpec;
    int32_t mIndex;
};
