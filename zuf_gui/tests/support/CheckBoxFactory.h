#pragma once

// Makes the check boxes of views' select columns while it lives: it stands
// in as the dialog control factory and puts the previous one back when it
// goes.

#include "RudevUrudev.h"
#include "UCheckBox.h"
#include "UCtrlAbstractFactory.h"

class CheckBoxFactory : public UCtrlAbstractFactory
{
public:
    CheckBoxFactory() : UCtrlAbstractFactory(UI_STYLE_DIALOG), m_pSaved(RudevUrudev::GetDlgCtrlFactory())
    {
        RudevUrudev::SetDlgCtrlFactory(this);
    }
    ~CheckBoxFactory() override { RudevUrudev::SetDlgCtrlFactory(m_pSaved); }
    CheckBoxFactory(const CheckBoxFactory&) = delete;
    CheckBoxFactory& operator=(const CheckBoxFactory&) = delete;
    UCheckBox* CreateCheckBox(UObject* parent, int id, short x, short y, short w, short h) override
    {
        return new UCheckBox(parent, id, x, y, w, h);
    }

private:
    UCtrlAbstractFactory* m_pSaved;
};
