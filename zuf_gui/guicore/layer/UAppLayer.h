#pragma once

#include "UGraphGroup.h"

// The bottom layer of the main screen: the program's own windows. While
// mouse input is ignored, a catcher group over it takes the mouse so that
// the windows under it get none.
class ZUF_GUI_EXPORT UAppLayer : public UGraphGroup
{
public:
    enum : int
    {
        Id_AppLayer = 0x100102A,
    };

    explicit UAppLayer(UObject* parent);
    ~UAppLayer() override;

    const char* GetClassName() const override { return "UAppLayer"; }
    void IgnoreMouse(bool ignore);
    UGraphGroup* GetMouseCatcher() const { return m_pMouseCatcher; }

private:
    UGraphGroup* m_pMouseCatcher = nullptr;
};
