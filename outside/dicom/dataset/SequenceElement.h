#pragma once

#include "DataElement.h"
#include "DicomExport.h"

#include <vector>

namespace DcmFrmDataStruct
{
class DataItem;

// An element of value type kValueSequence.
class DICOM_EXPORT SequenceElement : public DataElement
{
public:
    ~SequenceElement() override;

    // The items in file order; owned by the parser.
    virtual const std::vector<DataItem*>& GetItems() = 0;

    SequenceElement* ToSequence() override { return this; }
};
} // namespace DcmFrmDataStruct
