#pragma once

#include "HaldenExport.h"
#include "ULabel.h"

#include <string>

// A label that carries a parameter text beside its caption; the skin's
// delegate for its type code draws the two.
class HALDEN_EXPORT UCaptionAndParamLabel : public ULabel
{
public:
    static constexpr int TYPE_CODE = 261;

    UCaptionAndParamLabel(UObject* parent, int id, short x, short y, short width, short height);
    ~UCaptionAndParamLabel() override;

    int GetType() const override { return TYPE_CODE; }
    // A null text is ignored.
    void SetParam(const char* param);
    std::string GetParam() const { return m_strParam; }

private:
    std::string m_strParam;
};
