#include "driver/buffered_output.h"

#include <cstring>

namespace
{

// Past this much text the buffer is handed over at once: one large write.
constexpr size_t k_cchFlushAt = 128 * 1024;

} // namespace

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

void BufferedOutput::Write(const char* pch, size_t cch)
{
    if (m_bDiscard)
        return;
    m_text.Append(pch, cch);
    FlushWhenFull();
}

void BufferedOutput::WriteLine(const char* pszIndent, const std::string& strLine)
{
    if (m_bDiscard)
        return;
    m_text.Append(pszIndent, std::strlen(pszIndent));
    m_text.Append(strLine.data(), strLine.size());
    m_text.Append('\n');
    FlushWhenFull();
}

void BufferedOutput::Flush()
{
    if (!m_rpf || m_text.Size() == 0)
        return;
    std::fwrite(m_text.Data(), 1, m_text.Size(), m_rpf);
    m_text.Clear();
}

void BufferedOutput::FlushWhenFull()
{
    if (m_text.Size() >= k_cchFlushAt)
        Flush();
}
