#pragma once

#include "UObject.h"
#include "ZufGuiExport.h"

// The application layer of a program: its own work on top of the other
// layers. A program derives its own application layer and fills the hooks;
// every default does nothing. The object carries id 0; a derived layer that
// needs another id re-registers itself after construction.
class ZUF_GUI_EXPORT UBaseZuvavirApplication : public UObject
{
public:
    explicit UBaseZuvavirApplication(UObject* parent);
    ~UBaseZuvavirApplication() override;

    virtual void Init();
    virtual void ResetSystemForPresetExit(bool flag);
    virtual void ResetSystemForAutoTest();
    virtual void Exit();
};
