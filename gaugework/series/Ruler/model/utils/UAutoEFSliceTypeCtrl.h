#pragma once

// The slice-type button shown over an automatic EF measurement: it shows
// the apical view of the slice (two- or four-chamber) and, while enabled,
// asks the layer to exchange it when pressed. A group that holds one
// inner button (the layer makes it).

#include "GaugeworkExport.h"
#include "UGraphGroup.h"

class UWidget;

class GAUGEWORK_EXPORT UAutoEFSliceTypeCtrl : public UGraphGroup
{
public:
    static constexpr int s_nLayerId = 2469;
    static constexpr int s_nMailQueueSize = 32;
    static constexpr int s_nMsgSliceType = 26196;
    // wParam of the message: exchange the slice type.
    static constexpr int s_nExchange = 1;

    UAutoEFSliceTypeCtrl(UObject* p_parent, int n_id, int x, int y, int n_width, int n_height, bool b_enabled);
    ~UAutoEFSliceTypeCtrl() override;
    UAutoEFSliceTypeCtrl(const UAutoEFSliceTypeCtrl&) = delete;
    UAutoEFSliceTypeCtrl& operator=(const UAutoEFSliceTypeCtrl&) = delete;

    // The inner button; it stays its parent's.
    void SetSliceButton(UWidget* p_button) { m_pSliceButton = p_button; }
    UWidget* GetSliceButton() const { return m_pSliceButton; }
    bool IsEnabled() const { return m_bEnabled; }

    // Shows slice type 0 (two-chamber) or 1 (four-chamber), in the pale
    // icon when not enabled; any other type changes nothing. The control
    // and the button take the icon's size.
    void ShowSliceType(int n_slice_type, bool b_enabled);

    void HandleChildMessage(UChildMessage* p_mail) override;

    // The process's one control of this kind (the layer's), or null; a
    // control that goes, by whoever deletes it, stops being it.
    static UAutoEFSliceTypeCtrl* GetInstance() { return s_pInstance; }
    void MakeInstance() { s_pInstance = this; }

private:
    static UAutoEFSliceTypeCtrl* s_pInstance;
    UWidget* m_pSliceButton = nullptr;
    bool m_bEnabled = false;
};
