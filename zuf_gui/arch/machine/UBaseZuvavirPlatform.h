#pragma once

#include "UObject.h"
#include "ZufGuiExport.h"

// The platform layer of a program: what the program needs of the machine
// it runs on. A program derives its own platform and fills the hooks; every
// default does nothing.
class ZUF_GUI_EXPORT UBaseZuvavirPlatform : public UObject
{
public:
    UBaseZuvavirPlatform(UObject* parent, int id);
    ~UBaseZuvavirPlatform() override;

    virtual void Init();
    virtual void ResetSystemForPresetExit(bool flag);
    virtual void ResetSystemForAutoTest();
    virtual void Exit();
    virtual void OnInitFinished();
};
