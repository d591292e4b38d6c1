/*
 * Holds one process-wide set of GUI start-up records in a function-local static, and gives the
 * colour-role folder as a C string.
 */
#include "UZufGuiDataExchangeCenter.h"

UZufGuiDataExchangeCenter* UZufGuiDataExchangeCenter::Instance()
{
    static UZufGuiDataExchangeCenter instance;
    return &instance;
}

UZufGuiDataExchangeCenter::UZufGuiDataExchangeCenter() = default;

UZufGuiDataExchangeCenter::~UZufGuiDataExchangeCenter() = default;

void UZufGuiDataExchangeCenter::SetColorRoleLibDir(UString& folder)
{
    m_strColorRoleLibDir = folder;
}

const char* UZufGuiDataExchangeCenter::GetColorRoleLibDir() const
{
    return m_strColorRoleLibDir.IsEmpty() ? nullptr : m_strColorRoleLibDir.CStr();
}

// Assigns over the members instead of replacing the instance, so record pointers handed out
// earlier stay valid.
void UZufGuiDataExchangeCenter::ResetForTesting()
{
    m_strColorRoleLibDir = UString();
    m_LayoutInfo = ZufLayoutInfo();
    m_SystemInfo = ZufSystemInfo();
}
