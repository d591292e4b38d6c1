#pragma once

#include "HaldenExport.h"
#include "UTouchpadEditAddPanel.h"

// The numbered add panel whose height is the top of the rectangle object
// 0x1001053 answers to 0x1001101.
class HALDEN_EXPORT UTouchpadEditAddPanelWithMultiBtn : public UTouchpadEditAddPanel
{
public:
    enum : int
    {
        kMultiType = 135,
        ID_HEIGHT_SOURCE = 0x1001053,
        MSG_ASK_RECT = 0x1001101,
    };

    UTouchpadEditAddPanelWithMultiBtn(UObject* parent, int id, short x, short y, short width, short height);
    ~UTouchpadEditAddPanelWithMultiBtn() override;

    int GetType() const override { return kMultiType; }
    void Init(UGraphObject* owner, int count) override;
    // 0 when nothing answers.
    int GetPanelHeight() override;
};
