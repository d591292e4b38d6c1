#pragma once

#include "UToolButton.h"
#include "ZufGuiExport.h"

// A tool button that runs a function; its key is the function id, and its
// icon may be animating.
class ZUF_GUI_EXPORT UFuncToolButton : public UToolButton
{
public:
    UFuncToolButton(UObject* parent, int id, short x, short y, short width, short height);
    ~UFuncToolButton() override;

    const char* GetClassName() const override { return "UFuncToolButton"; }

    int64_t Key() const override { return mFuncId; }
    int32_t FuncId() const { return mFuncId; }
    void SetFuncId(int32_t funcId) { mFuncId = funcId; }
    bool IsIconAnimating() const override { return mIconAnimating; }
    void SetIconAnimating(bool animating) { mIconAnimating = animating; }

private:
    int32_t mFuncId = -10;
    bool mIconAnimating = false;
};
