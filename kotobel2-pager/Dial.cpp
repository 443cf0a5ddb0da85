/*
 * Cuts what was dialled into number and code, from a written dial string or from heard tones.
 * SplitRecording groups the tones by silence, then walks the groups from left to right, taking one
 * (a bare dial or code) or two (a number and its page) at a time, as the pager book tells. Nothing
 * is kept between calls, so a growing list of tones can be split again from its start.
 */
#include "Dial.h"

#include "PagerBook.h"

#include <cstddef>

Dial SplitDialString(std::string_view dial)
{
    Dial result;
    std::size_t pause = dial.find(',');
    if (pause == std::string_view::npos) {
        result.number = DialCharacters(dial);
        result.code = dial;
        return result;
    }
    result.split = true;
    result.number = DialCharacters(dial.substr(0, pause));
    std::size_t code = dial.find_first_not_of(',', pause);
    // Commas with nothing after them still make a split dial, with an empty code.
    if (code == std::string_view::npos)
        return result;
    std::string_view rest = dial.substr(code);
    // "0312345678,,T16##" gives the code "16##"; only leading modifiers go, and a later comma
    // stays in the code.
    while (!rest.empty() && (rest[0] == 'T' || rest[0] == 't' || rest[0] == 'P' || rest[0] == 'p'))
        rest.remove_prefix(1);
    result.code = rest;
    return result;
}

namespace {

bool IsWholeCode(const std::string& group, const Pager* fallback)
{
    if (!fallback)
        return false;
    PagerDecoding decoding = DecodePagerCode(fallback->coding, group, fallback->endCode);
    return decoding.status == DecodeStatus::Complete && !decoding.overLimit;
}

} // namespace

std::vector<Dial> SplitRecording(const std::vector<HeardTone>& tones, const PagerBook& book,
                                 const Pager* fallback, std::size_t pauseSamples)
{
    std::vector<std::string> groups;
    for (std::size_t i = 0; i < tones.size(); ++i) {
        // At the default pause of 4000 samples, after a tone that ends at 10000 one starting at
        // 14000 opens a new group, one at 13999 does not.
        if (i == 0 || tones[i].start >= tones[i - 1].end + pauseSamples)
            groups.emplace_back();
        groups.back() += tones[i].digit;
    }
    std::vector<Dial> dials;
    for (std::size_t i = 0; i < groups.size();) {
        // A copy, because the insert below can move the strings in groups while this one is still
        // needed.
        const std::string group = groups[i];
        const bool hasNext = i + 1 < groups.size();
        const bool nextIsNumber = hasNext && book.Find(groups[i + 1]) != nullptr;
        // A group that is no pager's number stands alone in these four cases; otherwise it is
        // taken as an unknown number with its page in the next group.
        if (!book.Find(group)
            && (book.FindPrefixOf(group) || !hasNext || nextIsNumber || IsWholeCode(group, fallback))) {
            dials.push_back(Dial{group, group, false});
            i += 1;
            continue;
        }
        // Only a known number gets this far without a page: dialled twice in a row, the first
        // gives a dial with an empty code.
        if (!hasNext || nextIsNumber) {
            dials.push_back(Dial{group, std::string(), true});
            i += 1;
            continue;
        }
        std::string code = groups[i + 1];
        i += 2;
        // A recording without the silence of the next dial's wait for the
        // dial tone runs the next number on after the end code.
        if (const Pager* pager = book.Find(group); pager && !pager->endCode.empty()) {
            // Each place of the end code is tried until a pager's number follows it. With end code
            // "##", "1617##0312345678" splits after position 6 if the book has that number.
            for (std::size_t end = code.find(pager->endCode); end != std::string::npos;
                 end = code.find(pager->endCode, end + 1)) {
                std::size_t rest = end + pager->endCode.size();
                if (rest < code.size() && book.Find(std::string_view(code).substr(rest))) {
                    // i is already past the code, so the inserted number is the next group the
                    // loop takes.
                    groups.insert(groups.begin() + static_cast<std::ptrdiff_t>(i), code.substr(rest));
                    code.resize(rest);
                    break;
                }
            }
        }
        dials.push_back(Dial{group, code, true});
    }
    return dials;
}
