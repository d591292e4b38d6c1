#pragma once

#include "UFuncTouchPadButtonSpec.h"

// Describes a command button: its rectangle and "Param" children come from
// the layout element, the function and UI style from its builder.
class HALDEN_EXPORT UCmdTouchPadButtonSpec : public UFuncTouchPadButtonSpec
{
public:
    UCmdTouchPadButtonSpec(int ctrlId, int x, int y, int width, int height);
    UCmdTouchPadButtonSpec(const UCmdTouchPadButtonSpec&) = default;
    UCmdTouchPadButtonSpec& operator=(const UCmdTouchPadButtonSpec&) = default;
    ~UCmdTouchPadButtonSpec() override;

    // The advanced-feature kind under the style "AdvaceFeature" (so the
    // layout files spell it), a plain command button otherwise.
    UWidget* CreateCtrl(UObject* parent) override;
    UTouchPadCtrlSpec* Clone() const override;
    void InitSpecByXmlNode(UXmlNode* node) override;
    virtual void SetAppUiStyle(const std::string& style);

    const std::string& GetAppUiStyle() const { return m_AppUiStyle; }

private:
    std::string m_AppUiStyle;
};
