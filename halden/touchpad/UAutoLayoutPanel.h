#pragma once

#include "HaldenExport.h"
#include "UPanelCtrl.h"

// A panel that carries the name of a layout; the name is not copied and
// must outlive the panel.
class HALDEN_EXPORT UAutoLayoutPanel : public UPanelCtrl
{
public:
    UAutoLayoutPanel(UObject* parent, int id, short x, short y, short width, short height, const char* layout);
    ~UAutoLayoutPanel() override;

    const char* GetLayoutName() const { return m_pLayoutName; }
    // The panel places nothing by itself.
    virtual void ParseLayout();

private:
    const char* m_pLayoutName;
};
