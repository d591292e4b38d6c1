#pragma once

#include "TouchPadResUserInfo.h"
#include "ZufGuiExport.h"

class UAbstractTouchPadShadowActionAssistant;
class UCascadingShadowData;
class UGLWidgetForSynMainScreen;
class UTouchPadShadowAction;

// Creates and removes the set of panels laid over the mirrored image while
// the touch panel is in shadow mode, from the data the current
// application's assistant supplies. One per process, made on first use and
// kept until the process ends.
class ZUF_GUI_EXPORT UTouchPadShadowActionManager
{
public:
    enum : int
    {
        Id_PageSwitchMng = 0x1001045,
        MSG_OPEN_TOUCH_IMAGE = 0x10000A8,
        MSG_EXIT_TOUCH_IMAGE = 0x10000A9,
    };

    static UTouchPadShadowActionManager* Instance();
    // Tests: removes the action and puts every field back to its start.
    static void ResetForTesting();

    // The manager owns the action; a copy would delete it a second time.
    UTouchPadShadowActionManager(const UTouchPadShadowActionManager&) = delete;
    UTouchPadShadowActionManager& operator=(const UTouchPadShadowActionManager&) = delete;

    // Builds the panels from the assistant's data (nothing without an
    // assistant) and shows the left panel.
    void EnterShadow();
    // Removes the panels.
    void ExitShadow();
    // Hides the left panel and has the page switcher leave the touch image.
    void PauseShadow();
    // Has the page switcher open the touch image, then rebuilds the panels
    // when a mirror widget is set.
    void ResumeShadow();
    // While panels exist, a new assistant rebuilds them from its data.
    void SetActionAssistant(UAbstractTouchPadShadowActionAssistant* assistant);
    UAbstractTouchPadShadowActionAssistant* GetActionAssistant() const { return m_pAssistant; }

    void SetCanBeEnterShadow(bool can) { m_bCanBeEnterShadow = can; }
    bool IsCanBeEnterShadow() const { return m_bCanBeEnterShadow; }
    void SetGestureConverType(GESTURE_CONVERT_TYPE type) { m_GestureConvertType = type; }
    GESTURE_CONVERT_TYPE GetGestureConverType() const { return m_GestureConvertType; }
    void SetShadowGLWidget(UGLWidgetForSynMainScreen* widget) { m_pShadowGLWidget = widget; }
    UGLWidgetForSynMainScreen* GetShadowGLWidget() const { return m_pShadowGLWidget; }

    UTouchPadShadowAction* GetShadowAction() const { return m_pAction; }
    // The action tells the manager when it goes (with its layer, say).
    void ForgetAction(const UTouchPadShadowAction* action);

private:
    UTouchPadShadowActionManager() = default;
    ~UTouchPadShadowActionManager() = default;

    // Clears the action and builds it again from a clone of the source;
    // false, reported, for a null source.
    bool Rebuild(const UCascadingShadowData* source);

    UTouchPadShadowAction* m_pAction = nullptr;
    UAbstractTouchPadShadowActionAssistant* m_pAssistant = nullptr;
    bool m_bCanBeEnterShadow = true;
    GESTURE_CONVERT_TYPE m_GestureConvertType = GESTURE_CONVERT_DEFAULT;
    UGLWidgetForSynMainScreen* m_pShadowGLWidget = nullptr;
};
