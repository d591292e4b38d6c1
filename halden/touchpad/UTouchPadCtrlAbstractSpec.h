#pragma once

#include "HaldenExport.h"

#include <map>
#include <string>

class UObject;
class UTouchPadCtrlSpec;
class UWidget;
class UXmlNode;

// The root of the light control descriptions read from one element of a
// layout file: the page of the zone the control sits on, the name of the
// most derived class and the control's named text parameters.
class HALDEN_EXPORT UTouchPadCtrlAbstractSpec
{
public:
    using ParamMap = std::map<std::string, std::string>;

    UTouchPadCtrlAbstractSpec();
    UTouchPadCtrlAbstractSpec(const UTouchPadCtrlAbstractSpec&) = default;
    UTouchPadCtrlAbstractSpec& operator=(const UTouchPadCtrlAbstractSpec&) = default;
    virtual ~UTouchPadCtrlAbstractSpec();

    // A new control under the parent (the caller owns it), or null.
    virtual UWidget* CreateCtrl(UObject* parent) = 0;
    virtual UTouchPadCtrlSpec* Clone() const = 0;
    virtual void SetParmMap(const ParamMap& params);
    virtual std::string GetSpecType() const;
    // Reported: this level reads nothing from a layout element.
    virtual void InitSpecByXmlNode(UXmlNode* node);
    // Adds the "Param" children's "Key" and "Value"; true when the map then
    // holds any entry.
    virtual bool InitParamMapByXmlNode(UXmlNode* node);

    int GetPageIndex() const { return m_nPageIndex; }
    void SetPageIndex(int index) { m_nPageIndex = index; }
    void InitSpecType(const std::string& type) { m_SpecType = type; }
    const ParamMap& GetParamMap() const { return m_ParamMap; }

    // Leading blanks and a sign, up to the first non-digit; no digits give
    // 0, values past the 32-bit range stop at its ends.
    static int ToDecimalInt(const std::string& text);
    // The integer attribute by that rule; -1 when it is missing, empty or
    // outside minimum .. maximum. The layout file reader reads by it too.
    static int ReadIntAttribute(UXmlNode* node, const char* name, int minimum, int maximum);
    // Sets params["Key"] = "Value" ("yes" when empty) for each child named
    // exactly "Param", in document order; an empty key is reported and kept.
    static void ReadParamChildren(UXmlNode* node, ParamMap& params);

protected:
    bool ParseParamToInt(const std::string& key, int& out) const;
    bool ParseParamToString(const std::string& key, std::string& out) const;

private:
    int m_nPageIndex = -1;
    std::string m_SpecType;
    ParamMap m_ParamMap;
};
