/*
 * Defines the virtual destructor through which derived nodes are destroyed.
 */
#include "UReportNode2.h"

UReportNode2::~UReportNode2() = default;
