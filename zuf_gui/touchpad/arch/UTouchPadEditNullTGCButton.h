#pragma once

#include "UTouchpadEditNullButton.h"
#include "ZufGuiExport.h"

#include <cstdint>

// The empty place for a TGC preset in the touch-panel edit mode: a wide
// "Add TGC" button centred in it, and no title of its own. It takes no
// child mail.
class ZUF_GUI_EXPORT UTouchPadEditNullTGCButton : public UTouchpadEditNullButton
{
public:
    static constexpr int32_t kNoFunc = -10;
    static constexpr short kAddWidth = 232;
    static constexpr short kAddHeight = 64;
    static constexpr const char* kAddTgcKey = "TouchPanel_Custom_AddTGC_Key";
    static constexpr const char* kAddTgcCaption = "Add TGC";

    UTouchPadEditNullTGCButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchPadEditNullTGCButton() override;

    void EnterEditMode() override;
    void HandleChildMessage(UChildMessage* mail) override;

    void SetTGCFuncId(int32_t funcId) { m_nTGCFuncId = funcId; }
    int32_t GetTGCFuncId() const { return m_nTGCFuncId; }

private:
    int32_t m_nTGCFuncId = kNoFunc;
};
