#pragma once

#include "HaldenExport.h"
#include "UColorChangableWidget.h"

#include <cstdint>

class UButton;
class UColorChangableMultiText;

// One row of a protocol list: a title, the protocol's name and a "Select"
// button; the button sends the name with the row's function. The row owns
// its three children.
class HALDEN_EXPORT UProtocolSelectTouchPadWidget : public UColorChangableWidget
{
public:
    static constexpr int kType = 205;
    static constexpr int kWidth = 1004, kHeight = 70;
    static constexpr int kSelectButtonId = 0x8800;
    static constexpr int kTitleId = 0x8801;
    static constexpr int kNameId = 0x8802;

    UProtocolSelectTouchPadWidget(UObject* parent, int x, int y, int funcId);
    ~UProtocolSelectTouchPadWidget() override;
    UProtocolSelectTouchPadWidget(const UProtocolSelectTouchPadWidget&) = delete;
    UProtocolSelectTouchPadWidget& operator=(const UProtocolSelectTouchPadWidget&) = delete;

    int GetType() const override { return kType; }
    UString GetWidgetType() override;
    void HandleChildMessage(UChildMessage* mail) override;

    void SetTitle(const char* title);
    void SetSelected(bool selected) { m_bSelected = selected; }
    bool IsSelected() const { return m_bSelected; }
    // To both texts and the row itself.
    void SetBgColor(unsigned colour) override;
    void SetFgColor(unsigned colour) override;
    int GetFuncId() const { return m_nFuncId; }

    UButton* GetSelectButton() const { return m_pSelectButton; }
    UColorChangableMultiText* GetTitleText() const { return m_pTitle; }
    UColorChangableMultiText* GetNameText() const { return m_pName; }

private:
    int32_t m_nFuncId;
    bool m_bSelected = false;
    UButton* m_pSelectButton;
    UColorChangableMultiText* m_pTitle;
    UColorChangableMultiText* m_pName;
};
