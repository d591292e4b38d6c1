#pragma once

#include <map>
#include <string>
#include <vector>

class UXmlElement;

// The tables of the operation-log translator and their loading.
class UOperationLogTranslatorPrivate
{
public:
    // Reads the event, module and log-id files, in that order.
    UOperationLogTranslatorPrivate();

    std::map<int, std::string> m_Events;
    std::map<int, std::string> m_Modules;
    std::vector<int> m_IgnoredEvents;
    std::map<int, std::string> m_LogIds;

private:
    enum class DefinitionFile
    {
        Events,
        Modules,
        LogIds,
    };

    void Load(DefinitionFile kind);
    void ReadDefinitions(DefinitionFile kind, UXmlElement* root);
};
