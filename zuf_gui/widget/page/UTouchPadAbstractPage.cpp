/*
 * Anchors the touch-panel page base's virtual destructor in one source file.
 */
#include "UTouchPadAbstractPage.h"

UTouchPadAbstractPage::~UTouchPadAbstractPage() = default;
