#pragma once

#include "UFuncTouchPadButton.h"
#include "ZufGuiExport.h"

#include <vector>

class UButtonWithPtn;
class UWidget;
class UWidgetInfo;

// An empty place of a touch-panel page: invisible outside the edit mode,
// shown in it with a small add button. A tap on the add button opens the
// add panel, whose choice comes back as a child mail; opening and filling
// the panel is the application's (the operations here do nothing). The
// empty place itself cannot be dragged.
//
// The touch-panel library and the measurement package derive their empty
// places from it: the virtual operations keep their order. Main task only.
class ZUF_GUI_EXPORT UTouchpadEditNullButton : public UFuncTouchPadButton
{
public:
    enum : int
    {
        // Child mail: a tap on the add button, the add panel's choices.
        MAIL_ADD_TAPPED = 0x1002004,
        MAIL_PANEL_CHOICE = 0x100200A,
        MAIL_PANEL_CHOICE_2 = 0x10020CA,
        MAIL_PANEL_SECOND_CHOICE = 0x10020B6,
    };
    static constexpr int kType = 129;
    static constexpr short kAddButtonSize = 40;
    static constexpr int kMailQueueSize = 32;
    static constexpr const char* kAddIconKey = "TouchPanel_Custom_ButtonIcon_Add_Normal_Key";
    static constexpr const char* kAddButtonClip = "RectGenerator_Pic";

    UTouchpadEditNullButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchpadEditNullButton() override;
    UTouchpadEditNullButton(const UTouchpadEditNullButton&) = delete;
    UTouchpadEditNullButton& operator=(const UTouchpadEditNullButton&) = delete;

    int GetType() const override;
    void EnterEditMode() override;
    void ExitEditMode() override;
    bool CanBeEdit() const override;
    void HandleChildMessage(UChildMessage* mail) override;
    void StartEditButton() override;
    void EndEditButton() override;
    void ProcessMoveButton(int dx, int dy) override;
    void MouseLBUp(UMessage* msg) override;
    bool CalEndEditButtonAnimation(UButton*& moved, UTouchPadButton*& partner, UPoint& from, UPoint& to) override;

    virtual void OpenAddPanel();
    // Deletes the open add panel.
    virtual void RemoveAddPanel();
    virtual void DoAddPanelReturn(const std::vector<UWidgetInfo*>& infos, UChildMessage* mail);

    // Opens the add panel again, with what it offers now.
    void ReOpenAddPanel();
    UWidget* GetAddPanel() const { return m_pAddPanel; }
    UButtonWithPtn* GetAddButton() const { return m_pAddButton; }

protected:
    // Takes the open add panel (owned); the one held before is deleted.
    void SetAddPanel(UWidget* panel);
    // The descriptions the add panel offers (not owned), for its ordinary
    // choices and for its second kind of choice.
    std::vector<UWidgetInfo*>& PanelInfos() { return m_PanelInfos; }
    std::vector<UWidgetInfo*>& SecondPanelInfos() { return m_SecondPanelInfos; }
    // Marks the place as being edited and shows it.
    void ShowForEdit();
    // The add button, made on the first entry.
    void SetAddButton(UButtonWithPtn* button) { m_pAddButton = button; }

private:
    UWidget* m_pAddPanel = nullptr;
    std::vector<UWidgetInfo*> m_PanelInfos;
    std::vector<UWidgetInfo*> m_SecondPanelInfos;
    UButtonWithPtn* m_pAddButton = nullptr;
};
