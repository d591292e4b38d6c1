#pragma once

#include "HaldenExport.h"
#include "UTouchPadButton.h"

#include <vector>

class UNewWidgetInfo;
class UWidgetInfoPreprocessToolBase;

// One touch-panel button split into two command buttons side by side, 4
// pixels apart, built from a widget description with exactly two
// "UCmdTouchPadButton" children. It carries an icon of its own and hands
// a long press of either half to its parent as its own. Without halves
// until its description is applied.
class HALDEN_EXPORT UTouchPadDualFuncButton : public UTouchPadButton
{
public:
    static constexpr int kDualType = 292;
    static constexpr int kGap = 4;
    // Requests of the halves that the button answers with 0.
    static constexpr int REQ_CHILD_GESTURE = 0x100103D;
    static constexpr int REQ_CHILD_ENTER_EDIT = 0x10020B7;
    static constexpr int REQ_CHILD_DROP = 0x10020CC;

    UTouchPadDualFuncButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchPadDualFuncButton() override;

    void HandleChildRequest(UChildMessage* request) override;
    int GetType() const override { return kDualType; }
    UString GetWidgetType() override;
    // Its own description followed by those of its halves.
    void GenerateWidgetInfo(UNewWidgetInfo& info) override;
    // The widget's, then the halves from the children; false, so that the
    // builder adds no children of its own.
    bool ApplyWidgetInfo(const UNewWidgetInfo& info, UWidgetInfoPreprocessToolBase* tool) override;
    void OnEnterEditMode() override;
    void OnExitEditMode() override;
    // "icon_name" also becomes the icon file name.
    void SetWidgetProperty(const UString& key, const UString& value) override;
    // The icon file for every state; nothing without one.
    void ShowIco() override;
    // Builds the two halves from the children (exactly two command buttons).
    virtual void InitChildParam(std::vector<UNewWidgetInfo>& infos, UWidgetInfoPreprocessToolBase* tool);

    UTouchPadButton* GetLeftButton() const { return m_pLeft; }
    UTouchPadButton* GetRightButton() const { return m_pRight; }

private:
    UTouchPadButton* BuildHalf(const UNewWidgetInfo& info, UWidgetInfoPreprocessToolBase* tool, int x, int width);

    UTouchPadButton* m_pLeft = nullptr;  // a child
    UTouchPadButton* m_pRight = nullptr; // a child
};
