/*
 * Loads the report cell formats from an XML file into a map keyed by format type. InitReportFormat
 * finds the path through the environment configuration, parses the file, and turns each element
 * under the root into a FormatInfo whose child elements become its items, in file order. The map
 * owns the formats through raw pointers, so EmptyMapFormat has to run before a reload and at
 * destruction. Nothing is loaded until InitReportFormat is called.
 */
#include "UMeasReportFormatAnalyze.h"

#include "FormatInfo.h"
#include "UEnvironmentConfig.h"
#include "UFsObj.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "UXmlNode.h"
#include "UXmlNodeList.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

namespace
{
// The leading decimal number of the text; 0 when it has none or the number
// does not fit 32 bits.
int32_t FormatTypeOf(const std::string& str_text)
{
    // strtol sets errno only on failure, so a stale ERANGE from an earlier call would otherwise
    // reject a good number.
    errno = 0;
    char* p_end = nullptr;
    const long n_value = std::strtol(str_text.c_str(), &p_end, 10);
    // "12abc" gives 12 and "abc" gives 0. "3000000000" also gives 0: the range test catches it
    // where long has 64 bits, ERANGE where it has 32.
    if (p_end == str_text.c_str() || errno == ERANGE || n_value < INT32_MIN || n_value > INT32_MAX)
        return 0;
    return static_cast<int32_t>(n_value);
}

// Calls the step for every child that is not a text node, in order.
template <typename Step>
void ForEachElementChild(UXmlNode* p_node, Step step)
{
    UXmlNodeList* p_list = p_node->GetChildNodes();
    if (p_list == nullptr)
        return;
    const uint64_t n_count = p_list->GetCount();
    for (uint64_t i = 0; i < n_count; ++i)
    {
        UXmlNode* p_child = p_list->GetNode(static_cast<int32_t>(i));
        // Line breaks and indentation between elements arrive as "#text" nodes and would otherwise
        // become empty formats or items.
        if (p_child != nullptr && p_child->GetNodeName() != "#text")
            step(p_child);
    }
}
} // namespace

UMeasReportFormatAnalyze* UMeasReportFormatAnalyze::GetInstance()
{
    static UMeasReportFormatAnalyze s_table;
    return &s_table;
}

UMeasReportFormatAnalyze::UMeasReportFormatAnalyze() = default;

UMeasReportFormatAnalyze::~UMeasReportFormatAnalyze() { EmptyMapFormat(); }

std::string UMeasReportFormatAnalyze::GetReportFormatTypeDir()
{
    const char* sz_path = UEnvironmentConfig::GetInstance()->GetLocation("REPORT_FORMAT_TYPE", true);
    // A missing setting and a missing file both give an empty path, which InitReportFormat answers
    // with false.
    if (sz_path == nullptr || sz_path[0] == '\0' || !UFsObj().IsFileExist(sz_path))
        return std::string();
    return sz_path;
}

void UMeasReportFormatAnalyze::EmptyMapFormat()
{
    for (auto& entry : m_mapFormat)
        delete entry.second;
    m_mapFormat.clear();
}

bool UMeasReportFormatAnalyze::InitReportFormat() { return InitReportFormat(GetReportFormatTypeDir()); }

bool UMeasReportFormatAnalyze::InitReportFormat(const std::string& str_path)
{
    if (str_path.empty() || !UFsObj().IsFileExist(str_path.c_str()))
        return false;
    UXMLParser parser;
    if (!parser.Parse(str_path.c_str()) || parser.GetDocument() == nullptr)
        return false;
    UXmlNode* p_root = parser.GetDocument()->GetRootNode();
    if (p_root == nullptr || p_root->GetChildNodes() == nullptr)
        return false;
    // Emptied only after all the checks that can return false, which is what keeps the old table
    // on failure. FormatInfo pointers taken from the map before this point are dangling
    // afterwards.
    EmptyMapFormat();
    ForEachElementChild(p_root, [this](UXmlNode* p_format) {
        auto p_info = std::make_unique<FormatInfo>();
        p_info->formatType = FormatTypeOf(p_format->GetAttribute("FormatType"));
        ForEachElementChild(p_format, [&p_info](UXmlNode* p_field) {
            FormatItem item;
            item.m_strType = p_field->GetAttribute("Type");
            item.m_strValue = p_field->GetAttribute("Value");
            item.m_strWidth = p_field->GetAttribute("Width");
            p_info->items.push_back(std::move(item));
        });
        // The first format of a type stays; a later one of the same type
        // is dropped (and freed with its holder).
        const int32_t n_type = p_info->formatType;
        // Testing before release() matters: a released pointer that emplace refused would leak.
        // Two formats without a readable number both get type 0, and the second is dropped.
        if (m_mapFormat.count(n_type) == 0)
            m_mapFormat.emplace(n_type, p_info.release());
    });
    return true;
}
