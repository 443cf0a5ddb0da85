// The dials of a live stream of tones (a sound card's audio): the tones
// are gathered as SplitRecording splits a recording, and the dials so far
// go out as pages as soon as the last one's page is whole (its end code
// heard), or when the line has been quiet for a while after a tone.
#pragma once

#include "Dial.h"
#include "Page.h"
#include "PagerBook.h"

#include <cstddef>
#include <functional>
#include <vector>

class DialStream {
public:
    using PageHandler = std::function<void(Page)>;

    // After this long without a tone (10 s), what was heard is a dial
    // that has ended: longer than any pause of a dial.
    static constexpr std::size_t kQuietSamples = 8000 * 10;

    DialStream(const PagerBook& book, const Pager* fallback, PageHandler onPage);

    void OnTone(const HeardTone& tone);
    // The audio has reached sample position; ends the dials after a quiet
    // of kQuietSamples.
    void OnPosition(std::size_t position);
    // The audio has ended.
    void Finish();

private:
    void Send();

    const PagerBook& m_book;
    const Pager* m_fallback;
    PageHandler m_onPage;
    std::vector<HeardTone> m_tones;
};
