#include "UMeasUpdateDataInit.h"

#include "UDBSession.h"
#include "UDBValuePair.h"
#include "UQueryExpression.h"
#include "UEnvironmentConfig.h"
#include "UException.h"
#include "UPathTool.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "UXmlNode.h"
#include "UXmlNodeList.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

namespace
{
// The leading decimal integer of the text; 0 when there is none.
int LeadingInt(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

bool IsElement(UXmlNode* node)
{
    if (node == nullptr)
        return false;
    const std::string name = node->GetNodeName();
    return !name.empty() && name[0] != '#';
}

// The element children of a node, in document order; text, comment and
// other non-element nodes are skipped.
std::vector<UXmlNode*> ElementChildren(UXmlNode* parent)
{
    std::vector<UXmlNode*> children;
    UXmlNodeList* list = parent->GetChildNodes();
    if (list == nullptr)
        return children;
    const auto count = list->GetCount();
    for (std::uint64_t i = 0; i < count; ++i)
    {
        UXmlNode* node = list->GetNode(static_cast<std::int32_t>(i));
        if (IsElement(node))
            children.push_back(node);
    }
    return children;
}

// The process's table, built on first use. Every use takes the lock, so two
// threads asking first read the file once; the upgrades that ask are few.
std::mutex g_TableMutex;
std::unique_ptr<const UMeasUpdateDataInit> g_pTable;
} // namespace

UMeasUpdateDataInit::UMeasUpdateDataInit(const char* sz_path)
{
    if (sz_path != nullptr && *sz_path != '\0' && std::strlen(sz_path) <= s_nMaxPath)
        Load(sz_path);
}

const UMeasUpdateDataInit& UMeasUpdateDataInit::Instance()
{
    const std::lock_guard<std::mutex> lock(g_TableMutex);
    if (!g_pTable)
        g_pTable = std::make_unique<const UMeasUpdateDataInit>(ConfiguredPath().c_str());
    return *g_pTable;
}

void UMeasUpdateDataInit::ResetForTesting()
{
    const std::lock_guard<std::mutex> lock(g_TableMutex);
    g_pTable.reset();
}

std::string UMeasUpdateDataInit::ConfiguredPath()
{
    const char* sz_def = UEnvironmentConfig::GetInstance()->GetLocation("MeasDefinitionDB", false);
    const char* xml_path = sz_def;
    ZUF_ASSERT(xml_path != NULL);
    std::string str_dir;
    if (sz_def != nullptr)
    {
        if (std::strlen(sz_def) > s_nMaxPath)
            return std::string();
        char sz_dir[256] = {0};
        if (UPathTool::GetDirFromPath(sz_def, sz_dir))
            str_dir = sz_dir;
    }
    std::string str_path = str_dir + "/" + s_szFileName;
    if (str_path.size() > s_nMaxPath)
        return std::string();
    return str_path;
}

void UMeasUpdateDataInit::Load(const char* sz_path)
{
    UXMLParser parser;
    if (!parser.Parse(sz_path))
        return;
    UXmlDocument* p_doc = parser.GetDocument();
    if (p_doc == nullptr)
        return;
    UXmlNode* p_root = p_doc->GetRootNode();
    if (p_root == nullptr)
        return;
    for (UXmlNode* p_version : ElementChildren(p_root))
    {
        const int n_version = LeadingInt(p_version->GetAttribute("version_id"));
        // Of several elements of one version the first counts.
        if (m_Table.count(n_version) != 0)
            continue;
        GroupMap& groups = m_Table[n_version];
        for (UXmlNode* p_group : ElementChildren(p_version))
        {
            const std::string str_group = p_group->GetNodeName();
            if (groups.count(str_group) != 0)
                continue;
            std::vector<UMeasUpdateRecord>& records = groups[str_group];
            for (UXmlNode* p_record : ElementChildren(p_group))
            {
                UMeasUpdateRecord record;
                record.nSrcId = LeadingInt(p_record->GetAttribute("SrcId"));
                record.strSrcQualifier = p_record->GetAttribute("SrcQualifier");
                record.nDstId = LeadingInt(p_record->GetAttribute("DstId"));
                record.strDstQualifier = p_record->GetAttribute("DstQualifier");
                records.push_back(std::move(record));
            }
        }
    }
}

std::vector<UMeasUpdateRecord> UMeasUpdateDataInit::GetItemUpdates(int n_version) const
{
    const auto version = m_Table.find(n_version);
    if (version == m_Table.end())
        return {};
    const auto group = version->second.find(s_szItemGroup);
    if (group == version->second.end())
        return {};
    return group->second;
}

void UMeasUpdateDataInit::Apply(UDBSession& session, int n_version) const
{
    for (const UMeasUpdateRecord& record : GetItemUpdates(n_version))
    {
        // Every value is a bound parameter, so quotes in a qualifier are
        // matched and written as the file spells them. The condition reuses
        // the first two parameters; they also appear in the assignments,
        // where ItemId keeps its matched value and the later assignment of
        // Qualifier is the one that takes effect.
        const UDBValuePair pairs[] = {UDBValuePair("ItemId", static_cast<std::int32_t>(record.nDstId)),
                                      UDBValuePair("Qualifier", record.strSrcQualifier.c_str()),
                                      UDBValuePair("Qualifier", record.strDstQualifier.c_str())};
        UQueryExpression where;
        where.And("ItemId = ?1 AND Qualifier = ?2");
        // Outcome ignored: a store without the table keeps going.
        session.Update("MeasData", pairs, 3, &where);
    }
}
