#include "UTouchPadChildToolButton.h"
