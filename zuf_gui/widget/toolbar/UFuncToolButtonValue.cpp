#include "UFuncToolButtonValue.h"

UFuncToolButtonValue::~UFuncToolButtonValue() = default;
