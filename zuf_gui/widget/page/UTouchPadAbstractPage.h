#pragma once

#include "UAbstractPage.h"
#include "ZufGuiExport.h"

// The base of the touch-panel pages; only its type code differs.
class ZUF_GUI_EXPORT UTouchPadAbstractPage : public UAbstractPage
{
public:
    explicit UTouchPadAbstractPage(int id) : UAbstractPage(id) {}
    ~UTouchPadAbstractPage() override;

    int GetType() const override { return 51; }
};
