/*
 * Loads the find definitions from an XML file into groups of items and answers lookups by
 * identifier or by application region. The constructors start the load, which descends from
 * Package to FindGroup to FindItem and creates one heap object per group and item. Two maps share
 * these objects: the region map owns the groups and, through them, their items, while the
 * identifier map only points at them. A load that fails early leaves both maps empty, so lookups
 * then find nothing.
 */
#include "UAnalyzeParser.h"

#include "UEnvironmentConfig.h"
#include "UException.h"
#include "UFindGroupDef.h"
#include "UFindItemDef.h"
#include "UFsObj.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "UXmlNode.h"
#include "UXmlNodeList.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace
{
constexpr size_t kUniqueNameBytes = 16;

// Only the exact lowercase text "true" counts; "True" or "1" reads as false.
bool ReadBool(UXmlNode* p_node, const char* sz_name)
{
    return p_node->GetAttribute(sz_name) == "true";
}

// Calls the step for every element child with the name, in document order.
template <typename Step>
void ForEachChild(UXmlNode* p_node, const char* sz_name, Step step)
{
    UXmlNodeList* p_list = p_node->GetChildNodes();
    if (p_list == nullptr)
        return;
    const uint64_t n_count = p_list->GetCount();
    for (uint64_t i = 0; i < n_count; ++i)
    {
        UXmlNode* p_child = p_list->GetNode(static_cast<int32_t>(i));
        if (p_child != nullptr && p_child->GetNodeName() == sz_name)
            step(p_child);
    }
}
} // namespace

// The load result is dropped here, so a caller sees a failed load only through lookups that find
// nothing.
UAnalyzeParser::UAnalyzeParser()
{
    ParserFindDef();
}

UAnalyzeParser::UAnalyzeParser(const std::string& str_path)
{
    ParserFindDef(str_path);
}

// Frees through the region map alone. The identifier map holds the same pointers, so deleting
// through it too would free them twice.
UAnalyzeParser::~UAnalyzeParser()
{
    for (auto& region : m_mapGroups)
        for (UFindGroupDef* p_group : region.second)
        {
            for (UFindItemDef* p_item : p_group->Items())
                delete p_item;
            // Leaves the group without dangling item pointers when its own destructor runs.
            p_group->Items().clear();
            delete p_group;
        }
    m_mapGroups.clear();
    m_mapDefs.clear();
}

UBaseFindItemDef* UAnalyzeParser::GetFindDefByGuid(UGUID uid)
{
    auto it = m_mapDefs.find(uid);
    return it != m_mapDefs.end() ? it->second : nullptr;
}

// Replaces the caller's list, which ends up empty for an unknown region. The pointers stay owned
// by the parser and are valid only as long as it lives.
void UAnalyzeParser::GetFindDefByAppRegion(int32_t n_region, std::vector<UFindGroupDef*>& vec_groups)
{
    vec_groups.clear();
    auto it = m_mapGroups.find(n_region);
    if (it != m_mapGroups.end())
        vec_groups = it->second;
}

// The region number is the table position plus one, so the order of the names matters:
// "CARDIAC_PACK" at index 1 gives 2 and "ABDOMEN_PACK" gives 9. An unknown name gives -1.
int32_t UAnalyzeParser::GetAppRegionByName(const std::string& str_name)
{
    static const std::array<const char*, 9> s_names = {"GENERAL_PACK",      "CARDIAC_PACK", "SMALLPART_PACK",
                                                        "ORTHOPAEDICS_PACK", "GYNECOLOGIC_PACK", "UROLOGY_PACK",
                                                        "OBSTETRIC_PACK",    "PV_PACK",      "ABDOMEN_PACK"};
    for (size_t i = 0; i < s_names.size(); ++i)
        if (str_name == s_names[i])
            return static_cast<int32_t>(i) + 1;
    return -1;
}

UGUID UAnalyzeParser::MakeIdFromUniqueName(const std::string& str_name)
{
    // Zero-filled first, so a shorter name always yields the same identifier: a 7-byte name is
    // followed by nine zero bytes.
    std::array<unsigned char, kUniqueNameBytes> bytes{};
    std::memcpy(bytes.data(), str_name.data(), std::min(str_name.size(), kUniqueNameBytes));
    return UGUID(bytes.data());
}

bool UAnalyzeParser::ParserFindDef()
{
    const char* sz_path = UEnvironmentConfig::GetInstance()->GetLocation("FindDefinition", true);
    if (sz_path == nullptr || sz_path[0] == '\0')
        return false;
    return ParserFindDef(sz_path);
}

bool UAnalyzeParser::ParserFindDef(const std::string& str_path)
{
    // A missing file returns quietly, whereas one that exists but cannot be parsed also raises an
    // assert below.
    if (str_path.empty() || !UFsObj().IsFileExist(str_path.c_str()))
        return false;
    UXMLParser parser;
    if (!parser.Parse(str_path.c_str()) || parser.GetDocument() == nullptr ||
        parser.GetDocument()->GetRootNode() == nullptr)
    {
        UException::Assert("0", "", __FILE__, __LINE__);
        return false;
    }
    ForEachChild(parser.GetDocument()->GetRootNode(), "Package", [this](UXmlNode* p) { ParserFindPackage(p); });
    return true;
}

bool UAnalyzeParser::ParserFindPackage(UXmlNode* p_node)
{
    if (p_node == nullptr)
    {
        UException::Assert("p_node", "", __FILE__, __LINE__);
        return false;
    }
    const int32_t n_region = GetAppRegionByName(p_node->GetAttribute("Id"));
    // A package with an unknown region is skipped with all its groups; the load goes on and still
    // reports success.
    if (n_region < 0)
        return false;
    ForEachChild(p_node, "FindGroup", [this, n_region](UXmlNode* p) { ParserFindGroup(p, n_region); });
    return true;
}

// Names that share their first 16 bytes get the same identifier.
UGUID UAnalyzeParser::ReadUniqueName(UXmlNode* p_node, std::string& str_name)
{
    str_name = p_node->GetAttribute("UniqueName");
    if (str_name.size() > kUniqueNameBytes)
    {
        UException::Assert("strlen(sz_value) <= 16", "", __FILE__, __LINE__);
        // The identifier holds 16 bytes; the stored name is what it is built from.
        str_name.resize(kUniqueNameBytes);
    }
    return MakeIdFromUniqueName(str_name);
}

// On a repeated identifier the later definition takes the entry; the earlier object stays owned by
// its group.
void UAnalyzeParser::EnterDefinition(const UGUID& uid, UBaseFindItemDef* p_def)
{
    if (m_mapDefs.count(uid) != 0)
        UException::Assert("false", "", __FILE__, __LINE__);
    m_mapDefs[uid] = p_def;
}

bool UAnalyzeParser::ParserFindGroup(UXmlNode* p_node, int32_t n_region)
{
    if (p_node == nullptr)
    {
        UException::Assert("p_node", "", __FILE__, __LINE__);
        return false;
    }
    auto* p_group = new UFindGroupDef();
    p_group->SetCaption(p_node->GetAttribute("Caption"));
    std::string str_name;
    const UGUID uid = ReadUniqueName(p_node, str_name);
    p_group->SetUniqueName(str_name);
    p_group->SetId(uid);
    // Must precede the item loop, because each item copies its region from the group.
    p_group->SetAppRegion(n_region);
    ForEachChild(p_node, "FindItem", [this, p_group](UXmlNode* p) { ParserFindItem(p, p_group); });
    EnterDefinition(uid, p_group);
    // Packages with the same region add to one list, in document order.
    m_mapGroups[n_region].push_back(p_group);
    return true;
}

bool UAnalyzeParser::ParserFindItem(UXmlNode* p_node, UFindGroupDef* p_group)
{
    if (p_node == nullptr)
    {
        UException::Assert("p_node", "", __FILE__, __LINE__);
        return false;
    }
    auto* p_item = new UFindItemDef();
    p_item->SetCaption(p_node->GetAttribute("Caption"));
    std::string str_name;
    const UGUID uid = ReadUniqueName(p_node, str_name);
    p_item->SetUniqueName(str_name);
    p_item->SetId(uid);
    p_item->SetAppRegion(p_group->GetAppRegion());
    p_item->SetHasLeftRight(ReadBool(p_node, "hasLeftRight"));
    p_item->SetHasMultiFetus(ReadBool(p_node, "hasMultiFetus"));
    p_item->SetCanInput(ReadBool(p_node, "CanInput"));
    // Each "values" element adds one entry, in document order.
    ForEachChild(p_node, "values", [p_item](UXmlNode* p) { p_item->Values().push_back(p->GetAttribute("value")); });
    EnterDefinition(uid, p_item);
    p_group->Items().push_back(p_item);
    return true;
}
