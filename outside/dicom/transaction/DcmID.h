#pragma once

#include "DicomExport.h"

#include <cstdint>

namespace DcmFrmDataStruct
{
// The id of a transaction of the library. A new id is invalid; the
// transaction control gives a valid one to each transaction it creates, and
// no two transactions of a process get the same.
class DICOM_EXPORT DcmID
{
public:
    DcmID() = default;
    explicit DcmID(uint64_t value) : m_nValue(value) {}
    DcmID(const DcmID& other) = default;
    DcmID& operator=(const DcmID& other) = default;

    bool IsValid() const { return m_nValue != 0; }
    void SetInvalid() { m_nValue = 0; }
    uint64_t GetValue() const { return m_nValue; }

    bool operator==(const DcmID& other) const { return m_nValue == other.m_nValue; }
    bool operator!=(const DcmID& other) const { return m_nValue != other.m_nValue; }

private:
    uint64_t m_nValue = 0;
};
} // namespace DcmFrmDataStruct
