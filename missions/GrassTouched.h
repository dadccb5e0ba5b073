#pragma once

#include "missions/ConeTouched.h"

// A grass strip beside a course's road: the same rule as a cone's.
class GrassTouched : public ConeTouched {
protected:
    void Touch(CheckMain& course) override;
};
