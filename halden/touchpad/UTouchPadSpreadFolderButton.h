#pragma once

#include "HaldenExport.h"
#include "UTouchPadSpreadLandscapeButton.h"

#include <string>

// The landscape button drawn as a folder, with a sub-title from the owner.
// Its box closes, telling the owner, on a tap on anything else of the same
// screen, except the screen itself and the box's own controls.
class HALDEN_EXPORT UTouchPadSpreadFolderButton : public UTouchPadSpreadLandscapeButton
{
public:
    static constexpr int kFolderType = 147;
    static constexpr int kTouchScreenId = 0x1001002;

    UTouchPadSpreadFolderButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchPadSpreadFolderButton() override;

    int GetType() const override { return kFolderType; }
    void HandleSyncMessage(UMessage* msg) override;
    void MouseLBUp(UMessage* msg) override;
    UPoint GetTextPosi(const UString& text) override;
    void OnAllMouseClickOperete(UMessage* msg) override;
    UPoint GetParamStrPosi() override;
    void InitChildParam(std::vector<UNewWidgetInfo>& children, UWidgetInfoPreprocessToolBase* tool) override;

    // --- operations the kinds override, in this order ----------------------------
    virtual const char* GetSubTitleStr();
    virtual UPoint GetSubTitlePosi();

private:
    // The text offset for a text as wide as given.
    int TextOffsetFor(int textWidth) const;

    std::string m_SubTitle;
};
