// output/results_file.hpp - the file a table is written to. A table that does not reach its
// end (a malformed answer, the end of the input, Ctrl-C, a full disk) must not cost the table
// that was there before, so the new one is written beside the file and put in its place
// only once it is complete.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "console/console.hpp"

namespace output {

inline constexpr std::string_view results_file_name = "orbtab1.rez";

// The results file, written through one buffer. Every operation returns its failure, naming
// the operation and the file ("writing orbtab1.rez"): open with the system's error number,
// a write, the close or the replacement with write_failed. system_error() then gives the
// system's own reason (errno) for a message that wants it.
//
// Replacing: the table goes to a temporary file with a fresh name (mkstemp) beside the file,
// which is given the file's permissions (0666 less the umask for a new file) and its owner,
// written, flushed to the disk and renamed over the file by commit(). While the temporary
// file exists, the signals that end the program (SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGXCPU,
// ...: console::ending_signal_set) remove it and end the program by the signal at once
// (console::remove_on_ending_signal), whatever it is doing, with the previous file
// untouched; they wait only while the file is made and while it is renamed, so that it is
// never left behind: commit() sees one that came meanwhile, removes the temporary file and
// lets the signal end the program.
//
// One rule for links, whoever writes: a regular file is replaced only by a complete table.
// Behind a symbolic link the file it names is replaced (the link stays); of a file with
// several hard links the name given is replaced, and the other names keep the previous
// table. What is not a regular file (a device, a pipe, /dev/stdout on a pipe) is written in
// place.
class ResultsFile {
public:
    enum class Policy {
        // The dialogue's. open() opens the file for writing at once and creates it, empty,
        // when there is none, so that a file that cannot be written fails with the system's
        // error number before any question is asked; what it holds is not touched before
        // the table is written. The table then replaces the file, or, where that cannot be
        // done, is written into it in place: when no file can be created in its folder,
        // when the name is not a regular file (a device), or when the new file cannot be
        // given its owner. In place, a failure while the table is written leaves what was
        // written, as at a full disk.
        replace_or_write_in_place,
        // For a file named on the command line: the file is replaced only by a complete
        // table, and nothing is created before. open() makes the temporary file at once
        // (beside the file a symbolic link names); where it cannot be made, or the file is
        // one the user may not write, open() fails with the system's error number and
        // nothing is touched. A device or a pipe (/dev/stdout) is written directly.
        replace_only,
        // Written in place, never replaced nor emptied: the bytes are added at the file's
        // end (created when there is none). For a name that stands for an output already
        // open, as /dev/stdout and /dev/fd/1 do for standard output: `>> log` keeps the
        // log and the table follows it, `> file` gets the table alone.
        append_in_place,
    };

    explicit ResultsFile(std::string path = std::string(results_file_name),
                         Policy policy = Policy::replace_or_write_in_place)
        : path_(std::move(path)), policy_(policy) {}
    ResultsFile(const ResultsFile&) = delete;
    ResultsFile& operator=(const ResultsFile&) = delete;
    // Whatever commit() did not complete is discarded: a temporary file is removed, so the
    // previous file (or, for the dialogue, the empty one open() created) stays as it was.
    ~ResultsFile();

    console::Failed open();
    // Text of any length: gathered in the buffer, or written as it is when it is as long as
    // the buffer.
    console::Failed write(std::string_view text);
    // Writes what the buffer holds, closes the file and, when replacing, puts the new file
    // in the place of the old one. After a failure the file is as the destructor leaves it.
    console::Failed commit();
    // Asks the system to start putting on the disk what has been written so far, without
    // waiting for it, so that commit()'s flush finds little left when a long table is
    // written while it is computed. Nothing for what is not a regular file; no failure (the
    // flush of commit() tells any).
    void start_writeback();
    // The same, waited for (fdatasync), so that commit()'s flush finds nothing but the last
    // writes; it may be called from another thread while write() goes on. No failure either.
    void flush_so_far();

    int system_error() const { return system_error_; }

    static constexpr std::size_t buffer_size = 1 << 16;  // bytes

private:
    enum class State {
        closed,     // not opened yet, or committed, or failed
        opened,     // the dialogue's file is open; nothing has been written yet
        temporary,  // writing the temporary file
        in_place,   // writing the file itself
    };

    // Turns an opened file into a temporary one or, failing that, into the file written in
    // place (which is emptied first).
    console::Failed start();
    // Makes the temporary file beside target_, with mode_ and the owner; 0 or errno.
    int make_temporary(bool need_owner);
    // Writes what the buffer holds; send writes bytes (starting the table's file first).
    console::Failed drain();
    console::Failed send(std::string_view bytes);
    console::Failed replace();
    void discard();
    void hold_signals();
    void release_signals();
    bool signal_waiting() const;
    console::Failure failure(int code, std::string_view doing, int error_number);

    std::string path_;
    Policy policy_;
    State state_ = State::closed;
    std::string target_;     // the file to replace: path_, or what its link names
    std::string temporary_;  // the temporary file's name while it exists
    int fd_ = -1;            // where the bytes go
    int opened_fd_ = -1;     // the dialogue's file, opened early, until the table starts
    bool replaceable_ = false;
    mode_t mode_ = 0;        // permission bits for the new file
    bool has_owner_ = false;  // an existing file whose owner the new file takes
    uid_t owner_ = 0;
    gid_t group_ = 0;
    bool holding_ = false;
    sigset_t held_{};
    sigset_t previous_mask_{};
    int system_error_ = 0;
    std::size_t used_ = 0;
    char buffer_[buffer_size];
};

}  // namespace output
