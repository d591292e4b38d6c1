#pragma once

#include "BriskBaseExport.h"
#include "UTaskTypes.h"

#include <string>
#include <vector>

class UTaskInfo;

// Turns task records into the columns of the task list, and task states to
// and from their display words (translation keys).
class BRISK_BASE_EXPORT UTaskItemInfoTool
{
public:
    static void TransferTaskStateForNotify(UTaskInfo* info, TASK_COLUMN_INFO& column);
    static void TransferTaskProgressForNotify(UTaskInfo* info, TASK_COLUMN_INFO& column);
    static void TransferTaskHelpTipForNotify(UTaskInfo* info, TASK_COLUMN_INFO& column);
    static void TransferTaskErroInfoForNotify(UTaskInfo* info, TASK_COLUMN_INFO& column);
    static void TransferTaskContentForNotify(UTaskInfo* info, TASK_COLUMN_INFO& column);
    static void TransferTaskPriorityForNotify(UTaskInfo* info, TASK_COLUMN_INFO& column);
    // Appends all six columns in item order; returns the record.
    static UTaskInfo* GetTaskInfoForUpdate(UTaskInfo* info, std::vector<TASK_COLUMN_INFO>& columns);
    // Appends the columns in which newInfo differs from oldInfo (all for a
    // null oldInfo).
    static void GetTaskInfoChangeForUpdate(UTaskInfo* newInfo, UTaskInfo* oldInfo,
                                           std::vector<TASK_COLUMN_INFO>& columns);
    static std::string FindItemColumnInfo(std::vector<TASK_COLUMN_INFO>& columns, TASK_ITEM_ID item);
    static int FindItemColumnInfoID(std::vector<TASK_COLUMN_INFO>& columns, TASK_ITEM_ID item);
    static std::string TransferStateFromEnumToString(ENUM_UTASK_STATE& state);
    static ENUM_UTASK_STATE TransferStateFromStringToEnum(std::string& text);
};
