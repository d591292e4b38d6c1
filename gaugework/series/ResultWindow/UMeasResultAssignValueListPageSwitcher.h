#pragma once

// The bottom row of a paged value-assignment list: the up and down arrow
// entries side by side (or the one wanted across the whole row). Its
// entries' mails and requests pass through it to the list.

#include "GaugeworkExport.h"
#include "UMeasResultAssignValueListItem.h"

class UMeasResultAssignValueListDownItem;
class UMeasResultAssignValueListUpItem;

class GAUGEWORK_EXPORT UMeasResultAssignValueListPageSwitcher : public UMeasResultAssignValueListItem
{
public:
    UMeasResultAssignValueListPageSwitcher(UObject* p_parent, bool b_up, bool b_down);
    ~UMeasResultAssignValueListPageSwitcher() override;

    const char* GetClassName() const override { return "UMeasResultAssignValueListPageSwitcher"; }
    void SetWidth(short n_width) override;
    void SetHeight(short n_height) override;
    void SetFgColor(unsigned n_colour) override;
    void SetBgColor(unsigned n_colour) override;
    void CollectEntries(std::vector<UMeasResultAssignValueListItem*>& vec_entries) override;

    UMeasResultAssignValueListUpItem* GetUpEntry() const { return m_pUp; }
    UMeasResultAssignValueListDownItem* GetDownEntry() const { return m_pDown; }

private:
    UMeasResultAssignValueListUpItem* m_pUp = nullptr;
    UMeasResultAssignValueListDownItem* m_pDown = nullptr;
};
