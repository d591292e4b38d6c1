#pragma once

// The arrow entry of the value-assignment list that turns to the previous
// page: an arrow drawn in the entry's text colour, centred.

#include "GaugeworkExport.h"
#include "UMeasResultAssignValueListItem.h"

class USinglePtn;

class GAUGEWORK_EXPORT UMeasResultAssignValueListUpItem : public UMeasResultAssignValueListItem
{
public:
    // Mail to the parent: turn the page (lParam 1 back, 2 on).
    static constexpr int s_nMailPage = 0x100203E;
    static constexpr long long s_nPage = 1;

    explicit UMeasResultAssignValueListUpItem(UObject* p_parent);
    ~UMeasResultAssignValueListUpItem() override;

    const char* GetClassName() const override { return "UMeasResultAssignValueListUpItem"; }
    void SetWidth(short n_width) override;
    void SetHeight(short n_height) override;
    void SetFgColor(unsigned n_colour) override;
    void Activate() override;

    USinglePtn* GetArrow() const { return m_pArrow; }

private:
    void CentreArrow();

    USinglePtn* m_pArrow = nullptr;
};
