#include "UStdStrLogItem.h"

#include <utility>

UStdStrLogItem::UStdStrLogItem(std::string str_text) : m_strText(std::move(str_text)) {}

UStdStrLogItem::~UStdStrLogItem() = default;

const char* UStdStrLogItem::ToString() const { return m_strText.c_str(); }
