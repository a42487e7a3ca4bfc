// Runs a fuzzer without libFuzzer, for the test suite: every seed as it is, then seeded random
// mutations of them (bytes changed, inserted, dropped, repeated, pieces of other seeds, numbers
// swapped for extreme ones). A fault ends the process as it would under libFuzzer.
//   <fuzzer> [--mutations N] [--seed S] SEED_FILE... | @LIST_FILE
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "FuzzTarget.hpp"

// Present only in a build with a sanitizer.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

using Bytes = std::string;

// Points at the input being run and does not own it. While it is null, before the first run, a
// fault leaves no file.
const Bytes* running = nullptr;

// Keeps the input that brought the process down, for a fixture; safe in a signal handler.
void keepTheInput() {
    if (!running) return;
    // O_TRUNC makes a later fault replace the file of an earlier one, so only the newest input is
    // kept.
    int fd = ::open("fuzz-crash.bin", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    ssize_t written = ::write(fd, running->data(), running->size());
    ::close(fd);
    const char note[] = "the input is kept in fuzz-crash.bin\n";
    if (written >= 0) written = ::write(2, note, sizeof note - 1);
}

// A failed assertion or an uncaught exception aborts; keep the input, then let it.
void onAbort(int sig) {
    keepTheInput();
    // With the default action back in place, the second raise ends the process instead of coming
    // back into this handler.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot read the seed");
    return {std::istreambuf_iterator<char>(in), {}};
}

// Adds one file, or every file named in an "@" list. List lines go through this same function, so
// a list may name further lists. Both vectors grow together, so names[i] belongs to seeds[i].
void addSeeds(const std::string& arg, std::vector<Bytes>& seeds, std::vector<std::string>& names) {
    if (arg.empty() || arg[0] != '@') {
        seeds.push_back(readFile(arg));
        names.push_back(arg);
        return;
    }
    std::ifstream list(arg.substr(1));
    if (!list) throw std::runtime_error(arg.substr(1) + ": cannot read the list of seeds");
    for (std::string line; std::getline(list, line);)
        if (!line.empty()) addSeeds(line, seeds, names);
}

// Makes random variants of the seeds. It keeps a reference to the seed vector, which must outlive
// it. The same number and the same seeds in the same order repeat the same sequence, so a fault
// can be run again.
class Mutator {
  public:
    Mutator(uint64_t seed, const std::vector<Bytes>& seeds) : rng_(seed), seeds_(seeds) {}

    Bytes next() {
        Bytes b = seeds_[below(seeds_.size())];
        // One to eight edits, each working on the result of the one before.
        for (size_t edits = 1 + below(8); edits > 0; --edits) edit(b);
        return b;
    }

  private:
    // Uniform in 0 to n - 1. Zero is answered without a draw, since n - 1 would wrap round.
    size_t below(size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng_) : 0; }
    char anyByte() {
        static const char kTelling[] = "0123456789 -.\n\t|\"#=x";
        // Half the draws come from characters that text formats care about, the rest from all byte
        // values.
        return below(2) ? kTelling[below(sizeof kTelling - 1)] : char(below(256));
    }

    void edit(Bytes& b) {
        static const char* const kExtremes[] = {
            "-1", "0", "4294967296", "99999999999999999999", "1e308", "-1e308", "nan", "inf"};
        // May equal the size, so the inserting cases can append and an empty input can grow.
        size_t at = below(b.size() + 1);
        switch (below(6)) {
        case 0:
            if (at < b.size()) b[at] = anyByte();
            break;
        case 1:
            b.insert(b.begin() + long(at), anyByte());
            break;
        case 2:
            b.erase(at, below(16) + 1);
            break;
        case 3:
            // substr makes a copy first, so b can be inserted into itself.
            b.insert(at, b.substr(below(b.size() + 1), below(64)));
            break;
        case 4: {
            const Bytes& other = seeds_[below(seeds_.size())];
            b.insert(at, other.substr(below(other.size() + 1), below(256)));
            break;
        }
        default: {
            // Replaces the next run of digits and dots from `at` on. In "x=25.5;" with `at` 0,
            // "25.5" may become "nan", giving "x=nan;". With `at` 3 the 2 stays and the result is
            // "x=2nan;".
            size_t digit = b.find_first_of("0123456789", at);
            if (digit == Bytes::npos) break;
            size_t end = b.find_first_not_of("0123456789.", digit);
            b.replace(digit, end == Bytes::npos ? Bytes::npos : end - digit,
                      kExtremes[below(std::size(kExtremes))]);
        }
        }
    }

    std::mt19937_64 rng_;
    const std::vector<Bytes>& seeds_;
};

void run(const Bytes& b) {
    running = &b;
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(b.data()), b.size());
}

} // namespace

int main(int argc, char** argv) {
    uint64_t mutations = 0, seed = 1;
    std::vector<Bytes> seeds;
    std::vector<std::string> names;
    try {
        for (int i = 1; i < argc; ++i) {
            std::string arg = argv[i];
            // An option given last, with no value after it, is taken as the name of a seed file.
            if ((arg == "--mutations" || arg == "--seed") && i + 1 < argc)
                (arg == "--seed" ? seed : mutations) = std::stoull(argv[++i]);
            else
                addSeeds(arg, seeds, names);
        }
    } catch (const std::exception& e) {
        std::cerr << argv[0] << ": " << e.what() << "\n";
        return 2;
    }
    // The weak symbol is null in a build without a sanitizer, hence the test before the call.
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(keepTheInput);
    std::signal(SIGABRT, onAbort);
    if (seeds.empty()) {
        std::cerr << "usage: " << argv[0] << " [--mutations N] [--seed S] SEED_FILE... | @LIST\n";
        return 2;
    }
    for (size_t i = 0; i < seeds.size(); ++i) {
        // Printed before the run, so after a fault the last name shown is the seed that caused it.
        std::cerr << "seed " << names[i] << "\n";
        run(seeds[i]);
    }
    Mutator mutator(seed, seeds);
    for (uint64_t m = 0; m < mutations; ++m) {
        Bytes input = mutator.next();
        run(input);
    }
    std::cout << seeds.size() << " seeds and " << mutations << " mutations ran clean\n";
    return 0;
}
