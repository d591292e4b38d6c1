#pragma once

// The number texts and element steps the groups of the elastography export
// document share.

#include "UStrConvertor.h"
#include "UXmlElement.h"
#include "UXmlDocument.h"

#include <memory>
#include <string>

// A statistic that is missing, or a diameter without a length unit.
constexpr const char* kElasMissing = "---";

// The value with a fixed number of decimals, halves going up.
inline std::string ElasFixed(float f_value, int n_decimals) { return UStrConvertor::fToChar2(f_value, n_decimals); }
// Two decimals and "%".
inline std::string ElasPercent(float f_value) { return ElasFixed(f_value, 2) + "%"; }
// An RLB index: "Off" below 0, else two decimals and "%".
inline std::string ElasRLBText(float f_value) { return f_value < 0.0f ? std::string("Off") : ElasPercent(f_value); }
inline const char* ElasOnOff(bool b_on) { return b_on ? "On" : "Off"; }
inline const char* ElasTrueFalse(bool b_value) { return b_value ? "true" : "false"; }

// An element the caller owns until it is appended (appending takes it).
using ElasElementPtr = std::unique_ptr<UXmlElement>;

inline ElasElementPtr NewElasElement(UXmlDocument* p_doc, const char* sz_name)
{
    return ElasElementPtr(p_doc->CreateElement(sz_name));
}

// Appends the child as the last child of the parent; false for a null child
// or when the library refuses.
inline bool AppendElasElement(UXmlNode* p_parent, ElasElementPtr p_child)
{
    return p_child != nullptr && p_parent->AppendChild(p_child.release());
}
