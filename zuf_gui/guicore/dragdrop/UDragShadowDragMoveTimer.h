#pragma once

#include "UInterrupt.h"
#include "ZufGuiExport.h"

class UDragShadow;

// Repeats the drag-move notification of a shadow while the finger rests.
class ZUF_GUI_EXPORT UDragShadowDragMoveTimer : public UInterrupt
{
public:
    explicit UDragShadowDragMoveTimer(UDragShadow* shadow);
    UDragShadowDragMoveTimer(const UDragShadowDragMoveTimer& other);
    ~UDragShadowDragMoveTimer() override;

    void Response() override;

private:
    UDragShadow* m_pShadow; // not owned
};
