#pragma once

#include "HaldenExport.h"
#include "UInterrupt.h"
#include "UParamTouchPadButton.h"

#include <string>
#include <vector>

class UColorChangableWidgetEx;
class UFontDescriptor;
class UNewWidgetInfo;
class UTouchPadLandscapeBox;
class UTouchPadLandscapeBoxCalloutBox;
class UWidgetInfoPreprocessToolBase;

// A parameter button that opens a wide box of further controls on the
// touch-panel screen's system layer, built from the child descriptions of
// its own description (the box, not the button, holds them). The owner of
// the parameter gives the caption and value texts and is told when the box
// opens (lParam 0) or closes (lParam 1).
class HALDEN_EXPORT UTouchPadSpreadLandscapeButton : public UParamTouchPadButton, public UInterrupt
{
public:
    static constexpr int kType = 146;
    static constexpr int PUB_ANY_CLICK = 0x1000060;
    static constexpr short kAskText = 36;
    static constexpr short kAskLit = 24;
    static constexpr short kBoxNotice = 4;
    static constexpr const char* kTriangleIcon = "Touchpanel_Button_TriangleUnfold_Normal";

    UTouchPadSpreadLandscapeButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchPadSpreadLandscapeButton() override;

    int GetType() const override { return kType; }
    void HandleChildRequest(UChildMessage* request) override;
    // Builds the box from the children; false always, so that the builder
    // does not make the children again under the button.
    bool ApplyWidgetInfo(const UNewWidgetInfo& info, UWidgetInfoPreprocessToolBase* tool) override;
    void MouseLBUp(UMessage* msg) override;
    using UParamTouchPadButton::GetWidgetState;
    UWidgetState GetWidgetState() override;
    UPoint GetTextPosi(const UString& text) override;
    UPoint GetParamStrPosi() override;
    const char* GetParamStr() override;
    void Response() override;

    // --- operations the kinds override, in this order ----------------------------
    virtual void InitChildParam(std::vector<UNewWidgetInfo>& children, UWidgetInfoPreprocessToolBase* tool);

    UFontDescriptor* GetParamFont() const { return m_pParamFont; }
    UTouchPadLandscapeBox* GetBox() const { return m_pBox; }
    UColorChangableWidgetEx* GetTriangle() const { return m_pTriangle; }
    bool IsBoxOpen() const;

protected:
    void OpenContainer();
    void CloseContainer();
    long long AskOwner(short wParam, long long lParam);
    // The owner's text answer; empty for none.
    std::string AskText(long long lParam);
    void PostToOwner(long long lParam);
    // A text's width in a font (0 without either).
    static int TextWidth(UFontDescriptor* font, const char* text);
    // The parameter font replaced by the group's font.
    void InstallParamFont(const char* group);
    void DeleteTriangle();

private:
    void SubscribeAnyClick(bool on);

    UFontDescriptor* m_pParamFont = nullptr;
    UTouchPadLandscapeBox* m_pBox = nullptr;
    UColorChangableWidgetEx* m_pTriangle = nullptr;
    UTouchPadLandscapeBoxCalloutBox* m_pCallout = nullptr;
    std::string m_ParamText;
    bool m_bHasParamText = false;
    bool m_bAnyClickSubscribed = false;
};
