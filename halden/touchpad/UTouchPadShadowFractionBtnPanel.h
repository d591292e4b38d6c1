#pragma once

#include "HaldenExport.h"
#include "UTouchPadDropDownBox.h"

class UButton;
class UTouchPadShadowSpec;

// The drop-down list of a shadow fraction button: one row per choice and
// an arrow under the rows.
class HALDEN_EXPORT UTouchPadShadowFractionBtnPanel : public UTouchPadDropDownBox
{
public:
    UTouchPadShadowFractionBtnPanel(UGraphObject* owner, int rows);
    ~UTouchPadShadowFractionBtnPanel() override;

    // Row index takes the spec's caption and is disabled with its function.
    void Init(UTouchPadShadowSpec* spec, int index);
    UButton* GetArrow() const { return m_pArrow; }

private:
    UButton* m_pArrow = nullptr; // owned
};
