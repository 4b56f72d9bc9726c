#include "driver/initializer_spill.h"

#include "platform/platform.h"

#include <system_error>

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
    m_text.Flush();
    out.Flush();
    if (m_vecParts.empty())
        return m_pFiles->Copy(m_pfScratch, pfOut);
    bool bCopied = true;
    for (const Part& part : m_vecParts)
    {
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
    std::vector<Part> vecParts = m_vecParts;
    vecParts.push_back({m_pfScratch, m_nRestFrom, -1, false});
    int64_t cbAll = 0;
    for (Part& part : vecParts)
    {
        int64_t cbFile = 0;
        if (!platform::FileSizeOf(part.pf, cbFile))
            return false;
        if (part.cb < 0)
            part.cb = cbFile - part.nFrom;
        cbAll += part.cb;
    }
    out.Flush();
    if (!platform::ReserveRoomAhead(pfOut, cbBefore, cbAll, m_room))
        return false;
    // A file taken over is closed once copied, on a thread of its own: giving
    // its pages back takes a while, which the copy of the next part hides.
    auto copyAll = [this, vecParts, pfOut]()
    {
        int64_t nTo = m_room.nOffset;
        bool bCopied = true;
        for (size_t iPart = 0; iPart < vecParts.size(); ++iPart)
        {
            const Part& part = vecParts[iPart];
            bCopied = bCopied && m_pFiles->CopyRangeTo(part.pf, part.nFrom, part.cb, pfOut, nTo);
            nTo += part.cb;
            if (part.bTakenOver)
                CloseTakenOver(m_vecParts[iPart]);
        }
        m_bCopied = bCopied;
    };
    try
    {
        m_copier = std::thread(copyAll);
    }
    catch (const std::system_error&)
    {
        copyAll();
    }
    return true;
}

bool InitializerSpill::FinishCopyInto(BufferedOutput& out, FILE* pfOut)
{
    out.Flush();
    int64_t nAt = 0;
    const bool bPlaced = platform::PositionOf(pfOut, nAt) && nAt == m_room.nOffset;
    if (m_copier.joinable())
        m_copier.join();
    return bPlaced && m_bCopied && platform::SeekTo(pfOut, m_room.nOffset + m_room.cb);
}

bool InitializerSpill::AppendScratchFile(FILE* pfOther)
{
    int64_t nEnd = 0;
    if (!m_pfScratch || !FlushText() || !platform::PositionOf(m_pfScratch, nEnd) || !pfOther)
    {
        if (pfOther)
            (void)platform::CloseWrittenFile(pfOther);
        return false;
    }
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

void InitializerSpill::CloseTakenOver(Part& part)
{
    FILE* const pf = part.pf;
    part.pf = nullptr;
    try
    {
        m_vecClosers.emplace_back([pf] { (void)platform::CloseWrittenFile(pf); });
    }
    catch (const std::exception&)
    {
        (void)platform::CloseWrittenFile(pf);
    }
}

void InitializerSpill::Close()
{
    if (m_copier.joinable())
        m_copier.join();
    for (std::thread& closer : m_vecClosers)
        closer.join();
    m_vecClosers.clear();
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
