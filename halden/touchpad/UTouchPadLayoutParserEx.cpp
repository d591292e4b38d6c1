/*
 * Reads a layout XML file into one application node: child elements of the root give the
 * application, their Zone children the zones, and each zone's Data and Reservation elements its
 * positioned slots and fixed widgets. Parse opens the file and walks down through ParseApplication
 * and ParseZone, with ForEachChild doing the iteration at each level. GetLayout calls Parse
 * itself, so either may come first. m_bParsed, set once an application element was read, prevents
 * a second read that would append the zones again.
 */
#include "UTouchPadLayoutParserEx.h"

#include "UException.h"
#include "UTouchPadCtrlAbstractSpec.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "UXmlNodeList.h"
#include "UZufGuiDataExchangeCenter.h"

#include <cstring>
#include <functional>

namespace
{
constexpr int kMaxPosition = 1024;

// Runs the visitor on each child in document order while it succeeds; the
// node's child list is given back afterwards.
bool ForEachChild(UXmlNode* node, const std::function<bool(UXmlNode*)>& visit)
{
    UXmlNodeList* children = node->GetChildNodes();
    // A missing child list counts as empty; it still goes back to the node below.
    const int count = children != nullptr ? static_cast<int>(children->GetCount()) : 0;
    bool ok = true;
    for (int i = 0; i < count && ok; ++i)
    {
        UXmlNode* child = children->GetNode(i);
        if (child != nullptr)
            ok = visit(child);
    }
    node->ReleaseChildNodes(children);
    return ok;
}

// GetValue is private to the class, so this free function receives it as a pointer. Position and
// size become edges: x 100 and width 50 give a right edge of 150.
URect ReadRect(UXmlNode* node, int (*value)(UXmlNode*, const char*, int, int))
{
    const ZufLayoutInfo* layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    const int screenW = layout->GetSecondScreenWidth();
    const int screenH = layout->GetSecondScreenHeight();
    const int x = value(node, "x", 0, screenW);
    const int y = value(node, "y", 0, screenH);
    const int width = value(node, "width", 0, screenW);
    const int height = value(node, "height", 0, screenH);
    return URect(x, y, x + width, y + height);
}
} // namespace

UTouchPadLayoutParserEx::UTouchPadLayoutParserEx(const char* path)
{
    if (path != nullptr)
    {
        const std::size_t size = std::strlen(path) + 1;
        mLayoutFilePathName = new char[size];
        std::memcpy(mLayoutFilePathName, path, size);
    }
}

UTouchPadLayoutParserEx::~UTouchPadLayoutParserEx()
{
    delete[] mLayoutFilePathName;
}

bool UTouchPadLayoutParserEx::Parse()
{
    // A file that could not be read, or that held no application element, leaves the flag unset
    // and is tried again on the next call.
    if (m_bParsed)
        return true;
    if (mLayoutFilePathName == nullptr || mLayoutFilePathName[0] == '\0')
        UException::Assert("mLayoutFilePathName && strlen(mLayoutFilePathName)>0", "", __FILE__, __LINE__);
    UXMLParser parser;
    // The path is tested again because control may come back from the assertion above; the parser
    // then gets neither a null nor an empty path.
    const bool result = mLayoutFilePathName != nullptr && mLayoutFilePathName[0] != '\0' &&
                        parser.Parse(mLayoutFilePathName);
    ZUF_ASSERT(result);
    // True here does not mean that something was read: m_Layout just stays as it was.
    if (!result || parser.GetDocument() == nullptr)
        return true;
    UXmlElement* root = parser.GetDocument()->GetRootNode();
    if (root == nullptr)
        return true;
    const std::string root_name = root->GetNodeName();
    if (root_name != "Layout")
        UException::Assert("root_name == \"Layout\"", "", __FILE__, __LINE__);
    // Text nodes are the whitespace between elements. With several application elements the zones
    // gather in one node and the last AppName stays.
    ForEachChild(root, [this](UXmlNode* child) {
        if (child->GetNodeName() == "#text")
            return true;
        m_Layout.AppName = child->GetAttribute("AppName");
        ParseApplication(m_Layout, child);
        return true;
    });
    return true;
}

ApplicationNode UTouchPadLayoutParserEx::GetLayout()
{
    Parse();
    return m_Layout;
}

UTouchPadPresetWidgetInfo* UTouchPadLayoutParserEx::GetLayoutInfo(const char*, int)
{
    return nullptr;
}

int UTouchPadLayoutParserEx::GetValue(UXmlNode* node, const char* name, int minimum, int maximum)
{
    return UTouchPadCtrlAbstractSpec::ReadIntAttribute(node, name, minimum, maximum);
}

bool UTouchPadLayoutParserEx::ParseApplication(ApplicationNode& application, UXmlNode* element)
{
    bool ok = true;
    ForEachChild(element, [&](UXmlNode* child) {
        if (child->GetNodeName() != "Zone")
            return true;
        ZoneNode zone;
        zone.ZoneName = child->GetAttribute("ZoneName");
        zone.Type = child->GetAttribute("type");
        zone.UiStyle = child->GetAttribute("UiStyle");
        zone.Rect = ReadRect(child, &GetValue);
        // Once a zone's content failed, later zones keep only their
        // attributes.
        if (ok)
            ok = ParseZone(zone, child);
        application.Zones.push_back(std::move(zone));
        return true;
    });
    // Set even when there were no zones or a zone failed, so such a file is not read a second
    // time.
    m_bParsed = true;
    return ok;
}

bool UTouchPadLayoutParserEx::ParseZone(ZoneNode& zone, UXmlNode* element)
{
    return ForEachChild(element, [&](UXmlNode* child) {
        const std::string name = child->GetNodeName();
        if (name == "#text")
            return true;
        if (name == "Data")
            return ParseZoneData(zone, child);
        if (name == "Reservation")
            return ParseZoneReservation(zone, child);
        // An unknown element is reported but does not end the zone; its later siblings are still
        // read.
        ZUF_ASSERT(0);
        return true;
    });
}

// Elements other than Widget are skipped without a report, unlike in ParseZone.
bool UTouchPadLayoutParserEx::ParseZoneData(ZoneNode& zone, UXmlNode* element)
{
    ForEachChild(element, [&](UXmlNode* child) {
        if (child->GetNodeName() != "Widget")
            return true;
        DataNode slot;
        slot.Position = GetValue(child, "Position", 0, kMaxPosition);
        slot.Rect = ReadRect(child, &GetValue);
        slot.Reserved = 0;
        zone.DataNodes.push_back(slot);
        return true;
    });
    return true;
}

bool UTouchPadLayoutParserEx::ParseZoneReservation(ZoneNode& zone, UXmlNode* element)
{
    ForEachChild(element, [&](UXmlNode* child) {
        if (child->GetNodeName() != "Widget")
            return true;
        ReservationNode fixed;
        fixed.Position = GetValue(child, "Position", 0, kMaxPosition);
        fixed.WidgetType = child->GetAttribute("WidgetType");
        fixed.Title = child->GetAttribute("Title");
        // The result is not used: a widget without parameters is stored all the same.
        ParseParamMap(fixed, child);
        zone.ReservationNodes.push_back(std::move(fixed));
        return true;
    });
    return true;
}

bool UTouchPadLayoutParserEx::ParseParamMap(ReservationNode& reservation, UXmlNode* element)
{
    UTouchPadCtrlAbstractSpec::ReadParamChildren(element, reservation.ParamMap);
    return !reservation.ParamMap.empty();
}
