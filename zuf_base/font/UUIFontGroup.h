#pragma once

#include "UFontAttribute.h"
#include "ULocale.h"
#include "ZufBaseExport.h"

#include <map>
#include <string>

class UStringArray;
class UXmlNode;

// The process-wide table of user-interface font groups. Controls never name
// fonts: they ask for a group by title ("Default" and the other titles of
// "fontgrp.xml") and get its ASCII and its extended attribute. The table is
// filled at start-up on the main thread from the font folder, for the current
// language, and only read afterwards, so it takes no lock.
class ZUF_BASE_EXPORT UUIFontGroup
{
public:
    UUIFontGroup() = default;
    UUIFontGroup(const UUIFontGroup& other) = default;
    UUIFontGroup& operator=(const UUIFontGroup& other) = default;

    static UUIFontGroup* Instance();
    // Empties the process-wide table, as a new process has it.
    static void ResetForTesting();

    // Empties the table and reads "fontgrp.xml" of the folder.
    void InitFontDir(const char* path, ULocale::LANGUAGE language);
    // Empties the table once and reads "fontgrp.xml" of every folder in
    // order; a group of a later file replaces the one of the same title.
    void InitFontDir(UStringArray& folders, ULocale::LANGUAGE language);

    // The group's attributes; an unknown title is reported and answered with
    // a built-in grid font, so that text still shows.
    UFontAttribute GetGroupAscFont(const char* groupname);
    UFontAttribute GetGroupExtFont(const char* groupname);

    // Replaces the group of that title.
    void AddGroup(const char* title, const UFontAttribute& asc, const UFontAttribute& ext);

private:
    void ReadFontGrp(const char* path, ULocale::LANGUAGE language);
    void AddGroup(UXmlNode* group, const std::string& ascDefault, const std::string& extDefault);
    // Entry 0 (ASCII) or 1 (extended) of the group, or the grid font.
    UFontAttribute GetGroupFont(const char* groupname, int entry, const char* gridName) const;
    void Clear();
    bool GroupExistence(const char* title) const;

    // Every title has two entries: the ASCII attribute, then the extended one.
    std::multimap<std::string, UFontAttribute> m_Groups;
};
