#include "UFoldLine.h"

UFoldLine::UFoldLine(int16_t n_line_count) : UPersistShape("UFoldLine", {{"line_count", Param::Short, n_line_count}}) {}
