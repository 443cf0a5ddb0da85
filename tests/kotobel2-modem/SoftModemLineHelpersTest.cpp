// The pieces of the lines that need no peer: a number's URI, and what the
// SIP line sends after the answer, checked against RFC 4733's rules and
// against the tones that spandsp's receiver hears in the audio.
#include "DialPlan.h"
#include "tones/DtmfTones.h"
#include "ModemOptions.h"
#include "sip/RtpPlan.h"
#include "sip/SipAccount.h"
#include "WavTones.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A bare "#" would start a URI's fragment, so it has to become "%23"; "*" may stand in the user
// part as it is.
TEST(SipAccountTest, NumberBecomesTheUserOfTheUriWithTheHashEscaped)
{
    SipAccount account;
    account.uriPattern = "sip:{number}@pbx.example.net;user=phone";
    EXPECT_EQ(account.UriOf("0312345678"), "sip:0312345678@pbx.example.net;user=phone");
    EXPECT_EQ(account.UriOf("*21#"), "sip:*21%23@pbx.example.net;user=phone");
}

// Scheme, user and parameters fall away. A port is kept only where the URI gives one, and an IPv6
// address keeps its brackets, which separate its colons from the port's.
TEST(SipAccountTest, HostPortOfAUri)
{
    EXPECT_EQ(HostPortOf("sip:sip.example.net"), "sip.example.net");
    EXPECT_EQ(HostPortOf("sip:user@10.0.0.1:5070;transport=tcp"), "10.0.0.1:5070");
    EXPECT_EQ(HostPortOf("sips:[::1]:5061"), "[::1]:5061");
}

TEST(TelephoneEventTest, PayloadFollowsRfc4733)
{
    // The ends of each run of codes: digits are 0 to 9, "*" and "#" follow, then "A" to "D" as 12
    // to 15.
    const std::map<char, int> codes = {{'0', 0}, {'9', 9}, {'*', 10}, {'#', 11}, {'A', 12}, {'D', 15}};
    for (const auto& [digit, code] : codes)
        EXPECT_EQ(TelephoneEventCode(digit), code) << digit;
    auto payload = TelephoneEventPayload('#', 640, true);
    EXPECT_EQ(payload[0], 11);
    EXPECT_EQ(payload[1], 0x80 | 10); // end bit, volume 10 (-10 dBm0)
    // The duration is in network byte order: 640 is 2 * 256 + 128, so the bytes are 2 and 128.
    EXPECT_EQ(payload[2] * 256 + payload[3], 640);
}

TEST(RtpPlanTest, EachToneIsOneEventOfS11WithThreeEndPacketsAndTheSameToneInBand)
{
    // At 8000 samples a second a tone of 80 ms is 640 samples and a comma of 1000 ms is 8000.
    DialTiming timing{2000, 80, 1000};
    std::vector<DialStep> steps = ScheduleDial(PlanDial(",1,#", false), timing);
    // Drops the wait for the dial tone, which ScheduleDial puts first, so that sample 0 is the
    // start of the first comma.
    steps.erase(steps.begin());
    RtpPlan plan = PlanRtp(steps);

    ASSERT_EQ(plan.starts.size(), 2u);
    EXPECT_EQ(plan.starts[0].at, 8000u);          // after the first comma
    // Each digit takes 1280 samples, 640 of tone and 640 of silence. The second tone therefore
    // starts at 17280, and the plan ends at 18560.
    EXPECT_EQ(plan.starts[1].at, 8000u + 1280u + 8000u);
    EXPECT_EQ(plan.end, 8000u + 1280u + 8000u + 1280u);

    // Packets of one event share its start, which serves as the key here.
    std::map<std::size_t, std::vector<EventPacket>> byEvent;
    for (const EventPacket& p : plan.packets)
        byEvent[p.start].push_back(p);
    ASSERT_EQ(byEvent.size(), 2u);
    for (const auto& [start, packets] : byEvent) {
        // The marker bit announces the first packet of an event.
        EXPECT_TRUE(packets.front().marker);
        int ends = 0;
        for (const EventPacket& p : packets) {
            // A packet may report only the part of the tone that has already passed when it is
            // sent.
            EXPECT_GE(p.sendAt, start + p.duration);
            if (p.end) {
                // The repeated end packets keep the final duration. They leave 640, 800 and 960
                // samples after the start, within the 1280 of the digit.
                EXPECT_EQ(p.duration, 640);
                // 20 ms apart, all before the next tone.
                EXPECT_EQ(p.sendAt, start + 640 + 160u * static_cast<std::size_t>(ends));
                EXPECT_LT(p.sendAt, start + 1280);
                ++ends;
            }
        }
        EXPECT_EQ(ends, 3);
    }
    // Grouping by event hides the order across events, so the plan's own list is checked for
    // ascending send times.
    for (std::size_t i = 1; i < plan.packets.size(); ++i)
        EXPECT_LE(plan.packets[i - 1].sendAt, plan.packets[i].sendAt);

    std::vector<HeardTone> heard = HearTones(plan.audio);
    EXPECT_EQ(Digits(heard), "1#");
    ASSERT_EQ(heard.size(), 2u);
    // The receiver confirms a tone a block or two after it starts.
    EXPECT_NEAR(SamplesMs(heard[0].start), 1000.0, 30.0);
    // 80 ms of tone, 80 ms of silence and the 1000 ms comma. The receiver's delay largely cancels
    // out between two tones, hence the narrower tolerance.
    EXPECT_NEAR(SamplesMs(heard[1].start - heard[0].start), 1160.0, 15.0);
}

// line and device are compared only for accepted rows, says only for refused ones.
struct OptionsRow {
    std::vector<std::string> args; // after the program's name
    bool accepted;
    std::string line;
    std::string device;
    std::string says; // part of the error of a refused row
};

TEST(ModemOptionsTest, LinesAndTheAccountThatTheSipLineNeeds)
{
    // "--line=audio=plughw:1" shows that only the first "=" ends the option's name; the second
    // separates the line from its device.
    const OptionsRow rows[] = {
        {{"--link", "/tmp/m"}, true, "log", "default", ""},
        {{"--link", "/tmp/m", "--line", "log"}, true, "log", "default", ""},
        {{"--link", "/tmp/m", "--line", "audio"}, true, "audio", "default", ""},
        {{"--link", "/tmp/m", "--line=audio=plughw:1"}, true, "audio", "plughw:1", ""},
        {{"--link", "/tmp/m", "--line", "sip", "--account", "/tmp/a"}, true, "sip", "default", ""},
        {{"--link", "/tmp/m", "--line", "sip"}, false, "", "", "--line sip needs --account FILE"},
        {{"--link", "/tmp/m", "--account", "/tmp/a"}, false, "", "", "--account belongs to --line sip"},
        {{"--link", "/tmp/m", "--line", "audio="}, false, "", "", "unknown line 'audio='"},
        {{"--link", "/tmp/m", "--line", "sipp"}, false, "", "", "unknown line 'sipp'"},
        {{"--link", "/tmp/m", "--time-scale", "0"}, false, "", "", "--time-scale '0'"},
        {{"--link", "/tmp/m", "--time-scale"}, false, "", "", "--time-scale needs a value"},
        {{"--link", "/tmp/m", "--colour"}, false, "", "", "unknown option '--colour'"},
        {{"--link", "/tmp/m", "extra"}, false, "", "", "unexpected argument 'extra'"},
        {{"--line", "log"}, false, "", "", "--link PATH is missing"},
        {{"--link", "/tmp/m", "--group", "dialout"}, true, "log", "default", ""},
    };
    for (const OptionsRow& row : rows) {
        std::vector<std::string> args = {"kotobel2-modem"};
        args.insert(args.end(), row.args.begin(), row.args.end());
        // The pointers lead into the strings of args, so args must not grow or change once they
        // are taken.
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        // Ends the array as main's argv ends; the count passed below leaves it out.
        argv.push_back(nullptr);
        // Fresh for each row, so that no value or error carries over from the row before.
        ModemOptions options;
        std::string what = row.args.back();
        ASSERT_EQ(ParseModemOptions(static_cast<int>(args.size()), argv.data(), options), row.accepted) << what;
        if (row.accepted) {
            EXPECT_EQ(options.line, row.line) << what;
            EXPECT_EQ(options.audioDevice, row.device) << what;
        } else {
            EXPECT_NE(options.error.find(row.says), std::string::npos) << what << ": " << options.error;
        }
    }
}

} // namespace
