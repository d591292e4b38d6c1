#pragma once

// The screen object (0x1001001) as far as menus use it: it moves the given
// cursor on the move-cursor message (lParam (y << 16) | x) and notes every
// message it gets.

#include "UCursor.h"
#include "UMenuMessages.h"
#include "UMessage.h"
#include "UObject.h"

#include <cstdint>
#include <vector>

class ScreenCursorStub : public UObject
{
public:
    struct Received
    {
        int message;
        short wParam;
        long long lParam;
    };

    explicit ScreenCursorStub(UCursor* cursor = nullptr) : UObject(nullptr, UMenuMessages::ID_SCREEN), m_pCursor(cursor)
    {
    }

    void HandleSyncMessage(UMessage* msg) override
    {
        m_Received.push_back({msg->Message, msg->WParam, msg->LParam});
        if (msg->Message == UMenuMessages::MSG_MOVE_CURSOR && m_pCursor != nullptr)
            m_pCursor->SetPosi(static_cast<int16_t>(msg->LParam & 0xFFFF), static_cast<int16_t>(msg->LParam >> 16));
    }
    // The last cursor position asked for, as {x, y}; {-1, -1} for none.
    std::vector<int> LastMove() const
    {
        for (auto it = m_Received.rbegin(); it != m_Received.rend(); ++it)
            if (it->message == UMenuMessages::MSG_MOVE_CURSOR)
                return {static_cast<int16_t>(it->lParam & 0xFFFF), static_cast<int16_t>(it->lParam >> 16)};
        return {-1, -1};
    }

    std::vector<Received> m_Received;
    UCursor* m_pCursor;
};
