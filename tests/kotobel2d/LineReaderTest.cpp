// The SNPP line framing: a line is at most 512 bytes with its line end,
// whatever the end; the reader holds at most a few lines, and the rest of
// an over-long line is skipped up to its LF, however it arrives.
#include "LineReader.h"
#include "SnppLimits.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// What the reader gives for the bytes, appended in pieces of chunk bytes
// (each piece taken out before the next goes in): "L:<text>" for a line,
// "TOO LONG" for a line over the bound.
std::vector<std::string> Cut(const std::string& bytes, std::size_t chunk)
{
    LineReader reader;
    std::vector<std::string> got;
    std::string line;
    for (std::size_t at = 0; at < bytes.size();) {
        at += reader.Append(bytes.data() + at, std::min(chunk, bytes.size() - at));
        for (;;) {
            LineReader::Next next = reader.Take(line);
            if (next == LineReader::Next::None)
                break;
            got.push_back(next == LineReader::Next::Line ? "L:" + line : "TOO LONG");
        }
    }
    return got;
}

struct CutRow {
    const char* what;
    std::string bytes;
    std::vector<std::string> expected;
};

std::string Text(std::size_t n)
{
    return std::string(n, 'a');
}

TEST(LineReaderTest, CutsLinesAtTheBoundWithTheirLineEnd)
{
    const CutRow rows[] = {
        {"CR LF and LF ends", "PAGE 1\r\nMESS 2\nSEND\r\n", {"L:PAGE 1", "L:MESS 2", "L:SEND"}},
        {"510 bytes and CR LF", Text(510) + "\r\nQUIT\r\n", {"L:" + Text(510), "L:QUIT"}},
        {"511 bytes and CR LF", Text(511) + "\r\nQUIT\r\n", {"TOO LONG", "L:QUIT"}},
        {"511 bytes and LF", Text(511) + "\nQUIT\n", {"L:" + Text(511), "L:QUIT"}},
        {"512 bytes and LF", Text(512) + "\nQUIT\n", {"TOO LONG", "L:QUIT"}},
        {"a long line skipped whole", Text(3000) + "\r\nRESE\r\n", {"TOO LONG", "L:RESE"}},
        {"an empty line", "\r\n\n", {"L:", "L:"}},
        {"a CR inside a line", "A\rB\r\n", {"L:A\rB"}},
        {"no line end yet", "PAGE 1", {}},
    };
    for (const CutRow& row : rows)
        for (std::size_t chunk : {std::size_t(1), std::size_t(7), std::size_t(512), kMaxBufferedInput})
            EXPECT_EQ(Cut(row.bytes, chunk), row.expected) << row.what << ", pieces of " << chunk;
}

TEST(LineReaderTest, HoldsAtMostItsBoundUntilLinesAreTaken)
{
    LineReader reader;
    std::string many;
    for (int i = 0; i < 1000; ++i)
        many += "RESE\r\n";
    std::size_t taken = reader.Append(many.data(), many.size());
    EXPECT_EQ(taken, kMaxBufferedInput);
    EXPECT_EQ(reader.Room(), 0u);
    EXPECT_EQ(reader.Append(many.data(), many.size()), 0u);
    std::string line;
    ASSERT_EQ(reader.Take(line), LineReader::Next::Line);
    EXPECT_EQ(line, "RESE");
    EXPECT_EQ(reader.Room(), 6u);
}

TEST(LineReaderTest, TellsWhenTheBytesEndInsideALine)
{
    LineReader reader;
    EXPECT_FALSE(reader.InsideLine());
    reader.Append("PAGE", 4);
    EXPECT_TRUE(reader.InsideLine());
    EXPECT_FALSE(reader.HasNext());
    reader.Append(" 1\r\n", 4);
    EXPECT_FALSE(reader.InsideLine());
    EXPECT_TRUE(reader.HasNext());
}

} // namespace
