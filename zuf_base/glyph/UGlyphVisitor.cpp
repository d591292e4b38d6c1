#include "UGlyphVisitor.h"

UGlyphVisitor::~UGlyphVisitor() = default;
