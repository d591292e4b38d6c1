#pragma once

#include "HaldenExport.h"
#include "UAppGuiAdditionalInfo.h"
#include "UString.h"

class UNewWidgetInfo;
class UXmlNode;
class UXmlNodeList;

// Reads an application GUI file: the root "AppGui" with the file's facts,
// its first "Widget" the root description with its "Property" entries and
// child "Widget" descriptions. Positions that name seats of the file's own
// coordinate template are read as that template's positions. Descriptions
// nested deeper than kMaxDepth are refused, so that a hostile file cannot
// exhaust the stack.
class HALDEN_EXPORT UAppGuiFileParser
{
public:
    static constexpr int kMaxDepth = 64;

    UAppGuiFileParser() = default;
    virtual ~UAppGuiFileParser();

    // False, logged, for a file that does not read or parse and for one
    // nested too deep; true otherwise, also without a "Widget" (the
    // description then stays empty and the facts as they were).
    bool ParserFile(const UString& path, UNewWidgetInfo& description, UAppGuiAdditionalInfo& facts);
    // The attribute's text, empty when missing; true when not empty.
    bool GetAttributeValue(UXmlNode* node, const UString& name, UString& value);
    // The template's position for a seat tag, or the text unchanged.
    UString GetPositonValueForTemplate(UString& position);

    const UAppGuiAdditionalInfo& GetAdditionalInfo() const { return m_AdditionalInfo; }

private:
    void GenerateAdditionalInfo(UXmlNode* root);
    // False when the nesting is too deep.
    bool GenerateWidgetInfo(UXmlNode* node, UNewWidgetInfo& description, int depth);
    void GenerateWidgetGlobalProperties(UXmlNode* node, UNewWidgetInfo& description);
    void GenerateWidgetSpecialProperties(UXmlNodeList* children, UNewWidgetInfo& description);
    bool GenerateWidgetChildWidgetsInfo(UXmlNodeList* children, UNewWidgetInfo& description, int depth);

    UAppGuiAdditionalInfo m_AdditionalInfo;
};
