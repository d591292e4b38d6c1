#include "UAnimationActionCreatorFactory.h"

#include "AnimationActionType.h"
#include "UAbstractAnimationActionCreator.h"
#include "UBottomMoveInAnimationActionCreator.h"
#include "UBottomMoveOutAnimationActionCreator.h"
#include "UException.h"
#include "UImageChangeAnimationActionCreator.h"
#include "ULeftMoveInAnimationActionCreator.h"
#include "ULeftMoveOutAnimationActionCreator.h"
#include "UMovePosiAnimationActionCreator.h"
#include "UMovePosiAnimationActionForTouchPadCreator.h"
#include "URightMoveInAnimationActionCreator.h"
#include "URightMoveOutAnimationActionCreator.h"
#include "UTopMoveInAnimationActionCreator.h"
#include "UTopMoveOutAnimationActionCreator.h"

std::unique_ptr<UAnimationActionCreatorFactory> UAnimationActionCreatorFactory::mInstance;

UAnimationActionCreatorFactory* UAnimationActionCreatorFactory::Instance()
{
    if (!mInstance)
        mInstance.reset(new UAnimationActionCreatorFactory);
    return mInstance.get();
}

void UAnimationActionCreatorFactory::ResetForTesting()
{
    Instance()->m_Creators.clear();
    Instance()->RegisterBuiltIn();
}

UAnimationActionCreatorFactory::UAnimationActionCreatorFactory()
{
    RegisterBuiltIn();
}

UAnimationActionCreatorFactory::~UAnimationActionCreatorFactory() = default;

void UAnimationActionCreatorFactory::RegisterBuiltIn()
{
    RegisterAnimationActionCreator(LEFT_MOVE_IN, new ULeftMoveInAnimationActionCreator);
    RegisterAnimationActionCreator(LEFT_MOVE_OUT, new ULeftMoveOutAnimationActionCreator);
    RegisterAnimationActionCreator(RIGHT_MOVE_IN, new URightMoveInAnimationActionCreator);
    RegisterAnimationActionCreator(RIGHT_MOVE_OUT, new URightMoveOutAnimationActionCreator);
    RegisterAnimationActionCreator(BOTTOM_MOVE_IN, new UBottomMoveInAnimationActionCreator);
    RegisterAnimationActionCreator(BOTTOM_MOVE_OUT, new UBottomMoveOutAnimationActionCreator);
    RegisterAnimationActionCreator(TOP_MOVE_IN, new UTopMoveInAnimationActionCreator);
    RegisterAnimationActionCreator(TOP_MOVE_OUT, new UTopMoveOutAnimationActionCreator);
    RegisterAnimationActionCreator(MOVE_POSI, new UMovePosiAnimationActionCreator);
    RegisterAnimationActionCreator(MOVE_POSI_FOR_TOUCHPAD, new UMovePosiAnimationActionForTouchPadCreator);
    RegisterAnimationActionCreator(IMAGE_CHANGE, new UImageChangeAnimationActionCreator);
}

void UAnimationActionCreatorFactory::RegisterAnimationActionCreator(int number,
                                                                    UAbstractAnimationActionCreator* creator)
{
    ZUF_ASSERT(NULL != creator);
    if (creator == nullptr)
        return;
    m_Creators[number].reset(creator);
}

UAbstractAnimationActionCreator* UAnimationActionCreatorFactory::GetAnimationActionCreator(int number)
{
    auto at = m_Creators.find(number);
    return at != m_Creators.end() ? at->second.get() : nullptr;
}

UAbstractAnimationAction* UAnimationActionCreatorFactory::CreateAnimationAction(int number)
{
    UAbstractAnimationActionCreator* creator = GetAnimationActionCreator(number);
    return creator != nullptr ? creator->Creator() : nullptr;
}
