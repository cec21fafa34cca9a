// Which entries answer to an identifier: every accepted form, over the whole of each fixture
// file, so that each case also shows that no other body answers.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "elements/elements.hpp"

namespace {

// Checks which orbit entries answer to an identifier a user may type. The two fixture tests load
// an excerpt into a vector of entries, run each identifier over all of it and compare the
// designations that answered with an expected list, so a missing body and an extra one both fail.
// The last test parses single records written inline, to reach cases such as comet fragments and
// records without a readable name, and asks the matcher directly.
std::vector<elements::Entry> entries_of(const std::string& file) {
    elements::Reader reader;
    std::vector<elements::Entry> entries;
    // A true value here means the open failed. The failure is recorded and an empty vector goes
    // back, which the callers' size assertions then stop on.
    if (console::Failed failed = reader.open(std::string(ELEMENTS_DATA) + "/" + file)) {
        ADD_FAILURE() << failed->where;
        return entries;
    }
    while (auto line = reader.next()) {
        // Lines that hold something other than an entry are skipped silently, so a record that no
        // longer parses shows up only as a wrong count in the callers.
        if (auto* entry = std::get_if<elements::Entry>(&*line)) entries.push_back(std::move(*entry));
    }
    return entries;
}

// The designations of the entries that answer to the identifier.
std::vector<std::string> answering(const std::vector<elements::Entry>& entries, const std::string& id) {
    std::vector<std::string> found;
    for (const elements::Entry& entry : entries) {
        // Every match is kept, in file order, so a second body answering to the same identifier
        // makes the comparison fail.
        if (elements::matches(entry, id)) found.push_back(entry.designation);
    }
    return found;
}

// An empty designations list means that no entry may answer.
struct Case {
    std::string id;
    std::vector<std::string> designations;
};

// Looked up by hash among many identifiers asked at once (each case's, one of them twice),
// every entry answers to exactly those that matches() accepts.
void expect_lookup_agrees(const std::vector<elements::Entry>& entries, std::vector<std::string> ids) {
    ids.push_back(ids.front());
    const elements::Identifiers asked(ids);
    for (const elements::Entry& entry : entries) {
        std::vector<std::size_t> expected;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (elements::matches(entry, ids[i])) expected.push_back(i);
        }
        std::vector<std::size_t> answered = {99};  // appended after what is there
        asked.answered_by(entry, answered);
        expected.insert(expected.begin(), 99);
        EXPECT_EQ(answered, expected) << entry.designation;
    }
}
std::vector<std::string> ids_of(const Case* cases, std::size_t n) {
    std::vector<std::string> ids;
    for (std::size_t k = 0; k < n; ++k) ids.push_back(cases[k].id);
    return ids;
}

TEST(Matches, MinorPlanets) {
    const std::vector<elements::Entry> entries = entries_of("mpcorb_excerpt.dat");
    ASSERT_EQ(entries.size(), 7u);
    const std::vector<std::string> vesta{"(4) Vesta"};
    const std::vector<std::string> none;
    const Case cases[] = {
        // numbers, bare or in parentheses
        {"4", vesta}, {"(4)", vesta}, {"  4  ", vesta}, {"( 4 )", vesta}, {"1", {"(1) Ceres"}},
        {"2", {"(2) Pallas"}}, {"620061", {"(620061) 2014 QT443"}},
        {"(620061)", {"(620061) 2014 QT443"}}, {"5", none}, {"40", none}, {"2024", none},
        {"99999999999999999999999", none},
        // names in any case, and the readable designation
        {"vesta", vesta}, {"VESTA", vesta}, {"Vesta", vesta}, {"(4) Vesta", vesta},
        {"(4) vesta", vesta}, {"eros", {"(433) Eros"}}, {"Ves", none}, {"(4", none},
        // provisional designations
        {"2024 AA", {"2024 AA"}}, {"2024 aa", {"2024 AA"}}, {"2014 QT443", {"(620061) 2014 QT443"}},
        {"2019 XY9", {"2019 XY9"}}, {"2024  AA", none},
        // packed forms, exactly: their case carries meaning
        {"00004", vesta}, {"K24A00A", {"2024 AA"}}, {"~000z", {"(620061) 2014 QT443"}},
        {"k24a00a", none}, {"~000Z", none},
        // nothing
        {"", none}, {"   ", none},
    };
    for (const Case& c : cases) EXPECT_EQ(answering(entries, c.id), c.designations) << '"' << c.id << '"';
    expect_lookup_agrees(entries, ids_of(cases, std::size(cases)));
}

TEST(Matches, Comets) {
    const std::vector<elements::Entry> entries = entries_of("cometels_excerpt.txt");
    ASSERT_EQ(entries.size(), 5u);
    const std::vector<std::string> halley{"1P/Halley"};
    const std::vector<std::string> encke{"2P/Encke"};
    const std::vector<std::string> hale_bopp{"C/1995 O1 (Hale-Bopp)"};
    const std::vector<std::string> none;
    const Case cases[] = {
        {"1P", halley}, {"1p", halley}, {"1P/Halley", halley}, {"1p/HALLEY", halley},
        {"Halley", halley}, {"0001P", halley},
        {"2P", encke}, {"2P/Encke", encke}, {"encke", encke}, {"0002P", encke},
        {"2P/Halley", none},
        // a bare number names a minor planet, never a comet
        {"2", none}, {"(1)", none},
        {"67P", {"67P/Churyumov-Gerasimenko"}}, {"Churyumov-Gerasimenko", {"67P/Churyumov-Gerasimenko"}},
        {"C/1995 O1", hale_bopp}, {"C/1995 O1 (Hale-Bopp)", hale_bopp}, {"c/1995 o1", hale_bopp},
        {"Hale-Bopp", hale_bopp}, {"1995 O1", hale_bopp}, {"CJ95O010", hale_bopp},
        {"C/1995 O2", none}, {"P/1995 O1", none}, {"C", none}, {"cj95o010", none},
        {"2I", {"2I/Borisov"}}, {"2I/Borisov", {"2I/Borisov"}}, {"borisov", {"2I/Borisov"}},
    };
    for (const Case& c : cases) EXPECT_EQ(answering(entries, c.id), c.designations) << '"' << c.id << '"';
    expect_lookup_agrees(entries, ids_of(cases, std::size(cases)));
}

elements::Entry entry_of(const std::string& text) {
    elements::Line line = elements::parse_line(text, 1);
    EXPECT_TRUE(std::holds_alternative<elements::Entry>(line)) << text;
    // A default entry stands in after a failed parse, since std::get would throw on the wrong
    // alternative.
    return std::holds_alternative<elements::Entry>(line) ? std::get<elements::Entry>(line) : elements::Entry{};
}

TEST(Matches, FragmentsAndBuiltDesignations) {
    // A fragment answers to its own name only: "73P" is the main body.
    const elements::Entry main_body = entry_of(
        "0073P         2022 08 25.1234  0.972800  0.685400  199.1234   69.8765   11.2345  "
        "20220801  11.7 10.0  73P/Schwassmann-Wachmann");
    const elements::Entry fragment = entry_of(
        "0073P      b  2022 08 25.1234  0.972800  0.685400  199.1234   69.8765   11.2345  "
        "20220801  15.0 10.0  73P-B/Schwassmann-Wachmann");
    EXPECT_TRUE(elements::matches(main_body, "73P"));
    EXPECT_FALSE(elements::matches(fragment, "73P"));
    EXPECT_TRUE(elements::matches(fragment, "73P-B"));
    EXPECT_TRUE(elements::matches(fragment, "73p-b/schwassmann-wachmann"));

    // Without the readable column, the designations built from the packed ones answer.
    const elements::Entry comet = entry_of(
        "    CJ95O010  1997 04  1.1373  0.914142  0.995068  130.5880  282.4707   89.4297  "
        "20200530  -2.0  4.0");
    EXPECT_TRUE(elements::matches(comet, "C/1995 O1"));
    EXPECT_TRUE(elements::matches(comet, "1995 O1"));
    const elements::Entry asteroid = entry_of(
        "00433   10.38  0.46 K205V 271.07134  178.88229  304.29967   10.82877  0.2227105  "
        "0.55988542   1.4579298");
    EXPECT_TRUE(elements::matches(asteroid, "(433)"));
    EXPECT_TRUE(elements::matches(asteroid, "433"));
    EXPECT_FALSE(elements::matches(asteroid, "Eros"));
    expect_lookup_agrees({main_body, fragment, comet, asteroid},
                         {"73P", "73P-B", "73p-b/schwassmann-wachmann", "c/1995 O1", "1995 o1",
                          "(433)", "433", "Eros", "00433", "0073P", " 73P-B "});
}

}  // namespace
