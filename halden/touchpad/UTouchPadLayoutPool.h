#pragma once

#include "ApplicationNode.h"
#include "HaldenExport.h"

#include <map>
#include <string>

// The parsed touch-panel layouts of the registered applications, by
// application name, for the whole process. A layout pointer handed out
// stays valid; its zones change when the application registers again.
// Main task only; not locked.
class HALDEN_EXPORT UTouchPadLayoutPool
{
public:
    static UTouchPadLayoutPool* GetInstance();
    static UTouchPadLayoutPool* s_LayoutPool;

    UTouchPadLayoutPool(const UTouchPadLayoutPool&) = delete;
    UTouchPadLayoutPool& operator=(const UTouchPadLayoutPool&) = delete;

    // Parses the file and stores it under its application name, replacing
    // the zones stored under that name.
    void RegistLayoutFile(const char* path);
    // Null, reported, for a name never registered.
    ApplicationNode* GetLayoutByApplicationName(const std::string& name);

private:
    UTouchPadLayoutPool() = default;

    std::map<std::string, ApplicationNode> m_Layouts;
};
