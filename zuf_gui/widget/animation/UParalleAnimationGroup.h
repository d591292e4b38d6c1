#pragma once

#include "UAnimationGroup.h"
#include "ZufGuiExport.h"

// A group whose members share the group's timer, so that they advance
// together; the group's own time means nothing. A member taken out of the
// group gets a timer of its own again, since the shared one dies with the
// group.
class ZUF_GUI_EXPORT UParalleAnimationGroup : public UAnimationGroup
{
public:
    void UpdateCurrentTime(int currentTime) override;
    void AddAnimation(UAbstractAnimation* animation) override;
    void InsertAnimation(int index, UAbstractAnimation* animation) override;
    UAbstractAnimation* TakeAnimation(int index) override;

protected:
    void SetGroupItemAnimationTimer(UAbstractAnimation* animation);
};
