#pragma once

// Makes the title buttons of view headers while it lives: it stands in as
// the dialog control factory and puts the previous one back when it goes.

#include "RudevUrudev.h"
#include "UCtrlAbstractFactory.h"
#include "UHeadButton.h"

class HeadButtonFactory : public UCtrlAbstractFactory
{
public:
    HeadButtonFactory() : UCtrlAbstractFactory(UI_STYLE_DIALOG), m_pSaved(RudevUrudev::GetDlgCtrlFactory())
    {
        RudevUrudev::SetDlgCtrlFactory(this);
    }
    ~HeadButtonFactory() override { RudevUrudev::SetDlgCtrlFactory(m_pSaved); }
    HeadButtonFactory(const HeadButtonFactory&) = delete;
    HeadButtonFactory& operator=(const HeadButtonFactory&) = delete;
    UHeadButton* CreateHeadButton(UObject* parent, int id, short x, short y, short w, short h) override
    {
        return new UHeadButton(parent, id, x, y, w, h);
    }

private:
    UCtrlAbstractFactory* m_pSaved;
};
