// Streaming element files: the fixture files plain, compressed and on standard input, lines
// across the reader's buffer, MPCORB.DAT's header and damaged first lines, the bounds on what
// is no element file, and the failures: a missing file, a folder, corrupt or cut compressed
// data. The compressed files are written here with zlib; big inputs are made on the fly.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "elements/elements.hpp"

namespace {

namespace fs = std::filesystem;

std::string data_file(const char* name) { return std::string(ELEMENTS_DATA) + "/" + name; }

std::string contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A private folder, removed with everything in it at the end of the test.
class Scratch {
public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "elements_test.XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~Scratch() { fs::remove_all(path_); }
    std::string file(const char* name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

void write_plain(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

void write_gzip(const std::string& path, const std::string& text) {
    gzFile file = gzopen(path.c_str(), "wb9");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(gzwrite(file, text.data(), static_cast<unsigned>(text.size())), static_cast<int>(text.size()));
    ASSERT_EQ(gzclose(file), Z_OK);
}

// What a reader gives, line by line: "LINE designation" for an entry, "LINE error: message"
// for a line that cannot be read.
struct Read {
    std::vector<std::string> lines;
    console::Failed failed;
};

Read read_all(elements::Reader& reader) {
    Read read;
    while (auto line = reader.next()) {
        if (const auto* entry = std::get_if<elements::Entry>(&*line)) {
            read.lines.push_back(std::to_string(entry->line) + " " + entry->designation);
        } else {
            const auto& error = std::get<elements::LineError>(*line);
            read.lines.push_back(std::to_string(error.line) + " error: " + error.message());
        }
    }
    read.failed = reader.failed();
    return read;
}

Read read_file(const std::string& path) {
    elements::Reader reader;
    if (console::Failed failed = reader.open(path)) return Read{{}, failed};
    return read_all(reader);
}

// The fixture files, line by line: the minor planets after the header's nine lines and a
// blank line between the numbered and the unnumbered ones.
const std::vector<std::string> minor_planets = {
    "10 (1) Ceres", "11 (2) Pallas", "12 (4) Vesta", "13 (433) Eros", "14 (620061) 2014 QT443",
    "16 2024 AA",   "17 2019 XY9",
};
const std::vector<std::string> comets = {
    "1 1P/Halley", "2 2P/Encke", "3 67P/Churyumov-Gerasimenko", "4 C/1995 O1 (Hale-Bopp)",
    "5 2I/Borisov",
};

TEST(Reader, PlainFiles) {
    elements::Reader reader;
    ASSERT_FALSE(reader.open(data_file("mpcorb_excerpt.dat")));
    const Read first = read_all(reader);
    EXPECT_EQ(first.lines, minor_planets);
    EXPECT_FALSE(first.failed);
    EXPECT_FALSE(reader.next()) << "the end stays the end";
    // Opened again, the reader starts afresh: line numbers, and the search for a header.
    ASSERT_FALSE(reader.open(data_file("cometels_excerpt.txt")));
    EXPECT_EQ(read_all(reader).lines, comets);
}

TEST(Reader, CompressedFiles) {
    const Scratch scratch;
    write_gzip(scratch.file("MPCORB.DAT.gz"), contents(data_file("mpcorb_excerpt.dat")));
    const Read read = read_file(scratch.file("MPCORB.DAT.gz"));
    EXPECT_EQ(read.lines, minor_planets);
    EXPECT_FALSE(read.failed);
    // Compressed data is recognised by its content, whatever the name.
    write_gzip(scratch.file("comets.txt"), contents(data_file("cometels_excerpt.txt")));
    EXPECT_EQ(read_file(scratch.file("comets.txt")).lines, comets);
}

TEST(Reader, StandardInput) {
    const Scratch scratch;
    write_gzip(scratch.file("comets.gz"), contents(data_file("cometels_excerpt.txt")));
    for (const std::string& path : {data_file("mpcorb_excerpt.dat"), scratch.file("comets.gz")}) {
        // Standard input replaced by the file for the read, and put back.
        const int saved = ::dup(STDIN_FILENO);
        const int fd = ::open(path.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        ::dup2(fd, STDIN_FILENO);
        ::close(fd);
        const Read read = read_file("-");
        ::dup2(saved, STDIN_FILENO);
        ::close(saved);
        EXPECT_EQ(read.lines, path.ends_with(".gz") ? comets : minor_planets);
        EXPECT_FALSE(read.failed);
    }
}

TEST(Reader, MissingFile) {
    const Scratch scratch;
    const std::string path = scratch.file("MPCORB.DAT");
    elements::Reader reader;
    const console::Failed failed = reader.open(path);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->code, ENOENT);
    EXPECT_EQ(failed->where, path + ": No such file or directory");
    EXPECT_FALSE(reader.next());
}

TEST(Reader, FolderFailsOnReading) {
    const Scratch scratch;
    const std::string folder = scratch.file("");
    const Read read = read_file(folder);
    EXPECT_TRUE(read.lines.empty());
    ASSERT_TRUE(read.failed);
    EXPECT_EQ(read.failed->code, EISDIR);
    EXPECT_EQ(read.failed->where, folder + ": Is a directory");
}

TEST(Reader, CorruptCompressedData) {
    const Scratch scratch;
    const std::string text = contents(data_file("mpcorb_excerpt.dat"));
    write_gzip(scratch.file("whole.gz"), text);
    const std::string whole = contents(scratch.file("whole.gz"));
    // Cut in the middle; and the compressed bytes after the gzip header overwritten.
    write_plain(scratch.file("cut.gz"), whole.substr(0, whole.size() / 2));
    std::string garbled = whole;
    for (std::size_t i = 10; i < garbled.size(); ++i) garbled[i] = static_cast<char>(0xff);
    write_plain(scratch.file("garbled.gz"), garbled);
    for (const char* name : {"cut.gz", "garbled.gz"}) {
        const std::string path = scratch.file(name);
        const Read read = read_file(path);
        ASSERT_TRUE(read.failed) << name;
        EXPECT_EQ(read.failed->code, elements::corrupt_data) << name;
        EXPECT_TRUE(read.failed->where.starts_with(path + ": corrupt compressed data ("))
            << read.failed->where;
        EXPECT_EQ(read.failed->where.find("<fd:"), std::string::npos) << read.failed->where;
    }
}

// The lines of a text written to a file and read back.
Read read_text(const std::string& text) {
    const Scratch scratch;
    write_plain(scratch.file("lines.txt"), text);
    return read_file(scratch.file("lines.txt"));
}

const std::string ceres =
    "00001    3.4   0.15 K205V 162.68631   73.73161   80.28698   10.58862  0.0775571  0.21406009"
    "   2.7676569  0 MPO492748  6751 115 1801-2019 0.60 M-v 30h Williams   0000      (1) Ceres   "
    "           20190915";
const std::string halley =
    "0001P         1986 01 20.4321  0.604387  0.966180  111.2268   58.2875  162.3035  20200707   "
    "4.0  6.0  1P/Halley                                                 98, 1083";
const std::string dashes(160, '-');

// MPCORB.DAT's header is the text up to its line of dashes, and only when no element line
// comes first and the dashes come within the first lines; any other text is a bad line.
TEST(Reader, HeaderOnlyBeforeItsDashes) {
    const std::string text = "   MINOR PLANET CENTER ORBIT DATABASE (MPCORB)\n\nDes'n     H     G\n";
    const std::string later_text = std::string(elements::max_header_lines, '\n') + "text\n";
    struct Case {
        std::string file;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {text + dashes + "\n" + ceres + "\n", {"5 (1) Ceres"}},
        {"\xEF\xBB\xBF" + text + "\r\n" + dashes + "\r\n" + ceres + "\n", {"6 (1) Ceres"}},
        // Past the header, text and dashes are lines in neither format.
        {text + dashes + "\n" + ceres + "\n" + dashes + "\nsome text\n",
         {"5 (1) Ceres", "6 error: columns 1-160 (line): \"" + std::string(37, '-') +
                             "...\" is in neither the minor-planet nor the comet format",
          "7 error: columns 1-9 (line): \"some text\" is in neither the minor-planet nor the "
          "comet format"}},
        // No dashes: no header, the text is named.
        {"some text\n" + halley + "\n",
         {"1 error: columns 1-9 (line): \"some text\" is in neither the minor-planet nor the "
          "comet format",
          "2 1P/Halley"}},
        // An element line before the dashes: no header.
        {ceres + "\n" + dashes + "\n", {"1 (1) Ceres", "2 error: columns 1-160 (line): \"" +
                                                          std::string(37, '-') +
                                                          "...\" is in neither the minor-planet "
                                                          "nor the comet format"}},
        // Dashes beyond the first lines end no header.
        {later_text + dashes + "\n",
         {std::to_string(elements::max_header_lines + 1) +
              " error: columns 1-4 (line): \"text\" is in neither the minor-planet nor the comet "
              "format",
          std::to_string(elements::max_header_lines + 2) + " error: columns 1-160 (line): \"" +
              std::string(37, '-') + "...\" is in neither the minor-planet nor the comet format"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.substr(0, 200));
        const Read read = read_text(c.file);
        EXPECT_EQ(read.lines, c.lines);
        EXPECT_FALSE(read.failed);
    }
}

// A first line that has lost or gained a character anywhere is never dropped as header
// text: it is named, or read; the line after it is read as ever. Before the decimal point of
// the last number in a fixed column (the mean daily motion's, the inclination's) the shift is
// named.
TEST(Reader, DamagedFirstLineIsNamed) {
    for (const std::string& line : {ceres, halley}) {
        const std::size_t point = &line == &ceres ? 83 : 75;
        for (std::size_t at = 0; at < line.size(); ++at) {
            for (const bool lost : {true, false}) {
                std::string damaged = line;
                if (lost) damaged.erase(at, 1);
                else damaged.insert(at, 1, damaged[at] == '7' ? '8' : '7');
                const Read read = read_text(damaged + "\n" + line + "\n");
                SCOPED_TRACE(damaged);
                ASSERT_EQ(read.lines.size(), 2u);
                EXPECT_TRUE(read.lines[1].starts_with("2 ")) << read.lines[1];
                if (at + 1 < point) {
                    EXPECT_TRUE(read.lines[0].starts_with("1 error: ")) << read.lines[0];
                }
            }
        }
    }
}

// Inputs that are no element file end after a bounded read, with a failure that says so:
// endless bytes without a line end, random bytes, a compressed mass of newlines or zeros.
TEST(Reader, NoElementFileEndsPromptly) {
    const Scratch scratch;
    const std::string newlines = scratch.file("newlines.gz"), zeros = scratch.file("zeros.gz");
    for (const auto& [path, byte] : {std::pair{newlines, '\n'}, std::pair{zeros, '\0'}}) {
        gzFile file = gzopen(path.c_str(), "wb9");
        ASSERT_NE(file, nullptr);
        const std::string chunk(1 << 20, byte);
        // 64 MiB, far more than the bound
        for (int i = 0; i < 64; ++i) ASSERT_EQ(gzwrite(file, chunk.data(), chunk.size()), static_cast<int>(chunk.size()));
        ASSERT_EQ(gzclose(file), Z_OK);
    }
    for (const std::string& path : {std::string("/dev/zero"), std::string("/dev/urandom"), newlines, zeros}) {
        elements::Reader reader;
        ASSERT_FALSE(reader.open(path));
        std::size_t bad = 0;
        while (auto line = reader.next()) {
            EXPECT_TRUE(std::holds_alternative<elements::LineError>(*line)) << path;
            ++bad;
        }
        ASSERT_TRUE(reader.failed()) << path;
        EXPECT_EQ(reader.failed()->code, elements::not_an_element_file);
        EXPECT_TRUE(reader.failed()->where.starts_with(path + ":")) << reader.failed()->where;
        EXPECT_TRUE(reader.failed()->where.ends_with(
            ": 1024 KiB in a row without a line in the MPC's minor-planet or comet format: not "
            "an element file"))
            << reader.failed()->where;
        EXPECT_EQ(reader.lines_in_format(), 0u);
        EXPECT_LT(bad, elements::max_bytes_without_element_line / 100) << path;
    }
}

// The bound is on bytes in a row: a file whose element lines stand between long runs of
// blank lines and bad lines is read to its end, each bad line named.
TEST(Reader, BoundIsOnBytesInARow) {
    const std::string blanks(elements::max_bytes_without_element_line - 1000, '\n');
    const Read read = read_text(blanks + ceres + "\n" + blanks + "text\n" + halley + "\n");
    ASSERT_EQ(read.lines.size(), 3u);
    EXPECT_EQ(read.lines[2], std::to_string(2 * blanks.size() + 3) + " 1P/Halley");
    EXPECT_FALSE(read.failed);
    const Read overlong = read_text(blanks + "\n" + std::string(2000, 'x') + "\n" + ceres + "\n");
    EXPECT_TRUE(overlong.failed);
}

// A CR alone ends a line as LF does (every body of such a file read, each on its line
// number), and CR LF is one line end, also where the first refill of the buffer falls
// between the two: in MPCORB.DAT's header, in CometEls.txt's lines, across the buffer.
TEST(Reader, CarriageReturnsEndLines) {
    std::string alone = std::string(9, '-') + " not yet the header's dashes\r";
    constexpr int copies = 6000;  // 1.2 MB, beyond the buffer
    for (int i = 0; i < copies; ++i) alone += (i % 2 ? ceres : halley) + "\r";
    const Read read = read_text(alone);
    ASSERT_EQ(read.lines.size(), copies + 1u);
    EXPECT_TRUE(read.lines[0].starts_with("1 error: ")) << read.lines[0];
    for (int i = 0; i < copies; ++i) {
        ASSERT_EQ(read.lines[1 + i], std::to_string(2 + i) + (i % 2 ? " (1) Ceres" : " 1P/Halley"));
    }
    EXPECT_FALSE(read.failed);

    // A header ended by CR alone is skipped as one ended by LF.
    EXPECT_EQ(read_text("MINOR PLANET ORBITS\r" + dashes + "\r" + ceres + "\r" + ceres).lines,
              (std::vector<std::string>{"3 (1) Ceres", "4 (1) Ceres"}));

    // CR LF lines whose 5001st CR is the last byte of the first read (1 MiB), its LF the
    // first of the next: one line end, so that the last line keeps its number.
    const std::size_t line = ceres.size() + 2;
    const std::size_t pad = (std::size_t{1} << 20) - 1 - 5000 * line - ceres.size() - 2;
    std::string pairs = std::string(pad, ' ') + "\r\n";
    for (int i = 0; i < 6000; ++i) pairs += ceres + "\r\n";
    const Read crlf = read_text(pairs);
    ASSERT_EQ(pairs[(1 << 20) - 1], '\r');
    ASSERT_EQ(crlf.lines.size(), 6000u);
    EXPECT_EQ(crlf.lines.back(), "6001 (1) Ceres");
}

// A file whose only line is too long to be an element line is named by that line (element
// lines run together may be in it), not called a file without elements.
TEST(Reader, AnOverlongOnlyLineIsNamed) {
    const Scratch scratch;
    write_plain(scratch.file("one.txt"), std::string(5000, 'x') + "\n\n");
    write_plain(scratch.file("unended.txt"), std::string(5000, 'x'));
    const Read unended = read_file(scratch.file("unended.txt"));
    ASSERT_TRUE(unended.failed);
    EXPECT_TRUE(unended.failed->where.starts_with(scratch.file("unended.txt") + ":1: columns 1-4097"))
        << unended.failed->where;
    const Read read = read_file(scratch.file("one.txt"));
    ASSERT_TRUE(read.failed);
    EXPECT_EQ(read.failed->code, elements::not_an_element_file);
    EXPECT_EQ(read.failed->where,
              scratch.file("one.txt") + ":1: columns 1-4097 (line): \"" + std::string(37, 'x') +
                  "...\" is longer than 4096 characters, which no element line is, and no line "
                  "of " + scratch.file("one.txt") + " is in the MPC's minor-planet or comet format");
    // After an element line the same line is one bad line among others.
    const Read later = read_text(ceres + "\n" + std::string(5000, 'x') + "\n");
    EXPECT_FALSE(later.failed);
    EXPECT_EQ(later.lines.size(), 2u);
}

// What a caller tells at the end: the count of lines in either format, and the messages.
TEST(Reader, LinesInFormatAndMessages) {
    struct Case {
        std::string file;
        std::size_t in_format;
    };
    const Case cases[] = {
        {"", 0},
        {"\r\n\r\n\r\n", 0},
        {"<html><body>Not found</body></html>\n", 0},
        {ceres + "\n" + halley + "\nsome text\n", 2},
        // in its format, but a field cannot be read
        {ceres.substr(0, 30) + "x" + ceres.substr(31) + "\n", 1},
    };
    for (const Case& c : cases) {
        const Scratch scratch;
        write_plain(scratch.file("file"), c.file);
        elements::Reader reader;
        ASSERT_FALSE(reader.open(scratch.file("file")));
        while (reader.next()) {
        }
        EXPECT_FALSE(reader.failed());
        EXPECT_EQ(reader.lines_in_format(), c.in_format) << c.file;
    }
    EXPECT_EQ(elements::no_element_line_message("CometEls.txt"),
              "CometEls.txt: no line in the MPC's minor-planet or comet format");
    EXPECT_EQ(elements::no_element_line_message("-"),
              "-: no line in the MPC's minor-planet or comet format");
    const elements::LineError error{5, 1, 4, "line", "text", "is in neither format"};
    EXPECT_EQ(elements::line_error_message("-", error),
              "-:5: columns 1-4 (line): \"text\" is in neither format");
    EXPECT_EQ(elements::input_name("-"), "-");
}

// Line ends of either kind, a last line without one, a line far longer than the reader's
// buffer (reported, and its rest dropped), and enough lines to cross the buffer many times.
TEST(Reader, LinesAcrossTheBuffer) {
    const std::string fixture = contents(data_file("mpcorb_excerpt.dat"));
    const std::size_t at = fixture.find("00001 ");
    const std::string ceres_line = fixture.substr(at, fixture.find('\n', at) - at);
    const std::string halley_line = contents(data_file("cometels_excerpt.txt")).substr(0, 168);

    std::string text = ceres_line + "\r\n" + std::string(300000, 'x') + "\n" + ceres_line + "\n";
    constexpr int copies = 5000;
    for (int i = 0; i < copies; ++i) text += ceres_line + (i % 2 ? "\r\n" : "\n");
    text += halley_line;  // no line end

    const Scratch scratch;
    write_plain(scratch.file("lines.dat"), text);
    const Read read = read_file(scratch.file("lines.dat"));
    ASSERT_EQ(read.lines.size(), 3u + copies + 1);
    EXPECT_EQ(read.lines[0], "1 (1) Ceres");
    EXPECT_TRUE(read.lines[1].starts_with("2 error: columns 1-")) << read.lines[1];
    EXPECT_TRUE(read.lines[1].ends_with("is longer than " + std::to_string(elements::max_line_length) +
                                        " characters, which no element line is"));
    EXPECT_EQ(read.lines[2], "3 (1) Ceres");
    for (int i = 0; i < copies; ++i) ASSERT_EQ(read.lines[3 + i], std::to_string(4 + i) + " (1) Ceres");
    EXPECT_EQ(read.lines.back(), std::to_string(4 + copies) + " 1P/Halley");
    EXPECT_FALSE(read.failed);
}

// What the reader hands out line by line: each line's number and text, then the failure and
// the count of lines in either format.
struct Texts {
    std::vector<std::pair<std::size_t, std::string>> lines;
    std::string failed;
    std::size_t in_format = 0;
};

Texts texts_one_by_one(const std::string& path) {
    elements::Reader reader;
    EXPECT_FALSE(reader.open(path));
    Texts out;
    std::size_t number = 0;
    while (auto text = reader.next_text(number)) out.lines.emplace_back(number, std::string(*text));
    out.failed = reader.failed() ? reader.failed()->where : "";
    out.in_format = reader.lines_in_format();
    return out;
}

Texts texts_in_runs(const std::string& path, std::size_t most) {
    elements::Reader reader;
    EXPECT_FALSE(reader.open(path));
    Texts out;
    std::string raw;
    std::vector<std::size_t> ends;
    std::size_t first = 0;
    while (reader.next_lines(most, raw, ends, first)) {
        EXPECT_LE(ends.size(), most);
        for (std::size_t k = 0, begin = 0; k < ends.size(); begin = ends[k++] + 1) {
            EXPECT_EQ(raw[ends[k]], '\n');
            out.lines.emplace_back(first + k, raw.substr(begin, ends[k] - begin));
        }
    }
    out.failed = reader.failed() ? reader.failed()->where : "";
    out.in_format = reader.lines_in_format();
    return out;
}

// Lines taken many at a time are the lines taken one by one, with their numbers, the same
// failure and the same count, whatever the number asked: across refills of the buffer, after
// MPCORB.DAT's header, with CRLF, blank, overlong and unended lines, plain and gzipped, and up
// to the end of an input that is no element file.
TEST(Reader, LinesInRunsAreTheLinesOneByOne) {
    const std::string fixture = contents(data_file("mpcorb_excerpt.dat"));
    const std::size_t at = fixture.find("00001 ");
    const std::string ceres_line = fixture.substr(at, fixture.find('\n', at) - at);
    std::string elements = fixture;
    for (int i = 0; i < 12000; ++i) {
        elements += ceres_line + (i % 3 == 0 ? "\r\n" : "\n");
        if (i % 1000 == 7) elements += "\n" + std::string(5000 + i, 'x') + "\n\n";
    }
    elements += ceres_line;  // no line end
    std::string garbage;
    while (garbage.size() < 2 * elements::max_bytes_without_element_line) garbage += "not an element line\n";
    const Scratch scratch;
    write_plain(scratch.file("elements.dat"), elements);
    write_gzip(scratch.file("elements.dat.gz"), elements);
    write_plain(scratch.file("garbage.dat"), ceres_line + "\n" + garbage + ceres_line + "\n");
    for (const char* name : {"elements.dat", "elements.dat.gz", "garbage.dat"}) {
        const Texts one = texts_one_by_one(scratch.file(name));
        ASSERT_GT(one.lines.size(), 2u) << name;
        for (std::size_t most : {std::size_t{1}, std::size_t{3}, std::size_t{1024}}) {
            const Texts runs = texts_in_runs(scratch.file(name), most);
            ASSERT_EQ(runs.lines.size(), one.lines.size()) << name << " " << most;
            for (std::size_t k = 0; k < one.lines.size(); ++k) {
                ASSERT_EQ(runs.lines[k], one.lines[k]) << name << " " << most << " line " << k;
            }
            EXPECT_EQ(runs.failed, one.failed) << name << " " << most;
            EXPECT_EQ(runs.in_format, one.in_format) << name << " " << most;
        }
    }
    EXPECT_FALSE(texts_one_by_one(scratch.file("garbage.dat")).failed.empty());

    // Random lines about the buffer's refills: element lines, blank and CRLF lines, lines of
    // any length up to three times the bound, and runs long enough to end the reading.
    std::mt19937 random(20261231);
    for (int file = 0; file < 4; ++file) {
        std::string text;
        while (text.size() < 3 * (std::size_t{1} << 20)) {
            switch (random() % 6) {
            case 0: text += "\n"; break;
            case 1: text += ceres_line + "\r\n"; break;
            case 2: text += std::string(random() % (3 * elements::max_line_length), 'y') + "\n"; break;
            case 3:
                if (file == 3) text += std::string(random() % 1500000, 'z') + "\n";
                break;
            default: text += ceres_line + "\n"; break;
            }
        }
        if (random() % 2) text += ceres_line;
        const std::string name = scratch.file(("random" + std::to_string(file)).c_str());
        write_plain(name, text);
        const Texts one = texts_one_by_one(name);
        EXPECT_EQ(one.failed.empty(), file != 3) << one.failed;
        for (std::size_t most : {std::size_t{5}, std::size_t{700}}) {
            const Texts runs = texts_in_runs(name, most);
            ASSERT_EQ(runs.lines.size(), one.lines.size()) << file << " " << most;
            for (std::size_t k = 0; k < one.lines.size(); ++k) {
                ASSERT_EQ(runs.lines[k], one.lines[k]) << file << " " << most << " line " << k;
            }
            EXPECT_EQ(runs.failed, one.failed) << file << " " << most;
            EXPECT_EQ(runs.in_format, one.in_format) << file << " " << most;
        }
    }
}

long peak_resident_kib() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // KiB on Linux
}

// 200 000 lines (40 MB) pass through the reader without the process growing by more than a
// few megabytes: the file is never held whole, nor its entries.
TEST(Reader, MemoryStaysFlat) {
    constexpr long lines = 200000;
    constexpr long allowed_growth_kib = 16 * 1024;
    const std::string fixture = contents(data_file("mpcorb_excerpt.dat"));
    const std::size_t at = fixture.find("00004 ");
    const std::string vesta = fixture.substr(at, fixture.find('\n', at) - at + 1);

    const Scratch scratch;
    {
        std::FILE* file = std::fopen(scratch.file("big.dat").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        for (long i = 0; i < lines; ++i) std::fwrite(vesta.data(), 1, vesta.size(), file);
        ASSERT_EQ(std::fclose(file), 0);
    }
    const long before = peak_resident_kib();
    elements::Reader reader;
    ASSERT_FALSE(reader.open(scratch.file("big.dat")));
    long entries = 0;
    while (auto line = reader.next()) entries += std::holds_alternative<elements::Entry>(*line);
    EXPECT_EQ(entries, lines);
    EXPECT_FALSE(reader.failed());
    EXPECT_LT(peak_resident_kib() - before, allowed_growth_kib);
}

// Real-looking comet lines of every form, with a damaged first line and a garbage line: each
// is named or read, and the reading goes on past them.
TEST(Reader, EveryCometFormAndBadLines) {
    elements::Reader reader;
    ASSERT_FALSE(reader.open(data_file("cometels_fragments.txt")));
    std::vector<std::string> lines;
    while (auto line = reader.next()) {
        if (const auto* entry = std::get_if<elements::Entry>(&*line)) {
            lines.push_back(std::to_string(entry->line) + " " + elements::key_designation(*entry) +
                            (entry->body ? "" : " (" + entry->why_not + ")"));
        } else {
            lines.push_back(
                elements::line_error_message("cometels_fragments.txt", std::get<elements::LineError>(*line)));
        }
    }
    const std::vector<std::string> expected = {
        "cometels_fragments.txt:1: columns 1-168 (line): \"0073P     bs  202712 25.1040  0.92184...\" "
        "is in neither the minor-planet nor the comet format",
        "2 73P-BT",
        "3 73P-C",
        "cometels_fragments.txt:4: columns 1-54 (line): \"<html><head><title>404 Not Found</tit...\" "
        "is in neither the minor-planet nor the comet format",
        "5 1I (eccentricity 1.201133 is not an ellipse)",
        "6 A/2017 U1 (eccentricity 1.201133 is not an ellipse)",
        "7 C/2023 A3 (eccentricity 1.000112 is not an ellipse)",
        "8 C/1995 O1",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_FALSE(reader.failed());
    EXPECT_EQ(reader.lines_in_format(), 6u);
}

}  // namespace
