#include "UTouchPadActionInterface.h"

UTouchPadActionInterface::~UTouchPadActionInterface() = default;

void UTouchPadActionInterface::ActivePageByFuncID(int, short) {}

int UTouchPadActionInterface::AskCurrentPageIndex()
{
    return 0;
}
