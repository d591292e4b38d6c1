#pragma once

#include "UAbstractUIDelegate.h"
#include "UBorderProperty.h"
#include "ZufGuiExport.h"

// Paints split lines: the line's tile image over its area when it loads,
// else one-pixel lines in the colour information "SPLITLINE_COLOR" filling
// the area along the orientation. Replaces the whole paint: no background
// step, no caption, no font.
class ZUF_GUI_EXPORT ULineUIDelegate : public UAbstractUIDelegate
{
public:
    explicit ULineUIDelegate(UOrientation orientation);
    ULineUIDelegate(const ULineUIDelegate& other);
    ULineUIDelegate& operator=(const ULineUIDelegate& other);
    ~ULineUIDelegate() override;

    void Paint(UPainter* painter, UGraphObject* target) override;
    // Lines keep the style they have.
    void InitWidget(UGraphObject* target, UUIStyleType style) override;
    const char* GetFolderFileName(int type, UWidgetState state, const UGraphObject* target) override;
    unsigned GetBkGroundColor(UWidget* target) override;
    unsigned GetFontColor(UWidget* target) override;
    // A USplitVLine for the vertical orientation, else a USplitHLine.
    UGraphObject* Create(UObject* parent, int id, short x, short y, short width, short height,
                         UCtrlAbstractFactory* factory) override;

    UOrientation GetOrientation() const { return m_eOrientation; }

private:
    UOrientation m_eOrientation;
};
