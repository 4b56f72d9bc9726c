#include "text_position.h"

namespace lsp
{
namespace
{

// Bytes of the UTF-8 sequence a lead byte begins; 1 for a stray byte.
size_t SequenceLength(unsigned char chLead)
{
    if (chLead >= 0xF0 && chLead < 0xF8)
        return 4;
    if (chLead >= 0xE0)
        return chLead < 0xF0 ? 3 : 1;
    if (chLead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

std::vector<size_t> LineStarts(const std::string& strText)
{
    std::vector<size_t> vecStarts;
    FillLineStarts(strText, vecStarts);
    return vecStarts;
}

void FillLineStarts(const std::string& strText, std::vector<size_t>& vecStarts)
{
    vecStarts.assign(1, 0);
    for (size_t i = strText.find('\n'); i != std::string::npos; i = strText.find('\n', i + 1))
        vecStarts.push_back(i + 1);
}

std::string_view LineText(const std::string& strText, const std::vector<size_t>& vecLineStarts,
                          size_t iLine)
{
    if (iLine >= vecLineStarts.size())
        return {};
    const size_t iBegin = vecLineStarts[iLine];
    size_t iEnd = iLine + 1 < vecLineStarts.size() ? vecLineStarts[iLine + 1] - 1 : strText.size();
    if (iEnd > iBegin && strText[iEnd - 1] == '\r')
        --iEnd;
    return std::string_view(strText).substr(iBegin, iEnd - iBegin);
}

size_t UnitsBefore(std::string_view line, size_t cBytes, bool bUtf8)
{
    if (cBytes > line.size())
        cBytes = line.size();
    if (bUtf8)
        return cBytes;
    size_t cUnits = 0;
    for (size_t i = 0; i < cBytes;)
    {
        const size_t cch = SequenceLength(static_cast<unsigned char>(line[i]));
        cUnits += cch == 4 ? 2 : 1;
        i += cch;
    }
    return cUnits;
}

size_t BytesBefore(std::string_view line, size_t cUnits, bool bUtf8)
{
    if (bUtf8)
        return cUnits < line.size() ? cUnits : line.size();
    size_t i = 0;
    for (size_t cSeen = 0; i < line.size() && cSeen < cUnits;)
    {
        const size_t cch = SequenceLength(static_cast<unsigned char>(line[i]));
        cSeen += cch == 4 ? 2 : 1;
        i += cch;
    }
    return i < line.size() ? i : line.size();
}

} // namespace lsp
