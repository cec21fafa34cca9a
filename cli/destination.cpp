// Where a run's text goes: a file replaced only when complete, or standard output.

#include <unistd.h>

#include <cstring>

#include "cli/run.hpp"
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

private:
    // The failure with the system's reason, as the user reads it.
    console::Failed with_reason(console::Failed failed) const {
        if (failed) failed->where += ": " + std::string(std::strerror(file_.system_error()));
        return failed;
    }

    output::ResultsFile file_;
};

// Standard output, written straight to its descriptor: the screen's buffer and its memory
// of the question being asked are the dialogue's, and would only copy a table twice more. A
// failed write is told at the end, as the screen tells it.
class StandardOutput final : public Output {
public:
    console::Failed open() override { return std::nullopt; }
    console::Failed write(std::string_view text) override {
        if (!failed_) {
            failed_ = !console::standard_output().flush() ||
                      !console::write_all(STDOUT_FILENO, text);
        }
        return std::nullopt;
    }
    console::Failed finish() override {
        if (failed_ || !console::standard_output().flush()) {
            return console::Failure{console::write_failed, "writing standard output"};
        }
        return std::nullopt;
    }

private:
    bool failed_ = false;
};

}  // namespace

std::unique_ptr<Output> make_output(const std::string& path) {
    if (path == "-") return std::make_unique<StandardOutput>();
    return std::make_unique<FileOutput>(path);
}


}  // namespace cli::run
