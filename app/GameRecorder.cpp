#include "app/GameRecorder.h"

#include <cmath>

#include "engine/core/Screen.h"

std::unique_ptr<GameRecorder> GameRecorder::Open(const std::string& path,
                                                 const RecordingHeader& header,
                                                 std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + path;
        return nullptr;
    }
    std::unique_ptr<GameRecorder> recorder(new GameRecorder(std::move(out)));
    recorder->width_ = header.width;
    recorder->height_ = header.height;
    recorder->Write(header.ToJson());
    recorder->out_.flush();
    return recorder;
}

void GameRecorder::Listen(engine::InputState& state) {
    state.SetDeviceListener([this](const engine::InputEvent& event) { Heard(event); });
}

// A mouse button goes down or up where the pointer was last moved; the window sends the move
// and the button together, and they are written as one line.
void GameRecorder::Heard(const engine::InputEvent& event) {
    using Kind = engine::InputEvent::Kind;
    if (event.kind == Kind::MouseMove) pointer_ = event.position;
    RecordedInput::Json line = RecordedInput::ToJson(event, 0.0, pointer_);
    line.erase("t");
    if (event.kind == Kind::MouseButton && !pending_.empty() && RecordedInput::Merge(pending_.back(), line))
        return;
    pending_.push_back(std::move(line));
}

// The frame time is kept exact; `t`, read by people, to the trace's six decimals.
void GameRecorder::BeginFrame(double unscaled, float dt) {
    const double t = std::round(unscaled * 1e6) / 1e6;
    Write({{"t", t}, {"dt", dt}});
    if (engine::Screen::width() != width_ || engine::Screen::height() != height_) {
        width_ = engine::Screen::width();
        height_ = engine::Screen::height();
        Write({{"t", t}, {"window", {width_, height_}}});
    }
    for (RecordedInput::Json& input : pending_) {
        RecordedInput::Json line{{"t", t}};
        line.update(input);
        Write(line);
    }
    pending_.clear();
    out_.flush();
}

void GameRecorder::End(double unscaled) {
    Write({{"t", std::round(unscaled * 1e6) / 1e6}, {"end", true}});
    out_.flush();
}

void GameRecorder::Write(const RecordedInput::Json& line) {
    out_ << line.dump() << '\n';
}
