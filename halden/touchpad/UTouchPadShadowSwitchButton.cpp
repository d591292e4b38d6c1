/*
 * Picks the button's picture from a map keyed by the current state, which either InitParam sets by
 * a synchronous query to the function's destination or the caller sets directly.
 */
#include "UTouchPadShadowSwitchButton.h"

#include "UTouchPadShadowCustomButton.h"

#include "UException.h"
#include "UFuncItem.h"
#include "UFuncLibrary.h"
#include "UTouchPadShadowSpec.h"

UTouchPadShadowSwitchButton::UTouchPadShadowSwitchButton(UObject* parent, int id, int x, int y, int width,
                                                         int height)
    : UFuncTouchPadButton(parent, id, x, y, width, height)
{
}

UTouchPadShadowSwitchButton::~UTouchPadShadowSwitchButton() = default;

const char* UTouchPadShadowSwitchButton::GetPasteImgName()
{
    // A lookup with find adds no entry for an unknown state. The returned pointer belongs to the
    // map and lasts until that entry changes.
    const auto it = m_Images.find(m_nCurrentState);
    return it != m_Images.end() ? it->second.c_str() : "";
}

void UTouchPadShadowSwitchButton::InitParam()
{
    const UFuncItem func_item = UFuncLibrary::GetInstance()->GetFuncItem(GetFuncId());
    if (func_item.GetFuncId() == UTouchPadShadowSpec::NoFunction)
    {
        UException::Assert("FUNCID_UNDEF != func_item.GetFuncId()", "", UTouchPadShadowCustomButton::kGuardFile,
                           __LINE__);
        // The state keeps its earlier value, 0 at first.
        return;
    }
    m_nCurrentState =
        static_cast<int>(SendSyncMessage(func_item.GetDestId(), func_item.GetMsgIn(), 9, 0));
}
