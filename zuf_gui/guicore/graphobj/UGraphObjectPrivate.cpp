/*
 * Sets the starting rectangle and frees the owned helpers. The focus strategy, dirty region and
 * cursor bitmap are left alone by the destructor.
 */
#include "UGraphObjectPrivate.h"

#include "UAbstractUIDelegate.h"
#include "UAbstractSpeechApplicationAssistant.h"
#include "UCursorStrategy.h"
#include "UGraphObjectState.h"
#include "UUIBuilder.h"
#include "UZufGuiDataExchangeCenter.h"

UGraphObjectPrivate::UGraphObjectPrivate(UGraphObject* owner) : m_pOwner(owner)
{
    // Until a widget sets its real rectangle an object spans the screen.
    const ZufLayoutInfo* layout = UZufGuiDataExchangeCenter::Instance()->GetZufLayoutInfo();
    m_BoundRect.SetRect(0, 0, layout->GetScreenWidth(), layout->GetScreenHeight());
}

UGraphObjectPrivate::~UGraphObjectPrivate()
{
    // The headers included above make these types complete, which delete needs to run their
    // destructors.
    delete m_pUserDefUIDelegate;
    delete m_pUIBuilder;
    delete m_pCursorStrategy;
    delete m_pSpeechAssistant;
    delete m_pGraphState;
    delete[] m_pLeftKeyFlag;
    delete[] m_pRightKeyFlag;
}
