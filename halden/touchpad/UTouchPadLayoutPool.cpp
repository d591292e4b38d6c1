/*
 * Keeps one parsed layout per application name: RegistLayoutFile runs a short-lived parser and
 * moves the zones into the map, from which GetLayoutByApplicationName hands out pointers.
 */
#include "UTouchPadLayoutPool.h"

#include "UException.h"
#include "UTouchPadLayoutParserEx.h"

UTouchPadLayoutPool* UTouchPadLayoutPool::s_LayoutPool = nullptr;

UTouchPadLayoutPool* UTouchPadLayoutPool::GetInstance()
{
    static UTouchPadLayoutPool pool;
    s_LayoutPool = &pool;
    return &pool;
}

void UTouchPadLayoutPool::RegistLayoutFile(const char* path)
{
    UTouchPadLayoutParserEx parser(path);
    // GetLayout would parse too, but after a complete read it only returns the stored result.
    parser.Parse();
    ApplicationNode layout = parser.GetLayout();
    // Replaced in place, so pointers to the application stay valid.
    ApplicationNode& stored = m_Layouts[layout.AppName];
    stored.AppName = layout.AppName;
    stored.Zones = std::move(layout.Zones);
}

ApplicationNode* UTouchPadLayoutPool::GetLayoutByApplicationName(const std::string& name)
{
    auto found = m_Layouts.find(name);
    if (found == m_Layouts.end())
    {
        ZUF_ASSERT(0);
        return nullptr;
    }
    return &found->second;
}
