/*
 * Stores a copy of the ruler name handed to the constructor.
 */
#include "URulerNameCmd.h"

URulerNameCmd::URulerNameCmd(const std::string& str_ruler_name) : m_strRulerName(str_ruler_name) {}

URulerNameCmd::~URulerNameCmd() = default;
