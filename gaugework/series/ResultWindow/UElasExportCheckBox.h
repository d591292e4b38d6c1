#pragma once

// The export mark of an elastography text group: releasing the button on
// it tells the text controller of its window (5483) to add or remove the
// measurement's export data.

#include "GaugeworkExport.h"
#include "UCheckBox.h"

class GAUGEWORK_EXPORT UElasExportCheckBox : public UCheckBox
{
public:
    static constexpr int s_nMsgExportMark = 5483;

    UElasExportCheckBox(UObject* p_parent, int n_window_index, short x, short y, short w, short h);
    ~UElasExportCheckBox() override;

    const char* GetClassName() const override { return "UElasExportCheckBox"; }
    void MouseLBUp(UMessage* p_msg) override;
    int GetWindowIndex() const { return m_nWindowIndex; }

private:
    int m_nWindowIndex;
};
