// Running two independent pieces of work at once.
#pragma once

#include <functional>

namespace VEDOV
{

// Runs first on the calling thread and second on a thread of its own, at once,
// and returns when both have ended; where no thread can be started, second runs
// after first. The two share nothing that either changes. An exception of either
// is thrown once both have ended: first's, else second's, as one thread running
// first and then second would have stopped at first's.
void RunAtOnce(const std::function<void()>& first, const std::function<void()>& second);

} // namespace VEDOV
