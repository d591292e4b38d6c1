#pragma once

#include "UObject.h"
#include "ZufGuiExport.h"

// Hides every animation widget when a modal dialog opens.
class ZUF_GUI_EXPORT UAnimationWidgetControlCenter : public UObject
{
public:
    // Published with the dialog's id when a modal run starts.
    static constexpr int PUB_MODAL_DIALOG_OPENS = 0x1000052;

    UAnimationWidgetControlCenter(UObject* parent, int id);

    void HandleSyncMessage(UMessage* msg) override;

protected:
    void OnOpenDialog();
};
