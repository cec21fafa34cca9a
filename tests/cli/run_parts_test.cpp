// The parts of a run that a test can call alone: reading lines in blocks, choosing the
// bodies asked for, and what a run tells at its end with its status.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "cli/run.hpp"

namespace {

// The lines after the header come in blocks of at most the number asked, in order, with
// the number of each block's first line; then the end.
TEST(RunParts, LinesAreReadInBlocksWithTheirNumbers) {
    char path[] = "/tmp/orbeph-read-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    std::ofstream(path) << "one\ntwo\nthree\n";
    elements::Reader reader;
    ASSERT_FALSE(reader.open(path));
    bool in_header = false;
    cli::run::Lines lines;
    ASSERT_TRUE(cli::run::read_lines(reader, in_header, 2, lines));
    EXPECT_EQ(lines.raw.view(), "onetwo");
    EXPECT_EQ(lines.ends, (std::vector<std::size_t>{3, 6}));
    EXPECT_EQ(lines.first_number, 1u);
    ASSERT_TRUE(cli::run::read_lines(reader, in_header, 2, lines));
    EXPECT_EQ(lines.raw.view(), "three");
    EXPECT_EQ(lines.first_number, 3u);
    EXPECT_FALSE(cli::run::read_lines(reader, in_header, 2, lines));
    EXPECT_FALSE(reader.failed());
    std::remove(path);
}

// A body is wanted when no name is asked for or when it answers to one; the names it answers
// to are those matches() accepts.
TEST(RunParts, BodiesAreChosenByTheNamesAsked) {
    elements::Entry vesta;
    vesta.designation = "(4) Vesta";
    vesta.number = 4;
    vesta.name = "Vesta";
    cli::Request request;
    request.objects = {"ceres", "4", "vesta"};
    std::vector<std::size_t> names = {7};
    cli::run::answered_names(vesta, request, names);
    EXPECT_EQ(names, (std::vector<std::size_t>{7, 1, 2}));
    EXPECT_TRUE(cli::run::wanted(request, 2));
    EXPECT_FALSE(cli::run::wanted(request, 0));
    EXPECT_TRUE(cli::run::wanted(cli::Request{}, 0));
}

TEST(RunParts, TheEndOfARunTellsItsProblemsAndGivesItsStatus) {
    struct Case {
        const char* what;
        cli::run::Problems problems;
        const char* reader_failure;  // nullptr: none
        int status;
        std::vector<std::string> said;
        cli::Model model = cli::Model::classic;
    };
    const Case cases[] = {
        {"nothing wrong", {cli::status_ok, {true}, 0}, nullptr, cli::status_ok, {}},
        {"a bad line said already: nothing more", {cli::status_usage, {false}, 3}, "f: x",
         cli::status_usage, {}},
        {"the reader failed", {cli::status_ok, {false}, 0}, "f: Input/output error",
         cli::status_usage, {"orbtab: f: Input/output error"}},
        {"a name that matched nothing", {cli::status_ok, {true, false}, 0}, nullptr,
         cli::status_some_bodies_missing, {"orbtab: no body \"eros\" in f"}},
        {"one body skipped", {cli::status_ok, {}, 1}, nullptr, cli::status_ok,
         {"orbtab: 1 body was not computed (no elliptic orbit, or elements missing)"}},
        {"bodies skipped", {cli::status_ok, {}, 2}, nullptr, cli::status_ok,
         {"orbtab: 2 bodies were not computed (no elliptic orbit, or elements missing)"}},
        {"bodies skipped by the precise model, which moves every conic",
         {cli::status_ok, {}, 2}, nullptr, cli::status_ok,
         {"orbtab: 2 bodies were not computed (elements missing or out of range)"},
         cli::Model::precise},
    };
    cli::Request request;
    request.elements = "f";
    request.objects = {"ceres", "eros"};
    for (const Case& c : cases) {
        request.model = c.model;
        std::vector<std::string> said;
        console::Failed failed;
        if (c.reader_failure) failed = console::Failure{5, c.reader_failure};
        const int status = cli::run::tell(c.problems, failed, request, "orbtab",
                                          [&](std::string_view text) { said.emplace_back(text); });
        EXPECT_EQ(status, c.status) << c.what;
        EXPECT_EQ(said, c.said) << c.what;
    }
}

}  // namespace
