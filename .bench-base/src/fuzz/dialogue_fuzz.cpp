// The whole dialogue of one program (orbeph, or orbtab with TABLE_PROGRAM) over arbitrary
// bytes, in-process: the bytes are its input through a console::StringSource and its screen
// is a text in memory. Whatever the bytes, the dialogue must return, with nothing or with a
// failure of the failure rule (100, 101, 106) that names what was being done. orbtab's
// results file never holds more than max_table_lines lines, stays empty after a failure, and
// holds only whole CR LF lines after a complete run; orbeph writes no file at all, and
// neither program leaves any other file behind. No figure, on the screen or in the file, is
// nan or inf.
//
// orbtab writes its file in the current folder, so the target moves once, at its first
// input, into a private folder, removed at exit. The paths libFuzzer is given (corpus
// folders, the artifact prefix) are made absolute beforehand, so that they still name the
// same places from there.
//
// An input that reaches a long table takes a thousand times as long as most (32767 lines of
// places), so unless told otherwise libFuzzer weighs each input by its time too
// (-entropic_scale_per_exec_time=1): several times the runs a second, and more coverage in
// the same time.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.hpp"

#ifndef TABLE_PROGRAM
#define TABLE_PROGRAM 0
#endif
#if TABLE_PROGRAM
#include "orbtab/session.hpp"
#define PROGRAM_NAME "orbtab"
#else
#include "orbeph/session.hpp"
#define PROGRAM_NAME "orbeph"
#endif

namespace {

// 32767 repetitions and the one line more a step that floating point does not hold can give.
constexpr std::size_t max_table_lines = 32768;
constexpr const char* results_name = "orbtab1.rez";

// The private folder, made and entered at the first input. Never destroyed itself, so the
// exit handler that removes the folder can still use its name.
const std::string& work_folder() {
    static const std::string& folder = *new std::string([] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/dialogue_fuzz.XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr || ::chdir(pattern.c_str()) != 0) {
            std::perror("dialogue_fuzz: private folder");
            std::abort();
        }
        return pattern;
    }());
    return folder;
}

// The names in the private folder.
std::vector<std::string> folder_names() {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(work_folder().c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view name = entry->d_name;
            if (name != "." && name != "..") names.emplace_back(name);
        }
        ::closedir(dir);
    }
    return names;
}

void remove_work_folder() {
    for (const std::string& name : folder_names()) ::unlink((work_folder() + "/" + name).c_str());
    ::rmdir(work_folder().c_str());
}

[[noreturn]] void fault(const std::string& what, const std::string& screen) {
    std::fprintf(stderr, "%s: %s\n", PROGRAM_NAME, what.c_str());
    const std::size_t tail = screen.size() > 2000 ? screen.size() - 2000 : 0;
    std::fprintf(stderr, "the end of its screen:\n%s\n", screen.c_str() + tail);
    remove_work_folder();  // abort runs no exit handler
    std::abort();
}

// The results file whole, read at once (a table of 32768 lines is 2 MB).
std::string results() {
    std::string table;
    const int fd = ::open(results_name, O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd < 0) return table;
    if (::fstat(fd, &info) == 0) {
        table.resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        while (done < table.size()) {
            const ssize_t n = ::read(fd, table.data() + done, table.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        table.resize(done);
    }
    ::close(fd);
    return table;
}

// The places of a byte, found with memchr: the table is scanned at memory speed, not byte by
// byte through the coverage instrumentation.
std::vector<std::size_t> positions(const std::string& text, char byte) {
    std::vector<std::size_t> found;
    for (const char* at = text.data(); (at = static_cast<const char*>(std::memchr(
                                            at, byte, text.data() + text.size() - at))) != nullptr;
         ++at) {
        found.push_back(static_cast<std::size_t>(at - text.data()));
    }
    return found;
}

void check_files(int code, const std::string& screen) {
    bool exists = false;
    for (const std::string& name : folder_names()) {
        if (!TABLE_PROGRAM || name != results_name) fault("left the file " + name + " behind", screen);
        exists = true;
    }
    if (!exists) return;  // Esc, the end of the input at the title key, or a failure
    const std::string table = results();
    const std::vector<std::size_t> line_ends = positions(table, '\n');
    if (line_ends.size() > max_table_lines) {
        fault("wrote " + std::to_string(line_ends.size()) + " lines, more than any table holds",
              screen);
    }
    if (table.find("nan") != std::string::npos || table.find("inf") != std::string::npos) {
        fault("a figure of the results file is not a finite number", screen);
    }
    if (code != 0 && !table.empty()) {
        fault("status " + std::to_string(code) + " but the results file is not empty", screen);
    }
    if (code == 0) {
        if (table.empty()) fault("a complete table with no line", screen);
        // Whole CR LF lines: every CR right before an LF, every LF right after a CR, and the
        // file ending in one.
        const std::vector<std::size_t> returns = positions(table, '\r');
        bool whole = !line_ends.empty() && returns.size() == line_ends.size() &&
                     line_ends.back() == table.size() - 1;
        for (std::size_t i = 0; whole && i < returns.size(); ++i) whole = returns[i] + 1 == line_ends[i];
        if (!whole) fault("the results file is not made of whole CR LF lines", screen);
    }
}

// Texts that live to the end of the process, never freed: libFuzzer keeps argv's pointers.
char* kept(std::string text) {
    static std::deque<std::string>& texts = *new std::deque<std::string>;
    return texts.emplace_back(std::move(text)).data();
}

// A path libFuzzer was given, absolute; a folder's keeps its final slash.
std::string absolute(std::string_view path) {
    const bool folder = path.empty() || path.ends_with('/');
    std::string full = std::filesystem::absolute(path.empty() ? "." : path).string();
    if (folder && !full.ends_with('/')) full += '/';
    return full;
}

}  // namespace

// libFuzzer reads its flags after this: every folder or file named, and the artifact prefix
// (by default the current folder), are made absolute before the target moves; inputs are
// weighed by their time unless the flag is given.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<char*>& args = *new std::vector<char*>;
    constexpr std::string_view path_flags[] = {"-artifact_prefix=", "-exact_artifact_path="};
    constexpr std::string_view time_flag = "-entropic_scale_per_exec_time=";
    bool has_prefix = false, has_time_flag = false;
    for (int i = 0; i < *argc; ++i) {
        const std::string_view arg = (*argv)[i];
        char* given = (*argv)[i];
        has_time_flag = has_time_flag || arg.starts_with(time_flag);
        if (i > 0 && !arg.starts_with('-')) given = kept(absolute(arg));
        for (const std::string_view flag : path_flags) {
            if (arg.starts_with(flag)) {
                given = kept(std::string(flag) + absolute(arg.substr(flag.size())));
                has_prefix = true;
            }
        }
        args.push_back(given);
    }
    if (!has_prefix) args.push_back(kept("-artifact_prefix=" + absolute("")));
    if (!has_time_flag) args.push_back(kept(std::string(time_flag) + "1"));
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool once = [] {
        work_folder();
        std::atexit(remove_work_folder);
        return true;
    }();
    (void)once;
    ::unlink(results_name);

    console::StringSource in(std::string(reinterpret_cast<const char*>(data), size));
    std::string screen_text;
    console::Screen screen(&screen_text);
#if TABLE_PROGRAM
    const console::Failed failed = orbtab::run_dialogue(in, screen);
#else
    const console::Failed failed = orbeph::run_dialogue(in, screen);
#endif
    const int code = failed ? failed->code : 0;
    if (code != 0 && code != console::end_of_input && code != console::write_failed &&
        code != console::malformed_number) {
        fault("status " + std::to_string(code) + (failed ? " at " + failed->where : ""), screen_text);
    }
    if (failed && failed->where.empty()) fault("a failure that names nothing", screen_text);
    // An answer that the place cannot be computed with is refused: no figure is nan or inf
    // (no text of the dialogue holds either in lower case).
    if (screen_text.find("nan") != std::string::npos ||
        screen_text.find("inf") != std::string::npos) {
        fault("a figure on the screen is not a finite number", screen_text);
    }
    check_files(code, screen_text);
    return 0;
}
