#pragma once

#include "UTouchpadScrollableCtrlBox.h"
#include "ZufGuiExport.h"

#include <cstdint>
#include <vector>

class UNewWidgetInfo;
class UTouchPadLandscapeBoxCalloutBox;
class UWidgetInfoPreprocessToolBase;

// A touch-panel pop-up box holding a row of controls built from widget
// descriptions, in a static callout frame whose arrow points at the
// control that opened it. A tap on any of its controls asks the logical
// parent with 0x100200A.
class ZUF_GUI_EXPORT UTouchPadLandscapeBox : public UTouchpadScrollableCtrlBox
{
public:
    static constexpr int REQ_CONTROL_TAPPED = 0x100200A;

    UTouchPadLandscapeBox(UObject* parent, int id, int x, int y, int width, int height);
    // The controls it built go first.
    ~UTouchPadLandscapeBox() override;

    UTouchPadLandscapeBox(const UTouchPadLandscapeBox&) = delete;
    UTouchPadLandscapeBox& operator=(const UTouchPadLandscapeBox&) = delete;

    const char* GetClassName() const override { return "UTouchPadLandscapeBox"; }
    // Builds the controls, takes their extent as its size and stands in a
    // new frame (the old one goes).
    void Init(std::vector<UNewWidgetInfo>& infos, UWidgetInfoPreprocessToolBase* tool);
    // The arrow points at the target's centre.
    void AdjustCalloutOffset(UGraphObject* target);
    // The box, its frame, then each control it built.
    virtual void AddHandleObject(std::vector<UObject*>& objects);
    void SetLogicalParent(UObject* parent) { m_pLogicalParent = parent; }
    // The stored logical parent only.
    UObject* GetLogicalparent() override { return m_pLogicalParent; }
    void Show() override;
    void Hide() override;
    void HandleChildMessage(UChildMessage* mail) override;

    UTouchPadLandscapeBoxCalloutBox* GetCalloutWidget() const { return m_pCalloutWidget; }
    int32_t GetCalloutOffset() const { return m_nCalloutOffset; }
    const std::vector<UGraphObject*>& GetCreatedWidgets() const { return m_CreatedWidgets; }
    // The frame is going.
    void ForgetCalloutWidget(const UTouchPadLandscapeBoxCalloutBox* frame);

private:
    // Takes the box out of its frame and deletes the frame.
    void DropCalloutWidget();

    UTouchPadLandscapeBoxCalloutBox* m_pCalloutWidget = nullptr;
    int32_t m_nCalloutOffset = 0;
    std::vector<UGraphObject*> m_CreatedWidgets;
    UObject* m_pLogicalParent = nullptr;
};
