#pragma once

#include "UPhotoFileNotify.h"
#include "ZufBaseExport.h"

#include <cstdint>
#include <string>

class UPhotoFileProgressNotifyPrivate;

// Receiver of the progress messages: the GUI's progress-bar manager.
constexpr int ID_PROGRESS_BAR_MANAGER = 0x1001013;
// The messages, in the order a photo file sends them.
constexpr int MSG_PROGRESS_START = 0x1001015;    // lParam: UPhotoFileProgress* {0, steps}
constexpr int MSG_PROGRESS_FINISHED = 0x1000033; // lParam: UPhotoFileProgress* {steps done, 0}
constexpr int MSG_PROGRESS_END = 0x1001016;      // lParam: 0

// What a progress message carries by address; valid only during the call.
struct UPhotoFileProgress
{
    int32_t nValue = 0;
    int32_t nTotal = 0;
    std::string text;
};

// Shows a photo file's progress in the GUI's progress bar: each notification
// becomes one synchronous message to the progress-bar manager. Main task
// only, as every framework message is.
class ZUF_BASE_EXPORT UPhotoFileProgressNotify : public UPhotoFileNotify
{
public:
    UPhotoFileProgressNotify();
    ~UPhotoFileProgressNotify() override;
    UPhotoFileProgressNotify(const UPhotoFileProgressNotify&) = delete;
    UPhotoFileProgressNotify& operator=(const UPhotoFileProgressNotify&) = delete;

    void Start(int32_t steps) override;
    void NotifyFinished(int32_t steps) override;
    void End() override;

private:
    UPhotoFileProgressNotifyPrivate* m_pPrivate;
};
