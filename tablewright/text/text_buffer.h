// A growable run of characters that generated text is built in, and the
// formatting that fills it. Formatting knows the conversions the generator uses,
// %s, %d, %lld and %%, and copies everything else as it stands, so building a statement
// is a copy loop rather than a trip through the C library's formatter; any other
// conversion is handed to that formatter, so the text is always what printf makes.
// Formats must be constants (literals or entries of constant tables): each is
// taken apart once and remembered by its address.
#pragma once

#include "text/printf_check.h"

#include <cassert>
#include <cstdarg>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

class TextBuffer
{
public:
    TextBuffer();
    ~TextBuffer();
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;

    void Append(const char* pch, size_t cch)
    {
        if (cch > m_cchCapacity - m_cch)
            Reserve(m_cch + cch);
        Copy(m_pch + m_cch, pch, cch);
        m_cch += cch;
    }
    void Append(char ch)
    {
        if (m_cch == m_cchCapacity)
            Reserve(m_cch + 1);
        m_pch[m_cch++] = ch;
    }
    // Appends the pieces one after another: texts (literals, strings, views) as
    // they stand and integers in decimal, the text printf writes for %s and %d,
    // without a format to take apart. A literal's length is known when compiling
    // and a string's is its size; inserted texts hold no zero bytes (a schema
    // holding one is refused), so the size is also where %s would stop.
    template <typename... Pieces>
    void Put(const Pieces&... pieces)
    {
        (PutPiece(pieces), ...);
    }
    // Appends the text std::printf would write for the format and arguments.
    void AppendFormat(const char* pszFormat, ...) TW_PRINTF_FORMAT(2, 3);
    void AppendFormatV(const char* pszFormat, va_list args) TW_PRINTF_FORMAT(2, 0);

    const char* Data() const { return m_pch; }
    size_t Size() const { return m_cch; }
    void Clear() { m_cch = 0; }
    // Exchanges the text and the storage of the two buffers.
    void Swap(TextBuffer& other) noexcept
    {
        std::swap(m_pch, other.m_pch);
        std::swap(m_cch, other.m_cch);
        std::swap(m_cchCapacity, other.m_cchCapacity);
    }
    // Makes room for at least cch characters in all, keeping the text.
    void Reserve(size_t cch);

private:
    // Most pieces of generated text are a few characters long; they are copied
    // with fixed-size moves that the compiler inlines, reading and writing only
    // the characters of the piece, instead of through a library call each.
    static void Copy(char* pchTo, const char* pchFrom, size_t cch)
    {
        if (cch > 16)
        {
            std::memcpy(pchTo, pchFrom, cch);
        }
        else if (cch >= 8)
        {
            std::memcpy(pchTo, pchFrom, 8);
            std::memcpy(pchTo + cch - 8, pchFrom + cch - 8, 8);
        }
        else if (cch >= 4)
        {
            std::memcpy(pchTo, pchFrom, 4);
            std::memcpy(pchTo + cch - 4, pchFrom + cch - 4, 4);
        }
        else if (cch > 0)
        {
            pchTo[0] = pchFrom[0];
            pchTo[cch / 2] = pchFrom[cch / 2];
            pchTo[cch - 1] = pchFrom[cch - 1];
        }
    }

    // A literal's length is known when compiling, so its copy is inlined; texts of
    // other lengths go through one copy of the code.
    template <size_t N>
    void PutPiece(const char (&rgchLiteral)[N])
    {
        assert(std::strlen(rgchLiteral) == N - 1 && "only literals are put as character arrays");
        Append(rgchLiteral, N - 1);
    }
    void PutPiece(const std::string& strText) { AppendText(strText.data(), strText.size()); }
    void PutPiece(std::string_view svText) { AppendText(svText.data(), svText.size()); }
    template <typename Pointer,
              std::enable_if_t<std::is_convertible_v<Pointer, const char*>, int> = 0>
    void PutPiece(Pointer psz)
    {
        PutPiece(std::string_view(psz));
    }
    void PutPiece(char ch) { Append(ch); }
    void PutPiece(int nValue) { AppendDecimal(nValue); }
    void PutPiece(long long nValue) { AppendDecimal(nValue); }

    void AppendText(const char* pch, size_t cch);
    void AppendFormatByScanning(const char* pszFormat, va_list& args);
    // Appends one conversion the buffer knows ('s', 'd', 'L' for %lld, '%'), taking
    // its argument from args; false, taking nothing, for any other.
    bool AppendConversion(char chConversion, va_list& args);
    void AppendDecimal(long long nValue);
    void AppendByPrintf(const char* pszFormat, va_list args);

    char* m_pch = nullptr;
    size_t m_cch = 0;
    size_t m_cchCapacity = 0;
};
