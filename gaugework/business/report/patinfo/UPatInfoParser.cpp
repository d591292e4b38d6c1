#include "UPatInfoParser.h"

#include "UGroupNode2.h"
#include "UReportNodeList2.h"
#include "URowNodeList2.h"
#include "UTextNode2.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlNode.h"
#include "UXmlNodeList.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace
{
// An attribute read from its leading number: the default when it is absent
// or empty, 0 when it does not start with one; held within 32 bits.
int32_t ReadInt(UXmlNode* p_node, const char* sz_name, int32_t n_default)
{
    const std::string str_text = p_node->GetAttribute(sz_name);
    if (str_text.empty())
        return n_default;
    const long long n_value = std::strtoll(str_text.c_str(), nullptr, 10);
    return static_cast<int32_t>(std::clamp<long long>(n_value, INT32_MIN, INT32_MAX));
}

double ReadDecimal(UXmlNode* p_node, const char* sz_name, double d_default)
{
    const std::string str_text = p_node->GetAttribute(sz_name);
    if (str_text.empty())
        return d_default;
    const double d_value = std::strtod(str_text.c_str(), nullptr);
    // "inf" and "nan" are no layout measure.
    return std::isfinite(d_value) ? d_value : 0.0;
}

UGroupNode2* MakeGroup(UXmlNode* p_element)
{
    auto* p_group = new UGroupNode2();
    p_group->m_nWidth = ReadInt(p_element, "width", 0);
    p_group->m_strType = p_element->GetAttribute("type");
    p_group->m_strSubType = p_element->GetAttribute("sub_type");
    p_group->m_nBorder = ReadInt(p_element, "border", 0);
    p_group->m_dLeftMargin = ReadDecimal(p_element, "leftmargin", UGroupNode2::s_dDefaultLeftMargin);
    // The attribute is spelt so in the layout files.
    p_group->m_dRightMargin = ReadDecimal(p_element, "rightmaring", UGroupNode2::s_dDefaultRightMargin);
    p_group->m_nColumns = ReadInt(p_element, "columns", 0);
    p_group->SetCondType(ReadInt(p_element, "cond_type", -1));
    return p_group;
}

URowNodeList2* MakeRow(UXmlNode* p_element)
{
    auto* p_row = new URowNodeList2();
    p_row->m_nFormatType = ReadInt(p_element, "format_type", -1);
    p_row->m_nWidth = ReadInt(p_element, "width", 0);
    p_row->m_nHeight = ReadInt(p_element, "height", 0);
    p_row->m_strType = p_element->GetAttribute("type");
    p_row->m_nTopMargin = ReadInt(p_element, "top_margin", 0);
    p_row->m_nBottomMargin = ReadInt(p_element, "bottom_margin", 0);
    p_row->SetCondType(ReadInt(p_element, "cond_type", -1));
    return p_row;
}

UTextNode2* MakeText(UXmlNode* p_element)
{
    auto* p_text = new UTextNode2();
    p_text->m_nWidth = ReadInt(p_element, "width", 0);
    p_text->m_strType = p_element->GetAttribute("type");
    p_text->m_strValue = p_element->GetAttribute("value");
    return p_text;
}

} // namespace

UPatInfoParser::UPatInfoParser(const std::string& str_path) : m_pRootList(new UReportNodeList2(nullptr))
{
    // The document lives only while the tree is built; the tree keeps
    // copies of the attribute texts.
    UXMLParser parser;
    if (str_path.empty() || !parser.Parse(str_path.c_str()))
        return;
    UXmlDocument* p_document = parser.GetDocument();
    if (p_document == nullptr)
        return;
    UXmlNodeList* p_bodies = p_document->GetElementsByTagName("body");
    if (p_bodies == nullptr)
        return;
    const uint64_t n_count = p_bodies->GetCount();
    for (uint64_t i = 0; i < n_count && i <= static_cast<uint64_t>(INT32_MAX); ++i)
    {
        UXmlNode* p_body = p_bodies->GetNode(static_cast<int32_t>(i));
        if (p_body != nullptr && p_body->GetNodeName() == "body")
            Walk(p_body, m_pRootList, 1);
    }
}

UPatInfoParser::~UPatInfoParser()
{
    delete m_pRootList;
    m_pRootList = nullptr;
}

void UPatInfoParser::Walk(UXmlNode* p_parent, UReportNodeList2* p_list, int n_depth)
{
    if (n_depth > s_nMaxDepth)
        return;
    // The children through the parent's list: a list owns the wrappers it
    // hands out side by side, where walking sibling by sibling would chain
    // them (and free them recursively, one level per sibling).
    UXmlNodeList* p_children = p_parent->GetChildNodes();
    if (p_children == nullptr)
        return;
    const uint64_t n_count = std::min<uint64_t>(p_children->GetCount(), INT32_MAX);
    for (uint64_t i = 0; i < n_count; ++i)
    {
        UXmlNode* p_node = p_children->GetNode(static_cast<int32_t>(i));
        if (p_node == nullptr)
            continue;
        const std::string str_name = p_node->GetNodeName();
        if (str_name == "table")
        {
            UGroupNode2* p_group = MakeGroup(p_node);
            p_list->GetNodes().push_back(p_group);
            Walk(p_node, &p_group->GetChildren(), n_depth + 1);
        }
        else if (str_name == "tr")
        {
            URowNodeList2* p_row = MakeRow(p_node);
            p_list->GetNodes().push_back(p_row);
            Walk(p_node, &p_row->GetChildren(), n_depth + 1);
        }
        else if (str_name == "td")
        {
            p_list->GetNodes().push_back(MakeText(p_node));
        }
    }
}
