/*
 * Forwards a dialog request to the registered function, or reports an assertion and answers false.
 */
#include "UMeasDlgInputer.h"

#include "UException.h"
#include "UMeasInputValue.h"

UMeasDlgInputer* UMeasDlgInputer::Instance()
{
    static UMeasDlgInputer s_instance;
    return &s_instance;
}

bool UMeasDlgInputer::GetInputValue(int32_t n_item_id, RULER_TYPE e_ruler, UMeasInputValue& value)
{
    // Loaded once, so the pointer tested is the pointer called even if the registration changes in
    // between.
    InputFunc p_func = m_pInputFunc.load();
    if (p_func == nullptr)
    {
        UException::Assert("false", "", __FILE__, __LINE__);
        return false;
    }
    return p_func(n_item_id, e_ruler, value);
}
