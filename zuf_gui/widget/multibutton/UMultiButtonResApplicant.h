#pragma once

#include "UResourceApplicant.h"
#include "ZufGuiExport.h"

#include <cstdint>

class UAbstractMultiButtonSpec;
class UMultiButtonResUserInfo;

// The applicant of the multi-button panel ("MultiButtonPanel"): a context
// asks for the row of buttons under the screen with a package spec, and
// either navigation functions or a text. The manager keeps its own clone
// of each request.
class ZUF_GUI_EXPORT UMultiButtonResApplicant : public UResourceApplicant
{
public:
    UMultiButtonResApplicant(UObject* context, int managerId);
    UMultiButtonResApplicant(const UMultiButtonResApplicant&) = default;
    UMultiButtonResApplicant& operator=(const UMultiButtonResApplicant&) = default;
    ~UMultiButtonResApplicant() override;

    // The spec with the first count navigation ids, the one at the index
    // current.
    ResourceCaptureResult CaptureMultiButtonRes(const UAbstractMultiButtonSpec* spec, int navigationNum,
                                                const int32_t* navigationIds, int index, int priority);
    // The spec with a text; only for an applicant that is not compatible
    // (reported, and nothing is asked, otherwise).
    ResourceCaptureResult CaptureMultiButtonRes(const UAbstractMultiButtonSpec* spec, const char* text, int priority);
    virtual void ChangeMultiButton(const UAbstractMultiButtonSpec* spec, const int32_t* navigationIds,
                                   int navigationNum, int index);
    virtual void ChangeMultiButton(const UAbstractMultiButtonSpec* spec, const char* text);

    void SetResCompatible(bool compatible) { m_bCompatible = compatible; }
    bool IsResCompatible() const { return m_bCompatible; }

private:
    void FillNavigationRequest(UMultiButtonResUserInfo& info, const UAbstractMultiButtonSpec* spec,
                               const int32_t* navigationIds, int navigationNum, int index);

    bool m_bCompatible = false;
};
