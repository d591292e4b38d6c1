#pragma once

#include "ULogItem.h"

#include <string>

// A log item that carries one finished line.
class UStdStrLogItem : public ULogItem
{
public:
    explicit UStdStrLogItem(std::string text) : m_strText(std::move(text)) {}
    const char* ToString() const override { return m_strText.c_str(); }

private:
    std::string m_strText;
};
