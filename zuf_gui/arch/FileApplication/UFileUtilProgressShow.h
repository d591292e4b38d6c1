#pragma once

#include "UFileUtilProgressNotify.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UObject;

// Shows the progress of a file dialog's paste or delete on the system
// progress bar: begun at the first report with work done, stepped by whole
// percents (the remainder carried, so the steps add up to the bar), ended
// when the notifier goes. Each step repaints the screen at once, since the
// operation keeps the main task busy. Never asks the operation to stop.
class ZUF_GUI_EXPORT UFileUtilProgressShow : public UFileUtilProgressNotify
{
public:
    // Object ids and messages of the progress-bar protocol.
    static constexpr int kProgressBarManager = 0x1001013;
    static constexpr int MSG_BEGIN = 0x1001015;
    static constexpr int MSG_STEP = 0x1000033;
    static constexpr int MSG_END = 0x1001016;
    static constexpr int kScreen = 0x1001001;
    static constexpr int MSG_REPAINT_NOW = 0x1001006;

    UFileUtilProgressShow();
    UFileUtilProgressShow(const UFileUtilProgressShow&) = delete;
    UFileUtilProgressShow& operator=(const UFileUtilProgressShow&) = delete;
    ~UFileUtilProgressShow() override;

    int NoticeProgess(int64_t total, int64_t done) override;

    // Sent by the file dialogs' notifiers from their sender object.
    static void SendBegin(UObject& sender);
    static void SendStep(UObject& sender, int percent);
    static void SendEnd(UObject& sender);

private:
    UObject* m_pSender;
    int64_t m_nReported = 0;
    bool m_bShown = false;
};
