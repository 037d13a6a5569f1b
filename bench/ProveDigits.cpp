// vantrel_prove_digits [count] [threads] [seed]: compares the 18-digit
// generator with the C library's exact conversion on every edge class and
// on `count` random extended values (default 100 million), the big-integer
// route on every 256th of them. Prints the figures; exits 1 on a mismatch.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "DigitProof.h"
#include "numbertext/detail/ExtendedLayout.h"
#include "reference/PrintfDigits.h"

namespace {

using namespace vantrel;
using namespace vantrel::detail;
using reference::ExactDecimalDigits18Printf;

// Held while a mismatch is counted and printed, so lines from different threads do not mix.
std::mutex reportMutex;
std::atomic<std::uint64_t> mismatches{0};

// Counts every mismatch but prints only the first 20, so a broken generator does not flood the
// output while the total stays exact.
void Report(const char* route, long double v, const Digits18& got, const Digits18& expected) {
    std::lock_guard<std::mutex> lock(reportMutex);
    if (++mismatches > 20) return;
    const ExtendedFields fields = FieldsOf(v);
    // The value is shown by its bit fields, which identify it exactly, with the sign put back as
    // the top bit of the 16-bit exponent word. The precision in %.18s stops the read after 18
    // characters, so the digits need no terminator.
    std::printf("MISMATCH (%s) significand %016llx exponent %04x: %.18s E%d, library %.18s E%d\n", route,
                static_cast<unsigned long long>(fields.significand),
                static_cast<unsigned>(fields.biasedExponent | (fields.negative ? 0x8000 : 0)), got.digits,
                got.exponent, expected.digits, expected.exponent);
}

// The C library's digits are the reference for both routes. The slower big-integer route runs only
// on request, and bigChecked belongs to the caller, so threads need not share a counter here.
void Check(long double v, bool bigInteger, std::uint64_t& bigChecked) {
    const Digits18 expected = ExactDecimalDigits18Printf(v);
    const Digits18 fast = ExactDecimalDigits18(v);
    if (!test::SameDigits(fast, expected)) Report("generator", v, fast, expected);
    if (bigInteger) {
        const Digits18 big = ExactDecimalDigits18BigInteger(v);
        if (!test::SameDigits(big, expected)) Report("big-integer route", v, big, expected);
        ++bigChecked;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::uint64_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100000000ull;
    const unsigned threads = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 2u;
    const std::uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 20240612ull;
    const auto start = std::chrono::steady_clock::now();

    const std::vector<long double> edges = test::EdgeClassValues();
    std::uint64_t edgeBig = 0;
    for (long double v : edges) Check(v, true, edgeBig);
    std::printf("edge classes: %zu values, both routes compared\n", edges.size());
    // Shows the edge result at once, before the long random part begins.
    std::fflush(stdout);

    std::atomic<std::uint64_t> done{0};
    std::atomic<std::uint64_t> bigTotal{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&, t] {
            // Each thread draws from its own generator, seeded by its index, so the same count,
            // threads and seed repeat the same values.
            std::mt19937_64 random(seed + t);
            // The remainder goes to the first threads, one each: 10 values on 4 threads give 3, 3,
            // 2 and 2.
            const std::uint64_t share = count / threads + (t < count % threads ? 1 : 0);
            std::uint64_t big = 0;
            for (std::uint64_t i = 0; i < share; ++i) {
                // The index counts within the thread's share and starts at 0: a share of 1000
                // takes the big-integer route at 0, 256, 512 and 768.
                Check(test::RandomExtended(random), i % 256 == 0, big);
                // Progress is added in blocks of 1048576, first at i = 1048575, which keeps the
                // threads off the shared counter. A last partial block is not added, so done
                // serves the progress line and not the final figures.
                if ((i & 0xFFFFF) == 0xFFFFF) done += 0x100000;
            }
            bigTotal += big;
        });
    }
    std::atomic<bool> finished{false};
    std::thread progress([&] {
        // Wakes every second to notice the end soon, but prints only each 60th time, and to
        // stderr, apart from the results.
        for (int second = 1; !finished.load(); ++second) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            if (second % 60 == 0) {
                std::fprintf(stderr, "  %llu million compared\n",
                             static_cast<unsigned long long>(done.load() / 1000000));
            }
        }
    });
    for (std::thread& thread : pool) thread.join();
    // Set only after all workers have joined; the progress thread then leaves its loop after its
    // current sleep, and must be joined before the locals it refers to go away.
    finished = true;
    progress.join();

    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("random values: %llu compared (seed %llu, %u threads), big-integer route on %llu of them\n",
                static_cast<unsigned long long>(count), static_cast<unsigned long long>(seed), threads,
                static_cast<unsigned long long>(bigTotal.load()));
    std::printf("mismatches: %llu\n", static_cast<unsigned long long>(mismatches.load()));
    std::printf("time: %.0f s\n", seconds);
    return mismatches.load() == 0 ? 0 : 1;
}
