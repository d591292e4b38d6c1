#pragma once

#include "UInterrupt.h"
#include "ZufGuiExport.h"

class UNewListView;

// Runs a new list view's delayed click once no double click came.
class ZUF_GUI_EXPORT UNewListViewClickedInterrupt : public UInterrupt
{
public:
    explicit UNewListViewClickedInterrupt(UNewListView* view);
    ~UNewListViewClickedInterrupt() override;
    UNewListViewClickedInterrupt(const UNewListViewClickedInterrupt&) = delete;
    UNewListViewClickedInterrupt& operator=(const UNewListViewClickedInterrupt&) = delete;

    void Response() override;

private:
    UNewListView* m_pView; // not owned; owns this interrupt
};
