/*
 * Turns a GUI file into a tree of descriptions by recursive descent. ParserFile loads the
 * document, gathers the root's facts into m_AdditionalInfo and walks the first widget element,
 * with GenerateWidgetInfo and GenerateWidgetChildWidgetsInfo calling each other once per nesting
 * level. The facts must be gathered before the walk, because positions are translated through the
 * template that m_AdditionalInfo yields.
 */
#include "UAppGuiFileParser.h"

#include "UCoordinatePositionTemplate.h"
#include "UException.h"
#include "UGuiFileConstants.h"
#include "UNewWidgetInfo.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UWidgetInfoConstants.h"
#include "UXMLParser.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"
#include "UXmlNode.h"
#include "UXmlNodeList.h"

#include <string>

namespace
{
constexpr const char* kGuiFileLogger = "zuvavir.zuf.gui";

// Accepts null, so callers can pass GetNode's result straight in.
bool IsElementNamed(UXmlNode* node, const char* name)
{
    return node != nullptr && node->GetNodeType() == UXmlNode::ELEMENT_NODE && node->GetNodeName() == name;
}

void LogReadFailure(const char* format, const UString& path)
{
    USysLog::Instance()->Error(kGuiFileLogger, UStrLogItem(format, path.CStr() != nullptr ? path.CStr() : ""));
}
} // namespace

UAppGuiFileParser::~UAppGuiFileParser() = default;

bool UAppGuiFileParser::ParserFile(const UString& path, UNewWidgetInfo& description, UAppGuiAdditionalInfo& facts)
{
    // Cleared before anything can fail, so a failed read does not leave an earlier file's
    // description behind.
    description.Init();
    UXMLParser parser;
    if (!parser.Parse(path.CStr()))
    {
        LogReadFailure("UAppGuiFileParser::ParserFile fail: %s", path);
        return false;
    }
    UXmlDocument* document = parser.GetDocument();
    UXmlElement* root = document != nullptr ? document->GetRootNode() : nullptr;
    if (root == nullptr)
    {
        LogReadFailure("UAppGuiFileParser::ParserFile Document fail: %s", path);
        return false;
    }
    if (root->GetNodeName() != UGuiFileConstants::N_ROOT)
        UException::Assert("root_name == UGuiFileConstants::N_ROOT", "", __FILE__, __LINE__);
    GenerateAdditionalInfo(root);

    UXmlNode* first = nullptr;
    UXmlNodeList* children = root->GetChildNodes();
    const int count = children != nullptr ? static_cast<int>(children->GetCount()) : 0;
    // Stops at the first match; later widget siblings under the root are not read.
    for (int i = 0; i < count && first == nullptr; ++i)
        if (IsElementNamed(children->GetNode(i), UGuiFileConstants::N_WIDGET))
            first = children->GetNode(i);
    bool ok = true;
    if (first != nullptr)
    {
        ok = GenerateWidgetInfo(first, description, 1);
        if (ok)
        {
            // Copied only after the whole walk succeeded, so a refused file leaves the caller's
            // facts alone.
            facts = m_AdditionalInfo;
        }
        else
        {
            // Too deep: nothing of the file is handed out.
            description.Init();
            LogReadFailure("UAppGuiFileParser::ParserFile fail: %s", path);
        }
    }
    // Runs for success and refusal alike, and only after the walk, since first was taken from this
    // list.
    root->ReleaseChildNodes(children);
    return ok;
}

// Overwrites value even when the answer is false; a missing attribute and an empty one look the
// same to the caller.
bool UAppGuiFileParser::GetAttributeValue(UXmlNode* node, const UString& name, UString& value)
{
    value = UString(node != nullptr ? node->GetAttribute(name.CStr()).c_str() : "");
    return !value.IsEmpty();
}

void UAppGuiFileParser::GenerateAdditionalInfo(UXmlNode* root)
{
    // Without this, a fact absent from the present file would survive from the one parsed before.
    m_AdditionalInfo.m_InfoMap.clear();
    for (const char* key : {UGuiFileConstants::A_NAME, UGuiFileConstants::A_TEMPLATE, UGuiFileConstants::A_VERSION})
    {
        UString value;
        if (GetAttributeValue(root, UString(key), value))
            m_AdditionalInfo.m_InfoMap[UString(key)] = value;
    }
}

UString UAppGuiFileParser::GetPositonValueForTemplate(UString& position)
{
    UCoordinatePositionTemplate* seats = m_AdditionalInfo.GetPositionTemplate();
    if (seats == nullptr)
        return position;
    UString translated = seats->GetItemPosition(position);
    // An empty answer counts as no translation, so a literal position passes through as written.
    return translated.IsEmpty() ? position : translated;
}

bool UAppGuiFileParser::GenerateWidgetInfo(UXmlNode* node, UNewWidgetInfo& description, int depth)
{
    // The root description has depth 1, so level 64 is still read and level 65 is refused. Nothing
    // has been fetched yet that would need releasing.
    if (depth > kMaxDepth)
        return false;
    GenerateWidgetGlobalProperties(node, description);
    UXmlNodeList* children = node->GetChildNodes();
    GenerateWidgetSpecialProperties(children, description);
    // The result is held rather than returned at once, so that the list is released on a refusal
    // too.
    const bool ok = GenerateWidgetChildWidgetsInfo(children, description, depth);
    node->ReleaseChildNodes(children);
    return ok;
}

void UAppGuiFileParser::GenerateWidgetGlobalProperties(UXmlNode* node, UNewWidgetInfo& description)
{
    UString value;
    if (GetAttributeValue(node, UString(UWidgetInfoConstants::P_TYPE), value))
        description.m_globalProperties[UString(UWidgetInfoConstants::P_TYPE)] = value;
    if (GetAttributeValue(node, UString(UWidgetInfoConstants::P_POSITION), value))
        description.m_globalProperties[UString(UWidgetInfoConstants::P_POSITION)] = GetPositonValueForTemplate(value);
    if (GetAttributeValue(node, UString(UWidgetInfoConstants::P_CTRL_FACTORY), value))
        description.m_globalProperties[UString(UWidgetInfoConstants::P_CTRL_FACTORY)] = value;
}

void UAppGuiFileParser::GenerateWidgetSpecialProperties(UXmlNodeList* children, UNewWidgetInfo& description)
{
    const int count = children != nullptr ? static_cast<int>(children->GetCount()) : 0;
    for (int i = 0; i < count; ++i)
    {
        UXmlNode* child = children->GetNode(i);
        if (!IsElementNamed(child, UGuiFileConstants::N_PROPERTY))
            continue;
        UString key;
        UString value;
        GetAttributeValue(child, UString(UGuiFileConstants::A_KEY), key);
        GetAttributeValue(child, UString(UGuiFileConstants::A_VALUE), value);
        // Entries are appended in file order, with duplicates and with empty keys or values kept.
        description.m_specialProperties.emplace_back(key, value);
    }
}

bool UAppGuiFileParser::GenerateWidgetChildWidgetsInfo(UXmlNodeList* children, UNewWidgetInfo& description, int depth)
{
    const int count = children != nullptr ? static_cast<int>(children->GetCount()) : 0;
    for (int i = 0; i < count; ++i)
    {
        UXmlNode* child = children->GetNode(i);
        if (!IsElementNamed(child, UGuiFileConstants::N_WIDGET))
            continue;
        // Appended first and filled in place. The reference from back() stays valid because deeper
        // calls grow the child's own m_children, not this vector.
        description.m_children.emplace_back();
        if (!GenerateWidgetInfo(child, description.m_children.back(), depth + 1))
            return false;
    }
    return true;
}
