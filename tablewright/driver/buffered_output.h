// One output file written through a large buffer of its own: generated text is
// collected in memory and handed to the file in big pieces, instead of one
// formatted write per line.
#pragma once

#include "text/printf_check.h"
#include "text/text_buffer.h"

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

class OutputWriterThread;

class BufferedOutput
{
public:
    // The text goes to whichever file rpf names when it is handed over, so the file
    // may be opened, or replaced, after the buffer exists. While rpf is null the
    // text stays in the buffer.
    explicit BufferedOutput(FILE*& rpf);
    ~BufferedOutput();
    BufferedOutput(const BufferedOutput&) = delete;
    BufferedOutput& operator=(const BufferedOutput&) = delete;

    // Appends the text std::printf would write.
    void Printf(const char* pszFormat, ...) TW_PRINTF_FORMAT(2, 3);
    void Write(const char* pch, size_t cch);
    // Appends the pieces as TextBuffer::Put does: no format to take apart.
    template <typename... Pieces>
    void Put(const Pieces&... pieces)
    {
        if (m_bDiscard)
            return;
        m_text.Put(pieces...);
        FlushWhenFull();
    }
    // Hands the collected text to the file and returns once all of it has been
    // written. A failed write shows in the file's error indicator, which is
    // checked when the file is closed.
    void Flush();
    // Returns once the text handed over so far has been written, keeping what was
    // not handed over yet. The file must not be closed before: it may still be
    // being written.
    void FinishWrites();

    // Full buffers are written where they are filled, never on a thread of their
    // own: for a caller that is one of several threads already.
    void WriteInPlace();
    // Hands the text over in pieces of half the usual size: for a run in which
    // other threads take memory too.
    void UseSmallerPieces();

    // Gives the buffer's memory back; what it held and was not handed over is lost.
    void FreeBuffer()
    {
        TextBuffer empty;
        m_text.Swap(empty);
    }

    // From now on nothing is collected: the text is dropped, unformatted.
    void DiscardText() { m_bDiscard = true; }

    // The text not handed over yet.
    const TextBuffer& Text() const { return m_text; }

private:
    void FlushWhenFull();
    void HandOver();

    FILE*& m_rpf;
    TextBuffer m_text;
    // Writes full buffers while the next one is filled; null until the first one
    // is full, and when no thread could be started (the buffers are then written
    // where they are filled).
    std::unique_ptr<OutputWriterThread> m_pWriter;
    bool m_bWriterTried = false;
    size_t m_cchFlushAt; // hand the text over once it is this long
    bool m_bDiscard = false;
};
