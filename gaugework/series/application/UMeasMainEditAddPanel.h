#pragma once

#include "GaugeworkExport.h"
#include "UCommonAddPanel.h"

class UWidget;

// The add panel of a measurement page: builds the offered buttons from
// their descriptions as they are, and remembers the place it was opened
// for.
class GAUGEWORK_EXPORT UMeasMainEditAddPanel : public UCommonAddPanel
{
public:
    UMeasMainEditAddPanel(UObject* parent, int id, int x, int y, int width, int height, UWidget* opener);
    ~UMeasMainEditAddPanel() override;

    UWidget* GetOpener() const { return m_pOpener; }

protected:
    UGraphObject* CreatePanelWidget(UGraphObject* parent, UNewWidgetInfo& description) override;

private:
    UWidget* m_pOpener;
};
