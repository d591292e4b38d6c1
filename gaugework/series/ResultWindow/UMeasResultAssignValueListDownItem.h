#pragma once

// The arrow entry of the value-assignment list that turns to the next
// page: an arrow drawn in the entry's text colour, centred.

#include "GaugeworkExport.h"
#include "UMeasResultAssignValueListItem.h"

class USinglePtn;

class GAUGEWORK_EXPORT UMeasResultAssignValueListDownItem : public UMeasResultAssignValueListItem
{
public:
    // Mail to the parent: turn the page (lParam 1 back, 2 on).
    static constexpr int s_nMailPage = 0x100203E;
    static constexpr long long s_nPage = 2;

    explicit UMeasResultAssignValueListDownItem(UObject* p_parent);
    ~UMeasResultAssignValueListDownItem() override;

    const char* GetClassName() const override { return "UMeasResultAssignValueListDownItem"; }
    void SetWidth(short n_width) override;
    void SetHeight(short n_height) override;
    void SetFgColor(unsigned n_colour) override;
    void Activate() override;

    USinglePtn* GetArrow() const { return m_pArrow; }

private:
    void CentreArrow();

    USinglePtn* m_pArrow = nullptr;
};
