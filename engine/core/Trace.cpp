/*
 * Writes trace events as lines of JSON to one process-wide output stream. An Event gathers its
 * line in memory: the constructor opens the object, each field call appends a key and value, and
 * the destructor closes the object and writes it. Whether an event records anything is settled
 * when it is constructed, so with no stream open the field calls just return.
 */
#include "engine/core/Trace.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

std::unique_ptr<std::ofstream>& Output() {
    static std::unique_ptr<std::ofstream> out;
    return out;
}

}  // namespace

bool Trace::Open(const std::string& path) {
    // The new stream is opened before the old one is replaced, so a failed open leaves a running
    // trace in place.
    auto out = std::make_unique<std::ofstream>(path, std::ios::trunc);
    if (!*out) {
        Debug::LogError("cannot write the trace file " + path);
        return false;
    }
    Output() = std::move(out);
    return true;
}

void Trace::Close() { Output().reset(); }

bool Trace::enabled() { return Output() != nullptr; }

std::string Trace::FormatNumber(double value) {
    // JSON has no NaN or infinity, so these become null.
    if (!std::isfinite(value)) return "null";
    char buffer[64];
    // The fixed format always prints a decimal point, which stops the zero stripping: 100.000000
    // becomes "100." and then "100", while 2.500000 becomes "2.5". A tiny negative such as
    // -0.0000001 ends as "-0" and is returned as "0".
    std::snprintf(buffer, sizeof buffer, "%.6f", value);
    std::string text = buffer;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}

std::string Trace::Quote(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

Trace::Event::Event(std::string_view name) : active_(enabled()) {
    if (!active_) return;
    line_ = "{\"t\":" + FormatNumber(Time::unscaledTimeAsDouble()) + ",\"event\":" + Quote(name);
}

Trace::Event::~Event() {
    // The stream is checked again because the trace may have been closed since this event began.
    if (!active_ || !Output()) return;
    *Output() << line_ << "}\n";
    // Flushing after each event keeps the lines already written if the process dies later.
    Output()->flush();
}

// The leading comma is always right because the constructor has already written two fields.
// Callers check active_ first.
void Trace::Event::Key(std::string_view key) {
    line_ += ',';
    line_ += Quote(key);
    line_ += ':';
}

Trace::Event& Trace::Event::Int(std::string_view key, long long value) {
    if (active_) {
        Key(key);
        line_ += std::to_string(value);
    }
    return *this;
}

Trace::Event& Trace::Event::Float(std::string_view key, double value) {
    if (active_) {
        Key(key);
        line_ += FormatNumber(value);
    }
    return *this;
}

Trace::Event& Trace::Event::Str(std::string_view key, std::string_view value) {
    if (active_) {
        Key(key);
        line_ += Quote(value);
    }
    return *this;
}

Trace::Event& Trace::Event::Bool(std::string_view key, bool value) {
    if (active_) {
        Key(key);
        line_ += value ? "true" : "false";
    }
    return *this;
}

Trace::Event& Trace::Event::Null(std::string_view key) {
    if (active_) {
        Key(key);
        line_ += "null";
    }
    return *this;
}

Trace::Event& Trace::Event::StrList(std::string_view key, const std::vector<std::string>& values) {
    if (!active_) return *this;
    Key(key);
    line_ += "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) line_ += ',';
        line_ += Quote(values[i]);
    }
    line_ += "]";
    return *this;
}

Trace::Event& Trace::Event::FloatList(std::string_view key, const std::vector<double>& values) {
    if (!active_) return *this;
    Key(key);
    line_ += "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) line_ += ',';
        line_ += FormatNumber(values[i]);
    }
    line_ += "]";
    return *this;
}

}  // namespace engine
