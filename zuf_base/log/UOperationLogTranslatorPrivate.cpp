#include "UOperationLogTranslatorPrivate.h"

#include "UEnvironmentConfigParser.h"
#include "UException.h"
#include "UPartContainer.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "UXmlNodeList.h"
#include "UZufBaseConfigManager.h"

#include <memory>
#include <sstream>

namespace
{
const char* LocationOf(const char* key)
{
    UEnvironmentConfigParser* config = UZufBaseConfigManager::GetEnvironmentConfig();
    return config != nullptr ? config->GetLocation(key, true) : nullptr;
}

// A decimal integer as a text stream reads it; false when it reads none.
bool ReadId(const std::string& text, int& id)
{
    std::istringstream in(text);
    return static_cast<bool>(in >> id);
}
} // namespace

UOperationLogTranslatorPrivate::UOperationLogTranslatorPrivate()
{
    Load(DefinitionFile::Events);
    Load(DefinitionFile::Modules);
    Load(DefinitionFile::LogIds);
}

void UOperationLogTranslatorPrivate::Load(DefinitionFile kind)
{
    const char* path = nullptr;
    switch (kind)
    {
    case DefinitionFile::Events:
    {
        const char* log_event_define_path = LocationOf("OPERATION_LOG_STANDARD_EVENT_DEFINE_PATH");
        ZUF_ASSERT(log_event_define_path);
        path = log_event_define_path;
        break;
    }
    case DefinitionFile::Modules:
    {
        const char* define_path = LocationOf("OPERATION_LOG_STANDARD_MODULE_DEFINE_PATH");
        ZUF_ASSERT(define_path);
        path = define_path;
        break;
    }
    case DefinitionFile::LogIds:
    {
        const char* log_event_define_path = LocationOf("OPERATION_LOG_STANDARD_LOGID_DEFINE_PATH");
        ZUF_ASSERT(log_event_define_path);
        path = log_event_define_path;
        break;
    }
    }
    if (path == nullptr)
        return;

    char* transferred = nullptr;
    const bool translated = UPartContainer::instance()->TransferPath(path, &transferred) && transferred != nullptr;
    ZUF_ASSERT_MSG(translated, "the definition file is read from its configured path");
    std::unique_ptr<char[]> ownedPath(translated ? transferred : nullptr);

    UXMLParser parser;
    const bool result = parser.Parse(translated ? ownedPath.get() : path);
    ZUF_ASSERT(result);
    if (!result || parser.GetDocument() == nullptr)
        return;
    UXmlElement* root = parser.GetDocument()->GetRootNode();
    if (root == nullptr)
        return;
    ReadDefinitions(kind, root);
}

void UOperationLogTranslatorPrivate::ReadDefinitions(DefinitionFile kind, UXmlElement* root)
{
    const std::string root_name = root->GetTagName();
    const char* idAttribute = nullptr;
    std::map<int, std::string>* table = nullptr;
    // A root of another name is reported, and its definitions still read.
    switch (kind)
    {
    case DefinitionFile::Events:
        ZUF_ASSERT(root_name == "LogEvent");
        idAttribute = "EventId";
        table = &m_Events;
        break;
    case DefinitionFile::Modules:
        ZUF_ASSERT(root_name == "LogModule");
        idAttribute = "ModuleId";
        table = &m_Modules;
        break;
    case DefinitionFile::LogIds:
        ZUF_ASSERT(root_name == "LogID");
        idAttribute = "Id";
        table = &m_LogIds;
        break;
    }

    UXmlNodeList* children = root->GetChildNodes();
    if (children == nullptr)
        return;
    const uint64_t count = children->GetCount();
    for (uint64_t i = 0; i < count; ++i)
    {
        UXmlNode* node = children->GetNode(static_cast<int32_t>(i));
        if (node == nullptr || node->GetNodeName() == "#text")
            continue;
        int id = -1;
        const bool isNumber = ReadId(node->GetAttribute(idAttribute), id);
        ZUF_ASSERT_MSG(isNumber, "a definition's id is not a decimal number; it is kept under -1");
        if (!isNumber)
            id = -1;
        (*table)[id] = node->GetAttribute("str");
        if (kind == DefinitionFile::Events && node->GetAttribute("Ignore") == "yes")
            m_IgnoredEvents.push_back(id);
    }
}
