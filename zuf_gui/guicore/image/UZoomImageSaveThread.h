#pragma once

#include "UStringArray.h"
#include "UThread.h"
#include "ZufGuiExport.h"

#include <atomic>

class UZoomImageSaveData;

// Writes the zoom-image cache's new images as PNG files in the background
// and lists them in the folder's index, ten at a time and once more when
// it stops. Each image is converted under the shared lock and written after
// releasing it, so the GUI thread never waits for the disk. A file and the
// index are each replaced in one step, so a process killed at any moment
// leaves the previous complete file; a key reaches the index only after its
// file is complete.
class ZUF_GUI_EXPORT UZoomImageSaveThread : public UThread
{
public:
    // The data is not owned and must outlive the thread.
    explicit UZoomImageSaveThread(UZoomImageSaveData* data);
    // Stops the loop (pending keys are not written), waits for the thread
    // and its final index update.
    ~UZoomImageSaveThread() override;

    // Wake-ups handled so far, counted after the write and any index
    // update of the wake-up are done.
    unsigned GetCompletedCount() const { return m_nCompleted.load(); }

protected:
    virtual int SaveLoop();
    int Run() override;

private:
    void SaveOneImage();
    void UpdateIniFile();

    UZoomImageSaveData* m_pData; // not owned
    // Keys written since the index was last updated; this thread's alone.
    UStringArray m_arrSaved;
    std::atomic<bool> m_bStop{false};
    std::atomic<unsigned> m_nCompleted{0};
};
