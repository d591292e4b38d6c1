#pragma once

// The operation of a file dialog's function button. 2 and 3 are accepted
// and ignored, 4 is never produced by the button map.
enum FileFuncId : int
{
    FILE_FUNC_DELETE = 0,
    FILE_FUNC_RENAME = 1,
    FILE_FUNC_COPY = 5,
    FILE_FUNC_PASTE = 6,
    FILE_FUNC_NEW = 7,
    // No file operation: the dialog ends with 0xFFFF.
    FILE_FUNC_DISC = 8,
    // Not a function button: the dialogs do nothing.
    FILE_FUNC_NONE = 9,
};
