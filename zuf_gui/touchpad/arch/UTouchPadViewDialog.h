#pragma once

#include "UBaseDialog.h"
#include "ZufGuiExport.h"

#include <cstdint>

// The touch panel's dialog around an image view: placed and sized by the
// layout keys "TOUCHPAD_IMAGE_OFF_X", "..._Y", "..._WIDTH" and
// "..._HEIGHT", pasted with "TouchPanel_Background", subscribed to the touch
// image's open and exit messages (0x10000A0, 0x10000A1). OK and Cancel
// post 0x1001031 and 0x1001032 to the parent dialog instead of ending it.
class ZUF_GUI_EXPORT UTouchPadViewDialog : public UBaseDialog
{
public:
    static constexpr int MSG_VIEW_OK = 0x1001031;
    static constexpr int MSG_VIEW_CANCEL = 0x1001032;

    explicit UTouchPadViewDialog(int parentDialogId);
    UTouchPadViewDialog(UObject* parent, int id, short x, short y, short width, short height,
                        UCtrlAbstractFactory* factory);
    ~UTouchPadViewDialog() override;

    UTouchPadViewDialog(const UTouchPadViewDialog&) = delete;
    UTouchPadViewDialog& operator=(const UTouchPadViewDialog&) = delete;

    const char* GetClassName() const override { return "UTouchPadViewDialog"; }
    void OnOK() override;
    void OnCancel() override;

    void SetParentDialogId(int32_t id) { m_nParentDialogId = id; }
    int32_t GetParentDialogId() const { return m_nParentDialogId; }

private:
    void SetUpView();

    int32_t m_nParentDialogId = 0;
};
