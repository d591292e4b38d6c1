#pragma once

#include "ZufGuiExport.h"

class UTouchpadEditCommand;
class UTouchpadInsertCmd;
class UWidgetInfo;

// Makes the commands of the touch-panel edit mode for an application: the
// switch, insert and deform commands are optional (none here), the
// delete, add and commit commands every application makes. The commands
// belong to the caller.
class ZUF_GUI_EXPORT UTouchpadEditCmdFactory
{
public:
    UTouchpadEditCmdFactory() = default;
    UTouchpadEditCmdFactory(const UTouchpadEditCmdFactory&) = default;
    UTouchpadEditCmdFactory& operator=(const UTouchpadEditCmdFactory&) = default;

    virtual ~UTouchpadEditCmdFactory();
    virtual UTouchpadEditCommand* CreateSwitchCmd(const char* first, const char* second);
    virtual UTouchpadInsertCmd* CreateInsertCmd(const char* moved, const char* before);
    virtual UTouchpadEditCommand* CreateDeformCmd(const char* from, const char* to);
    virtual UTouchpadEditCommand* CreateDelCmd(const char* id) = 0;
    // An implementation keeps the description's id and a clone of it.
    virtual UTouchpadEditCommand* CreateAddCmd(UWidgetInfo* info, const char* where) = 0;
    virtual UTouchpadEditCommand* CreateCommitCmd() = 0;
};
