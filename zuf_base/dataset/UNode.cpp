#include "UNode.h"

#include "UException.h"

UNode::UNode(const char* name) : m_strItem(name == nullptr ? "" : name)
{
}

bool UNode::AddNode(UNode*)
{
    return false;
}

void UNode::AddAttrPair(const char* str_attr_name, const char* str_value)
{
    ZUF_ASSERT(str_attr_name);
    ZUF_ASSERT(str_value);
    if (str_attr_name == nullptr || str_value == nullptr)
        return;
    m_vDataPairs.emplace_back(str_attr_name, str_value);
}

void UNode::AddAttrPair(const std::pair<std::string, std::string>& pair)
{
    m_vDataPairs.emplace_back(pair.first, pair.second);
}

void UNode::AddAttrPair(const char* str_attr_name, int32_t value)
{
    const std::string text = std::to_string(value);
    AddAttrPair(str_attr_name, text.c_str());
}
