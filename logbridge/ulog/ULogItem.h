#pragma once

#include "LogbridgeExport.h"

#include <cstdint>

// Base of every log item. The system log and its outputs never format
// anything themselves: the text of a line is what ToString returns.
class LOGBRIDGE_EXPORT ULogItem
{
public:
    // constexpr, so it is defined (inline) wherever it is bound to a reference.
    static constexpr int32_t m_sMaxLogStrBufferSize = 4096;

    ULogItem() = default;
    ULogItem(const ULogItem&) = default;
    ULogItem& operator=(const ULogItem&) = default;
    virtual ~ULogItem();

    virtual const char* ToString() const = 0;
};
