#pragma once

#include "UChildMessage.h"
#include "UComboBox.h"
#include "UMeasFormMessages.h"

#include <initializer_list>
#include <utility>

// The finding code of the page combo box whose selection change the mail
// reports (each combo paired with the item code of the finding it shows);
// 0 for other mail, another sender or no mail.
inline int FindingCodeOfSelectionMail(const UChildMessage* p_mail,
                                      std::initializer_list<std::pair<const UComboBox*, int>> codes)
{
    if (p_mail == nullptr || p_mail->Message != MSG_COMBO_SELECTION_CHANGED)
        return 0;
    for (const auto& [p_combo, n_code] : codes)
        if (p_combo != nullptr && p_combo->GetId() == p_mail->ChildId)
            return n_code;
    return 0;
}
