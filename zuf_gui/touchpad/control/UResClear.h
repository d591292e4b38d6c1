#pragma once

#include "UInterrupt.h"
#include "ZufGuiExport.h"

class UTouchPadResManager;

// Deletes, on the main task soon after a request, the objects whose
// deletion the touch-panel resource manager deferred.
class ZUF_GUI_EXPORT UResClear : public UInterrupt
{
public:
    explicit UResClear(UTouchPadResManager* manager);
    ~UResClear() override;
    UResClear(const UResClear&) = delete;
    UResClear& operator=(const UResClear&) = delete;

    void Response() override;

private:
    UTouchPadResManager* m_pManager;
};
