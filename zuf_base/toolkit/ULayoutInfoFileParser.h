#pragma once

#include "ZufBaseExport.h"
#include "UIniReader.h"

class UStringArray;

// Reader of the layout information file: screen sizes, switches of the user
// interface and machine values, asked by key alone.
class ZUF_BASE_EXPORT ULayoutInfoFileParser : public UIniReader
{
public:
    ULayoutInfoFileParser();
    ~ULayoutInfoFileParser() override;

    // Empties the keys, then loads the files in order; a null or one-byte
    // path and a file that cannot be loaded are skipped without a report. A
    // key of a later file replaces the value from an earlier one.
    void ReLoadLayoutInfoFile(const UStringArray& files);
};
