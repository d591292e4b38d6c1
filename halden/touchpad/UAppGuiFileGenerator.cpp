/*
 * Writes a widget description and the file's own facts out as an XML file. GenerateConfigFile
 * makes the document and its root, and GenerateWidgetXmlElement turns each widget into an element,
 * calling itself through XmlElementAddWidgetNode for the children. On the way, position values are
 * replaced by the tag names of the position template that the facts name, so the facts must be
 * stored before the first widget is generated.
 */
#include "UAppGuiFileGenerator.h"

#include "UCoordinatePositionTemplate.h"
#include "UGuiFileConstants.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UWidgetInfoConstants.h"
#include "UXMLWriter.h"
#include "UXmlDocument.h"
#include "UXmlElement.h"

UAppGuiFileGenerator::~UAppGuiFileGenerator() = default;

bool UAppGuiFileGenerator::GenerateConfigFile(UString& path, const UNewWidgetInfo& description,
                                              UAppGuiAdditionalInfo& facts)
{
    m_AdditionalInfo = facts;
    UXMLWriter writer;
    UXmlDocument* document = writer.CreateDocument();
    if (document == nullptr)
        return false;
    UXmlElement* root = document->CreateElement(UGuiFileConstants::N_ROOT);
    bool written = false;
    if (root != nullptr)
    {
        XmlElementAddAttribute(root, m_AdditionalInfo.m_InfoMap);
        // If the widget element cannot be made, the root is still written, with its attributes
        // alone.
        if (UXmlElement* widget = GenerateWidgetXmlElement(document, description))
            root->AppendChild(widget);
        document->AppendChild(root);
        written = writer.Write(document, path.CStr());
    }
    // The document is deleted whether or not the write succeeded.
    delete document;
    if (written)
        USysLog::Instance()->Info("zuvavir.zuf.gui", UStrLogItem("%s", "UAppGuiFileGenerator::GenerateConfigFile success."));
    return written;
}

// Falls back to the position as given when no template is loaded or the template has no tag for
// it, so a position is not lost.
UString UAppGuiFileGenerator::GetPositonTagNameForTemplate(UString& position)
{
    UCoordinatePositionTemplate* seats = m_AdditionalInfo.GetPositionTemplate();
    if (seats == nullptr)
        return position;
    UString tag = seats->GetItemTagName(position);
    return tag.IsEmpty() ? position : tag;
}

void UAppGuiFileGenerator::PreprocessWidgetInfo(UNewWidgetInfo& description)
{
    const auto found = description.m_globalProperties.find(UString(UWidgetInfoConstants::P_POSITION));
    if (found != description.m_globalProperties.end())
        found->second = GetPositonTagNameForTemplate(found->second);
}

UXmlElement* UAppGuiFileGenerator::GenerateWidgetXmlElement(UXmlDocument* document, const UNewWidgetInfo& description)
{
    // Only the keyed properties change on the way out.
    UNewWidgetInfo keyed;
    // The description is const, so the position is replaced in a copy. Only the keyed properties
    // are copied; the special properties and children are read from the original, and each child
    // gets its own copy when its turn comes.
    keyed.m_globalProperties = description.m_globalProperties;
    PreprocessWidgetInfo(keyed);
    UXmlElement* element = document->CreateElement(UGuiFileConstants::N_WIDGET);
    if (element == nullptr)
        return nullptr;
    XmlElementAddAttribute(element, keyed.m_globalProperties);
    XmlElementAddPropertyNode(element, document, description.m_specialProperties);
    XmlElementAddWidgetNode(element, document, description.m_children);
    return element;
}

void UAppGuiFileGenerator::XmlElementAddAttribute(UXmlElement* element, const std::map<UString, UString>& attributes)
{
    // A string without a buffer is written as an empty value, so the attribute still appears in
    // the file.
    for (const auto& [key, value] : attributes)
        element->SetAttribute(key.CStr(), value.CStr() != nullptr ? value.CStr() : "");
}

void UAppGuiFileGenerator::XmlElementAddPropertyNode(UXmlElement* element, UXmlDocument* document,
                                                     const std::vector<UNewWidgetInfo::Pair>& properties)
{
    for (const UNewWidgetInfo::Pair& property : properties)
    {
        // Properties become child nodes in the order of the list, so repeated keys are all kept.
        // One whose node cannot be made is skipped and the rest still follow.
        UXmlElement* node = document->CreateElement(UGuiFileConstants::N_PROPERTY);
        if (node == nullptr)
            continue;
        node->SetAttribute(UGuiFileConstants::A_KEY, property.first.CStr() != nullptr ? property.first.CStr() : "");
        node->SetAttribute(UGuiFileConstants::A_VALUE, property.second.CStr() != nullptr ? property.second.CStr() : "");
        element->AppendChild(node);
    }
}

void UAppGuiFileGenerator::XmlElementAddWidgetNode(UXmlElement* element, UXmlDocument* document,
                                                   const std::vector<UNewWidgetInfo>& children)
{
    // Each child is built with its whole subtree before it is attached; one that cannot be made is
    // left out without stopping its siblings.
    for (const UNewWidgetInfo& child : children)
        if (UXmlElement* node = GenerateWidgetXmlElement(document, child))
            element->AppendChild(node);
}
