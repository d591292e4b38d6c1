#pragma once

// The two circle sizes the user last chose for a pair of circles (the
// brightness ratio, the hepatorenal index); 0 or less: none chosen yet.
struct UHRICircleInfo
{
    float fFirst = 0.0F;
    float fSecond = 0.0F;

    bool operator==(const UHRICircleInfo& other) const = default;
};
