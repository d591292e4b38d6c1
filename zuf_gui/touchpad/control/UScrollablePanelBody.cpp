#include "UScrollablePanelBody.h"

UScrollablePanelBody::~UScrollablePanelBody() = default;
