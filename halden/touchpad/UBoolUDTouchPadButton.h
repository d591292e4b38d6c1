/*
 * Adds a type code and a stored reversion type to the on/off button.
 */
#pragma once

#include "HaldenExport.h"
#include "UBoolTouchPadButton.h"

#include <cstdint>

// An on/off button that carries a reversion type for its users.
class HALDEN_EXPORT UBoolUDTouchPadButton : public UBoolTouchPadButton
{
public:
    static constexpr int kType = 178;
    using ReversionType = int32_t;

    UBoolUDTouchPadButton(UObject* parent, int id, int x, int y, int width, int height);

    int GetType() const override { return kType; }
    ReversionType GetReversionType() const { return m_nReversionType; }
    void SetReversionType(ReversionType type) { m_nReversionType = type; }

private:
    // Starts at 0 and is only stored and returned; no method of this class acts on it.
    ReversionType m_nReversionType = 0;
};
