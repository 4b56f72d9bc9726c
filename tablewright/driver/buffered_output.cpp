#include "driver/buffered_output.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace
{

// Past this much text the buffer is handed over at once: one large write. Short of
// a power of two, so that the text of the last line that crosses the mark still
// fits and the buffer stays at 256 KB: each output holds two. Every hand-over
// wakes the writer thread, a system call, so larger pieces mean fewer of them.
constexpr size_t k_cchFlushAt = 248 * 1024;
// Where the buffer is written on the thread that fills it.
constexpr size_t k_cchFlushInPlaceAt = 60 * 1024;
// Half the usual piece, for a run whose memory other threads share.
constexpr size_t k_cchFlushSmallAt = 120 * 1024;

} // namespace

// The compiler reads, decides and formats on one thread. Handing a full buffer to
// the file has the system copy every byte, and while other programs write much it
// waits for the disk, so the writes run on a thread of their own while the next
// buffer is filled: two buffers, one being filled and one being written. The thread only writes
// text that is complete; it formats nothing, reads nothing and decides nothing,
// and the owner waits for it before the file is closed, so what is written, in
// which order, and every message stay those of one thread.
class OutputWriterThread
{
public:
    // Null when no thread can be started.
    static std::unique_ptr<OutputWriterThread> Start()
    {
        try
        {
            return std::make_unique<OutputWriterThread>();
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

    OutputWriterThread() : m_thread(&OutputWriterThread::Serve, this) {}

    // Writes what was handed over, then ends the thread.
    ~OutputWriterThread()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bStop = true;
        }
        m_cvWork.notify_one();
        m_thread.join();
    }

    OutputWriterThread(const OutputWriterThread&) = delete;
    OutputWriterThread& operator=(const OutputWriterThread&) = delete;

    // Takes the text to write it to pf, once the previous piece is written; text
    // is left empty, holding the storage of that previous piece.
    void Write(TextBuffer& text, FILE* pf)
    {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_cvDone.wait(lock, [this] { return !m_pfPending; });
            m_text.Swap(text);
            m_pfPending = pf;
        }
        m_cvWork.notify_one();
    }

    // Returns once everything handed over has been written.
    void WaitUntilWritten()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_cvDone.wait(lock, [this] { return !m_pfPending; });
    }

private:
    void Serve()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;)
        {
            m_cvWork.wait(lock, [this] { return m_pfPending || m_bStop; });
            FILE* pf = m_pfPending;
            if (!pf)
                return;
            // The owner touches neither the text nor the file until the piece is
            // reported written.
            lock.unlock();
            std::fwrite(m_text.Data(), 1, m_text.Size(), pf);
            lock.lock();
            m_text.Clear();
            m_pfPending = nullptr;
            m_cvDone.notify_one();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_cvWork; // a piece was handed over, or the thread is to end
    std::condition_variable m_cvDone; // the piece handed over is written
    TextBuffer m_text;                // the piece being written
    FILE* m_pfPending = nullptr;      // where it goes; null once it is written
    bool m_bStop = false;
    std::thread m_thread; // last: it starts once everything above exists
};

BufferedOutput::BufferedOutput(FILE*& rpf) : m_rpf(rpf), m_cchFlushAt(k_cchFlushAt) {}

void BufferedOutput::UseSmallerPieces()
{
    m_cchFlushAt = std::min(m_cchFlushAt, k_cchFlushSmallAt);
}

// Without a thread to overlap with, a large piece saves little but memory.
void BufferedOutput::WriteInPlace()
{
    m_bWriterTried = true;
    m_cchFlushAt = k_cchFlushInPlaceAt;
}

BufferedOutput::~BufferedOutput() = default;

void BufferedOutput::Printf(const char* pszFormat, ...)
{
    if (m_bDiscard)
        return;
    va_list args;
    va_start(args, pszFormat);
    m_text.AppendFormatV(pszFormat, args);
    va_end(args);
    FlushWhenFull();
}

// Long text, such as a block of statements, is handed over in pieces that fill
// the buffer up to the mark, so the buffer keeps its size. Without a file the
// text stays in the buffer whole.
void BufferedOutput::Write(const char* pch, size_t cch)
{
    if (m_bDiscard)
        return;
    while (m_rpf && m_text.Size() + cch > m_cchFlushAt)
    {
        const size_t cchPiece = m_text.Size() < m_cchFlushAt ? m_cchFlushAt - m_text.Size() : 0;
        m_text.Append(pch, cchPiece);
        pch += cchPiece;
        cch -= cchPiece;
        HandOver();
    }
    m_text.Append(pch, cch);
    FlushWhenFull();
}

// The last piece is written here: the caller waits for it anyway.
void BufferedOutput::Flush()
{
    FinishWrites();
    if (!m_rpf || m_text.Size() == 0)
        return;
    std::fwrite(m_text.Data(), 1, m_text.Size(), m_rpf);
    m_text.Clear();
}

void BufferedOutput::FinishWrites()
{
    if (m_pWriter)
        m_pWriter->WaitUntilWritten();
}

void BufferedOutput::FlushWhenFull()
{
    if (m_text.Size() >= m_cchFlushAt && m_rpf)
        HandOver();
}

// The thread starts with the first full buffer, so a small output never has one.
void BufferedOutput::HandOver()
{
    if (!m_bWriterTried)
    {
        m_bWriterTried = true;
        m_pWriter = OutputWriterThread::Start();
    }
    if (!m_pWriter)
    {
        Flush();
        return;
    }
    m_pWriter->Write(m_text, m_rpf);
}
