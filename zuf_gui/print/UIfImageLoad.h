#pragma once

#include "UIfLoadRun.h"
#include "UObject.h"
#include "ZufGuiExport.h"

class UIfImageLoadThread;

// Owns the image thread from StartLoad until the thread's end message.
class ZUF_GUI_EXPORT UIfImageLoad : public UObject
{
public:
    UIfImageLoad(UObject* parent, int id);
    ~UIfImageLoad() override;

    // Starts a thread for the page, or points the running one at it.
    void StartLoad(int page);
    // Clears the thread's run flag, waits for it and deletes it.
    void Stop();
    UIfImageLoadThread* GetThread() const { return m_Run.Get(); }

    void HandleSyncMessage(UMessage* msg) override;

private:
    UIfLoadRun<UIfImageLoadThread> m_Run;
};
