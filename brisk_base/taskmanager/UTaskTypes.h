#pragma once

#include <cstdint>
#include <string>

// One bit per state, so that the states of several children combine with a
// bitwise or.
enum ENUM_UTASK_STATE : int32_t
{
    UTASK_WAITING = 1,
    UTASK_ACTIVE = 2,
    UTASK_SUCCESS = 4,
    UTASK_FAILED = 8,
    UTASK_PAUSED = 16,
    UTASK_PAUSING = 32, // never entered
    UTASK_CANCELING = 64,
    UTASK_CANCELED = 128,
};

enum ENUM_UTASK_PRIORITY : int32_t
{
    UTASK_PRIORITY_LOWEST = 0,
    UTASK_PRIORITY_BELOW_NORMAL = 1,
    UTASK_PRIORITY_NORMAL = 2,
    UTASK_PRIORITY_ABOVE_NORMAL = 3,
    UTASK_PRIORITY_HIGHEST = 4,
    UTASK_PRIORITY_TIME_CRITICAL = 5,
};

// Depth of a node: 1 for a top task, doubled per level.
enum ENUM_UTASK_LAYER : int32_t
{
    UTASKLAYER_1 = 1,
    UTASKLAYER_2 = 2,
    UTASKLAYER_3 = 4,
    UTASKLAYER_4 = 8,
    UTASKLAYER_5 = 16,
    UTASKLAYER_6 = 32,
    UTASKLAYER_MAX = 64,
};

enum ENUM_UTASK_RUN_STATE : int32_t
{
    UTASK_RUN_NOT_STARTED = 0,
    UTASK_RUN_STARTED = 1, // Start succeeded, End not called yet
    UTASK_RUN_ENDED = 2,
};

enum ENUM_UTASK_MODE_STATE : int32_t
{
    UTASK_MODE_NONE = 0,
    UTASK_MODE_STATIC = 1,
    UTASK_MODE_PROCESS = 2,
};

// The task manager's list state (0 to 2) and the tool bar's tree outcome (3, 4).
enum ENUM_UTASKMNG_STATE : int32_t
{
    UTASKMNG_IDLE = 0,
    UTASKMNG_BUSY = 1,
    UTASKMNG_FAILED = 2,
    UTASKMNG_TREE_SUCCESS = 3,
    UTASKMNG_TREE_FAILED = 4,
};

enum TASK_ITEM_ID : int32_t
{
    TASK_ITEM_STATE = 0,
    TASK_ITEM_PROGRESS = 1,
    TASK_ITEM_HELPTIP = 2,
    TASK_ITEM_ERRORINFO = 3,
    TASK_ITEM_CONTENT = 4,
    TASK_ITEM_PRIORITY = 5,
};

// One column of a task list row. m_nValue holds the state number in the
// state column and the priority number in the priority column.
struct TASK_COLUMN_INFO
{
    TASK_ITEM_ID m_eItemID = TASK_ITEM_STATE;
    int32_t m_nValue = 0;
    std::string m_strText;
};

struct TASK_PROP_INFO
{
    bool m_bCanCancel = false;
    bool m_bCanRetry = false;
};

// Task type names the subsystem itself acts on.
inline constexpr const char* UTASK_TYPE_SHUTDOWN = "UTASK_SHOUTDOWN";
inline constexpr const char* UTASK_TYPE_FAKE = "UTASKINFO_FAKE";
inline constexpr const char* UTASK_TYPE_SHOW_PROGRESS_FAKE = "UTASK_SHOW_PROGRESS_FAKE_TASK";
