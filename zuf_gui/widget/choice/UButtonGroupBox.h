#pragma once

#include "UGroupBox.h"
#include "ZufGuiExport.h"

#include <vector>

// A group box over selectable buttons: a release selects the button,
// numbered by focus index among all children that have one.
class ZUF_GUI_EXPORT UButtonGroupBox : public UGroupBox
{
public:
    UButtonGroupBox(UObject* parent, int id, short x, short y, short width, short height,
                    UCtrlAbstractFactory* factory = nullptr);
    ~UButtonGroupBox() override;

    // A selectable button's release selects it; releases of other children
    // are ignored, and a release without its child is reported and ignored.
    void HandleChildRequest(UChildMessage* request) override;
    short GetCurSel() override;
    void SetCurSel(int sel) override;
    // Off: clicking the selected button leaves none selected.
    void SetMustSelectOne(bool must) { m_bMustSelectOne = must; }
    bool GetMustSelectOne() const { return m_bMustSelectOne; }
    // The number of graphic children.
    int GetBtnNum();

private:
    // The selected selectable child, or null.
    UGraphObject* SelectedButton();
    void UnselectAllButtons();

    std::vector<int> mSelectableBtnChildFocusIndexList;
    bool m_bMustSelectOne;
};
