#pragma once

#include "UMenuCmdItem.h"

class UImage;

// The title line of an expand item: a command entry whose icon shows
// whether the item is expanded, and which runs its function only while
// collapsed.
class ZUF_GUI_EXPORT UMenuExpandItemtitle : public UMenuCmdItem
{
public:
    static constexpr int TitleId = 0x8001;

    UMenuExpandItemtitle(UObject* parent, int64_t itemKey, UMenuItemFuncDel* funcDel);
    ~UMenuExpandItemtitle() override;

    const char* GetClassName() const override { return "UMenuExpandItemtitle"; }
    bool CanBeToAction() override { return mExpanded == 0; }
    // The collapsed or the expanded icon.
    const UImage* GetCurIcon() override;

    void SetExpanded(int expanded) { mExpanded = expanded; }
    int GetExpanded() const { return mExpanded; }

private:
    int mExpanded = 0;
    const UImage* m_pCollapsedIcon = nullptr;
    const UImage* m_pExpandedIcon = nullptr;
};
