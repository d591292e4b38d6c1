#pragma once

#include "UImeBase.h"
#include "ZufGuiExport.h"

// The engine that lets keys through: only keys with Alt or AltGr are
// consumed.
class ZUF_GUI_EXPORT UDumbIme : public UImeBase
{
public:
    UDumbIme();
    ~UDumbIme() override;

    int MsgKeyChar(UMessage* msg) override;
    // Never asked: the engine composes nothing. Reported; null.
    char* GetResult() override;
};
