/*
 * The panel adds no cleanup of its own to UWidget's.
 */
#include "UTouchPadShadowAppPanel.h"

UTouchPadShadowAppPanel::~UTouchPadShadowAppPanel() = default;
