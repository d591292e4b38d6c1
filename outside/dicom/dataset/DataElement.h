#pragma once

#include "DicomExport.h"

#include <cstdint>
#include <string>

namespace DcmFrmDataStruct
{
class SequenceElement;
class BinaryElement;
class PixelDataElement;

// One element of a parsed dataset or sequence item. Elements belong to the
// parser that produced the dataset and live as long as it does.
//
// Texts are the file's bytes in the file's own character set (Specific
// Character Set); callers convert them. Each reader answers false (or null)
// when the element does not hold that kind of value or has no value at the
// index; it never converts between kinds.
//
// The private elements (8FF1,0060), (8FF1,6099), (8FF1,6054) and (0063,1000)
// are texts whatever their encoding: a file in implicit VR gives only their
// bytes, and they read as the same texts as in an explicit-VR file.
class DICOM_EXPORT DataElement
{
public:
    virtual ~DataElement();

    // Group in the high half, element in the low half.
    virtual uint32_t GetTag() const = 0;
    // One of DcmValueType.
    virtual int GetValueType() const = 0;
    // True when the element holds at least one byte (a sequence: one item).
    virtual bool HasValue() const = 0;
    // Texts: the values separated by "\"; numbers: how many the element
    // holds; sequences: the items; binary data: 1 when it holds bytes.
    virtual unsigned long GetValueCount() const = 0;

    // Value `index` (0 first) of a text element, its padding removed.
    virtual bool GetStringValue(unsigned long index, std::string& value) const = 0;
    // The element's whole text (all values with their "\" separators, the
    // trailing padding removed); null when the element is not a text or holds
    // no bytes. Valid while the parser lives.
    virtual const char* GetText() const = 0;

    // Value `index` of a numeric element of exactly that kind.
    virtual bool GetUInt16(unsigned long index, uint16_t& value) const = 0;
    virtual bool GetInt16(unsigned long index, int16_t& value) const = 0;
    // UL, and AT (the tag number).
    virtual bool GetUInt32(unsigned long index, uint32_t& value) const = 0;
    virtual bool GetInt32(unsigned long index, int32_t& value) const = 0;
    virtual bool GetUInt64(unsigned long index, uint64_t& value) const = 0;
    virtual bool GetInt64(unsigned long index, int64_t& value) const = 0;
    virtual bool GetFloat32(unsigned long index, float& value) const = 0;
    virtual bool GetFloat64(unsigned long index, double& value) const = 0;

    // The element as a sequence, binary data or pixel data; null when it is
    // not one.
    virtual SequenceElement* ToSequence();
    virtual BinaryElement* ToBinary();
    virtual PixelDataElement* ToPixelData();

protected:
    DataElement() = default;
    DataElement(const DataElement&) = delete;
    DataElement& operator=(const DataElement&) = delete;
};
} // namespace DcmFrmDataStruct
