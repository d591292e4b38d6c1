#pragma once

#include "GaugeworkExport.h"
#include "UTouchpadEditCmdFactory.h"

// Makes the commands through which the touch-panel editor changes a
// measurement page; each hands its change to the measurement edit data.
// The caller owns the command it gets.
class GAUGEWORK_EXPORT UTouchpadEditMeasCmdFactoryImp : public UTouchpadEditCmdFactory
{
public:
    UTouchpadEditMeasCmdFactoryImp() = default;
    ~UTouchpadEditMeasCmdFactoryImp() override;

    UTouchpadInsertCmd* CreateInsertCmd(const char* moved, const char* before) override;
    UTouchpadEditCommand* CreateDelCmd(const char* id) override;
    // The widget info is cloned; the study is given by its button id.
    UTouchpadEditCommand* CreateAddCmd(UWidgetInfo* info, const char* where) override;
    UTouchpadEditCommand* CreateCommitCmd() override;
};
