#include "output/results_file.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

namespace output {

namespace {

mode_t current_umask() {
    // umask can only be read by setting it; the programs have one thread.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// "dir/name" -> "dir/.name.XXXXXX", "name" -> ".name.XXXXXX": a hidden name beside the file,
// in its folder, so that the rename stays within one file system.
std::string temporary_template(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    return folder + "." + name + ".XXXXXX";
}

}  // namespace

console::Failure ResultsFile::failure(int code, std::string_view doing, int error_number) {
    system_error_ = error_number;
    discard();
    return console::Failure{code, std::string(doing) + " " + path_};
}

ResultsFile::~ResultsFile() { discard(); }

void ResultsFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    if (opened_fd_ >= 0) ::close(opened_fd_);
    fd_ = opened_fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
    console::keep_on_ending_signal();
    release_signals();
    state_ = State::closed;
    used_ = 0;
}

void ResultsFile::hold_signals() {
    if (holding_) return;
    // The signals that would end the program while a temporary file exists.
    held_ = console::ending_signal_set();
    ::pthread_sigmask(SIG_BLOCK, &held_, &previous_mask_);
    holding_ = true;
}

// A signal that waited is delivered here, with the temporary file already gone.
void ResultsFile::release_signals() {
    if (!holding_) return;
    holding_ = false;
    ::pthread_sigmask(SIG_SETMASK, &previous_mask_, nullptr);
}

// Whether one of the held signals came while the table was written (one that was blocked
// before is not ours to act on).
bool ResultsFile::signal_waiting() const {
    sigset_t waiting;
    if (::sigpending(&waiting) != 0) return false;
    for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
        if (sigismember(&held_, signal_number) == 1 && sigismember(&waiting, signal_number) == 1 &&
            sigismember(&previous_mask_, signal_number) != 1) {
            return true;
        }
    }
    return false;
}

console::Failed ResultsFile::open() {
    target_ = path_;
    if (policy_ == Policy::replace_or_write_in_place) {
        opened_fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        if (opened_fd_ < 0) return failure(errno, "creating", errno);
        struct stat opened {};
        struct stat named {};
        if (::fstat(opened_fd_, &opened) != 0) return failure(errno, "creating", errno);
        // A regular file is replaced, as on the command line: the file a symbolic link
        // names, and of a file with several names the one given.
        replaceable_ = S_ISREG(opened.st_mode) && ::lstat(path_.c_str(), &named) == 0;
        if (replaceable_ && S_ISLNK(named.st_mode)) {
            char resolved[PATH_MAX];
            replaceable_ = ::realpath(path_.c_str(), resolved) != nullptr;
            if (replaceable_) target_ = resolved;
        }
        mode_ = opened.st_mode & 07777;
        has_owner_ = true;
        owner_ = opened.st_uid;
        group_ = opened.st_gid;
        state_ = State::opened;
        return std::nullopt;
    }

    if (policy_ == Policy::append_in_place) {
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
        if (fd_ < 0) return failure(errno, "creating", errno);
        state_ = State::in_place;
        return std::nullopt;
    }

    struct stat named {};
    if (::lstat(path_.c_str(), &named) != 0) {
        if (errno != ENOENT) return failure(errno, "creating", errno);
        mode_ = 0666 & ~current_umask();
    } else {
        if (S_ISLNK(named.st_mode)) {
            // What the link names decides; only a regular file has a folder to replace it
            // in (/dev/stdout names a pipe as "pipe:[...]", which is no file at all).
            if (::stat(path_.c_str(), &named) != 0) return failure(errno, "creating", errno);
            if (S_ISREG(named.st_mode)) {
                char resolved[PATH_MAX];
                if (::realpath(path_.c_str(), resolved) == nullptr) {
                    return failure(errno, "creating", errno);
                }
                target_ = resolved;
            }
        }
        if (S_ISDIR(named.st_mode)) return failure(EISDIR, "creating", EISDIR);
        if (!S_ISREG(named.st_mode)) {
            // Nothing to replace: the bytes go where the device or the pipe takes them.
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd_ < 0) return failure(errno, "creating", errno);
            state_ = State::in_place;
            return std::nullopt;
        }
        // A file the user has protected is not replaced, though the folder would allow it.
        if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
            return failure(errno, "creating", errno);
        }
        mode_ = named.st_mode & 07777;
        has_owner_ = true;
        owner_ = named.st_uid;
        group_ = named.st_gid;
    }
    if (const int error_number = make_temporary(false)) {
        return failure(error_number, "creating", error_number);
    }
    state_ = State::temporary;
    return std::nullopt;
}

int ResultsFile::make_temporary(bool need_owner) {
    hold_signals();
    std::string name = temporary_template(target_);
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        const int error_number = errno;
        release_signals();
        return error_number;
    }
    temporary_ = name;
    fd_ = fd;
    // From here on an ending signal removes the file itself; where its name cannot be kept
    // for that, the signals wait as long as it exists.
    const bool removed_on_signal = console::remove_on_ending_signal(temporary_);
    // The owner first: changing it may clear the set-user-ID and set-group-ID bits.
    struct stat made {};
    int error_number = 0;
    if (::fstat(fd, &made) != 0) {
        error_number = errno;
    } else if (has_owner_ && (made.st_uid != owner_ || made.st_gid != group_) &&
               ::fchown(fd, owner_, group_) != 0 && need_owner) {
        error_number = errno;
    }
    if (error_number == 0 && ::fchmod(fd, mode_) != 0) error_number = errno;
    if (error_number != 0) {
        ::close(fd_);
        fd_ = -1;
        ::unlink(temporary_.c_str());
        temporary_.clear();
        console::keep_on_ending_signal();
        release_signals();
    } else if (removed_on_signal) {
        release_signals();
    }
    return error_number;
}

console::Failed ResultsFile::start() {
    if (replaceable_ && make_temporary(true) == 0) {
        ::close(opened_fd_);
        opened_fd_ = -1;
        state_ = State::temporary;
        return std::nullopt;
    }
    // In place, as the file is: emptied now, when the table is there to fill it.
    fd_ = opened_fd_;
    opened_fd_ = -1;
    state_ = State::in_place;
    struct stat file {};
    if (::fstat(fd_, &file) == 0 && S_ISREG(file.st_mode) && ::ftruncate(fd_, 0) != 0) {
        return failure(console::write_failed, "writing", errno);
    }
    return std::nullopt;
}

console::Failed ResultsFile::write(std::string_view text) {
    if (text.size() > sizeof buffer_ - used_) {
        if (console::Failed failed = drain()) return failed;
        // A text as long as the buffer goes out as it is: copying it first would only
        // delay it.
        if (text.size() >= sizeof buffer_) return send(text);
    }
    std::memcpy(buffer_ + used_, text.data(), text.size());
    used_ += text.size();
    return std::nullopt;
}

void ResultsFile::start_writeback() {
    if (state_ != State::temporary && state_ != State::in_place) return;
    (void)::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
}

void ResultsFile::flush_so_far() {
    if (state_ != State::temporary && state_ != State::in_place) return;
    (void)::fdatasync(fd_);
}

console::Failed ResultsFile::drain() {
    if (console::Failed failed = send({buffer_, used_})) return failed;
    used_ = 0;
    return std::nullopt;
}

console::Failed ResultsFile::send(std::string_view bytes) {
    if (state_ == State::closed) return failure(console::write_failed, "writing", EBADF);
    if (state_ == State::opened) {
        if (console::Failed failed = start()) return failed;
    }
    // A long table stops at the next buffer once Ctrl-C has come, rather than at its end.
    if (holding_ && signal_waiting()) return failure(console::write_failed, "writing", EINTR);
    if (!console::write_all(fd_, bytes)) return failure(console::write_failed, "writing", errno);
    return std::nullopt;
}

// The new file takes the old one's place in one step: whoever opens the name finds either
// the whole previous table or the whole new one, also after a crash, since the data is on
// the disk before the rename.
console::Failed ResultsFile::replace() {
    if (::fsync(fd_) != 0) return failure(console::write_failed, "writing", errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return failure(console::write_failed, "closing", errno);
    // The signals wait over the rename, so that the file is either still to be removed or
    // already in its place.
    hold_signals();
    if (signal_waiting()) return failure(console::write_failed, "writing", EINTR);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        return failure(console::write_failed, "replacing", errno);
    }
    temporary_.clear();
    console::keep_on_ending_signal();
    return std::nullopt;
}

console::Failed ResultsFile::commit() {
    if (console::Failed failed = drain()) return failed;
    if (state_ == State::temporary) {
        if (console::Failed failed = replace()) return failed;
    } else {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) return failure(console::write_failed, "closing", errno);
    }
    discard();  // nothing left but the signals to release
    return std::nullopt;
}

}  // namespace output
