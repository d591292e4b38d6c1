/*
 * Loads font groups from XML files and answers lookups by title. InitFontDir clears the table and
 * passes each folder's file to ReadFontGrp, which finds the default font names, then adds the
 * common groups and after them those of the requested language. Each group is stored as an ASCII
 * and an extended attribute under one title, and the getters pick one of the two by position. A
 * title that is not in the table gets a grid font instead of an error.
 */
#include "UUIFontGroup.h"

#include "UException.h"
#include "UStringArray.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlNode.h"
#include "UXmlNodeList.h"

#include <cstddef>
#include <cstdlib>
#include <iterator>

namespace
{
constexpr const char* kFontGroupFile = "/fontgrp.xml";

int32_t NumberAttribute(UXmlNode* node, const char* name)
{
    // Empty or non-numeric text reads as 0, so a flag that is left out is off.
    return std::atoi(node->GetAttribute(name).c_str());
}

// The last element of the list whose language_id is the language (a missing
// id reads as 0).
UXmlNode* LastOfLanguage(UXmlNodeList* list, ULocale::LANGUAGE language)
{
    UXmlNode* found = nullptr;
    const int32_t count = list != nullptr ? static_cast<int32_t>(list->GetCount()) : 0;
    for (int32_t i = 0; i < count; ++i)
    {
        UXmlNode* node = list->GetNode(i);
        // The search goes on after a match, so a later element overrides an earlier one of the
        // same language.
        if (node != nullptr && NumberAttribute(node, "language_id") == language)
            found = node;
    }
    return found;
}

UFontAttribute ReadAttribute(UXmlNode* node, const std::string& defaultName)
{
    std::string name = node->GetAttribute("fontname");
    // A font element may leave out its name and then takes the default that the FontName element
    // gives for its kind.
    if (name.empty())
        name = defaultName;
    return UFontAttribute(name, NumberAttribute(node, "size"), NumberAttribute(node, "bold") != 0,
                          NumberAttribute(node, "italic") != 0, NumberAttribute(node, "underline") != 0,
                          NumberAttribute(node, "strikeout") != 0, NumberAttribute(node, "outline") != 0,
                          NumberAttribute(node, "gray"), NumberAttribute(node, "extraspan"),
                          NumberAttribute(node, "yoffset"));
}

// What an unknown group answers: a grid font that is always there.
UFontAttribute MissingGroupFont(const char* gridName)
{
    return UFontAttribute(gridName, 14, true, false, false, false, false);
}
} // namespace

UUIFontGroup* UUIFontGroup::Instance()
{
    static UUIFontGroup table;
    return &table;
}

void UUIFontGroup::ResetForTesting()
{
    Instance()->Clear();
}

void UUIFontGroup::InitFontDir(const char* path, ULocale::LANGUAGE language)
{
    ZUF_ASSERT(path);
    if (path == nullptr)
        return;
    // The old groups go before the file is read, so a file that cannot be parsed leaves the table
    // empty and lookups fall back to grid fonts.
    Clear();
    ReadFontGrp((std::string(path) + kFontGroupFile).c_str(), language);
}

void UUIFontGroup::InitFontDir(UStringArray& folders, ULocale::LANGUAGE language)
{
    // Cleared once, outside the loop, so that groups from earlier folders survive unless a later
    // file has the same title.
    Clear();
    for (int i = 0; i < folders.size(); ++i)
    {
        const UString font_grp_file(folders[i]);
        ZUF_ASSERT(!font_grp_file.IsEmpty());
        if (font_grp_file.IsEmpty())
            continue;
        ReadFontGrp((std::string(font_grp_file.CStr()) + kFontGroupFile).c_str(), language);
    }
}

UFontAttribute UUIFontGroup::GetGroupAscFont(const char* groupname)
{
    return GetGroupFont(groupname, 0, "GRID_ENGLISH");
}

UFontAttribute UUIFontGroup::GetGroupExtFont(const char* groupname)
{
    return GetGroupFont(groupname, 1, "GRID_SIM_CHINESE");
}

UFontAttribute UUIFontGroup::GetGroupFont(const char* groupname, int entry, const char* gridName) const
{
    ZUF_ASSERT(NULL!=groupname);
    if (groupname == nullptr)
        return MissingGroupFont(gridName);
    if (!GroupExistence(groupname))
    {
        ZUF_ASSERT_MSG(false, groupname);
        return MissingGroupFont(gridName);
    }
    // A multimap keeps equal keys in insertion order, so lower_bound gives the ASCII entry and one
    // step further the extended one. The step is valid because AddGroup stores both entries or
    // neither.
    return std::next(m_Groups.lower_bound(groupname), entry)->second;
}

void UUIFontGroup::AddGroup(const char* title, const UFontAttribute& asc, const UFontAttribute& ext)
{
    ZUF_ASSERT(title);
    if (title == nullptr)
        return;
    // Removes both entries of an older group. Without this the new pair would be placed behind the
    // old one and lookups would still return the old fonts.
    m_Groups.erase(title);
    // The ASCII entry has to go in first, because GetGroupFont tells the two apart only by their
    // order.
    m_Groups.emplace(title, asc);
    m_Groups.emplace(title, ext);
}

void UUIFontGroup::ReadFontGrp(const char* path, ULocale::LANGUAGE language)
{
    ZUF_ASSERT(path);
    if (path == nullptr)
        return;
    UXMLParser parser;
    // A file that does not parse adds nothing and leaves the groups read from earlier folders in
    // place.
    if (!parser.Parse(path))
        return;
    UXmlDocument* document = parser.GetDocument();
    if (document == nullptr)
        return;

    UXmlNodeList* names = document->GetElementsByTagName("FontName");
    if (names == nullptr || names->GetCount() == 0)
        return;
    // The entry for ULocale::C is the fallback; one for the requested language replaces it as a
    // whole, so its two names are not mixed with the common ones.
    UXmlNode* font_name_node = LastOfLanguage(names, ULocale::C);
    ZUF_ASSERT(font_name_node);
    if (UXmlNode* languageName = LastOfLanguage(names, language))
        font_name_node = languageName;
    if (font_name_node == nullptr)
        return;
    const std::string asc_font = font_name_node->GetAttribute("asc_font");
    const std::string ext_font = font_name_node->GetAttribute("ext_font");
    ZUF_ASSERT(!asc_font.empty() && !ext_font.empty());

    UXmlNodeList* languages = document->GetElementsByTagName("Language");
    UXmlNode* language_node = LastOfLanguage(languages, ULocale::C);
    ZUF_ASSERT(language_node);
    // When the requested language is ULocale::C, both searches find the same element. The loop
    // then puts null in the second place so that its groups are not added twice.
    UXmlNode* ownLanguage = LastOfLanguage(languages, language);
    // The groups of the language come last so that they replace the common
    // groups of the same title.
    for (UXmlNode* container : {language_node, ownLanguage == language_node ? nullptr : ownLanguage})
    {
        // Either element may be absent; the groups of the other are still read.
        if (container == nullptr)
            continue;
        UXmlNodeList* children = container->GetChildNodes();
        const int32_t count = children != nullptr ? static_cast<int32_t>(children->GetCount()) : 0;
        for (int32_t i = 0; i < count; ++i)
        {
            UXmlNode* child = children->GetNode(i);
            // Child nodes with another name are passed over.
            if (child != nullptr && child->GetNodeName() == "FontGroup")
                AddGroup(child, asc_font, ext_font);
        }
    }
}

void UUIFontGroup::AddGroup(UXmlNode* group, const std::string& ascDefault, const std::string& extDefault)
{
    const std::string title = group->GetAttribute("title");
    UXmlNode* asc_node = nullptr;
    UXmlNode* ext_node = nullptr;
    UXmlNodeList* children = group->GetChildNodes();
    const int32_t count = children != nullptr ? static_cast<int32_t>(children->GetCount()) : 0;
    for (int32_t i = 0; i < count; ++i)
    {
        UXmlNode* child = children->GetNode(i);
        if (child == nullptr)
            continue;
        const std::string name = child->GetNodeName();
        // If a group repeats one of these elements, the last one counts.
        if (name == "AscFont")
            asc_node = child;
        else if (name == "ExtFont")
            ext_node = child;
    }
    ZUF_ASSERT_MSG(asc_node && ext_node, title.c_str());
    // An incomplete group is dropped whole, which keeps the two-entry rule. A group of the same
    // title read earlier then stays in force.
    if (asc_node == nullptr || ext_node == nullptr)
        return;
    AddGroup(title.c_str(), ReadAttribute(asc_node, ascDefault), ReadAttribute(ext_node, extDefault));
}

void UUIFontGroup::Clear()
{
    m_Groups.clear();
}

bool UUIFontGroup::GroupExistence(const char* title) const
{
    return m_Groups.count(title) != 0;
}
