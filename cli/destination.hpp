// cli/destination.hpp - where a run's text goes: a file replaced only when complete, or
// standard output; what a failure of it says; the check that it is not the input
// (destination.cpp).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "cli/cli.hpp"
#include "console/console.hpp"

namespace cli::run {

// The output: a file replaced only when complete, or standard output.
class Output {
public:
    virtual ~Output() = default;
    virtual console::Failed open() = 0;
    virtual console::Failed write(std::string_view text) = 0;
    virtual console::Failed finish() = 0;
    // Did a write fail because the reader of a pipe has gone away (with SIGPIPE ignored)?
    virtual bool reader_gone() const { return false; }
    // What is written so far started on its way to the disk, not waited for (a file's).
    virtual void start_writeback() {}
    // What is written so far put on the disk, waited for (a file's), while the writing goes
    // on from another thread.
    virtual void flush_so_far() {}
};

// A file replaced only when complete, its failures with the system's reason; standard
// output (is_standard_output) written straight to its descriptor, in place, the first failed
// write returned with its reason.
std::unique_ptr<Output> make_output(const std::string& path);
// Does the name stand for standard output: "-", /dev/stdout, /dev/fd/1, /proc/self/fd/1?
bool is_standard_output(const std::string& path);
// Is the output, links followed, the element file itself (a regular file, "-" standard
// input), so that writing it would replace the input? Nothing that does not exist is.
bool is_element_file(const std::string& output, const std::string& elements);

// Says an output's failure, unless the reader of standard output has gone away (nothing
// is said then), and gives the status it ends the run with.
int output_failure(const Output& output, const console::Failure& failed,
                   const std::string& program, const Say& say);
// Checked before anything is written or computed: the output must not replace a file the
// run reads (the element file, the list of observatory codes, the star catalogue), nor add
// to it while it is read. Says so when it would, `mend` what to change.
bool is_the_input(const std::string& output, std::string_view mend, const Request& request,
                  const std::string& program, const Say& say);

// The note, said once before a run of the precise model, that a line's date lies outside

}  // namespace cli::run
