#pragma once

#include "ZufBaseExport.h"

class UString;

// Asked by the file-tree utility before it overwrites an existing file or
// folder and before it deletes a read-only, hidden or system file. The base
// answers from the two flags it was built with; callers derive to ask the
// user. The utility always calls the C-string forms.
class ZUF_BASE_EXPORT UFileUtilInquire
{
public:
    enum Result
    {
        RESULT_YES = 0,
        RESULT_NO = 1,
        RESULT_YES_TO_ALL = 2,
        RESULT_NO_TO_ALL = 3,
        RESULT_CANCEL = 4,
    };

    UFileUtilInquire();
    UFileUtilInquire(bool replaceExisting, bool deleteReadOnly);
    UFileUtilInquire(const UFileUtilInquire& other);
    UFileUtilInquire& operator=(const UFileUtilInquire& other);
    virtual ~UFileUtilInquire();

    virtual Result ReplaceExistFile(const UString& path);
    virtual Result ReplaceExistFile(const char* path);
    virtual Result DelReadOnlyFile(const UString& path);
    virtual Result DelReadOnlyFile(const char* path);

private:
    bool m_bReplaceExisting;
    bool m_bDeleteReadOnly;
};
