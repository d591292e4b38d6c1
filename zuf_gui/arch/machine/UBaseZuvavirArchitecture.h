#pragma once

#include "UObject.h"
#include "ZufGuiExport.h"

// The architecture layer of a program: the services the whole program
// shares (fonts, control and image factories, a DICOM manager...). A
// program derives its own architecture and fills the hooks; every default
// does nothing. The object carries id 0; a derived architecture that needs
// another id re-registers itself after construction.
class ZUF_GUI_EXPORT UBaseZuvavirArchitecture : public UObject
{
public:
    explicit UBaseZuvavirArchitecture(UObject* parent);
    ~UBaseZuvavirArchitecture() override;

    virtual void Init();
    virtual void ResetSystemForPresetExit(bool flag);
    virtual void ResetSystemForAutoTest();
    virtual void Exit();
};
