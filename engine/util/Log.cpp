#include "engine/util/Log.h"

#include <cstdio>

namespace engine {
namespace {
bool enabled = true;
std::function<void(Log::Level, const std::string&)> sink;
}  // namespace
void Log::Write(Level level, const std::string& message) {
    if (sink) sink(level, message);
    if (!enabled && level != Level::Error) return;
    std::fprintf(stderr, "%s\n", message.c_str());
}
void Log::SetEnabled(bool e) { enabled = e; }
void Log::SetSink(std::function<void(Level, const std::string&)> s) { sink = std::move(s); }
}  // namespace engine
