#pragma once

#include "UCSVLineContent.h"
#include "UString.h"
#include "ZufGuiExport.h"

#include <list>
#include <map>

class UCascadingMenuData;
class UElemData;
class UMenuSpecFilter;

// Ties a mode name to a CSV file that lists the entries of the mode's menu
// and to the meaning of the file's columns. The file is read once, on the
// first request; each line whose section-0 name is one of the caller's
// function names becomes a parameter or command entry. Every menu built
// gets clones of the entries; the script keeps its own.
class ZUF_GUI_EXPORT UMenuSpecScript
{
public:
    // Function names by function id, as the caller gives them.
    using FuncNames = std::map<int, UString>;

    // A count below 1 is reported.
    UMenuSpecScript(const char* mode, const char* csvPath, const UCSVSection* sections, int count);
    // A copy has the mode, path and sections and starts unread.
    UMenuSpecScript(const UMenuSpecScript& other);
    UMenuSpecScript& operator=(const UMenuSpecScript& other);
    virtual ~UMenuSpecScript();

    // True when the mode equals the script's byte for byte.
    bool Check(const char* mode) const;
    // A new menu the caller owns, holding clones of the entries of the lines
    // the filter (when given) keeps; the visible limit is the layout's.
    UCascadingMenuData* GetCascadingMenuSpec(const FuncNames& names, UMenuSpecFilter* filter);

    bool IsParsed() const { return mParsed; }
    const char* GetMode() const { return mMode; }
    const char* GetCsvPath() const { return mCsvPath; }
    int GetCount() const { return mCount; }
    // The lines that produced an entry, in file order.
    const std::list<UCSVLineContent>& GetValidLines() const { return mValidLineContentList; }

private:
    void GenerateSpec(const FuncNames& names);
    void CopySpecOf(const UMenuSpecScript& other);
    void FreeAll();

    bool mParsed;
    char* mMode;
    char* mCsvPath;
    UCSVSection* mSections;
    std::list<UCSVLineContent> mValidLineContentList;
    int mCount;
    std::list<UElemData*> mElemList;
};
