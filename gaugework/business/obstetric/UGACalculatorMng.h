#pragma once

#include "GaugeworkExport.h"

class UGACalculator;

// Where code in the same process finds the calculator (it does not own it).
class GAUGEWORK_EXPORT UGACalculatorMng
{
public:
    static UGACalculatorMng* GetInstance();
    UGACalculator* GetCalculator() const { return m_pCalculator; }
    void SetCalculator(UGACalculator* p_calculator) { m_pCalculator = p_calculator; }

private:
    UGACalculator* m_pCalculator = nullptr;
};
