/*
 * Declares the value kind that reports DB_FLOAT and starts at 0.
 */
#pragma once

#include "UPersistTreeData.h"

// A 32-bit float value of a tree node.
class ZUF_BASE_EXPORT UPersistTreeFloatData : public UPersistTreeData
{
public:
    UPersistTreeFloatData();
    // Member-wise copying is enough, since the object owns no buffer.
    UPersistTreeFloatData(const UPersistTreeFloatData& other) = default;
    UPersistTreeFloatData& operator=(const UPersistTreeFloatData& other) = default;
    ~UPersistTreeFloatData() override;

    using UPersistTreeData::AppendValue;
    void AppendValue(float value) override;

    float GetFloatValue() const override;

private:
    float m_fValue;
};
