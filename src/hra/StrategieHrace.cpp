/*
 * Defines the defaulted destructor of StrategieHrace outside its class definition.
 */
#include "hra/StrategieHrace.h"

StrategieHrace::~StrategieHrace() = default;
