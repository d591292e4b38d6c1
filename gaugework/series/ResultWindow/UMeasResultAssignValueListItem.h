#pragma once

// One entry of the value-assignment list: a caption with the code of what
// choosing it does (an operation id, or the codes of "New" and "Cancel"),
// lit while the pointer is over it and marked while the encoder stands on
// it.

#include "GaugeworkExport.h"
#include "UColorChangableWidget.h"

#include <cstdint>
#include <vector>

class GAUGEWORK_EXPORT UMeasResultAssignValueListItem : public UColorChangableWidget
{
public:
    static constexpr int32_t s_nCodeNew = -119;
    static constexpr int32_t s_nCodeCancel = -110;
    // Mail to the parent: the entry (lParam) was chosen.
    static constexpr int s_nMailChosen = 0x100200A;
    // Request to the parent: wParam 1 makes lParam the current entry,
    // another wParam ends lParam being current.
    static constexpr int s_nReqCurrent = 0x100202A;
    // The encoder's press.
    static constexpr int s_nMsgEncoderPress = 0x1001109;

    explicit UMeasResultAssignValueListItem(UObject* p_parent);
    ~UMeasResultAssignValueListItem() override;

    const char* GetClassName() const override { return "UMeasResultAssignValueListItem"; }
    void HandleSubscribedMessage(UMessage* p_msg) override;
    int GetType() const override;
    void MouseMove(UMessage* p_msg) override;
    void OnMouseIn(UMessage* p_msg) override;
    void OnMouseOut() override;
    void MouseLBUp(UMessage* p_msg) override;
    using UColorChangableWidget::GetWidgetState;
    UWidgetState GetWidgetState() override;

    // Appends the entries the encoder can reach through this one.
    virtual void CollectEntries(std::vector<UMeasResultAssignValueListItem*>& vec_entries);
    virtual void Activate();

    int32_t GetCode() const { return m_nCode; }
    void SetCode(int32_t n_code) { m_nCode = n_code; }
    bool IsCurrent() const { return m_bCurrent; }
    void SetCurrent(bool b_current) { m_bCurrent = b_current; }
    bool IsHovered() const { return m_bHover; }

private:
    int32_t m_nCode = -1;
    bool m_bCurrent = false;
    bool m_bHover = false;
};
