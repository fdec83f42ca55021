/*
 * Defines the defaulted destructor of ZdrojRady outside its class definition.
 */
#include "hra/ZdrojRady.h"

ZdrojRady::~ZdrojRady() = default;
