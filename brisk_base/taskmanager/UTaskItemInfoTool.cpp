/*
 * Builds display columns from a task record, one transfer method per column, and maps task states
 * to translated words and back. GetTaskInfoChangeForUpdate drives the transfers: it compares two
 * records field by field and appends a column for each difference, while GetTaskInfoForUpdate runs
 * it without an old record to get the full set. The find methods then search such a column list by
 * item id. Nothing here keeps state between calls or takes a lock, so the records must stay valid
 * and unchanged by others during a call.
 */
#include "UTaskItemInfoTool.h"

#include "NLSTranslate.h"
#include "UTaskInfo.h"

#include <cstdio>
#include <cstring>

namespace
{
// NLSTranslate takes a non-const pointer, hence the cast; the keys are string literals, which must
// never be written to.
std::string Translate(const char* key) { return NLSTranslate(const_cast<char*>(key)); }

// The display key of a state; null for a value that is not a state.
const char* StateKey(int state)
{
    switch (state)
    {
    case UTASK_WAITING: return "Pending";
    case UTASK_ACTIVE: return "Active#01";
    case UTASK_SUCCESS: return "Success#01";
    case UTASK_FAILED: return "Failed";
    case UTASK_PAUSED: return "Paused";
    case UTASK_PAUSING: return "Pausing";
    case UTASK_CANCELING: return "Canceling#02";
    case UTASK_CANCELED: return "Cancel";
    default: return nullptr;
    }
}

// Unlike StateKey this never returns null, so its result can go straight to Translate.
const char* PriorityKey(int priority)
{
    switch (priority)
    {
    case UTASK_PRIORITY_LOWEST: return "Lowest";
    case UTASK_PRIORITY_BELOW_NORMAL: return "Below Normal";
    case UTASK_PRIORITY_NORMAL: return "Normal";
    case UTASK_PRIORITY_ABOVE_NORMAL: return "Above Normal";
    case UTASK_PRIORITY_HIGHEST: return "Highest";
    case UTASK_PRIORITY_TIME_CRITICAL: return "Time Critical";
    default: return "Unknown#01";
    }
}

constexpr double ProgressEpsilon = 1e-10;
} // namespace

void UTaskItemInfoTool::TransferTaskStateForNotify(UTaskInfo* info, TASK_COLUMN_INFO& column)
{
    column.m_eItemID = TASK_ITEM_STATE;
    column.m_nValue = info->GetTaskState();
    // A value outside the known states gives a null key, which must be replaced before Translate;
    // m_nValue still carries the raw number.
    const char* key = StateKey(info->GetTaskState());
    column.m_strText = Translate(key ? key : "Unknown");
}

void UTaskItemInfoTool::TransferTaskProgressForNotify(UTaskInfo* info, TASK_COLUMN_INFO& column)
{
    column.m_eItemID = TASK_ITEM_PROGRESS;
    double p = info->GetProgress();
    // Sums of fractions may end just beside 1, so values within a millionth of it count as
    // complete.
    if (p >= 0.999999 && p <= 1.000001)
        p = 1.0;
    char text[64];
    std::snprintf(text, sizeof(text), "%.1f%%", p * 100);
    column.m_strText = text;
    // The type string guards the downcast: only a record of this type may be read as
    // UPatientTaskInfo. With progress 0.425 and extra text "3/7" the column reads "42.5% (3/7)".
    if (std::strcmp(info->GetType(), "UTASKINFO_PATIENTTASK") == 0)
    {
        const char* extra = static_cast<UPatientTaskInfo*>(info)->GetProgressExInfo();
        if (extra[0] != '\0')
            column.m_strText += std::string(" (") + extra + ")";
    }
}

void UTaskItemInfoTool::TransferTaskHelpTipForNotify(UTaskInfo* info, TASK_COLUMN_INFO& column)
{
    column.m_eItemID = TASK_ITEM_HELPTIP;
    column.m_strText = info->GetHelpTip();
}

void UTaskItemInfoTool::TransferTaskErroInfoForNotify(UTaskInfo* info, TASK_COLUMN_INFO& column)
{
    column.m_eItemID = TASK_ITEM_ERRORINFO;
    column.m_strText = info->GetErrorInfo();
}

void UTaskItemInfoTool::TransferTaskContentForNotify(UTaskInfo* info, TASK_COLUMN_INFO& column)
{
    column.m_eItemID = TASK_ITEM_CONTENT;
    // Sixteen bytes hold any 32-bit int: the longest, -2147483648, needs eleven characters and the
    // terminator.
    char text[16];
    std::snprintf(text, sizeof(text), "%d", info->GetContent());
    column.m_strText = text;
}

void UTaskItemInfoTool::TransferTaskPriorityForNotify(UTaskInfo* info, TASK_COLUMN_INFO& column)
{
    column.m_eItemID = TASK_ITEM_PRIORITY;
    column.m_nValue = info->GetPriority();
    column.m_strText = Translate(PriorityKey(info->GetPriority()));
}

UTaskInfo* UTaskItemInfoTool::GetTaskInfoForUpdate(UTaskInfo* info, std::vector<TASK_COLUMN_INFO>& columns)
{
    if (!info)
        return nullptr;
    GetTaskInfoChangeForUpdate(info, nullptr, columns);
    return info;
}

void UTaskItemInfoTool::GetTaskInfoChangeForUpdate(UTaskInfo* newInfo, UTaskInfo* oldInfo,
                                                   std::vector<TASK_COLUMN_INFO>& columns)
{
    if (!newInfo)
        return;
    // Each call starts from a fresh column, so a number set for one item cannot carry over into
    // the next; entries already in the list are kept.
    auto add = [&](void (*transfer)(UTaskInfo*, TASK_COLUMN_INFO&)) {
        TASK_COLUMN_INFO column;
        transfer(newInfo, column);
        columns.push_back(column);
    };
    // The null test comes first in each condition, so oldInfo is never read when absent.
    if (!oldInfo || newInfo->GetTaskState() != oldInfo->GetTaskState())
        add(&TransferTaskStateForNotify);
    // Differences within the epsilon are treated as rounding noise. A step from 0.5 to 0.5001 is
    // still reported, though both print as "50.0%".
    if (!oldInfo || newInfo->GetProgress() > oldInfo->GetProgress() + ProgressEpsilon ||
        newInfo->GetProgress() < oldInfo->GetProgress() - ProgressEpsilon)
        add(&TransferTaskProgressForNotify);
    if (!oldInfo || std::strcmp(newInfo->GetHelpTip(), oldInfo->GetHelpTip()) != 0)
        add(&TransferTaskHelpTipForNotify);
    if (!oldInfo || std::strcmp(newInfo->GetErrorInfo(), oldInfo->GetErrorInfo()) != 0)
        add(&TransferTaskErroInfoForNotify);
    if (!oldInfo || newInfo->GetContent() != oldInfo->GetContent())
        add(&TransferTaskContentForNotify);
    if (!oldInfo || newInfo->GetPriority() != oldInfo->GetPriority())
        add(&TransferTaskPriorityForNotify);
}

// The first match wins. A missing column and one with empty text both give an empty string.
std::string UTaskItemInfoTool::FindItemColumnInfo(std::vector<TASK_COLUMN_INFO>& columns, TASK_ITEM_ID item)
{
    for (const TASK_COLUMN_INFO& c : columns)
        if (c.m_eItemID == item)
            return c.m_strText;
    return {};
}

// Returns the column's number, or -1 if the item is absent. Of the transfers here, only state and
// priority set that number.
int UTaskItemInfoTool::FindItemColumnInfoID(std::vector<TASK_COLUMN_INFO>& columns, TASK_ITEM_ID item)
{
    for (const TASK_COLUMN_INFO& c : columns)
        if (c.m_eItemID == item)
            return c.m_nValue;
    return -1;
}

std::string UTaskItemInfoTool::TransferStateFromEnumToString(ENUM_UTASK_STATE& state)
{
    const char* key = StateKey(state);
    return Translate(key ? key : "Unknown#01");
}

ENUM_UTASK_STATE UTaskItemInfoTool::TransferStateFromStringToEnum(std::string& text)
{
    // Keys that translate alike resolve to the first in this order.
    static const ENUM_UTASK_STATE order[] = {UTASK_CANCELING, UTASK_CANCELED, UTASK_FAILED, UTASK_PAUSED,
                                             UTASK_PAUSING,   UTASK_ACTIVE,   UTASK_WAITING, UTASK_SUCCESS};
    // Compares translated words, so the text must come from the same translation that is in effect
    // now. Every state in the order has a key, so StateKey cannot return null here.
    for (ENUM_UTASK_STATE s : order)
        if (Translate(StateKey(s)) == text)
            return s;
    return static_cast<ENUM_UTASK_STATE>(0);
}
