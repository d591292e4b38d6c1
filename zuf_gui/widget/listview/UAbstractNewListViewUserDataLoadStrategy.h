#pragma once

#include "ZufGuiExport.h"

class UModelIndex;
class UNewListView;

// Loads the data of a new list view's items as their rows come into view.
class ZUF_GUI_EXPORT UAbstractNewListViewUserDataLoadStrategy
{
public:
    explicit UAbstractNewListViewUserDataLoadStrategy(UNewListView* view) : m_pView(view) {}
    // Copies the view pointer.
    UAbstractNewListViewUserDataLoadStrategy(const UAbstractNewListViewUserDataLoadStrategy& other) = default;
    UAbstractNewListViewUserDataLoadStrategy& operator=(const UAbstractNewListViewUserDataLoadStrategy&) = default;
    virtual ~UAbstractNewListViewUserDataLoadStrategy() = default;

    // Loads the user data of one index.
    virtual void LoadUserData(const UModelIndex& index) = 0;
    UNewListView* GetView() const { return m_pView; }

private:
    UNewListView* m_pView; // not owned
};
