/*
 * Runs two callables, the second on a new thread while the first runs on the caller's, or the
 * second after the first when no thread can be started. An exception from the second is captured
 * and rethrown only once the first has returned normally; an exception from the first wins.
 */
#include "tablewright_runtime/at_once.h"

#include <exception>
#include <memory>
#include <new>
#include <system_error>
#include <thread>

namespace VEDOV
{

namespace
{

// Null when no thread can be started.
std::unique_ptr<std::thread> StartThread(const std::function<void()>& work)
{
    try
    {
        return std::make_unique<std::thread>(work);
    }
    catch (const std::system_error&)
    {
        return nullptr;
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

} // namespace

void RunAtOnce(const std::function<void()>& first, const std::function<void()>& second)
{
    std::exception_ptr pSecondFailure;
    const std::function<void()> runSecond = [&second, &pSecondFailure]()
    {
        try
        {
            second();
        }
        catch (...)
        {
            pSecondFailure = std::current_exception();
        }
    };
    const std::unique_ptr<std::thread> pThread = StartThread(runSecond);
    try
    {
        first();
    }
    catch (...)
    {
        if (pThread)
        {
            pThread->join();
        }
        // The first's exception propagates after the join, and any captured failure of the second
        // is then dropped.
        throw;
    }
    if (pThread)
    {
        pThread->join();
    }
    else
    {
        runSecond();
    }
    if (pSecondFailure)
    {
        std::rethrow_exception(pSecondFailure);
    }
}

} // namespace VEDOV
