#pragma once

#include "UAnimationProcessor.h"
#include "ZufGuiExport.h"

class UNewListView;

// The page slide of a new list view: the offsets move the view's pages;
// the start and the end of a slide go to its layout strategy.
class ZUF_GUI_EXPORT UNewListViewAnimationProcessor : public UAnimationProcessor
{
public:
    UNewListViewAnimationProcessor(UNewListView* view, int origin, int backward, int forward, int critical,
                                   UOrientation orientation);
    ~UNewListViewAnimationProcessor() override;

    void DoMove(int position) override;
    void BeforeGestureBegin() override;
    void AfterAnimationEnd() override;

private:
    UNewListView* m_pView; // not owned; owns this processor
};
