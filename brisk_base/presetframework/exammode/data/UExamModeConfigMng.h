#pragma once

#include "BriskBaseExport.h"

class UExamModeConfigInterface;

// The process-wide slot of the installed UExamModeConfigInterface. Used on
// the main task thread only, so it takes no lock.
class BRISK_BASE_EXPORT UExamModeConfigMng
{
public:
    static UExamModeConfigMng* GetInstance();
    // Deletes the installed implementation and the holder; the next
    // GetInstance starts empty. Tests use it to put the process back.
    static void ReleaseInstance();

    // Replaces the installed pointer without deleting it: the caller that
    // replaces an implementation still owns the one it replaced.
    void RegisteInterface(UExamModeConfigInterface* p_interface) { m_pInterface = p_interface; }
    UExamModeConfigInterface* GetInterface() const { return m_pInterface; }
    // Deletes the installed implementation and empties the slot.
    void UnRegisteInterface();

    UExamModeConfigMng(const UExamModeConfigMng&) = delete;
    UExamModeConfigMng& operator=(const UExamModeConfigMng&) = delete;

private:
    UExamModeConfigMng() = default;
    ~UExamModeConfigMng();

    static UExamModeConfigMng* m_pInterfaceMng;
    UExamModeConfigInterface* m_pInterface = nullptr;
};
