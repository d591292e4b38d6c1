#pragma once

#include "HaldenExport.h"
#include "UAppGuiAdditionalInfo.h"
#include "UNewWidgetInfo.h"
#include "UString.h"

#include <map>
#include <vector>

class UXmlDocument;
class UXmlElement;

// Writes a description tree as an application GUI file: the facts as the
// root's attributes, each description as a "Widget" with its keyed
// properties as attributes, its ordered properties as "Property" children
// and then its child descriptions. Positions at a seat of the file's
// coordinate template are written as the seat's tag. The old file is
// replaced only when the whole document was written.
class HALDEN_EXPORT UAppGuiFileGenerator
{
public:
    UAppGuiFileGenerator() = default;
    virtual ~UAppGuiFileGenerator();

    // The writer's result.
    bool GenerateConfigFile(UString& path, const UNewWidgetInfo& description, UAppGuiAdditionalInfo& facts);

    const UAppGuiAdditionalInfo& GetAdditionalInfo() const { return m_AdditionalInfo; }

private:
    // The seat tag of a position of the file's template, or the text.
    UString GetPositonTagNameForTemplate(UString& position);
    void PreprocessWidgetInfo(UNewWidgetInfo& description);
    // A complete "Widget" element for the description.
    UXmlElement* GenerateWidgetXmlElement(UXmlDocument* document, const UNewWidgetInfo& description);
    void XmlElementAddAttribute(UXmlElement* element, const std::map<UString, UString>& attributes);
    void XmlElementAddPropertyNode(UXmlElement* element, UXmlDocument* document,
                                   const std::vector<UNewWidgetInfo::Pair>& properties);
    void XmlElementAddWidgetNode(UXmlElement* element, UXmlDocument* document,
                                 const std::vector<UNewWidgetInfo>& children);

    UAppGuiAdditionalInfo m_AdditionalInfo;
};
