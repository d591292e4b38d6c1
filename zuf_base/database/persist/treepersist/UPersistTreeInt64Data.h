#pragma once

#include "UPersistTreeData.h"

// An integer value of a tree node; 32-bit values are widened with their sign.
class ZUF_BASE_EXPORT UPersistTreeInt64Data : public UPersistTreeData
{
public:
    UPersistTreeInt64Data();
    UPersistTreeInt64Data(const UPersistTreeInt64Data& other) = default;
    UPersistTreeInt64Data& operator=(const UPersistTreeInt64Data& other) = default;
    ~UPersistTreeInt64Data() override;

    using UPersistTreeData::AppendValue;
    void AppendValue(int64_t value) override;
    void AppendValue(int32_t value) override;

    // The low 32 bits.
    int32_t GetIntValue() const override;
    int64_t GetInt64Value() const override;

private:
    int64_t m_nValue;
};
