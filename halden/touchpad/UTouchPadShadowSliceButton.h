#pragma once

#include "HaldenExport.h"
#include "UTouchPadShadowCustomButton.h"

// A shadow button for one slice of a body mark, reporting to a logical
// parent of its owner's choosing.
class HALDEN_EXPORT UTouchPadShadowSliceButton : public UTouchPadShadowCustomButton
{
public:
    static constexpr int kSliceType = 143;

    UTouchPadShadowSliceButton(UObject* parent, int id, int x, int y, int width, int height);
    ~UTouchPadShadowSliceButton() override;

    UObject* GetLogicalparent() override { return m_pLogicalParent; }
    int GetType() const override { return kSliceType; }
    // The custom button's, then the spec's icon as the images.
    void InitParam() override;
    using UTouchPadShadowCustomButton::SetPasteImgName;
    // name + "_Normal", "_Invalid", "_Focus" and "_Press".
    void SetPasteImgName(const char* name) override;

    void SetLogicalParent(UObject* parent) { m_pLogicalParent = parent; }

private:
    UObject* m_pLogicalParent = nullptr; // not owned
};
