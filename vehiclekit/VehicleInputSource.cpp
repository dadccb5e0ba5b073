/*
 * Unregisters a source on destruction, so Current() stops pointing at it.
 */
#include "vehiclekit/VehicleInputSource.h"

VehicleInputSource::~VehicleInputSource() {
    Release(this);
}
