/*
 * Collects the timings of a windowed run and turns them into two lines of text. Frame only appends
 * and sums, leaving selection and division to Report, which changes nothing and can be called
 * again. The intervals are kept singly because percentiles need them.
 */
#include "app/WindowProfile.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace {

// Takes a copy because nth_element reorders it. The list must not be empty, or size() - 1 wraps
// round. The index rounds down: of 10 values, 0.99 gives 8.91, so index 8, the second largest.
double Percentile(std::vector<double> values, double share) {
    const auto at = static_cast<std::ptrdiff_t>(share * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + at, values.end());
    return values[static_cast<std::size_t>(at)];
}

}  // namespace

void WindowProfile::Frame(double interval, double busy,
                          const engine::GraphicsModule::FrameCost& cost, int drawCalls) {
    intervals_.push_back(interval);
    busy_ += busy;
    submit_ += cost.submit;
    present_ += cost.present;
    drawCalls_ += drawCalls;
}

std::string WindowProfile::Report() const {
    if (intervals_.empty()) return "bench: no window frame was timed\n";
    const double frames = static_cast<double>(intervals_.size());
    const double wall = std::accumulate(intervals_.begin(), intervals_.end(), 0.0);
    const double ms = 1000.0 / frames;
    // The busy time contains submission and presenting, so the four printed parts add up to the
    // whole frame.
    const double game = busy_ - submit_ - present_;
    char text[512];
    std::snprintf(text, sizeof text,
                  "bench: window %.1f frames/s; frame time median %.1f ms, 99th percentile %.1f"
                  " ms; %.0f draw calls\n"
                  "bench: per frame %.1f ms = game %.1f + render submission %.1f + swap %.1f +"
                  " waiting %.1f\n",
                  frames / wall, Percentile(intervals_, 0.5) * 1000.0,
                  Percentile(intervals_, 0.99) * 1000.0, static_cast<double>(drawCalls_) / frames,
                  wall * ms, game * ms, submit_ * ms, present_ * ms, (wall - busy_) * ms);
    return text;
}
