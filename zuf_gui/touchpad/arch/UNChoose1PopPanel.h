#pragma once

#include "UPanelCtrl.h"
#include "ZufGuiExport.h"

class UTouchPadButton;

// The panel that pops up from an N-choose-1 touch-panel button to offer
// its choices; a base that derived panels fill for the button that opened
// them.
class ZUF_GUI_EXPORT UNChoose1PopPanel : public UPanelCtrl
{
public:
    UNChoose1PopPanel(UObject* parent, int id, short x, short y, short width, short height);
    ~UNChoose1PopPanel() override;

    const char* GetClassName() const override { return "UNChoose1PopPanel"; }
    // The logical parent, or the tree parent when none was set.
    UObject* GetLogicalparent() override;
    void SetLogicalparent(UObject* parent) { m_pLogicalParent = parent; }
    // Hooks of the derived panels; nothing here.
    virtual void Init(UGraphObject* owner, int count);
    virtual void SetButton(int index, UTouchPadButton* button);

private:
    UObject* m_pLogicalParent = nullptr;
};
