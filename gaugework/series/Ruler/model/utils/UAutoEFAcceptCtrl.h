#pragma once

// The accept button shown over an automatic EF measurement: a group that
// holds one inner button (the layer makes it) and turns its click into the
// layer's accept message.

#include "GaugeworkExport.h"
#include "UGraphGroup.h"

class UWidget;

class GAUGEWORK_EXPORT UAutoEFAcceptCtrl : public UGraphGroup
{
public:
    static constexpr int s_nLayerId = 2469;
    static constexpr int s_nMailQueueSize = 32;
    static constexpr int s_nMsgAccept = 26194;

    UAutoEFAcceptCtrl(UObject* p_parent, int n_id, int x, int y, int n_width, int n_height);
    ~UAutoEFAcceptCtrl() override;
    UAutoEFAcceptCtrl(const UAutoEFAcceptCtrl&) = delete;
    UAutoEFAcceptCtrl& operator=(const UAutoEFAcceptCtrl&) = delete;

    // The inner button; it stays its parent's.
    void SetAcceptButton(UWidget* p_button) { m_pAcceptButton = p_button; }
    UWidget* GetAcceptButton() const { return m_pAcceptButton; }

    void HandleChildMessage(UChildMessage* p_mail) override;

    // The process's one control of this kind (the layer's), or null; a
    // control that goes, by whoever deletes it, stops being it.
    static UAutoEFAcceptCtrl* GetInstance() { return s_pInstance; }
    void MakeInstance() { s_pInstance = this; }

private:
    static UAutoEFAcceptCtrl* s_pInstance;
    UWidget* m_pAcceptButton = nullptr;
};
