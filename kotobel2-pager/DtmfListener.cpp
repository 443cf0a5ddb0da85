#include "DtmfListener.h"

#include <spandsp.h>

#include <algorithm>
#include <vector>

namespace {

// The receiver reports a change once two of its blocks of 102 samples
// agree, so a report comes about this long after the change it tells.
constexpr std::size_t kReportDelay = 2 * 102;
// Audio is fed in pieces this small, so that a report is placed to within
// 5 ms.
constexpr std::size_t kPiece = 40;

} // namespace

DtmfListener::DtmfListener(ToneHandler onTone) : m_onTone(std::move(onTone))
{
    m_rx = dtmf_rx_init(nullptr, nullptr, nullptr);
    if (m_rx)
        dtmf_rx_set_realtime_callback(m_rx, &DtmfListener::OnReport, this);
}

DtmfListener::~DtmfListener()
{
    if (m_rx)
        dtmf_rx_free(m_rx);
}

void DtmfListener::Feed(const std::int16_t* samples, std::size_t count)
{
    if (!m_rx)
        return;
    while (count > 0) {
        std::size_t piece = std::min(count, kPiece);
        m_blockEnd = m_position + piece;
        // dtmf_rx takes the samples as writable in some versions.
        dtmf_rx(m_rx, const_cast<std::int16_t*>(samples), static_cast<int>(piece));
        m_position += piece;
        samples += piece;
        count -= piece;
    }
}

void DtmfListener::FeedSilence(std::size_t count)
{
    static const std::vector<std::int16_t> silence(kPiece * 25, 0);
    while (count > 0) {
        std::size_t piece = std::min(count, silence.size());
        Feed(silence.data(), piece);
        count -= piece;
    }
}

void DtmfListener::FillIn(std::size_t count)
{
    if (!m_rx || count == 0)
        return;
    m_blockEnd = m_position + count;
    dtmf_rx_fillin(m_rx, static_cast<int>(count));
    m_position += count;
}

void DtmfListener::Finish()
{
    if (m_digit) {
        m_onTone(HeardTone{m_digit, m_start, m_position});
        m_digit = 0;
    }
}

void DtmfListener::OnReport(void* self, int code, int, int)
{
    auto* listener = static_cast<DtmfListener*>(self);
    std::size_t at = listener->m_blockEnd > kReportDelay ? listener->m_blockEnd - kReportDelay : 0;
    if (listener->m_digit) {
        listener->m_onTone(HeardTone{listener->m_digit, listener->m_start, std::max(at, listener->m_start)});
        listener->m_digit = 0;
    }
    if (code > 0) {
        listener->m_digit = static_cast<char>(code);
        listener->m_start = at;
    }
}
