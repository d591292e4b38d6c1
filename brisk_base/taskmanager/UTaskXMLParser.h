#pragma once

#include "BriskBaseExport.h"

#include <atomic>
#include <map>
#include <string>

// The task type definition file (TASKTYPEDEFINE_PATH of the environment
// configuration), read once per instance: on which layer of its tree a task
// type is shown.
class BRISK_BASE_EXPORT UTaskXMLParser
{
public:
    // Made and loaded on the first call; the first call must come before
    // other threads use it.
    static UTaskXMLParser* GetInstance();
    // A later GetInstance loads the file again.
    static void ReleaseInstance();

    // 0 for a type the file does not define.
    int GetShowLayerByTaskType(const std::string& typeName);

    UTaskXMLParser(const UTaskXMLParser&) = delete;
    UTaskXMLParser& operator=(const UTaskXMLParser&) = delete;

private:
    UTaskXMLParser();
    ~UTaskXMLParser();

    std::map<std::string, int> m_mapShowLayer;
    static std::atomic<UTaskXMLParser*> m_pTaskXMLParser;
};
