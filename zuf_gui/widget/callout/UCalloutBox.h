#pragma once

#include "Callout_Orientation.h"
#include "UCalloutArrawNames.h"
#include "UString.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

class UImage;

// A speech-bubble frame painted from tiled skin images (a fill, four
// corners, a vertical and a horizontal edge) with an arrow on one edge. It
// can be made around an existing target, which it moves to make room for
// the arrow. It handles no input.
class ZUF_GUI_EXPORT UCalloutBox : public UWidget
{
public:
    UCalloutBox(UObject* parent, int id, short x, short y, short width, short height,
                Callout_Orientation orientation, int offset);
    // Made in the target's parent next to the target and sized around it,
    // d pixels off it on every side; a null arrow name takes the value of
    // "Dialog_PopMenu_Key".
    UCalloutBox(UGraphObject* target, Callout_Orientation orientation, int offset, int interval,
                const char* arrowName);
    ~UCalloutBox() override;

    void Paint(UPainter* painter) override;
    virtual void SetOffset(int offset);

    // The edge names are the base name with "_Vertical" and "_Horizontal".
    void SetCalloutBorderImageName(const char* baseName);
    void SetCalloutArrawImageName(const char* baseName) { m_ArrawNames.SetBaseName(baseName); }
    void SetCalloutBoxImageName(const char* name) { m_BoxImageName = name != nullptr ? name : ""; }
    Callout_Orientation GetOrientation() const { return m_Orientation; }
    int GetOffset() const { return m_nOffset; }
    // Keeps the arrow between the corners of its edge.
    void AdjustArrawOffset();

private:
    void InitNames(const char* arrowName);
    void InitArrawImage();
    void PaintBorder(UPainter* painter, int l, int t, int r, int b);

    int m_nOffset;
    Callout_Orientation m_Orientation;
    const UImage* m_pArrawImage = nullptr; // the icon library's
    UCalloutArrawNames m_ArrawNames;
    UString m_BoxImageName;
    UString m_VerticalBorderName;
    UString m_HorizontalBorderName;
};
