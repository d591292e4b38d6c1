#pragma once

#include "UButton.h"
#include "ZufGuiExport.h"

#include <cstdint>

// A button that, once released, puts its UI event into the UI queue (when
// it has a function id) and publishes its message. The system menu's title
// uses it for the expand and back buttons.
class ZUF_GUI_EXPORT UCmdBtn : public UButton
{
public:
    static constexpr int32_t kNoUiFunc = -10;

    UCmdBtn(UObject* parent, int id, short x, short y, short width, short height);
    ~UCmdBtn() override;

    const char* GetClassName() const override { return "UCmdBtn"; }
    // The button's own click mail, then the UI event (function, 2, 0) and
    // the published message (wParam 0, lParam 0).
    void NotifyParetnOnMouseLBUp(UMessage* msg) override;

    int32_t GetPublishMsg() const { return m_nPublishMsg; }
    void SetPublishMsg(int32_t message) { m_nPublishMsg = message; }
    int32_t GetUiFuncId() const { return m_nUiFuncId; }
    void SetUiFuncId(int32_t funcId) { m_nUiFuncId = funcId; }

private:
    int32_t m_nPublishMsg = 0;
    int32_t m_nUiFuncId = kNoUiFunc;
};
