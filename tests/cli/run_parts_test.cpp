// The parts of a run that a test can call alone: what a run tells at its end and its status.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/run.hpp"

namespace {

TEST(RunParts, TheEndOfARunTellsItsProblemsAndGivesItsStatus) {
    struct Case {
        const char* what;
        cli::run::Problems problems;
        const char* reader_failure;  // nullptr: none
        int status;
        std::vector<std::string> said;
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
    };
    cli::Request request;
    request.elements = "f";
    request.objects = {"ceres", "eros"};
    for (const Case& c : cases) {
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
