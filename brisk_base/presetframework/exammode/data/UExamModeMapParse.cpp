#include "UExamModeMapParse.h"

#include "UEnvironmentConfig.h"
#include "UException.h"
#include "UExamModeTypes.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "UXmlNodeList.h"

#include <sys/stat.h>

namespace
{
std::string Location(const char* sz_key)
{
    const char* sz_value = UEnvironmentConfig::GetInstance()->GetLocation(sz_key, true);
    return sz_value != nullptr ? std::string(sz_value) : std::string();
}

bool IsFile(const std::string& str_path)
{
    struct stat info = {};
    return !str_path.empty() && ::stat(str_path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
}  // namespace

UExamModeMapParse::~UExamModeMapParse() = default;

bool UExamModeMapParse::ParseExamModeMap(const std::string& str_product, std::map<UGUID, UGUID>& map_exam_mode)
{
    const std::string str_path = Location("PRODUCTS_PATH") + str_product + Location("ExamModeMapForProduct");
    if (!IsFile(str_path))
        return false;
    map_exam_mode.clear();
    UXMLParser parser;
    UXmlDocument* p_document = parser.Parse(str_path.c_str()) ? parser.GetDocument() : nullptr;
    if (p_document == nullptr)
        return false;
    UXmlElement* p_root = p_document->GetRootNode();
    if (p_root == nullptr)
        return false;
    const std::string root_name = p_root->GetNodeName();
    ZUF_ASSERT(root_name == "ExamModeMap");
    UXmlNodeList* p_children = p_root->GetChildNodes();
    const auto n_count = p_children != nullptr ? static_cast<std::int32_t>(p_children->GetCount()) : 0;
    for (std::int32_t i = 0; i < n_count; ++i)
    {
        UXmlNode* p_item = p_children->GetNode(i);
        if (p_item == nullptr || p_item->GetNodeName() != "Item")
            continue;
        const UGUID key = GenerateStdGUID(p_item->GetAttribute("Key").c_str());
        map_exam_mode.emplace(key, GenerateStdGUID(p_item->GetAttribute("Value").c_str()));
    }
    return true;
}
