#pragma once

#include "ZufGuiExport.h"

#include <map>
#include <memory>

class UAbstractAnimationAction;
class UAbstractAnimationActionCreator;

// Makes animation actions by number. When it is made it registers the
// creators of the numbers the animation systems ask for (AnimationActionType:
// 1 to 8, 11, 12 and 13); other numbers can be registered later.
//
// One per process, made on first use; main task only.
class ZUF_GUI_EXPORT UAnimationActionCreatorFactory
{
public:
    static UAnimationActionCreatorFactory* Instance();
    // For test programs: back to the creators it has when it is made.
    static void ResetForTesting();

    virtual ~UAnimationActionCreatorFactory();
    UAnimationActionCreatorFactory(const UAnimationActionCreatorFactory&) = delete;
    UAnimationActionCreatorFactory& operator=(const UAnimationActionCreatorFactory&) = delete;

    // Takes the creator; one registered before under that number is
    // deleted. A null creator is reported and changes nothing.
    virtual void RegisterAnimationActionCreator(int number, UAbstractAnimationActionCreator* creator);
    virtual UAbstractAnimationActionCreator* GetAnimationActionCreator(int number);
    // A new action of that number, owned by the caller; null without a
    // creator.
    UAbstractAnimationAction* CreateAnimationAction(int number);

private:
    UAnimationActionCreatorFactory();
    void RegisterBuiltIn();

    static std::unique_ptr<UAnimationActionCreatorFactory> mInstance;
    std::map<int, std::unique_ptr<UAbstractAnimationActionCreator>> m_Creators;
};
