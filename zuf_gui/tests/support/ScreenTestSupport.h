#pragma once

// A main screen for the layer and focus-root tests: a UAbstractScreen with
// the three GUI layers and a cursor on a device that draws nowhere. It is
// the process's main screen while it lives and puts the previous one back.

#include "NullCursorDevice.h"
#include "RudevUrudev.h"
#include "UAbstractScreen.h"
#include "UAppLayer.h"
#include "UCursor.h"
#include "USysLayer.h"
#include "UTopmostLayer.h"

class TestMainScreen : public UAbstractScreen
{
public:
    // A host parent keeps the screen from being a root, which a walk over
    // its subtree reports; under a host the screen takes the main screen's
    // id, as only screens may hang below an object that is not drawn.
    explicit TestMainScreen(short width = 640, short height = 480, UObject* host = nullptr)
        : UAbstractScreen(host, host != nullptr ? Id_Screen : 0, 0, 0, width, height),
          m_pSaved(RudevUrudev::s_pScreen)
    {
        RudevUrudev::s_pScreen = this;
        m_pCursor = new UCursor(new NullCursorDevice, width, height);
        m_MouseResManagerId = Id_MouseResManager;
    }
    ~TestMainScreen() override
    {
        FreeChildren();
        delete m_pCursor;
        m_pCursor = nullptr;
        RudevUrudev::s_pScreen = m_pSaved;
    }

    void CaptureMouse() override {}
    void CaptureFocus() override {}
    void CreateGUILayers() override
    {
        m_pAppLayer = new UAppLayer(this);
        m_pSysLayer = new USysLayer;
        m_pTopmostLayer = new UTopmostLayer;
    }

private:
    UAbstractScreen* m_pSaved;
};
