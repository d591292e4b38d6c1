/*
 * Keeps its own copy of the parameter text; a null leaves the earlier text, while an empty string
 * clears it.
 */
#include "UCaptionAndParamLabel.h"

UCaptionAndParamLabel::UCaptionAndParamLabel(UObject* parent, int id, short x, short y, short width,
                                             short height)
    : ULabel(parent, id, x, y, width, height)
{
}

UCaptionAndParamLabel::~UCaptionAndParamLabel() = default;

void UCaptionAndParamLabel::SetParam(const char* param)
{
    if (param != nullptr)
        m_strParam = param;
}
