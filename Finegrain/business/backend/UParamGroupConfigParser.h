#pragma once

#include <memory>
#include <string>
#include <vector>

#include "UParamItem.h"

class UXMLParser;
class UXmlElement;

// Reads the parameter label configuration file: the label style from the
// root element "ParamLabelGroup", and each display mode's title and labels
// from its "Mode" element.
class UParamGroupConfigParser {
public:
    // The file named by the environment key "ParamGroupConfigFile".
    UParamGroupConfigParser();
    explicit UParamGroupConfigParser(const char* path);
    virtual ~UParamGroupConfigParser();

    // Fills UParamLabelStyle from the root's attributes.
    bool ParseStyle();
    // Appends the labels of the first "Mode" named `modeName`; false (title
    // and items unchanged) when there is none.
    bool ParseMode(const char* modeName, std::string& title, std::vector<UParamItem>& items);

    // Reads the style once per process (again after a failed read).
    static void LoadParamLabelStyleOnce();

private:
    UXmlElement* OpenRoot(UXMLParser& parser) const;

    std::unique_ptr<std::string> mFullPathName;
};
