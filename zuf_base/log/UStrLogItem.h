#pragma once

#include "ULogItem.h"

// A printf-style text item. The text lives inside the object, so building,
// copying and destroying one never touches the heap and never fails; a
// result longer than 4095 bytes is cut.
class ZUF_BASE_EXPORT UStrLogItem : public ULogItem
{
public:
    explicit UStrLogItem(const char* format, ...) __attribute__((format(printf, 2, 3)));
    UStrLogItem(const UStrLogItem& other);
    UStrLogItem& operator=(const UStrLogItem& other);
    ~UStrLogItem() override;

    const char* ToString() const override;

private:
    char m_szBuffer[m_sMaxLogStrBufferSize];
};
