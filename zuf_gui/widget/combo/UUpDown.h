#pragma once

#include "UWidget.h"
#include "ZufGuiExport.h"

class UCtrlAbstractFactory;

// Two stacked click nodes, "previous" above "next", that report a step up
// or down to the parent.
class ZUF_GUI_EXPORT UUpDown : public UWidget
{
public:
    // The ids of the two nodes.
    static constexpr int ID_PREVIOUS = 0x1004006;
    static constexpr int ID_NEXT = 0x1004007;
    // The mail of a step: lParam 1 up (previous), 0 down (next).
    static constexpr int MAIL_STEP = 0x100200F;

    // The nodes are made through the factory; without one the control has
    // no nodes.
    UUpDown(UObject* parent, int id, short x, short y, short width, short height,
            UCtrlAbstractFactory* factory = nullptr);
    ~UUpDown() override;

    // A click of a node becomes the step mail.
    void HandleChildMessage(UChildMessage* mail) override;
    int GetType() const override { return 70; }
    UCtrlAbstractFactory* GetFactory() const { return mFactory; }

private:
    // Builds one node with its skin images and arrow icons ("Previous" or
    // "Next" in the icon keys).
    void CreateNode(int id, short x, short y, short width, short height, const char* direction);

    UCtrlAbstractFactory* mFactory;
};
