#pragma once

#include "ZufGuiExport.h"

class UAbstractThumbListFileJudger;

// The process-wide holder of the judger that tells cine files from
// single-frame files. It deletes the judger it holds at process end.
class ZUF_GUI_EXPORT UThumbListFileJudgerManager
{
public:
    static UThumbListFileJudgerManager* Instance();

    UThumbListFileJudgerManager(const UThumbListFileJudgerManager&) = delete;
    UThumbListFileJudgerManager& operator=(const UThumbListFileJudgerManager&) = delete;

    // Takes the judger over; a judger it replaces is not deleted (it stays
    // its installer's).
    void SetJudger(UAbstractThumbListFileJudger* judger) { m_pJudger = judger; }
    UAbstractThumbListFileJudger* GetJudger() const { return m_pJudger; }

private:
    UThumbListFileJudgerManager() = default;
    ~UThumbListFileJudgerManager();

    // Deletes the manager, and its judger, at process end.
    struct Reaper
    {
        ~Reaper();
    };

    static UThumbListFileJudgerManager* mInstance;
    UAbstractThumbListFileJudger* m_pJudger = nullptr;
};
