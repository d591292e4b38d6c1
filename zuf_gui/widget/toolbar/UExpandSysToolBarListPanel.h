#pragma once

#include "UExpandSysToolBarBasePanel.h"
#include "ZufGuiExport.h"

// The expand panel as a column of entries, in the order of the tool-bar
// layout's expand sequence, sized by the layout keys
// "ExpandSysToolBarListPanel_*".
class ZUF_GUI_EXPORT UExpandSysToolBarListPanel : public UExpandSysToolBarBasePanel
{
public:
    UExpandSysToolBarListPanel(UObject* parent, int id, short x, short y, short width, short height);
    ~UExpandSysToolBarListPanel() override;

    const char* GetClassName() const override { return "UExpandSysToolBarListPanel"; }
    // At (10, 40 * index - 10); the panel grows to 40 * index + 30.
    void AddButton(UToolButton* button, int index) override;
    void AddExpandedButton(UToolButtonSpec* spec, int index) override;
    // Destroys the entries, sorts the descriptions by the expand sequence
    // and adds an entry for each.
    void LayoutEntries(std::vector<UToolButtonSpec*>& specs) override;
};
