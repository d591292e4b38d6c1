#pragma once

#include "UString.h"
#include "ZufGuiExport.h"
#include "ZufLayoutInfo.h"
#include "ZufSystemInfo.h"

// Where the GUI library keeps what the application fills in at start-up
// (the layout and system information records, the colour-role library
// folder), so that widgets read them without knowing the application. The
// records have no lock: they are written at start-up and read on the GUI
// thread.
class ZUF_GUI_EXPORT UZufGuiDataExchangeCenter
{
public:
    // Made on first use (safe when several threads make it at once) and
    // destroyed at process exit.
    static UZufGuiDataExchangeCenter* Instance();

    // Owned by the centre; callers read and write through them.
    ZufLayoutInfo* GetZufLayoutInfo() { return &m_LayoutInfo; }
    ZufSystemInfo* GetZufSystemInfo() { return &m_SystemInfo; }

    void SetColorRoleLibDir(UString& folder);
    // Null while the folder is empty.
    const char* GetColorRoleLibDir() const;

    // For test programs: the records and the folder as a new process has
    // them.
    void ResetForTesting();

    virtual ~UZufGuiDataExchangeCenter();
    UZufGuiDataExchangeCenter(const UZufGuiDataExchangeCenter&) = delete;
    UZufGuiDataExchangeCenter& operator=(const UZufGuiDataExchangeCenter&) = delete;

private:
    UZufGuiDataExchangeCenter();

    UString m_strColorRoleLibDir;
    ZufLayoutInfo m_LayoutInfo;
    ZufSystemInfo m_SystemInfo;
};
