#pragma once

// The frame of a graph result group: it floats on the system layer, fills
// itself with its colour, carries a drag bar over its top and a
// configuration button, and tells the result view when the user moves it.

#include "GaugeworkExport.h"
#include "UDockWidget.h"

class UButton;
class UGraphObjectMovingState;
class UGraphResultWindowGroup;

class GAUGEWORK_EXPORT UGraphResultWidget : public UDockWidget
{
public:
    static constexpr int s_nDragBarId = 0x1004003;
    static constexpr int s_nMsgPress = 0x1002007;
    static constexpr int s_nResultViewId = 2476;
    static constexpr int s_nMsgMoveStarted = 26344;
    static constexpr int s_nMsgMoved = 26326;
    static constexpr const char* s_szConfigPattern = "Elas_Result_Config_Normal";

    UGraphResultWidget(UObject* p_parent, short x, short y, short w, short h, UGraphResultWindowGroup* p_group);
    ~UGraphResultWidget() override;

    const char* GetClassName() const override { return "UGraphResultWidget"; }
    void HandleChildMessage(UChildMessage* p_mail) override;
    void HandleChildRequest(UChildMessage* p_request) override;
    void Show() override;
    void Paint(UPainter* p_painter) override;
    void StartMoving(UGraphObjectMovingState* p_state) override;
    void EndMoving() override;
    void MouseLBDown(UMessage* p_msg) override;
    void NewSize(short x, short y, short w, short h) override;
    using UDockWidget::NewSize;
    URect GetMovingScope() override;

    UWidget* GetDragBar() const;
    UButton* GetConfigButton() const { return m_pConfigButton; }
    bool IsMoving() const { return mIsMoving; }
    void SetFillColour(unsigned n_colour) { m_nFillColour = n_colour; }
    unsigned GetFillColour() const { return m_nFillColour; }
    UGraphResultWindowGroup* GetGroup() const { return m_pGroup; }

private:
    UColorChangableWidget* m_pDragBar = nullptr;
    UButton* m_pConfigButton = nullptr;
    bool mIsMoving = false;
    unsigned m_nFillColour = 0xFF000000u;
    UGraphResultWindowGroup* m_pGroup;
};
