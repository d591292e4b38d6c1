#pragma once

#include "UFuncTouchPadButton.h"
#include "ZufGuiExport.h"

class UButtonWithPtn;

// The empty place of the newer touch-panel page layout: in edit mode it
// shows an add button and tells its page about a tap on it; when edit
// mode ends it removes itself. It is saved as nothing.
class ZUF_GUI_EXPORT UNewTouchpadEditNullButton : public UFuncTouchPadButton
{
public:
    enum : int
    {
        MAIL_ADD_TAPPED = 0x1002004,
        // To the page: the place (lParam) was tapped.
        MAIL_PLACE_TAPPED = 0x10020CF,
    };
    static constexpr int kType = 129;
    static constexpr int kMailQueueSize = 32;

    UNewTouchpadEditNullButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UNewTouchpadEditNullButton() override;
    UNewTouchpadEditNullButton(const UNewTouchpadEditNullButton&) = delete;
    UNewTouchpadEditNullButton& operator=(const UNewTouchpadEditNullButton&) = delete;

    int GetType() const override;
    UString GetWidgetType() override;
    void OnEnterEditMode() override;
    void OnExitEditMode() override;
    void HandleChildMessage(UChildMessage* mail) override;
    void GenerateWidgetInfo(UNewWidgetInfo& info) override;
    void MouseLBUp(UMessage* msg) override;

    UButtonWithPtn* GetAddButton() const { return m_pAddButton; }

private:
    UButtonWithPtn* m_pAddButton = nullptr;
};
