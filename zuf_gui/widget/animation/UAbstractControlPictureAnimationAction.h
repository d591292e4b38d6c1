#pragma once

#include "UAbstractSportAnimationAction.h"
#include "UImagePrivate.h"
#include "ZufGuiExport.h"

class UGraphObject;
class UImage;

// An action that animates a widget's picture: the widget is captured when
// it is given, hidden at the first frame, and its picture shown on an
// animation surface meanwhile.
//
// The widget is not owned; it must outlive the action or be taken from it
// (the life-cycle manager's UnRegisterAnimation with the widget).
class ZUF_GUI_EXPORT UAbstractControlPictureAnimationAction : public UAbstractSportAnimationAction
{
public:
    bool CheckAnimationObject(void* object) override;
    // Hides the widget for good and repaints the main screen at once.
    void OnFirstFrame() override;
    // Captures the widget and prepares the surface unit.
    virtual void OnLoadAnimationObject() = 0;

    // Null is reported and changes nothing; else the capture is taken now.
    void SetAnimationObject(UGraphObject* object, bool flagOne, bool flagTwo);
    UGraphObject* GetAnimationObject() const { return m_AnimationObject; }
    void SetCreatSurfaceHandle(int handle) { m_CreatSurfaceHandle = handle; }
    int GetCreatSurfaceHandle() const { return m_CreatSurfaceHandle; }

protected:
    // A new picture of the widget, owned by the caller; null without one.
    UImage* CaptureAnimationObject(IMG_RGB_FORMAT format);
    int GetScreenIndex() const;
    // Hides the widget and keeps it from becoming visible.
    void HideObject();
    // Lets the widget become visible and shows it.
    void ShowObject();

    UGraphObject* m_AnimationObject = nullptr;
    bool m_bCaptureFlagOne = true;
    bool m_bCaptureFlagTwo = false;
    int m_CreatSurfaceHandle = -1;
};
