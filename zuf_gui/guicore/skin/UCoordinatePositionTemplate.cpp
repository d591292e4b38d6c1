/*
 * Reads a template file into two maps keyed by rectangle name, one for every rectangle and one for
 * the standard seats, and answers the lookups from them. ParseFile checks the file and its root
 * element before it changes a member, so a refused file leaves the object as it was. The maps are
 * not emptied first: a second successful parse adds to the earlier rectangles and replaces those
 * of the same name.
 */
#include "UCoordinatePositionTemplate.h"

#include "UException.h"
#include "UTemplateFileConstants.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"

#include <cstring>
#include <string>

bool UCoordinatePositionTemplate::ParseFile(const char* file_name)
{
    ZUF_ASSERT(file_name && strlen(file_name) > 0);
    // Tested again as a plain condition, so a bad name is refused whatever the assertion does.
    if (file_name == nullptr || std::strlen(file_name) == 0)
        return false;
    UXMLParser parser;
    const bool result = parser.Parse(file_name) && parser.GetDocument() != nullptr;
    ZUF_ASSERT(result);
    if (!result)
        return false;
    UXmlElement* root = parser.GetDocument()->GetRootNode();
    // A document without a root gives an empty name here instead of a call through null.
    const std::string root_name = root != nullptr ? root->GetTagName() : std::string();
    ZUF_ASSERT(root_name == UTemplateFileConstants::N_ROOT);
    if (root_name != UTemplateFileConstants::N_ROOT)
        return false;

    mName = UString(root->GetAttribute(UTemplateFileConstants::A_NAME).c_str());
    for (UXmlElement* group = root->GetFirstElementChild(); group != nullptr; group = group->GetNextElementSibling())
    {
        // An element with another tag is skipped together with everything inside it.
        if (group->GetTagName() != UTemplateFileConstants::N_RECTTANGLES)
            continue;
        for (UXmlElement* rect = group->GetFirstElementChild(); rect != nullptr; rect = rect->GetNextElementSibling())
        {
            if (rect->GetTagName() != UTemplateFileConstants::N_RECT)
                continue;
            const UString name(rect->GetAttribute(UTemplateFileConstants::A_NAME).c_str());
            const UString position(rect->GetAttribute(UTemplateFileConstants::A_POSITION).c_str());
            // Exactly "yes": the case and every blank count.
            const bool standard = rect->GetAttribute(UTemplateFileConstants::A_STANDARDSEAT) == "yes";
            const UCoordinatePositionItem item(name, position, standard);
            mItems[name] = item;
            // The last rectangle of a name decides whether it is a seat: a
            // seat list must not name a position no rectangle has any more.
            if (standard)
                mStandardSeats[name] = item;
            else
                mStandardSeats.erase(name);
        }
    }
    return true;
}

UString UCoordinatePositionTemplate::GetItemPosition(UString& name)
{
    const auto it = mItems.find(name);
    return it != mItems.end() ? it->second.GetPosition() : UString();
}

UString UCoordinatePositionTemplate::GetItemTagName(UString& position)
{
    // Positions are not a key, so the items are walked one by one; the map's name order settles
    // which name wins when two rectangles share a position.
    for (const auto& [name, item] : mItems)
    {
        if (item.GetPosition() == position)
            return name;
    }
    return UString();
}

UStringArray UCoordinatePositionTemplate::GetStandardSeatPositionList()
{
    UStringArray positions;
    for (const auto& entry : mStandardSeats)
        positions.insert(entry.second.GetPosition());
    return positions;
}
