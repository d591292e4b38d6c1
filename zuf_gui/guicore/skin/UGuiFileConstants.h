#pragma once

// The element and attribute names of application GUI files: the root with
// the file's facts, one element per widget description and one per entry of
// a description's ordered property list. The texts are the stored format.
class UGuiFileConstants
{
public:
    static constexpr const char* N_ROOT = "AppGui";
    static constexpr const char* N_WIDGET = "Widget";
    static constexpr const char* N_PROPERTY = "Property";
    // Root attributes: the file's name, its coordinate position template
    // and its version.
    static constexpr const char* A_NAME = "Name";
    static constexpr const char* A_TEMPLATE = "Template";
    static constexpr const char* A_VERSION = "Version";
    // Attributes of a property entry.
    static constexpr const char* A_KEY = "key";
    static constexpr const char* A_VALUE = "value";
};
