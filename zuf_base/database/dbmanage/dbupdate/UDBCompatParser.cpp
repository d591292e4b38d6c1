#include "UDBCompatParser.h"

UDBCompatParser::~UDBCompatParser() = default;

std::string& UDBCompatParser::GetErrorString() { return m_strError; }
