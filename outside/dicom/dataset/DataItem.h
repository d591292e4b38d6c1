#pragma once

#include "DicomExport.h"

#include <cstddef>
#include <cstdint>

namespace DcmFrmDataStruct
{
class DataElement;

// A set of elements: a sequence item, or (as Dataset) the whole file. Owned
// by the parser that produced it.
class DICOM_EXPORT DataItem
{
public:
    virtual ~DataItem();

    // The element with this tag (group high, element low), or null.
    virtual DataElement* FindElement(uint32_t tag) = 0;
    // The elements in file order.
    virtual size_t GetElementCount() = 0;
    virtual DataElement* GetElementAt(size_t index) = 0;

protected:
    DataItem() = default;
    DataItem(const DataItem&) = delete;
    DataItem& operator=(const DataItem&) = delete;
};
} // namespace DcmFrmDataStruct
