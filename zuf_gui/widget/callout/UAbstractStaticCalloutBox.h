#pragma once

#include "Callout_Orientation.h"
#include "UCalloutArrawNames.h"
#include "UString.h"
#include "UWidget.h"
#include "ZufGuiExport.h"

class UImage;

// A callout box of fixed place whose one inside widget is its child: either
// the inside widget is fitted into the box, or the box is sized around it.
// It paints its body from a nine-grid box image and its arrow image; it
// handles no input.
class ZUF_GUI_EXPORT UAbstractStaticCalloutBox : public UWidget
{
public:
    UAbstractStaticCalloutBox(UObject* parent, int id, short x, short y, short width, short height);
    ~UAbstractStaticCalloutBox() override;

    void Paint(UPainter* painter) override;
    virtual void SetOffset(int offset);
    virtual void SetTargetInterval(int interval) { m_nTargetInterval = interval; }
    // Whether the box lies partly outside its screen.
    virtual bool IsOutOfScreen() = 0;
    // Derived boxes set the interval and arrow margins here.
    virtual void InitParam() {}

    // Makes the widget a child of the box.
    void SetInsideWidget(UGraphObject* inside);
    UGraphObject* GetInsideWidget() const { return m_pInsideWidget; }
    void SetOrientation(Callout_Orientation orientation) { m_Orientation = orientation; }
    Callout_Orientation GetOrientation() const { return m_Orientation; }
    void SetCalloutRule(Callout_Rule rule) { m_CalloutRule = rule; }
    int GetOffset() const { return m_nOffset; }
    void SetCalloutArrawImageName(const char* baseName) { m_ArrawNames.SetBaseName(baseName); }
    void SetCalloutBoxImageName(const char* name) { m_BoxImageName = name != nullptr ? name : ""; }

    // Fits the inside widget into the box (rule 0) or the box around it
    // (rule 1); nothing without an inside widget.
    void StartAutoLayout();
    void AutoAdjustTargetWidgetPosi(UGraphObject* inside);
    void AutoAdjustCalloutBoxSize(UGraphObject* inside);

protected:
    void InitArrawImage();
    // The arrow picture InitArrawImage loaded; null without one.
    const UImage* GetArrawImage() const { return m_pArrawImage; }
    // The arrow margins, counted only while there is an arrow image.
    int ArrowAddWidth() const { return m_pArrawImage != nullptr ? m_nArrawAddWidth : 0; }
    int ArrowAddHeight() const { return m_pArrawImage != nullptr ? m_nArrawAddHeight : 0; }

    int m_nTargetInterval = 0;
    int m_nArrawAddWidth = 0;
    int m_nArrawAddHeight = 0;
    int m_nBorderLineWidth = 0;

private:
    UGraphObject* m_pInsideWidget = nullptr;
    int m_nOffset = 0;
    Callout_Orientation m_Orientation = Callout_Top;
    Callout_Rule m_CalloutRule = Callout_FitInside;
    const UImage* m_pArrawImage = nullptr; // the icon library's
    UCalloutArrawNames m_ArrawNames;
    UString m_BoxImageName;
};
