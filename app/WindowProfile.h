#pragma once

#include <string>
#include <vector>

#include "engine/gl/GraphicsModule.h"

// `--bench` in a window: frames per second, the median and 99th percentile of the time from one
// frame to the next, draw calls, and where a frame's time went: the game (all but drawing),
// handing the drawing to GL, presenting it (where a software rasterizer is waited for) and
// waiting for the next frame. Wall-clock figures, for measuring only.
class WindowProfile {
public:
    // One counted frame: `interval` since the previous frame began, `busy` of it in the frame.
    void Frame(double interval, double busy, const engine::GraphicsModule::FrameCost& cost,
               int drawCalls);
    std::string Report() const;

private:
    std::vector<double> intervals_;
    double busy_ = 0.0, submit_ = 0.0, present_ = 0.0;
    long drawCalls_ = 0;
};
