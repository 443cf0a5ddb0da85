#include "Dial.h"

#include "PagerBook.h"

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
    if (code == std::string_view::npos)
        return result;
    std::string_view rest = dial.substr(code);
    while (!rest.empty() && (rest[0] == 'T' || rest[0] == 't' || rest[0] == 'P' || rest[0] == 'p'))
        rest.remove_prefix(1);
    result.code = rest;
    return result;
}

Dial SplitTones(const std::vector<HeardTone>& tones, std::size_t pauseSamples)
{
    Dial result;
    for (std::size_t i = 0; i < tones.size(); ++i) {
        bool pauseBefore = i > 0 && tones[i].start >= tones[i - 1].end + pauseSamples;
        if (pauseBefore && !result.split)
            result.split = true;
        (result.split ? result.code : result.number) += tones[i].digit;
    }
    if (!result.split)
        result.code = result.number;
    return result;
}
