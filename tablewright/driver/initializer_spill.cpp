/*
 * Holds the initializer's statement text in a scratch file, or in memory when none opens, and
 * later puts it into the generated source. The text is a list of parts: ranges of the scratch file
 * and whole files taken over by AppendScratchFile. Whatever follows the last part runs from
 * m_nRestFrom to the end of the scratch file. WriteInto copies the parts in order behind the
 * output's flushed bytes. StartCopyInto instead reserves room ahead and splits the copy into
 * pieces for worker threads; FinishCopyInto joins them and moves past that room, and Close joins
 * them before any file is closed.
 */
#include "driver/initializer_spill.h"

#include "platform/platform.h"

#include <algorithm>
#include <atomic>
#include <system_error>

namespace
{

// The copy is cut into pieces of at most this size, so that its threads share it
// evenly whatever the sizes of the parts.
constexpr int64_t k_cbCopyPiece = 4 * 1024 * 1024;
// Threads that copy side by side into the one file: while one waits for the
// file, another reads its next piece.
constexpr size_t k_cCopiersMax = 3;

} // namespace

// A snapshot of the parts plus the rest of the scratch file, and the pieces made from them.
struct InitializerSpill::Copy
{
    struct Piece
    {
        size_t iPart;
        int64_t nFrom;
        int64_t cb;
        // Offset in pfOut: the reserved room's start plus the bytes of all earlier parts and
        // pieces.
        int64_t nTo;
    };
    std::vector<Part> vecParts;
    std::vector<Piece> vecPieces;
    // Per part, its pieces not copied yet: a file taken over is closed once its
    // last piece is copied, as giving its pages back takes a while, which the
    // other copies hide.
    std::unique_ptr<std::atomic<size_t>[]> rgcPiecesLeft;
    // Set by any copier thread and read only after FinishCopiers has joined them all.
    std::atomic<bool> bFailed{false};
    FILE* pfOut = nullptr;
};

ScratchFiles InitializerSpill::s_platformFiles;

FILE* ScratchFiles::Open()
{
    return platform::OpenScratchFile();
}

bool ScratchFiles::Copy(FILE* pfScratch, FILE* pfTo)
{
    return platform::CopyScratchFile(pfScratch, pfTo);
}

bool ScratchFiles::CopyRange(FILE* pfScratch, int64_t nFrom, int64_t cb, FILE* pfTo)
{
    return platform::CopyScratchRange(pfScratch, nFrom, cb, pfTo);
}

InitializerSpill::InitializerSpill() = default;

InitializerSpill::~InitializerSpill()
{
    Close();
}

void InitializerSpill::Open()
{
    m_pfScratch = m_pFiles->Open();
}

void InitializerSpill::Append(StatementList& statements)
{
    m_text.Write(statements.Text().data(), statements.Text().size());
    statements.Clear();
}

// The scratch file is copied behind what the source holds so far.
bool InitializerSpill::WriteInto(BufferedOutput& out, FILE* pfOut)
{
    if (!m_pfScratch)
    {
        out.Write(m_text.Text().Data(), m_text.Text().Size());
        return true;
    }
    // The text is flushed so the scratch file is complete, and out is flushed so pfOut's position
    // comes after every byte out has written.
    m_text.Flush();
    out.Flush();
    if (m_vecParts.empty())
        return m_pFiles->Copy(m_pfScratch, pfOut);
    bool bCopied = true;
    for (const Part& part : m_vecParts)
    {
        // Once a copy fails, && skips the copies that follow.
        bCopied =
            bCopied && (part.bTakenOver ? m_pFiles->Copy(part.pf, pfOut)
                                        : m_pFiles->CopyRange(part.pf, part.nFrom, part.cb, pfOut));
    }
    return bCopied && m_pFiles->CopyRange(m_pfScratch, m_nRestFrom, -1, pfOut);
}

bool ScratchFiles::CopyRangeTo(FILE* pfScratch, int64_t nFrom, int64_t cb, FILE* pfTo, int64_t nTo)
{
    return platform::CopyScratchRangeTo(pfScratch, nFrom, cb, pfTo, nTo);
}

bool InitializerSpill::StartCopyInto(BufferedOutput& out, FILE* pfOut, int64_t cbBefore)
{
    if (!m_pfScratch || !FlushText())
        return false;
    auto pCopy = std::make_unique<Copy>();
    pCopy->vecParts = m_vecParts;
    // A cb of -1 stands for the rest of the file and is worked out below.
    pCopy->vecParts.push_back({m_pfScratch, m_nRestFrom, -1, false});
    int64_t cbAll = 0;
    for (Part& part : pCopy->vecParts)
    {
        int64_t cbFile = 0;
        if (!platform::FileSizeOf(part.pf, cbFile))
            return false;
        // For example, a 10 MiB file with nFrom at 3 MiB gives cb = 7 MiB.
        if (part.cb < 0)
            part.cb = cbFile - part.nFrom;
        cbAll += part.cb;
    }
    out.Flush();
    if (!platform::ReserveRoomAhead(pfOut, cbBefore, cbAll, m_room))
        return false;

    pCopy->pfOut = pfOut;
    pCopy->rgcPiecesLeft = std::make_unique<std::atomic<size_t>[]>(pCopy->vecParts.size());
    int64_t nTo = m_room.nOffset;
    for (size_t iPart = 0; iPart < pCopy->vecParts.size(); ++iPart)
    {
        const Part& part = pCopy->vecParts[iPart];
        size_t cPieces = 0;
        // An empty part still gets one piece of 0 bytes, so its counter reaches zero and a
        // taken-over file is closed. A 9 MiB part gives pieces of 4, 4 and 1 MiB.
        for (int64_t cbDone = 0; cbDone < part.cb || cPieces == 0; ++cPieces)
        {
            const int64_t cb = std::min(k_cbCopyPiece, part.cb - cbDone);
            pCopy->vecPieces.push_back({iPart, part.nFrom + cbDone, cb, nTo + cbDone});
            cbDone += cb;
        }
        pCopy->rgcPiecesLeft[iPart] = cPieces;
        nTo += part.cb;
    }
    m_pCopy = std::move(pCopy);

    // One processor is left for the thread writing out; with 8 processors this gives min(3, 7) = 3
    // copiers.
    const size_t cShares = std::min(k_cCopiersMax, platform::AvailableProcessors() - 1);
    for (size_t iShare = 0; iShare < cShares; ++iShare)
    {
        try
        {
            m_vecCopiers.emplace_back(&InitializerSpill::CopyShare, this, iShare, cShares);
        }
        catch (const std::system_error&)
        {
            // When a thread cannot start, its share is copied here, before StartCopyInto returns.
            CopyShare(iShare, cShares);
        }
    }
    return true;
}

void InitializerSpill::CopyShare(size_t iShare, size_t cShares)
{
    Copy& copy = *m_pCopy;
    // Shares take turns: with 3 shares, share 0 copies pieces 0, 3, 6 and so on.
    for (size_t iPiece = iShare; iPiece < copy.vecPieces.size(); iPiece += cShares)
    {
        const Copy::Piece& piece = copy.vecPieces[iPiece];
        const Part& part = copy.vecParts[piece.iPart];
        if (piece.cb > 0 &&
            !m_pFiles->CopyRangeTo(part.pf, piece.nFrom, piece.cb, copy.pfOut, piece.nTo))
            copy.bFailed = true;
        // Only the thread whose decrement reaches zero closes the file. Clearing m_vecParts'
        // pointer keeps Close from closing it again. The last part, the scratch file itself, is
        // never taken over, so the index stays inside m_vecParts.
        if (--copy.rgcPiecesLeft[piece.iPart] == 0 && part.bTakenOver)
        {
            (void)platform::CloseWrittenFile(part.pf);
            m_vecParts[piece.iPart].pf = nullptr;
        }
    }
}

void InitializerSpill::FinishCopiers()
{
    for (std::thread& copier : m_vecCopiers)
        copier.join();
    m_vecCopiers.clear();
}

bool InitializerSpill::FinishCopyInto(BufferedOutput& out, FILE* pfOut)
{
    out.Flush();
    int64_t nAt = 0;
    // pfOut must stand exactly at the reserved room, which means out wrote exactly cbBefore bytes.
    const bool bPlaced = platform::PositionOf(pfOut, nAt) && nAt == m_room.nOffset;
    FinishCopiers();
    // Later writes go behind the copied text.
    return bPlaced && m_pCopy && !m_pCopy->bFailed &&
           platform::SeekTo(pfOut, m_room.nOffset + m_room.cb);
}

bool InitializerSpill::AppendScratchFile(FILE* pfOther)
{
    int64_t nEnd = 0;
    if (!m_pfScratch || !FlushText() || !platform::PositionOf(m_pfScratch, nEnd) || !pfOther)
    {
        // pfOther is closed even on failure, so the caller never keeps it.
        if (pfOther)
            (void)platform::CloseWrittenFile(pfOther);
        return false;
    }
    // The scratch bytes written since the last part come first, then the other file; the rest
    // starts again at nEnd.
    m_vecParts.push_back({m_pfScratch, m_nRestFrom, nEnd - m_nRestFrom, false});
    m_vecParts.push_back({pfOther, 0, -1, true});
    m_nRestFrom = nEnd;
    return true;
}

bool InitializerSpill::FlushText()
{
    m_text.Flush();
    return !m_pfScratch || !std::ferror(m_pfScratch);
}

void InitializerSpill::Close()
{
    // Copier threads may still be reading these files.
    FinishCopiers();
    for (const Part& part : m_vecParts)
    {
        if (part.bTakenOver && part.pf)
            (void)platform::CloseWrittenFile(part.pf);
    }
    m_vecParts.clear();
    if (!m_pfScratch)
        return;
    m_text.FinishWrites();
    // Its write errors were found when it was copied into the source.
    (void)platform::CloseWrittenFile(m_pfScratch);
    m_pfScratch = nullptr;
}
