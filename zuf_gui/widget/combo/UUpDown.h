#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

class UCtrlAbstractFactory;

// A pair of up and down arrow buttons.
class ZUF_GUI_EXPORT UUpDown : public UWidget
{
public:
    UUpDown(UObject* parent, int id, short x, short y, short width, short height,
            UCtrlAbstractFactory* factory = nullptr);
    ~UUpDown() override;

    int GetType() const override { return 70; }
    UCtrlAbstractFactory* GetFactory() const { return mFactory; }

private:
    UCtrlAbstractFactory* mFactory;
};
