/*
 * Reports a touch to the course as grass by overriding Touch.
 */
#include "missions/GrassTouched.h"

#include "missions/CheckMain.h"

void GrassTouched::Touch(CheckMain& course) {
    course.TouchGrass();
}
