#pragma once

#include "UAbstractAnimationAction.h"
#include "ZufGuiExport.h"

#include <memory>

class UAbstractAnimationActionBridge;

// An action driven tick by tick through a bridge, without a motion law.
class ZUF_GUI_EXPORT UAbstractPrecisionControlAnimationAction : public UAbstractAnimationAction
{
public:
    UAbstractPrecisionControlAnimationAction();
    ~UAbstractPrecisionControlAnimationAction() override;

    // Takes the bridge (deleting the one before).
    void SetAnimationActionBridge(UAbstractAnimationActionBridge* bridge);
    UAbstractAnimationActionBridge* GetAnimationActionBridge() const { return m_pBridge.get(); }

protected:
    std::unique_ptr<UAbstractAnimationActionBridge> m_pBridge;
};
