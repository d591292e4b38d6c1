#pragma once

#include "UFileUtilProgressNotify.h"
#include "UObject.h"
#include "ZufGuiExport.h"

#include <cstdint>

// A progress notifier of a known total for callers that begin and end the
// system progress bar themselves (Begin, End; the destructor does not end
// it). Steps by whole percents; a remainder below one percent is dropped.
class ZUF_GUI_EXPORT UFileCopyProgress : public UFileUtilProgressNotify
{
public:
    explicit UFileCopyProgress(int64_t total);
    ~UFileCopyProgress() override;

    void Begin();
    void Next() {}
    int NoticeProgess(int64_t total, int64_t done) override;
    void End();

private:
    int64_t m_nTotal;
    int64_t m_nLastDone = 0;
    UObject m_sender{nullptr, 0};
};
