#pragma once

#include "GaugeworkExport.h"
#include "UEditText.h"

// An edit whose Enter key asks its parent (request 0x1002043) to take the
// value, so that a dialog can accept it without a press on its OK button.
class GAUGEWORK_EXPORT UEnterRequestEditText : public UEditText
{
public:
    static constexpr int s_nReqEnter = 0x1002043;

    UEnterRequestEditText(UObject* p_parent, int n_id, short n_x, short n_y, short n_width, short n_height);
    ~UEnterRequestEditText() override;

    void MsgKeyChar(UMessage* p_msg) override;
};
