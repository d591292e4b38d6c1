#pragma once

// Result codes that every file class keeps for its last operation. The
// numbers are fixed: other programs compare against them and the user texts
// of the errors are looked up by number. 60 means success.
enum FsErrorCode : int
{
    FS_ERR_INVALID_DRIVE = 1,
    FS_ERR_NOT_OPEN = 3,
    FS_ERR_NO_MEDIUM = 4,
    FS_ERR_DISK_CHANGED = 5,
    FS_ERR_WRONG_DISK = 9,
    FS_ERR_NAME_TOO_LONG = 17,
    FS_ERR_INVALID_PATH = 18,
    FS_ERR_OPEN_FAILED = 19,
    FS_ERR_READ_ONLY = 21,
    FS_ERR_NO_SPACE = 22,
    FS_ERR_NOT_EXIST = 24,
    FS_ERR_ALREADY_EXISTS = 25,
    FS_ERR_DIR_NOT_EMPTY = 28,
    FS_ERR_NO_MEMORY = 31,
    FS_ERR_IO_FAULT = 35,
    FS_ERR_FAILED = 37,
    FS_ERR_FILE_EXISTS = 39,
    FS_ERR_WRITE_PROTECTED = 41,
    FS_ERR_COPY_TO_ITSELF = 42,
    // A copy whose target is a folder: a folder is never replaced by a file.
    FS_ERR_FOLDER_IN_THE_WAY = 44,
    FS_ERR_BAD_ARGUMENT = 46,
    FS_ERR_WRITE_MEDIUM = 57,
    FS_ERR_CANCELLED = 59,
    FS_ERR_NONE = 60,
    FS_ERR_FILE_NOT_OPEN = 81,
    FS_ERR_NETWORK = 85,
};
