#pragma once

#include "GaugeworkExport.h"
#include "UInterrupt.h"
#include "UMeasCmdButton.h"

#include <cstdint>
#include <string>
#include <vector>

class UColorChangableWidgetEx;
class UTouchPadButton;
class UTouchPadDropDownBoxCalloutBox;

// A measurement button with a list of alternatives (the heart-cycle count):
// the caption part starts the selected alternative, the arrow part opens
// and closes the list below the button. The list closes by itself 4 s after
// opening, when another list opens, when the button moves and when an
// alternative is chosen. Main task only.
class GAUGEWORK_EXPORT UTouchMeasSpreadButton : public UMeasCmdButton
{
public:
    enum : int
    {
        kType = 198,
        PUB_LIST_SHOWN = 0x10000CF,
        MAIL_LIST_CHOSEN = 0x100200A,
        REQ_LIST_GOING = 0x10020B9,
    };
    static constexpr unsigned kCloseTime = 4000000;

    // Closes the list of its button when it expires.
    class GAUGEWORK_EXPORT UContainerCloseTimer : public UInterrupt
    {
    public:
        explicit UContainerCloseTimer(UTouchMeasSpreadButton* button);
        void Response() override;

    private:
        UTouchMeasSpreadButton* m_pButton;
    };

    // The alternatives are function items; their names are the captions.
    UTouchMeasSpreadButton(UObject* parent, int x, int y, int width, int height, const std::vector<int32_t>& funcIds,
                           int ownFuncId);
    // The alternatives are texts only: choosing one starts nothing.
    UTouchMeasSpreadButton(UObject* parent, int x, int y, int width, int height, const std::vector<std::string>& texts,
                           int ownFuncId);
    ~UTouchMeasSpreadButton() override;

    void HandleChildMessage(UChildMessage* mail) override;
    void HandleSyncMessage(UMessage* msg) override;
    void HandleChildRequest(UChildMessage* request) override;
    int GetType() const override { return kType; }
    void MoveBy(const UPoint& d) override;
    void MouseLBUp(UMessage* msg) override;
    void OnEnterEditMode() override;
    void OnExitEditMode() override;
    void SetSelected(bool selected) override;

    // The selected alternative's function id; -10 outside the list.
    int GetChildSelectedID() const;
    int GetChildSelected() const { return m_nSelectedChild; }
    // Selects it, takes its caption, hides the list and repaints.
    void SetChildSelected(int index);
    const std::string& GetChildText() const { return m_ChildText; }
    void ShowContainer();
    void HideContainer();
    bool IsContainerShow() const { return m_bContainerShown; }
    // Whether a release at the screen point is on the arrow part.
    bool IsPressedArrow(short x, short y) const;
    UPoint GetChildTextPosi(int textHeight) const;
    UPoint GetCaptionTextPosi(int captionY) const;

    const std::vector<int32_t>& GetChildFuncIds() const { return m_vChildFuncIds; }
    UTouchPadDropDownBoxCalloutBox* GetList() const { return m_pContainer; }
    UContainerCloseTimer* GetCloseTimer() const { return m_pTimer; }
    UTouchPadButton* GetArrowButton() const { return m_pArrow; }
    UColorChangableWidgetEx* GetHLine() const { return m_pHLine; }
    UColorChangableWidgetEx* GetVLine() const { return m_pVLine; }

private:
    void Init(const std::vector<std::string>& captions, bool roundCorner);
    void CreateLinesAndArrow();
    int ChildCount() const;

    std::vector<int32_t> m_vChildFuncIds;
    std::string m_ChildText;
    int32_t m_nSelectedChild = 0;
    UTouchPadDropDownBoxCalloutBox* m_pContainer = nullptr;
    UContainerCloseTimer* m_pTimer = nullptr;
    bool m_bContainerShown = false;
    UColorChangableWidgetEx* m_pHLine = nullptr;
    UColorChangableWidgetEx* m_pVLine = nullptr;
    UTouchPadButton* m_pArrow = nullptr;
    std::vector<std::string> m_vCaptions;
};
