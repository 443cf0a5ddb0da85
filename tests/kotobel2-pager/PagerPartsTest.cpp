// The parts of the virtual pager that need no network: splitting a dial,
// the pagers' files, merging the two paths of a call's digits, and the
// lines and JSON a page is written as.
#include "CallDigits.h"
#include "Dial.h"
#include "DigitMerger.h"
#include "DtmfListener.h"
#include "PageFormat.h"
#include "PagerBook.h"
#include "SettingsSections.h"
#include "SjisLiteral.h"
#include "TempSettingsFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <spandsp.h>

#include <algorithm>
#include <vector>

namespace {

TEST(DialTest, SplitsADialStringAtItsPauses)
{
    struct Row {
        const char* dial;
        const char* number;
        const char* code;
        bool split;
    } rows[] = {
        {"0312345678,,,161718##", "0312345678", "161718##", true},
        {"03-1234-5678,161718##", "0312345678", "161718##", true},
        {"0312345678,,T*2*211#", "0312345678", "*2*211#", true},
        {"0312345678,,,", "0312345678", "", true},
        {",,161718##", "", "161718##", true},
        // No pause: the whole dial, which cannot be split.
        {"0312345678161718##", "0312345678161718##", "0312345678161718##", false},
        // What follows the pauses is kept as heard, for the decoder to judge.
        {"0312345678,,16x7##", "0312345678", "16x7##", true},
    };
    for (const Row& row : rows) {
        Dial dial = SplitDialString(row.dial);
        EXPECT_EQ(dial.number, row.number) << row.dial;
        EXPECT_EQ(dial.code, row.code) << row.dial;
        EXPECT_EQ(dial.split, row.split) << row.dial;
    }
}

// Tones of 70 ms, 70 ms apart, a group a string; "," a pause of 3 s.
std::vector<HeardTone> TonesOf(const std::string& dial)
{
    std::vector<HeardTone> tones;
    std::size_t at = 16000;
    for (char digit : dial) {
        if (digit == ',') {
            at += 24000;
            continue;
        }
        tones.push_back({digit, at, at + 560});
        at += 1120;
    }
    return tones;
}

TEST(DialTest, SplitsARecordingIntoItsDials)
{
    PagerBook book;
    std::string error;
    ASSERT_TRUE(book.Add(Pager{"", "0312", PagerCoding::Docomo, "##"}, error));
    ASSERT_TRUE(book.Add(Pager{"", "0401", PagerCoding::Tokyo, "#"}, error));
    struct Row {
        const char* tones;
        std::vector<Dial> dials;
    } rows[] = {
        {"0312,1617##", {{"0312", "1617##", true}}},
        // Every dial since the modem started, one after another.
        {"0312,1617##,0401,1*2*211#,0312,16##",
         {{"0312", "1617##", true}, {"0401", "1*2*211#", true}, {"0312", "16##", true}}},
        // A dial without a pause among them, and one cut short before its page.
        {"0312,16##,04011*2*211#,0312,0401,1#",
         {{"0312", "16##", true}, {"04011*2*211#", "04011*2*211#", false}, {"0312", "", true},
          {"0401", "1#", true}}},
        // The next dial's number right after an end code, without a silence.
        {"0312,1617##0401,1#", {{"0312", "1617##", true}, {"0401", "1#", true}}},
        {"0312,1617##04,1#", {{"0312", "1617##04", true}, {"1#", "1#", false}}},
        // A number of no pager still has its page after it; a lone group is a bare code.
        {"0999,16##", {{"0999", "16##", true}}},
        {"1617##", {{"1617##", "1617##", false}}},
        {"", {}},
    };
    for (const Row& row : rows) {
        std::vector<Dial> dials = SplitRecording(TonesOf(row.tones), book);
        ASSERT_EQ(dials.size(), row.dials.size()) << row.tones;
        for (std::size_t i = 0; i < dials.size(); ++i) {
            EXPECT_EQ(dials[i].number, row.dials[i].number) << row.tones << " " << i;
            EXPECT_EQ(dials[i].code, row.dials[i].code) << row.tones << " " << i;
            EXPECT_EQ(dials[i].split, row.dials[i].split) << row.tones << " " << i;
        }
    }
}

TEST(DialTest, SplitsARecordingOfCodesAloneWithTheFallbackCarrier)
{
    // What a call's audio after the answer holds: the pages without their
    // numbers, a pause before each.
    PagerBook none;
    Pager docomo{"", "", PagerCoding::Docomo, "##"};
    struct Row {
        const char* tones;
        std::vector<Dial> dials;
    } rows[] = {
        {",1617##,161718##", {{"1617##", "1617##", false}, {"161718##", "161718##", false}}},
        // A number still goes with the page after it.
        {"0312,1617##,16##", {{"0312", "1617##", true}, {"16##", "16##", false}}},
    };
    for (const Row& row : rows) {
        std::vector<Dial> dials = SplitRecording(TonesOf(row.tones), none, &docomo);
        ASSERT_EQ(dials.size(), row.dials.size()) << row.tones;
        for (std::size_t i = 0; i < dials.size(); ++i) {
            EXPECT_EQ(dials[i].number, row.dials[i].number) << row.tones << " " << i;
            EXPECT_EQ(dials[i].code, row.dials[i].code) << row.tones << " " << i;
            EXPECT_EQ(dials[i].split, row.dials[i].split) << row.tones << " " << i;
        }
    }
}

TEST(DtmfListenerTest, HearsSpandspTonesWithTheirTimes)
{
    // Tones of spandsp's generator, 100 ms each and 100 ms apart.
    dtmf_tx_state_t* tx = dtmf_tx_init(nullptr);
    dtmf_tx_set_timing(tx, 100, 100);
    dtmf_tx_put(tx, "159#*0", -1);
    std::vector<std::int16_t> audio(8000 * 2);
    int made = dtmf_tx(tx, audio.data(), static_cast<int>(audio.size()));
    dtmf_tx_free(tx);
    std::vector<HeardTone> heard;
    DtmfListener listener([&heard](const HeardTone& tone) { heard.push_back(tone); });
    listener.Feed(audio.data(), static_cast<std::size_t>(made));
    listener.FeedSilence(800);
    listener.Finish();
    ASSERT_EQ(heard.size(), 6u);
    std::string digits;
    for (std::size_t i = 0; i < heard.size(); ++i) {
        digits += heard[i].digit;
        // Each tone is placed within 20 ms of where it was made.
        EXPECT_NEAR(static_cast<double>(heard[i].start), static_cast<double>(i * 1600), 160.0) << i;
        EXPECT_NEAR(static_cast<double>(heard[i].end - heard[i].start), 800.0, 160.0) << i;
    }
    EXPECT_EQ(digits, "159#*0");
}

TEST(DigitMergerTest, TakesEachDigitOnceFromEitherPath)
{
    using Path = DigitMerger::Path;
    struct Report {
        Path path;
        char digit;
        std::int64_t at;
    };
    struct Row {
        const char* what;
        std::vector<Report> reports;
        const char* digits;
        bool disagreement;
    } rows[] = {
        {"both paths, the audio a little late",
         {{Path::Event, '1', 0}, {Path::Audio, '1', 60}, {Path::Event, '2', 1120}, {Path::Audio, '2', 1200}},
         "12", false},
        {"an event lost on the network",
         {{Path::Event, '1', 0}, {Path::Audio, '1', 40}, {Path::Audio, '2', 1150}, {Path::Event, '3', 2240},
          {Path::Audio, '3', 2300}},
         "123", false},
        {"audio lost, the event still counts",
         {{Path::Event, '1', 0}, {Path::Event, '2', 1120}, {Path::Audio, '1', 50}},
         "12", false},
        {"the audio's report after the next event",
         {{Path::Event, '1', 0}, {Path::Event, '1', 1120}, {Path::Audio, '1', 60}, {Path::Audio, '1', 1180}},
         "11", false},
        {"a disagreement: the event wins",
         {{Path::Event, '4', 0}, {Path::Audio, '7', 80}},
         "4", true},
    };
    for (const Row& row : rows) {
        DigitMerger merger;
        bool disagreed = false;
        for (const Report& report : row.reports) {
            std::string note;
            merger.Take(report.path, report.digit, report.at, note);
            disagreed |= !note.empty();
        }
        EXPECT_EQ(merger.Digits(), row.digits) << row.what;
        EXPECT_EQ(disagreed, row.disagreement) << row.what;
    }
}

TEST(DigitMergerTest, ALateReportOfAPageShownChangesNothing)
{
    DigitMerger merger;
    std::string note;
    merger.Take(DigitMerger::Path::Event, '#', 0, note);
    merger.Consume(merger.Count());
    // The audio's report of the same tone, as late as it comes, and one
    // from before the page's end: neither is a digit of its own.
    merger.Take(DigitMerger::Path::Audio, '#', 300, note);
    EXPECT_FALSE(merger.Take(DigitMerger::Path::Audio, '1', -2000, note));
    EXPECT_EQ(merger.Digits(), "#");
    EXPECT_TRUE(merger.Take(DigitMerger::Path::Audio, '5', 2000, note));
    EXPECT_EQ(merger.Digits(), "#5");
}

// A call's RTP as the software modem sends it: a packet of 20 ms of audio,
// an event packet when a tone starts; some audio packets lost.
struct CallRun {
    std::vector<Page> pages;
    std::vector<std::string> notes;
};

CallRun RunCall(const std::string& digits, const std::vector<std::size_t>& lostAudio, bool sendEvents)
{
    dtmf_tx_state_t* tx = dtmf_tx_init(nullptr);
    dtmf_tx_set_timing(tx, 70, 70);
    dtmf_tx_put(tx, digits.c_str(), -1);
    std::vector<std::int16_t> audio(static_cast<std::size_t>(digits.size() + 4) * 1120, 0);
    dtmf_tx(tx, audio.data() + 800, static_cast<int>(audio.size() - 800));
    dtmf_tx_free(tx);
    CallRun run;
    CallDigits call(Pager{"", "0312", PagerCoding::Docomo, "##"}, true, "0312",
                    [&run](Page page) { run.pages.push_back(std::move(page)); },
                    [&run](const std::string& note) { run.notes.push_back(note); });
    for (std::size_t packet = 0; packet * 160 < audio.size(); ++packet) {
        std::size_t at = packet * 160;
        // A tone starts every 1120 samples from 800; its event goes out
        // with the first packet that holds 20 ms of it.
        if (sendEvents && at >= 960 && (at - 960) % 1120 == 0 && (at - 960) / 1120 < digits.size())
            call.OnEvent(digits[(at - 960) / 1120], static_cast<std::int64_t>(at - 160));
        if (std::find(lostAudio.begin(), lostAudio.end(), packet) == lostAudio.end())
            call.OnAudio(static_cast<std::int64_t>(at), audio.data() + at, 160);
    }
    call.End();
    return run;
}

TEST(CallDigitsTest, APageIsShownOnceWhateverAudioIsLost)
{
    struct Row {
        const char* what;
        std::vector<std::size_t> lost;
        bool events;
    } rows[] = {
        {"nothing lost", {}, true},
        {"the audio alone", {}, false},
        // Tone n sounds from sample 800 + 1120 n for 560 samples: packet 7
        // is the middle of the first tone, 12 and 13 the start of the
        // second, 54 and 55 the start of the end code's last tone, whose
        // in-band report then comes well after its event.
        {"audio lost in tones, events there", {7, 12, 13, 54, 55}, true},
        {"audio lost in the middle of a tone, no events", {8}, false},
    };
    for (const Row& row : rows) {
        CallRun run = RunCall("161718##", row.lost, row.events);
        ASSERT_EQ(run.pages.size(), 1u) << row.what;
        EXPECT_EQ(run.pages[0].code, "161718##") << row.what;
        EXPECT_EQ(run.pages[0].state, PageState::Complete) << row.what;
        EXPECT_TRUE(run.notes.empty()) << row.what << ": " << run.notes[0];
    }
}

TEST(DigitMergerTest, ACallGivesAtMostItsBoundOfDigits)
{
    DigitMerger merger;
    std::string note;
    for (std::size_t i = 0; i < DigitMerger::kMaxDigits + 10; ++i)
        merger.Take(DigitMerger::Path::Event, '1', static_cast<std::int64_t>(i) * 1000, note);
    EXPECT_EQ(merger.Count(), DigitMerger::kMaxDigits);
}

TEST(PagerBookTest, ReadsThePagersOwnFile)
{
    TempSettingsFile file(SjisFile("; the pagers\n[Pagers]\nCount=2\n[Pager 1]\nName=たなか\nNumber=03-1234-5678\n"
                                   "Carrier=NTT DOCOMO\n[Pager 2]\nNumber=0401234567\nCarrier=tokyo\nEndCode=*#\n"));
    PagerBook book;
    std::string error;
    ASSERT_TRUE(LoadPagerFile(file.Path(), book, error)) << error;
    ASSERT_EQ(book.Pagers().size(), 2u);
    const Pager* tanaka = book.Find("0312345678");
    ASSERT_NE(tanaka, nullptr);
    EXPECT_EQ(tanaka->name, S("たなか"));
    EXPECT_EQ(tanaka->coding, PagerCoding::Docomo);
    EXPECT_EQ(tanaka->endCode, "##");
    const Pager* second = book.Find("0401234567");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->name, "0401234567");
    EXPECT_EQ(second->coding, PagerCoding::Tokyo);
    EXPECT_EQ(second->endCode, "*#");
    EXPECT_EQ(book.FindPrefixOf("0312345678161718##"), tanaka);
    EXPECT_EQ(book.FindPrefixOf("0399"), nullptr);
}

TEST(PagerBookTest, RefusesABadPagersFileWithItsReason)
{
    struct Row {
        const char* text;
        const char* reason;
    } rows[] = {
        {"[Pager 1]\nNumber=1\nCarrier=DOCOMO\n", "needs Count"},
        {"[Pagers]\nCount=1001\n", "needs Count"},
        {"[Pagers]\nCount=2\n[Pager 1]\nNumber=1\nCarrier=DOCOMO\n", "[Pager 2] needs Number and Carrier"},
        {"[Pagers]\nCount=1\n[Pager 1]\nNumber=1\nCarrier=KDDI\n", "neither NTT DOCOMO nor TOKYO"},
        {"[Pagers]\nCount=2\n[Pager 1]\nNumber=01\nCarrier=DOCOMO\n[Pager 2]\nNumber=0-1\nCarrier=TOKYO\n",
         "two pagers answer the number 01"},
        {"[Pagers]\nCount=1\n[Pager 1]\nNumber=--\nCarrier=TOKYO\n", "without a number"},
    };
    for (const Row& row : rows) {
        TempSettingsFile file(SjisFile(row.text));
        PagerBook book;
        std::string error;
        EXPECT_FALSE(LoadPagerFile(file.Path(), book, error)) << row.text;
        EXPECT_NE(error.find(row.reason), std::string::npos) << error;
        EXPECT_TRUE(book.Empty());
    }
    PagerBook book;
    std::string error;
    EXPECT_FALSE(LoadPagerFile("/nonexistent/pagers.ini", book, error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

TEST(PagerBookTest, MakesAPagerOfEveryPhoneBookEntry)
{
    TempSettingsFile file(SjisFile(kModemSection
                                   + "[送信情報]\nNTT DOCOMO終了コード=#9\nTOKYO TELE-MESSAGE終了コード=*#\n"
                                     "NTT DOCOMO WAIT=03\nTOKYO TELE-MESSAGE WAIT=02\n"
                                   + "[登録情報]\n登録数=02\n" + EntryLines(1, "やまだ", "0201234567", "NTT DOCOMO")
                                   + EntryLines(2, "すずき", "03-0123-4567", "TOKYO TELE-MESSAGE")));
    PagerBook book;
    std::string error;
    ASSERT_TRUE(LoadPhoneBook(file.Path(), book, error)) << error;
    ASSERT_EQ(book.Pagers().size(), 2u);
    EXPECT_EQ(book.Pagers()[0].name, S("やまだ"));
    EXPECT_EQ(book.Pagers()[0].coding, PagerCoding::Docomo);
    EXPECT_EQ(book.Pagers()[0].endCode, "#9");
    EXPECT_EQ(book.Pagers()[1].number, "0301234567");
    EXPECT_EQ(book.Pagers()[1].coding, PagerCoding::Tokyo);
    EXPECT_EQ(book.Pagers()[1].endCode, "*#");

    TempSettingsFile broken(SjisFile(kModemSection + "[登録情報]\n登録数=01\n"));
    PagerBook none;
    EXPECT_FALSE(LoadPhoneBook(broken.Path(), none, error));
    EXPECT_NE(error.find("送信情報"), std::string::npos) << error;
}

Page SamplePage(PageState state)
{
    Page page;
    page.id = 7;
    page.pager = Pager{S("たなか"), "0312345678", PagerCoding::Docomo, "##"};
    page.number = "0312345678";
    page.code = "161718##";
    page.state = state;
    page.decoding.readings = {S("ｶﾞﾝﾊﾞﾚ"), "16BC"};
    page.decoding.stopAt = 4;
    page.decoding.reason = "a pair with no character";
    page.source = "sip";
    return page;
}

TEST(PageFormatTest, WritesALineOfTabSeparatedFields)
{
    struct Row {
        PageState state;
        const char* stateText;
    } rows[] = {
        {PageState::Complete, "ok"},
        {PageState::Doubtful, "doubtful: the mode prefix starts no text, as when a digit was lost"},
        {PageState::CutShort, "cut short at 4: a pair with no character"},
        {PageState::Damaged, "damaged at 4: a pair with no character"},
        {PageState::Unsplit, "no pause: number and page cannot be split"},
        {PageState::UnknownPager, "no pager answers 0312345678"},
    };
    for (const Row& row : rows) {
        std::string line = PageLine(SamplePage(row.state));
        std::size_t first = line.find('\t');
        ASSERT_NE(first, std::string::npos);
        EXPECT_EQ(line.substr(first), std::string("\tたなか\t161718##\t") + row.stateText + "\tｶﾞﾝﾊﾞﾚ\t16BC");
    }
}

TEST(PageFormatTest, WritesJsonWithTheStopOnlyWhenThereIsOne)
{
    nlohmann::json ok = nlohmann::json::parse(PageJson(SamplePage(PageState::Complete)));
    EXPECT_EQ(ok["state"], "complete");
    EXPECT_EQ(ok["pager"]["name"], "たなか");
    EXPECT_EQ(ok["pager"]["carrier"], "NTT DOCOMO");
    EXPECT_EQ(ok["readings"], nlohmann::json::array({"ｶﾞﾝﾊﾞﾚ", "16BC"}));
    EXPECT_EQ(ok["id"], 7);
    EXPECT_FALSE(ok.contains("stop_at"));
    EXPECT_FALSE(ok.contains("total_readings"));
    nlohmann::json damaged = nlohmann::json::parse(PageJson(SamplePage(PageState::Damaged)));
    EXPECT_EQ(damaged["state"], "damaged");
    EXPECT_EQ(damaged["stop_at"], 4);
    // Readings that the decoder left out are counted.
    Page many = SamplePage(PageState::Complete);
    many.decoding.totalReadings = 40;
    EXPECT_EQ(nlohmann::json::parse(PageJson(many))["total_readings"], 40);
    std::string line = PageLine(many);
    EXPECT_EQ(line.substr(line.rfind('\t')), "\t(38 more)");
    // Bytes that are no Shift-JIS still give valid JSON.
    Page odd = SamplePage(PageState::Complete);
    odd.pager->name = "\x81";
    EXPECT_NO_THROW(nlohmann::json::parse(PageJson(odd)));
}

} // namespace
