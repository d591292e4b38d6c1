#pragma once

#include "DataItem.h"
#include "DicomExport.h"

namespace DcmFrmDataStruct
{
// The dataset of a parsed file. FindElement also finds the elements of the
// file's meta information (group 0002: Transfer Syntax UID and the others),
// which GetElementAt does not list.
class DICOM_EXPORT Dataset : public DataItem
{
public:
    ~Dataset() override;

protected:
    Dataset() = default;
};
} // namespace DcmFrmDataStruct
