#pragma once
// Work on a long run of items (a sort's key reads and row moves, the rows of a chart thinned) is
// cut into stretches that run side by side, each in a short-lived thread of its own, all joined
// before the caller goes on. A stretch owns its items: what it writes no other stretch touches.

#include "platform/vb/EventPump.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <thread>
#include <utility>
#include <vector>

namespace Stretches {

/// One stretch for every this many items, and at most kMost, nor more than the machine's cores.
constexpr std::size_t kItemsEach = std::size_t(1) << 16;
constexpr std::size_t kMost = 4;

/// How many stretches `items` are cut into (1 for a short run): one for every `itemsEach`, and at
/// most `most`, nor more than the machine's cores.
inline std::size_t countFor(std::size_t items, std::size_t itemsEach = kItemsEach, std::size_t most = kMost) {
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::clamp<std::size_t>(items / std::max<std::size_t>(itemsEach, 1), 1,
                                   std::min(cores, std::max<std::size_t>(most, 1)));
}

/// The first item of stretch `stretch` of `items` cut into `count`; the next stretch's first ends it.
inline std::size_t firstOf(std::size_t stretch, std::size_t items, std::size_t count) {
    return items * stretch / count;
}

/// Runs `work(stretch)` for every stretch below `count`, all but the first in threads of their own;
/// a stretch no thread can be had for runs on this one. Returns once every stretch has ended, then
/// throws again what the first of them to fail threw.
template <typename Work> void run(std::size_t count, Work&& work) {
    if (count == 0)
        return;
    std::vector<std::exception_ptr> failures(count);
    const auto runOne = [&](std::size_t stretch) {
        try {
            work(stretch);
        } catch (...) {
            failures[stretch] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(count - 1);
    for (std::size_t stretch = 1; stretch < count; ++stretch) {
        try {
            threads.emplace_back([&runOne, stretch] {
                const vb::EventPump::WaitedOn waited;
                runOne(stretch);
            });
        } catch (...) {
            break;
        }
    }
    runOne(0);
    for (std::size_t stretch = threads.size() + 1; stretch < count; ++stretch)
        runOne(stretch); // no thread was had for these
    for (std::thread& thread : threads)
        thread.join();
    for (const std::exception_ptr& failure : failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
}

} // namespace Stretches
