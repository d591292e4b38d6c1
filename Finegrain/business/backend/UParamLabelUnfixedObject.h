#pragma once

#include "UParamLabelObject.h"

struct UFinegrain2DParamArea;
class UFinegrainVelmoraParamPack;
struct UFinegrainVMInfo;

// A label whose text is formatted from the current parameters.
class UParamLabelUnfixedObject : public UParamLabelObject {
public:
    static constexpr int kTextBytes = 64;

    using UParamLabelObject::UParamLabelObject;

    bool Update() override;
    void OnChanges(const std::vector<UChangeRecord>&, bool*) override {}
    // `buffer` holds kTextBytes zeroed bytes; the result is the text to show.
    virtual const char* FormatText(char* buffer) = 0;

protected:
    // The loaded exam's records; the empty record while none is loaded.
    static const UFinegrain2DParamArea& Area();
    static const UFinegrainVelmoraParamPack& Pack();
    static const UFinegrainVMInfo& VMInfo();
    static const char* Separator();
};
