#pragma once

#include "UMXComboBox.h"
#include "ZufGuiExport.h"

// The touch panel's combo box: a touch-panel caption label and drop
// button, and a list that opens as a touch-panel pop-up list framed by a
// callout pointing at the box.
class ZUF_GUI_EXPORT UTouchPadComboBox : public UMXComboBox
{
public:
    // A null factory takes the touch-panel control factory.
    UTouchPadComboBox(UObject* parent, int id, int x, int y, int width, int height, UCtrlAbstractFactory* factory);
    ~UTouchPadComboBox() override;

    int GetType() const override { return 6; }
    const char* GetClassName() const override { return "UTouchPadComboBox"; }
    void CreateListView(short x, short y, short width, short height) override;
    // The frame centres on the box and lays itself out.
    void AutoAdjustListPosi() override;

private:
    void CreateTouchLabel();
    void DressDropButton();
};
