#pragma once

#include "UObject.h"
#include "ZufGuiExport.h"

// The peripheral layer of a program: the devices around it (panels,
// printers, storage). A program derives its own peripheral layer and fills
// the hooks; every default does nothing.
class ZUF_GUI_EXPORT UBaseZuvavirPeripheral : public UObject
{
public:
    UBaseZuvavirPeripheral(UObject* parent, int id);
    ~UBaseZuvavirPeripheral() override;

    virtual void Init();
    virtual void ResetSystemForPresetExit(bool flag);
    virtual void ResetSystemForAutoTest();
    virtual void Exit();
};
