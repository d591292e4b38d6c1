#pragma once

#include "UPersistTreeData.h"

// A text value of a tree node. The object owns its own copy of the text, so
// copies of the object never share (and never free twice) one buffer.
class ZUF_BASE_EXPORT UPersistTreeStringData : public UPersistTreeData
{
public:
    UPersistTreeStringData();
    UPersistTreeStringData(const UPersistTreeStringData& other);
    UPersistTreeStringData& operator=(const UPersistTreeStringData& other);
    ~UPersistTreeStringData() override;

    using UPersistTreeData::AppendValue;
    void AppendValue(const UString& text) override;
    // Replaces the copy; a null text leaves null.
    void AppendValue(const char* text) override;

    const char* GetStringValue() const override;

private:
    char* m_szValue;
};
