/*
 * Settles which pager a dial is for, decodes its code with that pager's coding and rates the
 * result. Pages that return before the decoding keep an empty one, so their state has to be looked
 * at first.
 */
#include "Page.h"

PageState StateOf(const PagerDecoding& decoding)
{
    switch (decoding.status) {
    case DecodeStatus::Complete:
        // Too many units outweigh a stray prefix: a code with both is Damaged, not Doubtful.
        if (decoding.overLimit)
            return PageState::Damaged;
        return decoding.strayPrefix ? PageState::Doubtful : PageState::Complete;
    case DecodeStatus::MissingEnd:
    case DecodeStatus::TruncatedPair:
        return PageState::CutShort;
    case DecodeStatus::UnknownPair:
    case DecodeStatus::BadCharacter:
        break;
    }
    return PageState::Damaged;
}

Page MakePage(const PagerBook& book, const Dial& dial, const Pager* fallback)
{
    Page page;
    page.time = std::chrono::system_clock::now();
    page.number = dial.number;
    page.code = dial.code;
    const Pager* pager = nullptr;
    if (dial.split) {
        pager = book.Find(dial.number);
        if (!pager)
            pager = fallback;
    } else if (const Pager* named = book.FindPrefixOf(dial.number)) {
        // The pager is known but not where its number ends and the page begins, so nothing is
        // decoded, even with a fallback.
        page.pager = *named;
        page.state = PageState::Unsplit;
        return page;
    } else if (fallback) {
        // A bare code, as --digits takes it with --carrier.
        pager = fallback;
        // Without a pause the number holds the dial as well; here that is all code, so no number
        // is shown.
        page.number.clear();
    } else {
        page.state = PageState::Unsplit;
        return page;
    }
    if (!pager) {
        page.state = PageState::UnknownPager;
        return page;
    }
    // Copied into the page, as CallDigits::Send passes a book that is gone when it returns.
    page.pager = *pager;
    page.decoding = DecodePagerCode(pager->coding, page.code, pager->endCode);
    page.state = StateOf(page.decoding);
    return page;
}
