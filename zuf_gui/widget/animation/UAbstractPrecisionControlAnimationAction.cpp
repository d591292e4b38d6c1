#include "UAbstractPrecisionControlAnimationAction.h"

#include "UAbstractAnimationActionBridge.h"

UAbstractPrecisionControlAnimationAction::UAbstractPrecisionControlAnimationAction() = default;

UAbstractPrecisionControlAnimationAction::~UAbstractPrecisionControlAnimationAction() = default;

void UAbstractPrecisionControlAnimationAction::SetAnimationActionBridge(UAbstractAnimationActionBridge* bridge)
{
    m_pBridge.reset(bridge);
}
