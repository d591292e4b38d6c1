#pragma once

#include "UGroupBox.h"
#include "ZufGuiExport.h"

// The MX skin's group box: its caption is a first-level dialog title widget
// instead of a frame caption.
class ZUF_GUI_EXPORT UMXGroupBox : public UGroupBox
{
public:
    UMXGroupBox(UObject* parent, int id, short x, short y, short width, short height,
                UCtrlAbstractFactory* factory = nullptr);
    ~UMXGroupBox() override;

    // A new title widget with the caption and the box's font, as wide as
    // the title icon and the caption with 20 pixels to spare, twice as high
    // as the caption.
    void SetCaption(const char* caption) override;
    void SetCaption(const UString& caption) override;
    // The title widget's caption; the widget's own without one.
    const char* GetCaption() override;
    // The title widget takes the font first, then the box.
    using UGroupBox::SetTextFont;
    void SetTextFont(const char* group_name) override;
};
