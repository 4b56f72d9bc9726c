#include "text/text_buffer.h"

#include "text/format.h"

#include "platform/platform.h"

#include <atomic>
#include <cassert>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <new>

namespace
{

constexpr size_t k_cchInitialCapacity = 256;

// Large buffers come straight from the system and go back to it when freed,
// rather than staying with the allocator. The size of a buffer tells how it was
// allocated.
constexpr size_t k_cchPagesFrom = 64 * 1024;

char* AllocateText(size_t cch)
{
    if (cch < k_cchPagesFrom)
        return new char[cch];
    void* p = platform::AllocatePages(cch);
    if (!p)
        throw std::bad_alloc();
    return static_cast<char*>(p);
}

void FreeText(char* pch, size_t cch)
{
    if (cch < k_cchPagesFrom)
        delete[] pch;
    else
        platform::FreePages(pch, cch);
}

// One piece of a format taken apart: a run of literal text and the conversion
// after it ('s', 'd', 'L' for %lld, or '%'), or none (0) after the last run.
struct FormatPiece
{
    uint16_t iLiteral;
    uint16_t cchLiteral;
    char chConversion;
};

constexpr size_t k_cPiecesMax = 16;

struct ParsedFormat
{
    // The format, by address; null while the slot is free. Set last, once the
    // pieces are in place, so a thread that finds it also finds them.
    std::atomic<const char*> pszFormat{nullptr};
    bool bParsed = false; // false: another conversion, or too many pieces, for the pieces
    uint8_t cPieces = 0;
    FormatPiece rgPieces[k_cPiecesMax];
#ifndef NDEBUG
    // The text the pieces were taken from, to catch a format that was not constant.
    uint32_t nChecksum = 0;
#endif
};

#ifndef NDEBUG
// FNV-1a over the format's text and its terminating zero.
uint32_t FormatChecksum(const char* pszFormat)
{
    uint32_t nHash = 2166136261u;
    const char* pch = pszFormat;
    do
    {
        nHash ^= static_cast<unsigned char>(*pch);
        nHash *= 16777619u;
    } while (*pch++);
    return nHash;
}
#endif

// The conversions formatting handles itself: %s, %d, %lld and %%. Returns the
// length of the one pch begins with ('%' and what follows it) and sets
// chConversion to 's', 'd', 'L' (for %lld) or '%'; 0 for any other conversion.
size_t ConversionAt(const char* pch, char& chConversion)
{
    switch (pch[1])
    {
    case 's':
    case 'd':
    case '%':
        chConversion = pch[1];
        return 2;
    case 'l':
        if (pch[2] != 'l' || pch[3] != 'd')
            return 0;
        chConversion = 'L';
        return 4;
    default:
        return 0;
    }
}

bool ParseFormat(const char* pszFormat, ParsedFormat& parsed)
{
    const char* pch = pszFormat;
    for (;;)
    {
        const size_t cchRun = std::strcspn(pch, "%");
        const size_t iLiteral = static_cast<size_t>(pch - pszFormat);
        if (parsed.cPieces == k_cPiecesMax || iLiteral + cchRun > UINT16_MAX)
            return false;
        FormatPiece& piece = parsed.rgPieces[parsed.cPieces++];
        piece.iLiteral = static_cast<uint16_t>(iLiteral);
        piece.cchLiteral = static_cast<uint16_t>(cchRun);
        pch += cchRun;
        if (!*pch)
        {
            piece.chConversion = 0;
            return true;
        }
        const size_t cchConversion = ConversionAt(pch, piece.chConversion);
        if (!cchConversion)
            return false;
        pch += cchConversion;
    }
}

// The generator formats the same few hundred constant formats over and over, so
// each is taken apart once and remembered by its address. Formats handed to
// AppendFormat must therefore be constants: literals or entries of constant
// tables, never text built at run time; a debug build checks that a remembered
// format still holds the text it was taken from. An open-addressing table that
// is never emptied; once it is three quarters full, further formats are not
// remembered, so a probe always ends at a free slot.
//
// Threads: several compile at once (included files compiled ahead), so a format
// is taken apart under a lock, and its slot published only when complete. A slot
// once filled never changes, so finding one needs no lock.
class FormatCache
{
public:
    const ParsedFormat* Find(const char* pszFormat)
    {
        const size_t iSlot = HomeSlotOf(pszFormat);
        for (size_t i = iSlot;; i = (i + 1) & k_iMask)
        {
            const ParsedFormat& slot = m_rgSlots[i];
            const char* const pszSlot = slot.pszFormat.load(std::memory_order_acquire);
            if (pszSlot == pszFormat)
            {
                assert(slot.nChecksum == FormatChecksum(pszFormat) &&
                       "a format handed to TextBuffer changed after it was first used");
                return &slot;
            }
            if (!pszSlot)
                return Add(pszFormat, iSlot);
        }
    }

private:
    static size_t HomeSlotOf(const char* pszFormat)
    {
        const uintptr_t nAddress = reinterpret_cast<uintptr_t>(pszFormat);
        return static_cast<size_t>((nAddress * 0x9E3779B97F4A7C15ull) >> 32) & k_iMask;
    }

    // Probes again under the lock: another thread may have added the format, or
    // taken the free slot, meanwhile.
    const ParsedFormat* Add(const char* pszFormat, size_t iSlot)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (;; iSlot = (iSlot + 1) & k_iMask)
        {
            ParsedFormat& slot = m_rgSlots[iSlot];
            const char* const pszSlot = slot.pszFormat.load(std::memory_order_relaxed);
            if (pszSlot == pszFormat)
                return &slot;
            if (pszSlot)
                continue;
            if (m_cUsed >= k_cUsedMax)
                return nullptr;
            ++m_cUsed;
            slot.bParsed = ParseFormat(pszFormat, slot);
#ifndef NDEBUG
            slot.nChecksum = FormatChecksum(pszFormat);
#endif
            slot.pszFormat.store(pszFormat, std::memory_order_release);
            return &slot;
        }
    }

    static constexpr size_t k_cSlots = 512;
    static constexpr size_t k_iMask = k_cSlots - 1;
    static constexpr size_t k_cUsedMax = k_cSlots / 4 * 3;
    ParsedFormat m_rgSlots[k_cSlots];
    size_t m_cUsed = 0; // under m_mutex
    std::mutex m_mutex;
};

FormatCache s_formatCache;

} // namespace

TextBuffer::TextBuffer()
{
    Reserve(k_cchInitialCapacity);
}

TextBuffer::~TextBuffer()
{
    FreeText(m_pch, m_cchCapacity);
}

void TextBuffer::Reserve(size_t cch)
{
    if (cch <= m_cchCapacity)
        return;
    // Doubling keeps the cost of growing proportional to the text.
    size_t cchNew = m_cchCapacity ? m_cchCapacity : k_cchInitialCapacity;
    while (cchNew < cch)
        cchNew *= 2;
    char* pchNew = AllocateText(cchNew);
    if (m_cch)
        std::memcpy(pchNew, m_pch, m_cch);
    FreeText(m_pch, m_cchCapacity);
    m_pch = pchNew;
    m_cchCapacity = cchNew;
}

void TextBuffer::AppendFormat(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    AppendFormatV(pszFormat, args);
    va_end(args);
}

// The one switch over the conversions the buffer knows, inlined into both loops
// below. It takes the argument list by reference, so the caller sees what it used.
inline bool TextBuffer::AppendConversion(char chConversion, va_list& args)
{
    switch (chConversion)
    {
    case 's':
    {
        const char* psz = va_arg(args, const char*);
        Append(psz, std::strlen(psz));
        return true;
    }
    case 'd':
        AppendDecimal(va_arg(args, int));
        return true;
    case 'L':
        AppendDecimal(va_arg(args, long long));
        return true;
    case '%':
        Append('%');
        return true;
    default:
        return false;
    }
}

// A va_list parameter does not have the type va_list on every platform, so the
// arguments are read through a copy of their own, which can be passed on by
// reference.
void TextBuffer::AppendFormatV(const char* pszFormat, va_list args)
{
    va_list argsOwn;
    va_copy(argsOwn, args);
    const ParsedFormat* pParsed = s_formatCache.Find(pszFormat);
    if (!pParsed || !pParsed->bParsed)
    {
        AppendFormatByScanning(pszFormat, argsOwn);
    }
    else
    {
        for (size_t iPiece = 0; iPiece < pParsed->cPieces; ++iPiece)
        {
            const FormatPiece& piece = pParsed->rgPieces[iPiece];
            Append(pszFormat + piece.iLiteral, piece.cchLiteral);
            AppendConversion(piece.chConversion, argsOwn);
        }
    }
    va_end(argsOwn);
}

void TextBuffer::AppendFormatByScanning(const char* pszFormat, va_list& args)
{
    const char* pch = pszFormat;
    for (;;)
    {
        const size_t cchRun = std::strcspn(pch, "%");
        Append(pch, cchRun);
        pch += cchRun;
        if (!*pch)
            return;
        char chConversion = 0;
        const size_t cchConversion = ConversionAt(pch, chConversion);
        if (!cchConversion)
        {
            // The rest of the format, from this conversion on, with the arguments
            // not used yet.
            AppendByPrintf(pch, args);
            return;
        }
        AppendConversion(chConversion, args);
        pch += cchConversion;
    }
}

void TextBuffer::AppendText(const char* pch, size_t cch)
{
    Append(pch, cch);
}

void TextBuffer::AppendDecimal(long long nValue)
{
    char rgchDigits[24];
    char* pchEnd = rgchDigits + sizeof(rgchDigits);
    char* pch = pchEnd;
    // The magnitude as unsigned, so the most negative value has one too.
    unsigned long long nMagnitude = nValue < 0 ? 0ull - static_cast<unsigned long long>(nValue)
                                               : static_cast<unsigned long long>(nValue);
    do
    {
        *--pch = static_cast<char>('0' + nMagnitude % 10);
        nMagnitude /= 10;
    } while (nMagnitude);
    if (nValue < 0)
        *--pch = '-';
    Append(pch, static_cast<size_t>(pchEnd - pch));
}

void TextBuffer::AppendByPrintf(const char* pszFormat, va_list args)
{
    va_list argsForSize;
    va_copy(argsForSize, args);
    const int cch = std::vsnprintf(nullptr, 0, pszFormat, argsForSize);
    va_end(argsForSize);
    if (cch <= 0)
        return;
    // vsnprintf writes a terminating zero after the text; it is not counted.
    Reserve(m_cch + static_cast<size_t>(cch) + 1);
    std::vsnprintf(m_pch + m_cch, static_cast<size_t>(cch) + 1, pszFormat, args);
    m_cch += static_cast<size_t>(cch);
}

std::string FormatV(const char* pszFormat, va_list args)
{
    // One buffer serves every statement, so building one costs a single
    // allocation: the string that is returned. One per thread.
    thread_local TextBuffer s_text;
    s_text.Clear();
    s_text.AppendFormatV(pszFormat, args);
    return std::string(s_text.Data(), s_text.Size());
}

std::string Format(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    std::string strText = FormatV(pszFormat, args);
    va_end(args);
    return strText;
}
