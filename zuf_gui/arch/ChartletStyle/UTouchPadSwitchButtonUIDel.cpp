#include "UTouchPadSwitchButtonUIDel.h"

UTouchPadSwitchButtonUIDel::UTouchPadSwitchButtonUIDel() = default;

UTouchPadSwitchButtonUIDel::~UTouchPadSwitchButtonUIDel() = default;
