#pragma once

#include "GaugeworkExport.h"
#include "UMeasCodes.h"

#include <atomic>
#include <cstdint>

struct UMeasInputValue;

// The process-wide holder of the one function that shows the modal input
// dialog of a ruler type, so that the menu-input controllers do not depend
// on the user interface. The measurement module registers the touch
// panel's function at start-up.
class GAUGEWORK_EXPORT UMeasDlgInputer
{
public:
    // True when the user confirmed; the value's first member is then
    // filled in.
    using InputFunc = bool (*)(int32_t n_item_id, RULER_TYPE e_ruler, UMeasInputValue& value);

    static UMeasDlgInputer* Instance();

    UMeasDlgInputer(const UMeasDlgInputer&) = delete;
    UMeasDlgInputer& operator=(const UMeasDlgInputer&) = delete;

    // Null empties the holder again.
    void RegisterInputer(InputFunc p_func) { m_pInputFunc.store(p_func); }
    InputFunc GetInputer() const { return m_pInputFunc.load(); }
    // Without a registered function this is reported and counts as
    // cancelled.
    bool GetInputValue(int32_t n_item_id, RULER_TYPE e_ruler, UMeasInputValue& value);

private:
    UMeasDlgInputer() = default;
    ~UMeasDlgInputer() = default;

    std::atomic<InputFunc> m_pInputFunc{nullptr};
};
