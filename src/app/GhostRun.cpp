/*
 * Starts a second process whose standard output is a pipe, cuts the bytes that arrive into
 * GhostRecords and files them by level. The constructor leaves the read end non-blocking, so
 * poll() drains what is there and returns, while waitForData() first sleeps until the pipe has
 * something. End of file closes the pipe and reaps the child; fd_ is -1 from then on, which ends
 * both wait loops.
 */
#include "app/GhostRun.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

extern char** environ;

GhostRun::GhostRun(const std::string& program, const std::filesystem::path& recording) {
    int ends[2];
    // The child keeps only the copy that dup2 makes as its standard output, since close-on-exec
    // does not carry over to it. The parent closes its own write end after the spawn, or read()
    // would never report end of file.
    if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe for the ghost");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    std::string file = recording.string();
    const char* argv[] = {program.c_str(), "--ghost-feed", file.c_str(), nullptr};
    int failed = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr,
                               const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (failed) {
        ::close(ends[0]);
        pid_ = -1;
        throw std::runtime_error(program +
                                 ": cannot start the ghost's replay: " + std::strerror(failed));
    }
    fd_ = ends[0];
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
}

GhostRun::~GhostRun() {
    // The signal goes first because waitpid() in close() blocks until the child has exited.
    if (pid_ > 0 && fd_ >= 0) ::kill(pid_, SIGTERM);
    close();
}

void GhostRun::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

void GhostRun::poll() {
    char buf[1 << 14];
    while (fd_ >= 0) {
        ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return; // nothing more yet
        if (n == 0) return close();
        pending_.insert(pending_.end(), buf, buf + n);
        // A read may stop inside a record: of 40 bytes, 32 are taken as two records and 8 stay
        // pending for the next read.
        size_t whole = pending_.size() / sizeof(GhostRecord) * sizeof(GhostRecord);
        for (size_t at = 0; at < whole; at += sizeof(GhostRecord)) {
            GhostRecord r;
            std::memcpy(&r, pending_.data() + at, sizeof r);
            take(r);
        }
        pending_.erase(pending_.begin(), pending_.begin() + long(whole));
    }
}

void GhostRun::waitForData() {
    pollfd p{fd_, POLLIN, 0};
    ::poll(&p, 1, -1);
    poll();
}

void GhostRun::finish() {
    while (fd_ >= 0) waitForData();
}

// A split of the level ends the wait too, since take() adds no frames to a level after its split.
void GhostRun::waitFor(uint32_t level, uint64_t frame) {
    while (fd_ >= 0 && !frameAt(level, frame) && !splitOf(level)) waitForData();
}

void GhostRun::take(const GhostRecord& r) {
    if (r.kind == GhostRecord::Split) {
        splits_.emplace(r.level, r.frames);
    } else if (r.kind == GhostRecord::GameEnd) {
        if (!gameTime_) gameTime_ = r.frames;
    } else {
        // Only the first run of a level is raced; a later one starts again from frame 1.
        auto& level = frames_[r.level];
        // Frame n sits at index n - 1, so only the next frame in order is added: with 3 stored,
        // frame 4 goes in and a restarted frame 1 is dropped.
        if (r.frames == level.size() + 1 && !splits_.count(r.level)) level.push_back(r);
    }
}

// The result points into the level's vector, which a later poll() may reallocate, so use it before
// polling again.
const GhostRecord* GhostRun::frameAt(uint32_t level, uint64_t frame) const {
    auto it = frames_.find(level);
    if (it == frames_.end() || frame == 0 || frame > it->second.size()) return nullptr;
    return &it->second[frame - 1];
}

std::optional<uint64_t> GhostRun::splitOf(uint32_t level) const {
    auto it = splits_.find(level);
    if (it == splits_.end()) return std::nullopt;
    return it->second;
}
