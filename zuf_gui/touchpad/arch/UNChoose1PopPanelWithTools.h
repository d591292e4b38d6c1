#pragma once

#include "UNChoose1PopPanel.h"
#include "ZufGuiExport.h"

#include <vector>

// An N-choose-1 pop panel with a row of tool buttons (ids 0x8900 + i),
// owned by the panel, from right to left starting at x 1000, 170 apart.
class ZUF_GUI_EXPORT UNChoose1PopPanelWithTools : public UNChoose1PopPanel
{
public:
    static constexpr int kFirstToolId = 0x8900;

    UNChoose1PopPanelWithTools(UObject* parent, int id, short x, short y, short width, short height);
    // The tool buttons go before the panel.
    ~UNChoose1PopPanelWithTools() override;

    UNChoose1PopPanelWithTools(const UNChoose1PopPanelWithTools&) = delete;
    UNChoose1PopPanelWithTools& operator=(const UNChoose1PopPanelWithTools&) = delete;

    const char* GetClassName() const override { return "UNChoose1PopPanelWithTools"; }
    // Forgets the list (its buttons stay children of the panel) and makes
    // count new tool buttons.
    void InitToolButtons(int count);
    // Null (reported) outside the list.
    UTouchPadButton* GetToolButton(int index) const;
    // Puts the button in the place and deletes the one before; an index
    // outside the list or a null button is reported and changes nothing.
    void SetToolButton(int index, UTouchPadButton* button);
    void ClearAllToolButtons();
    int GetToolButtonCount() const { return static_cast<int>(mToolButtons.size()); }

private:
    bool InList(int index) const;

    std::vector<UTouchPadButton*> mToolButtons;
};
