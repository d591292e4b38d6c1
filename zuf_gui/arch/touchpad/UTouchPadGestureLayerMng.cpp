#include "UTouchPadGestureLayerMng.h"

#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UMessage.h"
#include "UStrLogItem.h"
#include "USysLog.h"
#include "UTouchPadGestureLayer.h"

#include <cstdint>

UTouchPadGestureLayerMng::UTouchPadGestureLayerMng() : UObject(RudevUrudev::GetSecondScreen(), Id_GestureLayerMng)
{
}

UTouchPadGestureLayerMng::~UTouchPadGestureLayerMng()
{
    delete m_pGestureLayer;
    m_pGestureLayer = nullptr;
}

void UTouchPadGestureLayerMng::HandleSyncMessage(UMessage* msg)
{
    switch (msg->Message)
    {
    case MSG_MOUSE_MOVE:
        if (m_pGestureLayer != nullptr)
        {
            const auto packed = static_cast<uint32_t>(msg->LParam);
            m_pGestureLayer->Draw(static_cast<int16_t>(packed & 0xFFFFu), static_cast<int16_t>(packed >> 16));
        }
        break;
    case MSG_MOUSE_LB_DOWN:
        delete m_pGestureLayer;
        m_pGestureLayer = new UTouchPadGestureLayer();
        Log("Custom Gesture Start");
        break;
    case MSG_MOUSE_LB_UP:
        if (m_pGestureLayer != nullptr)
        {
            m_pGestureLayer->SetToDoOpaquelyHide(true);
            delete m_pGestureLayer;
            m_pGestureLayer = nullptr;
        }
        Log("Custom Gesture End");
        break;
    case MSG_GESTURE_IGNORED_1:
    case MSG_GESTURE_IGNORED_2:
        break;
    case MSG_GESTURE_END:
        Log("Custom Gesture End");
        break;
    default:
        UObject::HandleSyncMessage(msg);
        break;
    }
}

void UTouchPadGestureLayerMng::Log(const char* text)
{
    USysLog::Instance()->Debug("zuvavir.zuf.gui", UStrLogItem("%s", text));
}
