#include "platform/Milestones.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace milestones {
namespace {

std::mutex mutex;
std::vector<const char*> waiting; // for the next picture on screen

int logFile() {
    static const int fd = [] {
        const char* path = std::getenv("PELKO_MILESTONES");
        return path && *path ? ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }();
    return fd;
}

void write(const char* name) {
    using namespace std::chrono;
    auto us = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    std::string line = std::string(name) + " " + std::to_string(us) + "\n";
    // One write per line, so that a reader polling the file never sees half of one.
    [[maybe_unused]] auto n = ::write(logFile(), line.data(), line.size());
}

} // namespace

void reach(const char* name) {
    if (logFile() < 0) return;
    std::lock_guard lock(mutex);
    write(name);
}

void reachWhenShown(const char* name) {
    if (logFile() < 0) return;
    std::lock_guard lock(mutex);
    waiting.push_back(name);
}

void shown() {
    if (logFile() < 0) return;
    std::lock_guard lock(mutex);
    for (const char* name : waiting) write(name);
    waiting.clear();
}

} // namespace milestones
