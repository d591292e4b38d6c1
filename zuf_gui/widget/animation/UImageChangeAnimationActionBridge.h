#pragma once

#include "UAbstractAnimationActionBridge.h"
#include "UStringArray.h"
#include "ZufGuiExport.h"

class UGraphObject;

// The icons an image-change action shows over a widget, one per tick,
// cycling through the names.
class ZUF_GUI_EXPORT UImageChangeAnimationActionBridge : public UAbstractAnimationActionBridge
{
public:
    explicit UImageChangeAnimationActionBridge(UGraphObject* target) : m_pTarget(target) {}

    // One on, back to the first after the last.
    void NextImage() override;
    void FinishImages() override {}
    void ResetImages() override { m_nImageIndex = 0; }
    void ImagesFinished() override {}

    void SetAnimationImage(const UStringArray& names) { m_AnimationImageName = names; }
    void SetSurfaceHandle(int handle) { m_nSurfaceHandle = handle; }
    int GetSurfaceHandle() const { return m_nSurfaceHandle; }
    int GetImageIndex() const { return m_nImageIndex; }
    // The name at the index; an index past the names is reported and gives
    // an empty name.
    const char* GetCurrentImageName() const;
    UGraphObject* GetTarget() const { return m_pTarget; }
    int GetScreenIndex() const;

private:
    UGraphObject* m_pTarget; // not owned
    UStringArray m_AnimationImageName;
    int m_nImageIndex = 0;
    int m_nSurfaceHandle = -1;
};
