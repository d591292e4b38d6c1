#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

class UCtrlAbstractFactory;

// A selection field with a drop-down list. Its label and drop-down button
// are child widgets with delegates of their own; the box itself shows only
// its background.
class ZUF_GUI_EXPORT UComboBox : public UWidget
{
public:
    UComboBox(UObject* parent, int id, short x, short y, short width, short height,
              UCtrlAbstractFactory* factory = nullptr);
    ~UComboBox() override;

    int GetType() const override { return 4; }
    UCtrlAbstractFactory* GetFactory() const { return mFactory; }

private:
    UCtrlAbstractFactory* mFactory;
};
