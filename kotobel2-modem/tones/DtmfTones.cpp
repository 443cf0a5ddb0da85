/*
 * Turns dial steps into samples whose count follows from the steps' milliseconds alone.
 * RenderSteps joins the parts that RenderStep makes, and RenderStep leaves tones to RenderTone.
 */
#include "tones/DtmfTones.h"

#include <spandsp.h>

std::vector<std::int16_t> RenderTone(char digit, int onMs, int offMs)
{
    std::vector<std::int16_t> samples;
    samples.reserve(SamplesOf(onMs + offMs));
    dtmf_tx_state_t* dtmf = dtmf_tx_init(nullptr);
    // Without a generator the step becomes silence of the same length, so later steps keep their
    // place in time.
    if (!dtmf)
        return std::vector<std::int16_t>(SamplesOf(onMs + offMs), 0);
    dtmf_tx_set_level(dtmf, kToneLevelDbm0, kToneTwistDb);
    dtmf_tx_set_timing(dtmf, onMs, offMs);
    if (dtmf_tx_put(dtmf, &digit, 1) == 0) {
        std::int16_t chunk[160];
        int count;
        while ((count = dtmf_tx(dtmf, chunk, 160)) > 0)
            samples.insert(samples.end(), chunk, chunk + count);
    }
    dtmf_tx_free(dtmf);
    // The generator gives whole blocks; the step keeps its exact length.
    samples.resize(SamplesOf(onMs + offMs), 0);
    return samples;
}

std::vector<std::int16_t> RenderStep(const DialStep& step)
{
    if (step.kind == DialStep::Tone)
        return RenderTone(step.digit, step.ms / 2, step.ms - step.ms / 2);
    return std::vector<std::int16_t>(SamplesOf(step.ms), 0);
}

std::vector<std::int16_t> RenderSteps(const std::vector<DialStep>& steps)
{
    std::vector<std::int16_t> samples;
    for (const DialStep& step : steps) {
        std::vector<std::int16_t> part = RenderStep(step);
        samples.insert(samples.end(), part.begin(), part.end());
    }
    return samples;
}
