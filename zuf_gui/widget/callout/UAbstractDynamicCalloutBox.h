#pragma once

#include "Callout_Orientation.h"
#include "UCalloutArrawNames.h"
#include "UString.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

#include <memory>

class UAbstractAutoCalPosiStrategy;
class UImage;

// A speech-bubble frame that floats beside a centre widget and keeps its
// target (a sibling, such as a drop-down list) inside itself: a position
// strategy places it on the screen, and the target is moved and sized to
// fit. It paints its body from a nine-grid box image and its arrow image;
// it handles no input.
class ZUF_GUI_EXPORT UAbstractDynamicCalloutBox : public UWidget
{
public:
    // Without a parent or size; the target and the last two arguments are
    // for derived boxes.
    UAbstractDynamicCalloutBox(UGraphObject* target, Callout_Orientation orientation, int offset, int unused,
                               const char* arrowName);
    UAbstractDynamicCalloutBox(UObject* parent, int id, short x, short y, short width, short height,
                               Callout_Orientation orientation, int offset);
    ~UAbstractDynamicCalloutBox() override;

    void Paint(UPainter* painter) override;
    // Derived boxes set the interval and arrow margins here.
    virtual void InitParam() {}
    virtual void SetOffset(int offset);

    void SetCenterWidget(UGraphObject* centre) { m_pCenterWidget = centre; }
    UGraphObject* GetCenterWidget() const { return m_pCenterWidget; }
    Callout_Orientation GetOrientation() const { return m_Orientation; }
    int GetOffset() const { return m_nOffset; }
    // The arrow names are the base name with "_Left", "_Right", "_Up" and
    // "_Down".
    void SetCalloutArrawImageName(const char* baseName) { m_ArrawNames.SetBaseName(baseName); }
    void SetCalloutBoxImageName(const char* name) { m_BoxImageName = name != nullptr ? name : ""; }
    const UString& GetArrowName(Callout_Orientation orientation) const { return m_ArrawNames.For(orientation); }
    const UString& GetBoxImageName() const { return m_BoxImageName; }
    int GetArrowAddWidth() const { return m_nArrawAddWidth; }
    int GetArrowAddHeight() const { return m_nArrawAddHeight; }

    // With resize the box first grows around the target; then it is placed
    // beside the centre widget and the target is fitted inside it.
    void AutoAdjustTargetWidgetPosi(UGraphObject* target, bool resize);
    void AutoLayout(UGraphObject* target);
    // Gives the target its plain geometry back before it is resized.
    void RecoveryTargetWidgetPosi(UGraphObject* target);
    // Keeps the arrow's middle on its edge, clear of the border line.
    void AdjustArrawOffset();

protected:
    // Loads the arrow image of the orientation (none for 4 and 5).
    void InitArrawImage();
    // The interval, arrow margins and border line from the layout keys
    // "<prefix>_NewCalloutBox_Target_Interval", "..._ArrawImage_Add_Width",
    // "..._ArrawImage_Add_Height" and "..._Border_Line_Width" (0 when
    // missing).
    void ReadLayoutParams(const char* prefix);
    // Stands next to the target among its siblings and fits around it; a
    // target without a parent is left alone.
    void StandBesideTarget(UGraphObject* target);
    // The arrow margins, counted only while there is an arrow image.
    int ArrowAddWidth() const { return m_pArrawImage != nullptr ? m_nArrawAddWidth : 0; }
    int ArrowAddHeight() const { return m_pArrawImage != nullptr ? m_nArrawAddHeight : 0; }

    int m_nTargetInterval = 0;
    int m_nArrawAddWidth = 0;
    int m_nArrawAddHeight = 0;
    int m_nBorderLineWidth = 0;

private:
    void Adjust(UGraphObject* target, bool resize);

    std::unique_ptr<UAbstractAutoCalPosiStrategy> m_pPosiStrategy;
    UGraphObject* m_pCenterWidget = nullptr;
    int m_nOffset;
    Callout_Orientation m_Orientation;
    const UImage* m_pArrawImage = nullptr; // the icon library's
    UCalloutArrawNames m_ArrawNames;
    UString m_BoxImageName;
};
