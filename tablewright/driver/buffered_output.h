// One output file written through a large buffer of its own: generated text is
// collected in memory and handed to the file in big pieces, instead of one
// formatted write per line.
#pragma once

#include "text/printf_check.h"
#include "text/text_buffer.h"

#include <cstddef>
#include <cstdio>
#include <string>

class BufferedOutput
{
public:
    // The text goes to whichever file rpf names when it is handed over, so the file
    // may be opened, or replaced, after the buffer exists. While rpf is null the
    // text stays in the buffer.
    explicit BufferedOutput(FILE*& rpf) : m_rpf(rpf) {}
    BufferedOutput(const BufferedOutput&) = delete;
    BufferedOutput& operator=(const BufferedOutput&) = delete;

    // Appends the text std::printf would write.
    void Printf(const char* pszFormat, ...) TW_PRINTF_FORMAT(2, 3);
    void Write(const char* pch, size_t cch);
    // Appends pszIndent, strLine and a newline: the way statements are written,
    // without taking a format apart. Statements hold no zero bytes: they are
    // built by formatting, which stops every inserted text at its first one.
    void WriteLine(const char* pszIndent, const std::string& strLine);
    // Hands the collected text to the file. A failed write shows in the file's
    // error indicator, which is checked when the file is closed.
    void Flush();

    // From now on nothing is collected: the text is dropped, unformatted.
    void DiscardText() { m_bDiscard = true; }

    // The text not handed over yet.
    const TextBuffer& Text() const { return m_text; }

private:
    void FlushWhenFull();

    FILE*& m_rpf;
    TextBuffer m_text;
    bool m_bDiscard = false;
};
