#pragma once

#include "UButton.h"
#include "ZufGuiExport.h"

class UColorChangableWidget;

// One button of a colour palette: a skinned touch-panel button with a plain
// colour swatch inside, shown as activated while it is the selected one.
class ZUF_GUI_EXPORT UColorPalettButton : public UButton
{
public:
    UColorPalettButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UColorPalettButton() override;

    const char* GetClassName() const override { return "UColorPalettButton"; }
    using UButton::GetWidgetState;
    // Disabled before selected: a disabled button never looks pickable.
    UWidgetState GetWidgetState() override;
    // The swatch's colour when there is a swatch, else the stored colour.
    unsigned GetBgColor() override;

    // Makes the swatch (a mouse-transparent child) and gives it the colour.
    void CreateSwatch(unsigned colour);
    UColorChangableWidget* GetColorWidget() const { return m_pColorWidget; }
    unsigned GetColor() const { return m_nColor; }
    bool IsSelected() const { return m_bSelected; }
    void SetSelected(bool selected) { m_bSelected = selected; }

private:
    UColorChangableWidget* m_pColorWidget; // a child of this button
    unsigned m_nColor;
    bool m_bSelected;
};
