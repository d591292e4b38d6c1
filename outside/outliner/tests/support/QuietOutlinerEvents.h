#pragma once

// A drawer's event handler for tests that look only at what the drawer
// keeps or paints: every event keeps the handler's default answer.

#include "IOutlinerEventHandler.h"

class QuietOutlinerEvents : public IOutlinerEventHandler
{
};
