#pragma once

// Puts back what the base library's start-up changes process-wide, so that
// a test may run the real start-up (without a log folder) and the next test
// finds a process as before it: the main task, the interrupt checker and
// vector table, the system timer, the system font, the time-zone table,
// the peripheral platform table and the standard events.

#include "OSFunctions.h"
#include "RudevUrudev.h"
#include "UFTFontManager.h"
#include "UFontDescriptor.h"
#include "UIntChecker.h"
#include "UInterruptVectorTable.h"
#include "UPeriPALImp.h"
#include "UStdLog.h"
#include "USysTimer.h"
#include "UTimeZoneTable.h"

#include <cstdint>

class ScopedBaseStartUpState
{
public:
    ScopedBaseStartUpState()
        : m_SavedMainTask(RudevUrudev::GetMainTaskThreadID()), m_pSavedFont(RudevUrudev::GetSystemFont()),
          m_pSavedFontMgr(RudevUrudev::GetSystemFontMgr())
    {
        RudevUrudev::SetMainTaskThreadID(OS_Current_Task_Id());
        UIntChecker::ResetForTesting();
        UInterruptVectorTable::Reset();
        UStdLog::ResetForTesting();
    }
    ~ScopedBaseStartUpState()
    {
        UTimeZoneTable::GetInstance()->ResetForTesting();
        UStdLog::ResetForTesting();
        if (RudevUrudev::GetSystemFont() != m_pSavedFont)
            delete RudevUrudev::GetSystemFont();
        RudevUrudev::SetSystemFont(m_pSavedFont);
        RudevUrudev::SetSystemFontMgr(m_pSavedFontMgr);
        if (m_pSavedFontMgr == nullptr)
            UFTFontManager::ReleaseForTesting();
        UPeriPALImp::ResetForTesting();
        UInterruptVectorTable::Reset();
        UIntChecker::ResetForTesting();
        USysTimer::ResetForTesting();
        RudevUrudev::SetMainTaskThreadID(m_SavedMainTask);
    }
    ScopedBaseStartUpState(const ScopedBaseStartUpState&) = delete;
    ScopedBaseStartUpState& operator=(const ScopedBaseStartUpState&) = delete;

private:
    uint32_t m_SavedMainTask;
    UFontDescriptor* m_pSavedFont;
    UFontManager* m_pSavedFontMgr;
};
