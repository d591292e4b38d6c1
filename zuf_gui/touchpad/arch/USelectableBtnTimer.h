#pragma once

#include "UInterrupt.h"
#include "ZufGuiExport.h"

class UNChoose1Button;

// The one-shot auto-close time of an N-choose-1 button's open list: when it
// falls due the button closes the list.
class ZUF_GUI_EXPORT USelectableBtnTimer : public UInterrupt
{
public:
    explicit USelectableBtnTimer(UNChoose1Button* button);

    void Response() override;

private:
    UNChoose1Button* m_pButton; // not owned
};
