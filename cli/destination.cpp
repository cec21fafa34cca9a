// Where a run's text goes: a file replaced only when complete, or standard output.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "cli/destination.hpp"
#include "output/results_file.hpp"

namespace cli::run {
namespace {

class FileOutput final : public Output {
public:
    explicit FileOutput(const std::string& path)
        : file_(path, output::ResultsFile::Policy::replace_only) {}
    console::Failed open() override { return with_reason(file_.open()); }
    console::Failed write(std::string_view text) override {
        return with_reason(file_.write(text));
    }
    console::Failed finish() override { return with_reason(file_.commit()); }
    void start_writeback() override { file_.start_writeback(); }
    void flush_so_far() override { file_.flush_so_far(); }

private:
    // The failure with the system's reason, as the user reads it.
    console::Failed with_reason(console::Failed failed) const {
        if (failed) failed->where += ": " + std::string(std::strerror(file_.system_error()));
        return failed;
    }

    output::ResultsFile file_;
};

// Standard output, written straight to its descriptor, in place (a `>> log` keeps the log):
// the screen's buffer and its memory of the question being asked are the dialogue's, and
// would only copy a table twice more. The screen is not used at all, since it ignores
// SIGPIPE: a reader that goes away ends the program by the signal, quietly, as the shell's
// tools end. The first failed write stops the run.
class StandardOutput final : public Output {
public:
    // A standard output closed when the program started stands on /dev/null
    // (console::prepare_process): the text would be lost, so every write fails.
    StandardOutput() : error_(console::standard_descriptor_was_closed(STDOUT_FILENO) ? EBADF : 0) {}
    console::Failed open() override { return failure(); }
    console::Failed write(std::string_view text) override {
        if (error_ == 0 && !console::write_all(STDOUT_FILENO, text)) error_ = errno;
        return failure();
    }
    console::Failed finish() override { return failure(); }
    bool reader_gone() const override { return error_ == EPIPE; }

private:
    console::Failed failure() const {
        if (error_ == 0) return std::nullopt;
        return console::Failure{console::write_failed,
                                "writing standard output: " + std::string(std::strerror(error_))};
    }

    int error_;
};

// The stat of a file (links followed), or of the descriptor a name of standard input or
// output stands for; false when there is none.
bool stat_of(const std::string& path, int standard_fd, struct stat& status) {
    if (standard_fd >= 0) return ::fstat(standard_fd, &status) == 0;
    return ::stat(path.c_str(), &status) == 0;
}

}  // namespace

bool is_standard_output(const std::string& path) {
    constexpr std::array<std::string_view, 4> names = {"-", "/dev/stdout", "/dev/fd/1",
                                                       "/proc/self/fd/1"};
    return std::find(names.begin(), names.end(), path) != names.end();
}

bool is_element_file(const std::string& output, const std::string& elements) {
    struct stat in {};
    struct stat out {};
    if (!stat_of(elements, elements == "-" ? STDIN_FILENO : -1, in) || !S_ISREG(in.st_mode)) {
        return false;
    }
    if (!stat_of(output, is_standard_output(output) ? STDOUT_FILENO : -1, out)) return false;
    return in.st_dev == out.st_dev && in.st_ino == out.st_ino;
}

std::unique_ptr<Output> make_output(const std::string& path) {
    if (is_standard_output(path)) return std::make_unique<StandardOutput>();
    return std::make_unique<FileOutput>(path);
}

// Says an output's failure, unless the reader of standard output has gone away (nothing
// is said then), and gives the status it ends the run with.
int output_failure(const Output& output, const console::Failure& failed,
                   const std::string& program, const Say& say) {
    if (output.reader_gone()) return status_reader_gone;
    say(program + ": " + failed.where);
    return status_output_failed;
}

// Checked before anything is written or computed: the output must not replace the element
// file, nor add to it while it is read. Says so when it would, `mend` what to change.
bool is_the_input(const std::string& output, std::string_view mend, const Request& request,
                  const std::string& program, const Say& say) {
    // Every file the run reads: the elements, the list of observatory codes a --site code
    // was looked up in, and the charts' star catalogue (--stars).
    const std::pair<const std::string*, std::string_view> inputs[] = {
        {&request.elements, "the element file"},
        {&request.observatories, "the observatory list"},
        {&request.stars, "the star catalogue"}};
    for (const auto& [input, what] : inputs) {
        if (input->empty() || !is_element_file(output, *input)) continue;
        say(program + ": the output " +
            (output == "-" ? std::string("- (standard output)") : output) + " is " +
            std::string(what) + " " +
            (*input == "-" ? std::string("- (standard input)") : *input) + ": give another " +
            std::string(mend));
        return true;
    }
    return false;
}

}  // namespace cli::run
