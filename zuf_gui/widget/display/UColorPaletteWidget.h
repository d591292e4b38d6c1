#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

#include <vector>

class UColorPalettButton;

// Message ids of the colour palette.
enum ColorPaletteMessage : int
{
    // Mailed to the parent when the user picks a colour; lParam carries the
    // colour in its low 32 bits.
    MAIL_COLOR_PALETTE_PICKED = 0x10020C1,
};

// A row of colour buttons; a release on one selects it and mails its colour
// to the palette's parent. Setting the selection from code mails nothing.
class ZUF_GUI_EXPORT UColorPaletteWidget : public UWidget
{
public:
    UColorPaletteWidget(UObject* parent, int id, int x, int y, int width, int height);
    ~UColorPaletteWidget() override;

    const char* GetClassName() const override { return "UColorPaletteWidget"; }
    void HandleChildMessage(UChildMessage* mail) override;
    void HandleChildRequest(UChildMessage* request) override;

    // One button per colour, spread evenly over the width, the first
    // selected. Meant to be called once: a second call forgets the earlier
    // buttons, which stay children of the palette.
    void Init(std::vector<unsigned>& colours);
    // Ignored outside 0 .. button count - 1.
    void SetCurrentColorBlock(int index);

    int GetCurrentIndex() const { return m_nCurrentIndex; }
    const std::vector<UColorPalettButton*>& GetButtons() const { return m_Buttons; }

private:
    void Select(int index);

    int m_nCurrentIndex;
    std::vector<UColorPalettButton*> m_Buttons;
};
