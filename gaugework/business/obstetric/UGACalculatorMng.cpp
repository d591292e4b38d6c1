#include "UGACalculatorMng.h"

UGACalculatorMng* UGACalculatorMng::GetInstance()
{
    static UGACalculatorMng s_instance;
    return &s_instance;
}
