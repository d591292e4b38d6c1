#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

#include <memory>

class UAbstractAutoCalPosiStrategy;

// The main screen's speech-bubble frame around a drop-down list (its
// target): it floats beside a centre widget (the box that opened the list),
// below it, above it or at its side, and keeps the target inside itself.
// It only lays out; the skin paints it.
class ZUF_GUI_EXPORT UMainSrcDynamicCalloutBox : public UWidget
{
public:
    // On which edge the arrow sits: 0 left, 1 right, 2 top, 3 bottom; 4 and
    // 5 lay out as 2 and 3 without an arrow.
    using Callout_Orientation = int32_t;

    // Made beside the target, in the target's parent, and fitted around it;
    // a null arrow name takes "Dialog_DropDownBox_Arrow".
    UMainSrcDynamicCalloutBox(UGraphObject* target, Callout_Orientation orientation, int offset, int unused,
                              const char* arrowName);
    ~UMainSrcDynamicCalloutBox() override;

    // The interval and arrow margins from the layout information.
    virtual void InitParam();
    virtual void SetOffset(int offset);

    void SetCenterWidget(UGraphObject* centre) { m_pCenterWidget = centre; }
    UGraphObject* GetCenterWidget() const { return m_pCenterWidget; }
    Callout_Orientation GetOrientation() const { return m_Orientation; }
    int GetTargetInterval() const { return m_nTargetInterval; }
    int GetArrowAddWidth() const { return m_nArrawAddWidth; }
    int GetArrowAddHeight() const { return m_nArrawAddHeight; }
    const UString& GetArrowName() const { return m_ArrawBaseName; }
    void SetCalloutBoxImageName(const char* name) { m_BoxImageName = name; }

    // With resize the box first grows around the target; then it is placed
    // beside the centre widget and the target is fitted inside it.
    void AutoAdjustTargetWidgetPosi(UGraphObject* target, bool resize);
    // As AutoAdjustTargetWidgetPosi without resizing.
    void AutoLayout(UGraphObject* target);
    // Gives the target its plain geometry back before it is resized.
    void RecoveryTargetWidgetPosi(UGraphObject* target);

private:
    // The widget the box was made around; told when the box goes first.
    UGraphObject* m_pTarget = nullptr;
    UGraphObject* m_pCenterWidget = nullptr;
    int m_nOffset;
    Callout_Orientation m_Orientation;
    UString m_ArrawBaseName;
    UString m_BoxImageName;
    int m_nTargetInterval = 0;
    int m_nArrawAddWidth = 0;
    int m_nArrawAddHeight = 0;
    int m_nBorderLineWidth = 0;
    // Places the box beside the centre widget; owned.
    std::unique_ptr<UAbstractAutoCalPosiStrategy> m_pPosiStrategy;
};
