#include "UTouchPadCtrlAbstractSpec.h"

#include "UException.h"
#include "UXmlNode.h"
#include "UXmlNodeList.h"

#include <climits>
#include <cstdlib>

UTouchPadCtrlAbstractSpec::UTouchPadCtrlAbstractSpec() : m_SpecType("UTouchPadCtrlAbstractSpec")
{
}

UTouchPadCtrlAbstractSpec::~UTouchPadCtrlAbstractSpec() = default;

void UTouchPadCtrlAbstractSpec::SetParmMap(const ParamMap& params)
{
    m_ParamMap = params;
}

std::string UTouchPadCtrlAbstractSpec::GetSpecType() const
{
    return m_SpecType;
}

void UTouchPadCtrlAbstractSpec::InitSpecByXmlNode(UXmlNode*)
{
    ZUF_ASSERT(0);
}

bool UTouchPadCtrlAbstractSpec::InitParamMapByXmlNode(UXmlNode* node)
{
    if (node == nullptr)
        return false;
    ReadParamChildren(node, m_ParamMap);
    return !m_ParamMap.empty();
}

void UTouchPadCtrlAbstractSpec::ReadParamChildren(UXmlNode* node, ParamMap& params)
{
    UXmlNodeList* children = node->GetChildNodes();
    const int count = children != nullptr ? static_cast<int>(children->GetCount()) : 0;
    for (int i = 0; i < count; ++i)
    {
        UXmlNode* child = children->GetNode(i);
        if (child == nullptr || child->GetNodeName() != "Param")
            continue;
        const std::string key = child->GetAttribute("Key");
        if (key.empty())
            UException::Assert("\"\"!=key", "", __FILE__, __LINE__);
        std::string value = child->GetAttribute("Value");
        if (value.empty())
            value = "yes";
        params[key] = value;
    }
    node->ReleaseChildNodes(children);
}

int UTouchPadCtrlAbstractSpec::ReadIntAttribute(UXmlNode* node, const char* name, int minimum, int maximum)
{
    const std::string text = node->GetAttribute(name);
    if (text.empty())
        return -1;
    const int value = ToDecimalInt(text);
    return minimum <= value && value <= maximum ? value : -1;
}

int UTouchPadCtrlAbstractSpec::ToDecimalInt(const std::string& text)
{
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

bool UTouchPadCtrlAbstractSpec::ParseParamToInt(const std::string& key, int& out) const
{
    auto found = m_ParamMap.find(key);
    if (found == m_ParamMap.end())
        return false;
    out = ToDecimalInt(found->second);
    return true;
}

bool UTouchPadCtrlAbstractSpec::ParseParamToString(const std::string& key, std::string& out) const
{
    auto found = m_ParamMap.find(key);
    if (found == m_ParamMap.end())
        return false;
    out = found->second;
    return true;
}
