#pragma once

#include "UEditText.h"
#include "ZufGuiExport.h"

class UCtrlAbstractFactory;

// A number edit with step buttons; painted as a single-line edit.
class ZUF_GUI_EXPORT USpinBox : public UEditText
{
public:
    USpinBox(UObject* parent, int id, short x, short y, short width, short height,
             UCtrlAbstractFactory* factory = nullptr);
    ~USpinBox() override;

    int GetType() const override { return 71; }
    UCtrlAbstractFactory* GetFactory() const { return mFactory; }

private:
    UCtrlAbstractFactory* mFactory;
};
