#include "UDicomFileVistor.h"

UDicomFileVistor::~UDicomFileVistor() = default;
