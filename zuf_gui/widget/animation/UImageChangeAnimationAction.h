#pragma once

#include "UAbstractPrecisionControlAnimationAction.h"
#include "ZufGuiExport.h"

#include <memory>

class UImageChangeAnimationActionBridge;
class UZoomAnimationOperateSurfaceUnit;

// Shows a sequence of icons over a widget's visible part, one per tick.
// Its end is told to the bridge only: the action is not marked finished and
// publishes no finish message.
class ZUF_GUI_EXPORT UImageChangeAnimationAction : public UAbstractPrecisionControlAnimationAction
{
public:
    UImageChangeAnimationAction();
    ~UImageChangeAnimationAction() override;

    void UpdateFrame() override;
    void OnFirstFrame() override;
    void OnFinish() override;
    void Finished() override;

    UZoomAnimationOperateSurfaceUnit* GetSurfaceUnit() const { return m_pAnimationPicture.get(); }

private:
    UImageChangeAnimationActionBridge* Bridge() const;
    // Loads the icon of the bridge's index into the unit, shown over the
    // target's visible part.
    void Reload();

    std::unique_ptr<UZoomAnimationOperateSurfaceUnit> m_pAnimationPicture;
};
