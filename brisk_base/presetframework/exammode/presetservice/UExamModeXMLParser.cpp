#include "UExamModeXMLParser.h"

#include "CStringFunctions.h"
#include "DBGUID.h"
#include "ExamModeTranslate.h"
#include "UAppFieldDef.h"
#include "UException.h"
#include "UExamMode2Probe.h"
#include "UExamModePersist.h"
#include "UImageParameterPersist.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlNode.h"
#include "UXmlNodeList.h"

#include <cstdlib>

namespace
{
// Built-in names become identifiers of their bytes, which hold at most 16.
constexpr std::size_t kMaxNameLength = 16;

template <typename Visit>
void ForEachChild(UXmlNode* p_node, Visit visit)
{
    UXmlNodeList* p_children = p_node->GetChildNodes();
    if (p_children == nullptr)
        return;
    const auto n_count = static_cast<std::int32_t>(p_children->GetCount());
    for (std::int32_t i = 0; i < n_count; ++i)
    {
        UXmlNode* p_child = p_children->GetNode(i);
        if (p_child != nullptr && !visit(p_child))
            break;
    }
}
}  // namespace

UExamModeXMLParser::UExamModeXMLParser() : m_pParser(std::make_unique<UXMLParser>()) {}

UExamModeXMLParser::UExamModeXMLParser(const UExamModeXMLParser& other)
    : UExamModeParser(other),
      m_pParser(std::make_unique<UXMLParser>()),
      m_nErrorCode(other.m_nErrorCode),
      m_setGUID(other.m_setGUID)
{
}

UExamModeXMLParser& UExamModeXMLParser::operator=(const UExamModeXMLParser& other)
{
    if (this != &other)
    {
        m_nErrorCode = other.m_nErrorCode;
        m_setGUID = other.m_setGUID;
    }
    return *this;
}

UExamModeXMLParser::~UExamModeXMLParser() = default;

std::string UExamModeXMLParser::GetErrorString()
{
    const char* sz_text = "Parse exam mode: Unknow error!";
    switch (m_nErrorCode)
    {
    case EXAM_MODE_PARSE_OK: sz_text = "Parse exam mode successfully!"; break;
    case EXAM_MODE_PARSE_NO_FILE: sz_text = "Parse exam mode: No file!"; break;
    case EXAM_MODE_PARSE_EXAM_MODE_GUID: sz_text = "Parse exam mode: exam mode GUID error!"; break;
    case EXAM_MODE_PARSE_APP_FIELD_GUID: sz_text = "Parse exam mode: application field GUID error!"; break;
    case EXAM_MODE_PARSE_CAPTION: sz_text = "Parse exam mode: exam mode caption error!"; break;
    case EXAM_MODE_PARSE_CAPTION_ABBR: sz_text = "Parse exam mode: exam mode caption abbreviation error!"; break;
    case EXAM_MODE_PARSE_EXAM_MODE_VERSION: sz_text = "Parse exam mode: examination mode version error!"; break;
    case EXAM_MODE_PARSE_APP_FIELD_VERSION: sz_text = "Parse exam mode: application field version error!"; break;
    default: break;
    }
    return TranslateExamModeText(sz_text);
}

UXmlNode* UExamModeXMLParser::LoadBlock(const char* sz_path, const char* sz_block)
{
    m_nErrorCode = EXAM_MODE_PARSE_OK;
    UXmlDocument* p_document = m_pParser->Parse(sz_path) ? m_pParser->GetDocument() : nullptr;
    if (p_document == nullptr)
    {
        m_nErrorCode = EXAM_MODE_PARSE_NO_FILE;
        return nullptr;
    }
    UXmlNodeList* p_blocks = p_document->GetElementsByTagName(sz_block);
    if (p_blocks == nullptr || p_blocks->GetCount() == 0)
    {
        m_nErrorCode = EXAM_MODE_PARSE_NO_BLOCK;
        return nullptr;
    }
    return p_blocks->GetNode(0);
}

template <typename Item, typename Reader>
bool UExamModeXMLParser::ParseItems(const char* sz_path, const char* sz_block, int& n_version,
                                    std::vector<Item>& vec_items, Reader read_item)
{
    UXmlNode* p_block = LoadBlock(sz_path, sz_block);
    if (p_block == nullptr)
        return false;
    if (!ParseVersion(p_block, n_version))
    {
        m_nErrorCode = EXAM_MODE_PARSE_EXAM_MODE_VERSION;
        return false;
    }
    bool b_result = true;
    ForEachChild(p_block, [&](UXmlNode* p_child) {
        if (p_child->GetNodeName() != "item")
            return true;
        b_result = read_item(p_child, vec_items);
        return b_result;
    });
    return b_result;
}

bool UExamModeXMLParser::Parse(const char* sz_path, int& n_version, std::vector<UAppFieldDef>& vec_fields)
{
    return ParseItems(sz_path, "AppField", n_version, vec_fields,
                      [this](UXmlNode* p_node, std::vector<UAppFieldDef>& vec) {
                          UAppFieldDef field;
                          if (!ParseAppField(p_node, field))
                              return false;
                          vec.push_back(field);
                          RememberGUID(field.GetGUID());
                          return true;
                      });
}

bool UExamModeXMLParser::Parse(const char* path, int& n_version, std::vector<UExamModePersist>& vec_modes)
{
    ZUF_ASSERT(path);
    return ParseItems(path, "ExamMode", n_version, vec_modes,
                      [this](UXmlNode* p_node, std::vector<UExamModePersist>& vec) {
                          UExamModePersist mode(STANDARD);
                          if (!ParseExamMode(p_node, mode))
                              return false;
                          vec.push_back(mode);
                          RememberGUID(mode.GetGUID());
                          return true;
                      });
}

bool UExamModeXMLParser::Parse(const char* path, int& n_version, std::vector<UImageParameterPersist>& vec_ips)
{
    ZUF_ASSERT(path);
    return ParseItems(path, "ImageParameter", n_version, vec_ips,
                      [this](UXmlNode* p_node, std::vector<UImageParameterPersist>& vec) {
                          UImageParameterPersist ip;
                          if (!ParseImageParameter(p_node, ip))
                              return false;
                          vec.push_back(ip);
                          return true;
                      });
}

bool UExamModeXMLParser::Parse(const char* sz_path, int& /*n_version*/, std::vector<UExamMode2Probe>& vec_links)
{
    m_nErrorCode = EXAM_MODE_PARSE_OK;
    UXmlDocument* p_document = m_pParser->Parse(sz_path) ? m_pParser->GetDocument() : nullptr;
    if (p_document == nullptr)
    {
        m_nErrorCode = EXAM_MODE_PARSE_NO_FILE;
        return false;
    }
    UXmlNodeList* p_probes = p_document->GetElementsByTagName("Probe");
    if (p_probes == nullptr || p_probes->GetCount() == 0)
    {
        m_nErrorCode = EXAM_MODE_PARSE_NO_BLOCK;
        return false;
    }
    const auto n_count = static_cast<std::int32_t>(p_probes->GetCount());
    for (std::int32_t i = 0; i < n_count; ++i)
    {
        UXmlNode* p_probe = p_probes->GetNode(i);
        if (p_probe != nullptr)
            ParseExamMode2Probe(p_probe, vec_links);
    }
    return true;
}

bool UExamModeXMLParser::Parse(const char* sz_path, int n_version, std::vector<int>& vec_added,
                               std::vector<int>& vec_removed)
{
    std::vector<std::string> vec_add_ids, vec_del_ids;
    const bool b_result = ParseUpdate(sz_path, "Probe", n_version, vec_add_ids, vec_del_ids);
    ConvertProbe(vec_added, vec_add_ids);
    ConvertProbe(vec_removed, vec_del_ids);
    return b_result;
}

bool UExamModeXMLParser::Parse(const char* sz_path, int n_version, std::vector<UGUID>& vec_added,
                               std::vector<UGUID>& vec_removed)
{
    std::vector<std::string> vec_add_ids, vec_del_ids;
    const bool b_result = ParseUpdate(sz_path, "ExamMode", n_version, vec_add_ids, vec_del_ids);
    ConvertExamMode(vec_added, vec_add_ids);
    ConvertExamMode(vec_removed, vec_del_ids);
    return b_result;
}

bool UExamModeXMLParser::ParseUpdate(const char* sz_path, const char* sz_block, int n_version,
                                     std::vector<std::string>& vec_added, std::vector<std::string>& vec_removed)
{
    if (LoadBlock(sz_path, sz_block) == nullptr)
        return false;
    UXmlNodeList* p_blocks = m_pParser->GetDocument()->GetElementsByTagName(sz_block);
    const auto n_count = static_cast<std::int32_t>(p_blocks->GetCount());
    for (std::int32_t i = 0; i < n_count; ++i)
    {
        UXmlNode* p_block = p_blocks->GetNode(i);
        int n_block_version = 0;
        // A block whose version is unknown cannot be placed among the
        // updates; the ids gathered so far are still handed out.
        if (!ParseVersion(p_block, n_block_version))
        {
            m_nErrorCode = EXAM_MODE_PARSE_EXAM_MODE_VERSION;
            return false;
        }
        if (n_block_version > n_version)
            ParseItem(p_block, vec_added, vec_removed);
    }
    return true;
}

bool UExamModeXMLParser::ValidateGUID(const std::string& str_name) const
{
    if (str_name.empty() || str_name.size() > kMaxNameLength)
        return false;
    // The set holds identifier texts, so a name is never found in it: a
    // repeated name is accepted and the service keeps the first.
    return m_setGUID.find(str_name) == m_setGUID.end();
}

bool UExamModeXMLParser::Require(const std::string& str_value, ExamModeParseError n_code)
{
    if (!str_value.empty())
        return true;
    m_nErrorCode = n_code;
    return false;
}

bool UExamModeXMLParser::CheckName(const std::string& str_name, ExamModeParseError n_code)
{
    if (!Require(str_name, n_code))
        return false;
    if (ValidateGUID(str_name))
        return true;
    // Longer names would give an identifier of their first 16 bytes only,
    // which another name may share.
    m_nErrorCode = n_code;
    return false;
}

void UExamModeXMLParser::RememberGUID(const UGUID& guid)
{
    m_setGUID.insert(DBGUID().GetString(guid));
}

bool UExamModeXMLParser::ParseAppField(UXmlNode* node, UAppFieldDef& field)
{
    UXmlNode* p_node = node;
    ZUF_ASSERT(NULL != node);
    if (p_node == nullptr)
        return false;
    const std::string str_name = p_node->GetAttribute("application");
    const std::string str_caption = p_node->GetAttribute("caption");
    if (!CheckName(str_name, EXAM_MODE_PARSE_APP_FIELD_GUID) || !Require(str_caption, EXAM_MODE_PARSE_CAPTION))
        return false;
    field.SetGUID(str_name.c_str());
    field.SetCaption(str_caption);
    return true;
}

bool UExamModeXMLParser::ParseExamMode(UXmlNode* node, UExamModePersist& mode)
{
    UXmlNode* p_node = node;
    ZUF_ASSERT(NULL != node);
    if (p_node == nullptr)
        return false;
    const std::string str_mode = p_node->GetAttribute("mode");
    const std::string str_app = p_node->GetAttribute("application");
    const std::string str_caption = p_node->GetAttribute("caption");
    const std::string str_abbr = p_node->GetAttribute("captionAbbr");
    if (!CheckName(str_mode, EXAM_MODE_PARSE_EXAM_MODE_GUID) || !CheckName(str_app, EXAM_MODE_PARSE_APP_FIELD_GUID) ||
        !Require(str_caption, EXAM_MODE_PARSE_CAPTION) || !Require(str_abbr, EXAM_MODE_PARSE_CAPTION_ABBR))
        return false;
    mode.SetData(str_mode.c_str(), str_app.c_str(), str_caption, str_abbr);
    return true;
}

bool UExamModeXMLParser::ParseImageParameter(UXmlNode* node, UImageParameterPersist& ip)
{
    UXmlNode* p_node = node;
    ZUF_ASSERT(NULL != node);
    if (p_node == nullptr)
        return false;
    const std::string str_mode = p_node->GetAttribute("ExamModeID");
    const std::string str_ipid = p_node->GetAttribute("IpId");
    const std::string str_caption = p_node->GetAttribute("Caption");
    const std::string str_type = p_node->GetAttribute("IpType");
    const std::string str_status = p_node->GetAttribute("Status");
    const std::string str_probe = p_node->GetAttribute("ProbeIndex");
    if (!CheckName(str_mode, EXAM_MODE_PARSE_EXAM_MODE_GUID) || !Require(str_ipid, EXAM_MODE_PARSE_IPID) ||
        !Require(str_caption, EXAM_MODE_PARSE_CAPTION) || !Require(str_type, EXAM_MODE_PARSE_CAPTION_ABBR) ||
        !Require(str_status, EXAM_MODE_PARSE_CAPTION_ABBR) || !Require(str_probe, EXAM_MODE_PARSE_CAPTION_ABBR))
        return false;
    const UGUID exam_mode = GenerateStdGUID(str_mode.c_str());
    ip.SetIPType(static_cast<ImageParameterType>(std::atoi(str_type.c_str())));
    ip.SetIPStatus(static_cast<ImageParameterStatus>(std::atoi(str_status.c_str())));
    ip.SetData(str_ipid, str_caption, std::atoi(str_probe.c_str()), exam_mode, exam_mode);
    return true;
}

void UExamModeXMLParser::ParseExamMode2Probe(UXmlNode* p_node, std::vector<UExamMode2Probe>& vec_links)
{
    int n_probe = 0;
    if (!ParseProbeIndex(p_node, n_probe))
        return;
    int n_position = 0;
    ForEachChild(p_node, [&](UXmlNode* p_child) {
        if (p_child->GetNodeName() != "ExamMode")
            return true;
        const std::string str_name = p_child->GetAttribute("name");
        if (str_name.empty())
            return false;
        UExamMode2Probe link;
        link.SetData(GenerateStdGUID(str_name.c_str()), n_probe, n_position++);
        vec_links.push_back(link);
        return true;
    });
}

bool UExamModeXMLParser::ParseItem(UXmlNode* p_node, std::vector<std::string>& vec_added,
                                   std::vector<std::string>& vec_removed)
{
    ForEachChild(p_node, [&](UXmlNode* p_child) {
        const std::string str_name = p_child->GetNodeName();
        if (str_name == "additem")
            vec_added.push_back(p_child->GetAttribute("id"));
        else if (str_name == "delitem")
            vec_removed.push_back(p_child->GetAttribute("id"));
        return true;
    });
    return true;
}

bool UExamModeXMLParser::ParseProbeIndex(UXmlNode* p_node, int& n_index)
{
    const std::string str_name = p_node != nullptr ? p_node->GetAttribute("name") : std::string();
    if (str_name.empty())
        return false;
    n_index = IntAtoi(str_name.c_str());
    return true;
}

bool UExamModeXMLParser::ParseVersion(UXmlNode* p_node, int& n_version)
{
    const std::string str_version = p_node != nullptr ? p_node->GetAttribute("version") : std::string();
    if (str_version.empty())
        return false;
    n_version = IntAtoi(str_version.c_str());
    return true;
}

void UExamModeXMLParser::ConvertProbe(std::vector<int>& vec_out, const std::vector<std::string>& vec_in)
{
    for (const std::string& str_id : vec_in)
        vec_out.push_back(IntAtoi(str_id.c_str()));
}

void UExamModeXMLParser::ConvertExamMode(std::vector<UGUID>& vec_out, const std::vector<std::string>& vec_in)
{
    for (const std::string& str_id : vec_in)
        vec_out.push_back(str_id.empty() ? UGUID(0) : GenerateStdGUID(str_id.c_str()));
}
