#pragma once

#include "UPersistTreeData.h"

// A byte-block value of a tree node. The object owns its own copy of the
// bytes, so copies of the object never share (and never free twice) one
// buffer.
class ZUF_BASE_EXPORT UPersistTreeBlobData : public UPersistTreeData
{
public:
    UPersistTreeBlobData();
    UPersistTreeBlobData(const UPersistTreeBlobData& other);
    UPersistTreeBlobData& operator=(const UPersistTreeBlobData& other);
    ~UPersistTreeBlobData() override;

    using UPersistTreeData::AppendValue;
    // Replaces the bytes with a copy of the given ones. Null bytes or a
    // length of 0 leave the value empty; a negative length is reported.
    void AppendValue(const void* bytes, int32_t length) override;

    // Sets `length` to the byte count and returns the bytes (null when empty).
    const unsigned char* GetBlobValue(int32_t& length) const override;

private:
    unsigned char* m_pValue;
    int32_t m_nLength;
};
