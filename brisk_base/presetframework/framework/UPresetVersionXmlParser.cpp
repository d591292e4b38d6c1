/*
 * Reads the version file, an XML tree of config, database and table nodes, into version records.
 * Read parses the file and hands the root down through ReadNode, ReadChildren, ReadDatabaseNode
 * and ReadTableNode, with WalkChildren doing the looping on both levels. Records gather in a
 * member and reach the caller only when the whole tree was read without a failure.
 */
#include "UPresetVersionXmlParser.h"

#include "UEnvironmentConfig.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "UXmlNode.h"
#include "UXmlNodeList.h"

#include <functional>
#include <limits>
#include <map>

// Node and attribute names are compared exactly, so case matters.
const char* const UPresetVersionXmlParser::m_strConfig = "config";
const char* const UPresetVersionXmlParser::m_strDatabase = "database";
const char* const UPresetVersionXmlParser::m_strTable = "table";
const char* const UPresetVersionXmlParser::m_strName = "name";
const char* const UPresetVersionXmlParser::m_strVersion = "version";

namespace
{
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
} // namespace

// Reads an optional sign and leading digits after white space, and ignores whatever follows: "
// -12a" gives -12. Text without digits, including empty text, gives 0. Values out of range are
// held at the nearest 32-bit limit.
std::int32_t UPresetVersionXmlParser::ToVersion(const std::string& str_text)
{
    std::size_t i = 0;
    while (i < str_text.size() && IsSpace(str_text[i]))
        ++i;
    bool b_negative = false;
    if (i < str_text.size() && (str_text[i] == '+' || str_text[i] == '-'))
        b_negative = str_text[i++] == '-';
    // Accumulated as a 64-bit value that stops growing once past the 32-bit
    // range, so no digit string can overflow.
    constexpr std::int64_t n_limit = static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1;
    std::int64_t n_value = 0;
    for (; i < str_text.size() && str_text[i] >= '0' && str_text[i] <= '9'; ++i)
    {
        // The value is at most the limit beforehand, so ten times it plus a digit fits easily in
        // 64 bits.
        n_value = n_value * 10 + (str_text[i] - '0');
        if (n_value > n_limit)
            n_value = n_limit;
    }
    // At the limit this gives -2147483648, which just fits; the positive side below has to come
    // down by one.
    if (b_negative)
        return static_cast<std::int32_t>(-n_value);
    return n_value >= n_limit ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(n_value);
}

bool UPresetVersionXmlParser::Read(std::vector<UPresetVersion>& vec_versions)
{
    // Cleared first, so every failed return leaves the caller with an empty list and never with
    // old records.
    vec_versions.clear();
    const char* sz_file = UEnvironmentConfig::GetInstance()->GetLocation("ExamModeVersionFile", false);
    if (sz_file == nullptr)
        return false;
    UXMLParser parser;
    if (!parser.Parse(sz_file))
        return false;
    UXmlDocument* p_document = parser.GetDocument();
    if (p_document == nullptr)
        return false;
    if (!ReadNode(p_document->GetRootNode()))
        return false;
    vec_versions = m_vecVersions;
    // A tree that was read well but holds no database record still counts as failure.
    return !vec_versions.empty();
}

bool UPresetVersionXmlParser::ReadNode(UXmlNode* p_node)
{
    return p_node != nullptr && p_node->GetNodeName() == m_strConfig && ReadChildren(p_node);
}

// Calls on_child for each child in order and stops at the first false. Null entries are passed
// over without changing the result, so a node whose children are all null fails like one with
// none.
bool UPresetVersionXmlParser::WalkChildren(UXmlNode* p_node, const std::function<bool(UXmlNode*)>& on_child)
{
    UXmlNodeList* p_children = p_node->GetChildNodes();
    if (p_children == nullptr)
        return false;
    // Every child counts as success unless its own reading fails, which
    // ends the walk; no child at all leaves the walk failed.
    bool b_result = false;
    const std::uint64_t n_count = p_children->GetCount();
    for (std::uint64_t i = 0; i < n_count; ++i)
    {
        UXmlNode* p_child = p_children->GetNode(static_cast<std::int32_t>(i));
        if (p_child == nullptr)
            continue;
        b_result = on_child(p_child);
        if (!b_result)
            break;
    }
    return b_result;
}

bool UPresetVersionXmlParser::ReadChildren(UXmlNode* p_node)
{
    return WalkChildren(p_node, [this](UXmlNode* p_child) {
        // Children of another name count as read, so unrelated nodes between the databases do no
        // harm.
        return p_child->GetNodeName() != m_strDatabase || ReadDatabaseNode(p_child);
    });
}

bool UPresetVersionXmlParser::ReadDatabaseNode(UXmlNode* p_node)
{
    if (p_node == nullptr || p_node->GetNodeName() != m_strDatabase)
        return false;
    const std::string str_name = p_node->GetAttribute(m_strName);
    const std::string str_version = p_node->GetAttribute(m_strVersion);
    std::map<std::string, std::int32_t> map_tables;
    const bool b_result = WalkChildren(p_node, [this, &map_tables](UXmlNode* p_child) {
        // Other nodes inside a database are passed over as success. They also keep a database
        // without tables from failing, which it does only when it has no child at all.
        if (p_child->GetNodeName() != m_strTable)
            return true;
        std::string str_table;
        std::int32_t n_table_version = 0;
        if (!ReadTableNode(p_child, str_table, n_table_version))
            return false;
        // If a table is listed twice, the later version replaces the earlier one.
        map_tables[str_table] = n_table_version;
        return true;
    });
    // The record goes in also after a failed table; the failure then keeps
    // the whole read from handing anything out.
    m_vecVersions.emplace_back(str_name, ToVersion(str_version), map_tables);
    return b_result;
}

bool UPresetVersionXmlParser::ReadTableNode(UXmlNode* p_node, std::string& str_name, std::int32_t& n_version)
{
    if (p_node == nullptr || p_node->GetNodeName() != m_strTable)
        return false;
    const std::string str_table = p_node->GetAttribute(m_strName);
    const std::string str_version = p_node->GetAttribute(m_strVersion);
    // Only emptiness is refused: a version of "abc" passes and is read as 0.
    if (str_table.empty() || str_version.empty())
        return false;
    // The outputs are set only once everything has been checked, so a failed call leaves them as
    // they were.
    str_name = str_table;
    n_version = ToVersion(str_version);
    return true;
}
