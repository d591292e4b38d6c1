/*
 * Creates both stages as its children and forwards to them; the destructor calls neither stage's
 * exit, so ExitZuf has to be called beforehand.
 */
#include "ZufInit.h"

#include "ZufBaseInit.h"
#include "ZufGuiInit.h"

ZufInit::ZufInit(UObject* parent)
    : UObject(parent, 0), m_pZufBaseInit(new ZufBaseInit(this)), m_pZufGuiInit(new ZufGuiInit(this))
{
}

ZufInit::~ZufInit()
{
    delete m_pZufBaseInit;
    m_pZufBaseInit = nullptr;
    delete m_pZufGuiInit;
    m_pZufGuiInit = nullptr;
}

void ZufInit::InitZuf()
{
    m_pZufBaseInit->InitZufBase();
    m_pZufGuiInit->InitZufGui();
}

void ZufInit::ExitZuf()
{
    m_pZufGuiInit->ExitZufGui();
    m_pZufBaseInit->ExitZufBase();
}
