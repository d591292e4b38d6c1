#pragma once

#include "HaldenExport.h"
#include "UInterrupt.h"

class UAdjustBtnBlock;

// Ends the highlight of a pan-adjust button's block.
class HALDEN_EXPORT UBtnAdjustTimer : public UInterrupt
{
public:
    explicit UBtnAdjustTimer(UAdjustBtnBlock* block);
    ~UBtnAdjustTimer() override;
    void Response() override;

private:
    UAdjustBtnBlock* m_pBlock; // not owned
};
