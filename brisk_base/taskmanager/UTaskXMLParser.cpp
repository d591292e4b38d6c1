#include "UTaskXMLParser.h"

#include "UEnvironmentConfig.h"
#include "UException.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "UXmlNode.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

std::atomic<UTaskXMLParser*> UTaskXMLParser::m_pTaskXMLParser{nullptr};

namespace
{
// The first use may come from a client and a task thread at once (the
// manager reads show layers on both), so making the instance is guarded.
std::mutex& InstanceLock()
{
    static std::mutex lock;
    return lock;
}
} // namespace

UTaskXMLParser* UTaskXMLParser::GetInstance()
{
    // The manager asks for every released tree: once made, the instance is
    // read without the lock (the acquire pairs with the release below, so
    // the loaded map is seen whole).
    if (UTaskXMLParser* made = m_pTaskXMLParser.load(std::memory_order_acquire))
        return made;
    std::lock_guard<std::mutex> hold(InstanceLock());
    UTaskXMLParser* made = m_pTaskXMLParser.load(std::memory_order_relaxed);
    if (!made)
    {
        made = new UTaskXMLParser();
        m_pTaskXMLParser.store(made, std::memory_order_release);
    }
    return made;
}

void UTaskXMLParser::ReleaseInstance()
{
    std::lock_guard<std::mutex> hold(InstanceLock());
    delete m_pTaskXMLParser.exchange(nullptr);
}

UTaskXMLParser::UTaskXMLParser()
{
    const char* task_type_file = UEnvironmentConfig::GetInstance()->GetLocation("TASKTYPEDEFINE_PATH", true);
    ZUF_ASSERT(task_type_file && strlen(task_type_file) > 0);
    if (!task_type_file || task_type_file[0] == '\0')
        return;
    UXMLParser parser;
    UXmlDocument* xml_document = parser.Parse(task_type_file) ? parser.GetDocument() : nullptr;
    ZUF_ASSERT(xml_document);
    if (!xml_document)
        return;
    UXmlElement* root = xml_document->GetRootNode();
    if (!root)
        return;
    const std::string root_name = root->GetNodeName();
    ZUF_ASSERT(root_name == "TaskTypeDefine");
    m_mapShowLayer.clear();
    for (UXmlNode* node = root->GetFirstChildNode(); node; node = node->GetNextSibling())
    {
        if (node->GetNodeName() != "TaskType")
            continue;
        const std::string name = node->GetAttribute("TypeName");
        const std::string layer = node->GetAttribute("ShowLayer");
        // The first definition of a name wins.
        m_mapShowLayer.emplace(name, std::atoi(layer.c_str()));
    }
}

UTaskXMLParser::~UTaskXMLParser() = default;

int UTaskXMLParser::GetShowLayerByTaskType(const std::string& typeName)
{
    auto it = m_mapShowLayer.find(typeName);
    return it == m_mapShowLayer.end() ? 0 : it->second;
}
