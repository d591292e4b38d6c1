#pragma once

#include "GaugeworkExport.h"

#include <string>

class UMeasQualifier;

// The display text of a qualifier in the report data document: the
// captions of its location, position property, pole and distance, blank
// separated; a position whose property is "None" and the distance "None"
// add only their blank, and the last blank is dropped. Empty for a null
// qualifier and for one without any of these.
GAUGEWORK_EXPORT std::string GetQualifierCaption(const UMeasQualifier* p_qualifier);
