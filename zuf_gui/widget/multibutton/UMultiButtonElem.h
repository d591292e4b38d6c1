#pragma once

#include "UButton.h"
#include "UString.h"
#include "ZufGuiExport.h"

#include <cstdint>

// How a multi-function button lays out its content; the multi-button work
// names the values.
enum UMultiButtonDisplayType : int32_t
{
};

// One multi-function button: the function it runs, its index among the
// buttons of its row and how it is displayed.
class ZUF_GUI_EXPORT UMultiButtonElem : public UButton
{
public:
    UMultiButtonElem(UObject* parent, int id, short x, short y, short width, short height);
    ~UMultiButtonElem() override;

    int GetType() const override { return 119; }
    const char* GetClassName() const override { return "UMultiButtonElem"; }

    // No clip image.
    virtual const char* GetClipImgName() { return ""; }
    // No display image in the base class.
    virtual UString GetDisplayImageName() { return UString(); }
    int GetFuncId() const { return mFuncId; }
    void SetFuncId(int funcId) { mFuncId = funcId; }
    int GetItemIndex() const { return mItemIndex; }
    void SetItemIndex(int index) { mItemIndex = index; }
    UMultiButtonDisplayType GetMultiButtonDisplayType() const { return mDisplayType; }
    void SetMultiButtonDisplayType(UMultiButtonDisplayType type) { mDisplayType = type; }
    bool IsModifying() const { return mModifying; }
    bool IsPressing() const { return mPressing; }

protected:
    void SetModifying(bool modifying) { mModifying = modifying; }
    void SetPressing(bool pressing) { mPressing = pressing; }

private:
    int mFuncId = -10;
    int mItemIndex = -1;
    UMultiButtonDisplayType mDisplayType = UMultiButtonDisplayType(0);
    bool mModifying = false;
    bool mPressing = false;
};
