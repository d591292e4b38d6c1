#pragma once

#include "HaldenExport.h"
#include "UInterrupt.h"

class ULRPanAdjustBtn;

// The repeat of a pan-adjust button's adjustment.
class HALDEN_EXPORT UBtnPanAdjustTimer : public UInterrupt
{
public:
    explicit UBtnPanAdjustTimer(ULRPanAdjustBtn* button);
    ~UBtnPanAdjustTimer() override;
    void Response() override;

private:
    ULRPanAdjustBtn* m_pButton; // not owned
};
