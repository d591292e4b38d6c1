#pragma once

#include "UObject.h"
#include "ZufGuiExport.h"

class ZufBaseInit;
class ZufGuiInit;

// The framework's start-up object: owns the base library's stage and the
// GUI library's stage, runs them in that order and undoes them in the
// opposite order. Created under the application object before any screen
// exists; ExitZuf runs while both stages are still alive, before the
// object is deleted.
class ZUF_GUI_EXPORT ZufInit : public UObject
{
public:
    explicit ZufInit(UObject* parent);
    // Deletes the base stage, then the GUI stage with its managers.
    ~ZufInit() override;

    void InitZuf();
    void ExitZuf();

private:
    ZufBaseInit* m_pZufBaseInit;
    ZufGuiInit* m_pZufGuiInit;
};
