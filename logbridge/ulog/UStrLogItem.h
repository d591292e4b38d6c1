#pragma once

#include "ULogItem.h"

// A printf-style text item. The text lives inside the object and is cut to
// 4095 bytes. Control bytes other than line feed and carriage return are
// masked to '*', so a line written from it cannot carry terminal escapes,
// bells or tabs into a log file; bytes of 128 and above (UTF-8) stay.
class LOGBRIDGE_EXPORT UStrLogItem : public ULogItem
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
