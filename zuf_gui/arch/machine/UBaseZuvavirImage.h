#pragma once

#include "UObject.h"
#include "ZufGuiExport.h"

// The image layer of a program: its image back end. A program derives its
// own image layer and fills the hooks; every default does nothing. The
// object carries id 0; a derived layer that needs another id re-registers
// itself after construction.
class ZUF_GUI_EXPORT UBaseZuvavirImage : public UObject
{
public:
    explicit UBaseZuvavirImage(UObject* parent);
    ~UBaseZuvavirImage() override;

    virtual void Init();
    virtual void ResetSystemForPresetExit(bool flag);
    virtual void ResetSystemForAutoTest();
    virtual void Exit();
    virtual void Reset();
};
