#include "UTouchPadCtrlMaker.h"

UTouchPadCtrlMaker::~UTouchPadCtrlMaker() = default;

void UTouchPadCtrlMaker::AppendNavi(int) {}

void UTouchPadCtrlMaker::DoWork(UTouchPadActionInterface*) {}

UTouchPadCtrlMaker* UTouchPadCtrlMaker::Clone() const
{
    return nullptr;
}

int32_t UTouchPadCtrlMaker::GetNavActivePageId()
{
    return m_nNavActivePageId;
}

bool UTouchPadCtrlMaker::CanBeCompatible() const
{
    return false;
}

int UTouchPadCtrlMaker::GetModalId() const
{
    return 0;
}
