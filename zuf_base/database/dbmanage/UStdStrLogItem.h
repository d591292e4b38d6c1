#pragma once

#include "ULogItem.h"

#include <string>

// A log item that carries one finished line as a standard string, whatever
// its length; the database event reports write their lines with it. Private
// to this library.
class UStdStrLogItem : public ULogItem
{
public:
    explicit UStdStrLogItem(std::string str_text);
    ~UStdStrLogItem() override;

    const char* ToString() const override;

private:
    std::string m_strText;
};
