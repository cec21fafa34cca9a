// What becomes of a table that was already there when orbtab runs again in its folder. The
// real program runs through a pipe with the answers of the golden transcripts; each run has
// a fresh folder prepared one way (no file, a file, a symbolic link to a file, a file in a
// folder that takes no new file) and ends one way (complete, a malformed answer, the end of
// the input, Ctrl-C during the questions or while the table is written, a full disk). A
// complete table replaces the previous one, keeping its permissions; every failure leaves it
// byte for byte, except where the table can only be written in place; where there was none,
// the empty file created at the title key stays. No temporary file is ever left behind.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include "tests/support/child_output.hpp"
#include "tests/support/files.hpp"
#include "tests/support/programs.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/unprivileged.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::listing;
using test_support::mode_of;
using test_support::read_file;
using test_support::write_file;

const std::string cases_dir = CASES_DIR;
// Halley, ten daily lines from 1986 March 10: the golden transcript's answers and table.
const std::string comet_answers = read_file(cases_dir + "/orbtab-comet/input");
const std::string comet_table = read_file(cases_dir + "/orbtab-comet/rez");
const std::string previous_table = "2451910.5000000  14.130  -2.907     2.7444     2.5815\r\n";

// The answers of orbtab-comet with another ending: the answer lines before the repetitions
// (the title key, the kind, nine elements, five date answers), then `tail`.
std::string answers_then(const std::string& tail) {
    std::size_t at = 0;
    for (int line = 0; line < 16; ++line) at = comet_answers.find('\n', at) + 1;
    return comet_answers.substr(0, at) + tail;
}

enum class Setup {
    none,             // no orbtab1.rez
    file,             // orbtab1.rez with a previous table, mode 0640
    link,             // orbtab1.rez a symbolic link to elsewhere/kept.rez, a previous table
    read_only_folder,  // orbtab1.rez writable (0666) in a folder that takes no new file
};

enum class Ending {
    complete,            // the table is written
    malformed,           // a decimal comma in the step: 106
    end_of_input,        // the input ends at the repetitions: 100
    interrupted,         // SIGINT while the repetitions are awaited
    interrupted_table,   // SIGINT right after the step, while the table is written
    disk_full,           // the file size limit stops the writing: 101
};

// What the file (the link's target for Setup::link) holds afterwards.
enum class Holds {
    new_table,          // the complete table
    previous,           // the previous table, byte for byte
    empty,              // nothing (the file created at the title key)
    previous_or_new,    // one of the two whole tables, whichever the signal allowed
    part,               // written in place when the writing failed: not checked
};

struct Case {
    Setup setup;
    Ending ending;
    Holds holds;
};

// A file size limit of this many bytes fills the "disk" within the first lines of the
// 1000-line table.
constexpr rlim_t size_limit = 4096;

struct RunResult {
    int status;  // exit status, or minus the signal
    std::string screen;
};

// The program where an unprivileged user can start it: the build folder may lie inside a
// folder that only its owner may enter (a clone under mktemp -d), so a copy is made in a
// folder open to everyone, removed at the end of the tests.
const std::string& program_for_everyone() {
    static const test_support::TempFolder folder;
    static const std::string path = [] {
        const std::string copy = folder / "orbtab";
        fs::copy_file(test_support::orbtab_program(), copy, fs::copy_options::overwrite_existing);
        ::chmod(copy.c_str(), 0755);
        ::chmod(folder.path().c_str(), 0755);
        return copy;
    }();
    return path;
}

// Runs orbtab in `folder` with these answers; with `interrupt_at`, sends SIGINT once that
// text is on the screen (after `after_prompt` is typed too).
RunResult run_orbtab(const std::string& folder, const std::string& input, bool unprivileged,
               bool limit_size, const std::string& interrupt_at = {},
               const std::string& after_prompt = {}) {
    const test_support::PipedChild child =
        test_support::start_piped(unprivileged ? program_for_everyone()
                                               : test_support::orbtab_program(),
                                  [&] {
            ::signal(SIGINT, SIG_DFL);
            ::umask(022);
            if (limit_size) {
                // Past the limit a write fails with EFBIG instead of the process being killed.
                ::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{size_limit, size_limit};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            if (unprivileged && !test_support::become_unprivileged()) ::_exit(126);
            if (::chdir(folder.c_str()) != 0) ::_exit(126);
        });
    std::string screen;
    auto type = [&](const std::string& text) {
        if (::write(child.input, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            ADD_FAILURE() << "could not type the answers";
        }
    };
    type(input);
    if (!interrupt_at.empty()) {
        // The prompt reaches the pipe when the program waits for its answer.
        char chunk[4096];
        while (screen.find(interrupt_at) == std::string::npos) {
            const ssize_t n = ::read(child.output, chunk, sizeof chunk);
            if (n <= 0) break;
            screen.append(chunk, static_cast<std::size_t>(n));
        }
        type(after_prompt);
        ::kill(child.pid, SIGINT);
    }
    ::close(child.input);
    test_support::ChildResult result = test_support::collect(child.pid, child.output);
    return {result.status, screen + result.output};
}

std::string name(Setup setup) {
    switch (setup) {
    case Setup::none: return "no previous file";
    case Setup::file: return "a previous file";
    case Setup::link: return "a symbolic link to a previous file";
    case Setup::read_only_folder: return "a previous file in a read-only folder";
    }
    return "?";
}

std::string name(Ending ending) {
    switch (ending) {
    case Ending::complete: return "complete";
    case Ending::malformed: return "malformed step";
    case Ending::end_of_input: return "end of input";
    case Ending::interrupted: return "Ctrl-C at a question";
    case Ending::interrupted_table: return "Ctrl-C while the table is written";
    case Ending::disk_full: return "full disk";
    }
    return "?";
}

const Case cases[] = {
    {Setup::none, Ending::complete, Holds::new_table},
    {Setup::none, Ending::malformed, Holds::empty},
    {Setup::none, Ending::end_of_input, Holds::empty},
    {Setup::none, Ending::interrupted, Holds::empty},
    {Setup::none, Ending::disk_full, Holds::empty},
    {Setup::file, Ending::complete, Holds::new_table},
    {Setup::file, Ending::malformed, Holds::previous},
    {Setup::file, Ending::end_of_input, Holds::previous},
    {Setup::file, Ending::interrupted, Holds::previous},
    {Setup::file, Ending::interrupted_table, Holds::previous_or_new},
    {Setup::file, Ending::disk_full, Holds::previous},
    // The file the link names is replaced, as on the command line.
    {Setup::link, Ending::complete, Holds::new_table},
    {Setup::link, Ending::malformed, Holds::previous},
    {Setup::link, Ending::end_of_input, Holds::previous},
    {Setup::link, Ending::interrupted, Holds::previous},
    {Setup::link, Ending::disk_full, Holds::previous},
    // No temporary file can be made: in place.
    {Setup::read_only_folder, Ending::complete, Holds::new_table},
    {Setup::read_only_folder, Ending::malformed, Holds::previous},
    {Setup::read_only_folder, Ending::end_of_input, Holds::previous},
    {Setup::read_only_folder, Ending::interrupted, Holds::previous},
    {Setup::read_only_folder, Ending::disk_full, Holds::part},
};

TEST(OrbtabResultsFile, PreviousTableKeptUntilTheNewOneIsComplete) {
    for (const Case& c : cases) {
        SCOPED_TRACE(name(c.setup) + ", " + name(c.ending));
        const test_support::TempFolder folder;
        std::string file = folder / "orbtab1.rez";
        mode_t mode = 0640;
        switch (c.setup) {
        case Setup::none:
            mode = 0644;  // 0666 less the umask 022
            break;
        case Setup::file:
            write_file(file, previous_table, mode);
            break;
        case Setup::link:
            fs::create_directory(folder / "elsewhere");
            write_file(folder / "elsewhere/kept.rez", previous_table, mode);
            fs::create_symlink("elsewhere/kept.rez", file);
            file = folder / "elsewhere/kept.rez";
            break;
        case Setup::read_only_folder:
            mode = 0666;
            write_file(file, previous_table, mode);
            ::chmod(folder.path().c_str(), 0555);
            break;
        }
        const std::set<std::string> before = listing(folder.path());
        const bool unprivileged = c.setup == Setup::read_only_folder;
        const bool limit = c.ending == Ending::disk_full;

        RunResult run{};
        int expected_status = 0;
        switch (c.ending) {
        case Ending::complete:
            run = run_orbtab(folder.path(), comet_answers, unprivileged, limit);
            break;
        case Ending::malformed:
            run = run_orbtab(folder.path(), answers_then("10\n0,5\n"), unprivileged, limit);
            expected_status = 106;
            break;
        case Ending::end_of_input:
            run = run_orbtab(folder.path(), answers_then(""), unprivileged, limit);
            expected_status = 100;
            break;
        case Ending::interrupted:
            run = run_orbtab(folder.path(), answers_then(""), unprivileged, limit,
                             "REPETITII = ");
            expected_status = -SIGINT;
            break;
        case Ending::interrupted_table:
            run = run_orbtab(folder.path(), answers_then("32767\n"), unprivileged, limit,
                             "PASUL (ZILE) = ", "1\n");
            break;
        case Ending::disk_full:
            run = run_orbtab(folder.path(), answers_then("1000\n1\n"), unprivileged, limit);
            expected_status = 101;
            break;
        }
        if (c.setup == Setup::read_only_folder) ::chmod(folder.path().c_str(), 0755);

        if (c.ending == Ending::interrupted_table) {
            EXPECT_TRUE(run.status == -SIGINT || run.status == 0) << run.status;
        } else {
            EXPECT_EQ(run.status, expected_status) << run.screen;
        }
        const std::string held = read_file(file);
        switch (c.holds) {
        case Holds::new_table:
            EXPECT_EQ(held, comet_table);
            break;
        case Holds::previous:
            EXPECT_EQ(held, previous_table);
            break;
        case Holds::empty:
            EXPECT_TRUE(fs::exists(file));
            EXPECT_EQ(held, "");
            break;
        case Holds::previous_or_new:
            EXPECT_TRUE(held == previous_table ||
                        std::count(held.begin(), held.end(), '\n') == 32767)
                << held.size() << " bytes";
            break;
        case Holds::part:
            break;
        }
        EXPECT_EQ(mode_of(file), mode);
        if (c.setup == Setup::link) {
            EXPECT_TRUE(fs::is_symlink(folder / "orbtab1.rez")) << "the link was replaced";
        }
        // Nothing new in the folder: no temporary file, nothing but the results file.
        std::set<std::string> expected = before;
        expected.insert("orbtab1.rez");
        EXPECT_EQ(listing(folder.path()), expected);
    }
}

}  // namespace
