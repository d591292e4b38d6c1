#pragma once

#include "UGraphGroup.h"

// The top layer of the main screen: what lies above everything, such as
// the top tool bars.
class ZUF_GUI_EXPORT UTopmostLayer : public UGraphGroup
{
public:
    enum : int
    {
        Id_TopmostLayer = 0x1001004,
    };

    // Under the main screen.
    UTopmostLayer();
    ~UTopmostLayer() override;

    const char* GetClassName() const override { return "UTopmostLayer"; }
    void HandleSyncMessage(UMessage* msg) override;

    void HideToolBar();
    void ShowToolBar();
};
