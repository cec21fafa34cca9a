// The results file's two policies, in-process: the command line's, which replaces a file
// only by a complete one and creates nothing before, and the dialogue's, which opens the
// file at once (the whole dialogue runs through the real program in
// tests/e2e/orbtab_results_file_test.cpp). Cases that need a user whom permissions stop, or
// that end the process by a signal, run in a forked child.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "output/results_file.hpp"
#include "tests/support/files.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/unprivileged.hpp"

namespace {

namespace fs = std::filesystem;
using test_support::listing;
using test_support::mode_of;
using test_support::read_file;
using test_support::write_file;
using output::ResultsFile;
using Policy = output::ResultsFile::Policy;

// Runs body in a forked child, unprivileged if asked; its status (minus the signal that
// ended it), 1 when an expectation failed in it.
int in_child(const std::function<void()>& body, bool unprivileged = false) {
    std::fflush(stdout);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (unprivileged && !test_support::become_unprivileged()) ::_exit(126);
        body();
        std::fflush(stdout);
        ::_exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int raw = 0;
    while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -WTERMSIG(raw);
}

class ResultsFileTest : public testing::Test {
protected:
    void SetUp() override { old_umask_ = ::umask(022); }
    void TearDown() override { ::umask(old_umask_); }

    test_support::TempFolder folder_;
    const std::string file_ = folder_ / "table.rez";
    mode_t old_umask_ = 0;
};

TEST_F(ResultsFileTest, ReplaceOnlyCreatesNothingBeforeTheCommit) {
    {
        ResultsFile results(file_, Policy::replace_only);
        ASSERT_FALSE(results.open());
        ASSERT_FALSE(results.write("line 1\r\n"));
        EXPECT_FALSE(fs::exists(file_));
        ASSERT_FALSE(results.commit());
    }
    EXPECT_EQ(read_file(file_), "line 1\r\n");
    EXPECT_EQ(mode_of(file_), 0644u) << "0666 less the umask";
    EXPECT_EQ(listing(folder_.path()), std::set<std::string>{"table.rez"});

    // Given up before the commit: no file, no temporary one.
    const std::string other = folder_ / "other.rez";
    {
        ResultsFile results(other, Policy::replace_only);
        ASSERT_FALSE(results.open());
        ASSERT_FALSE(results.write("half a table"));
    }
    EXPECT_EQ(listing(folder_.path()), std::set<std::string>{"table.rez"});
}

TEST_F(ResultsFileTest, BothPoliciesKeepThePreviousFileUntilTheCommit) {
    for (Policy policy : {Policy::replace_only, Policy::replace_or_write_in_place}) {
        write_file(file_, "previous\r\n", 0640);
        {
            ResultsFile results(file_, policy);
            ASSERT_FALSE(results.open());
            // More than the buffer holds, so that bytes reach the disk before the commit.
            const std::string line(1000, 'x');
            for (int i = 0; i < 100; ++i) ASSERT_FALSE(results.write(line));
            EXPECT_EQ(read_file(file_), "previous\r\n");
        }
        EXPECT_EQ(read_file(file_), "previous\r\n");
        EXPECT_EQ(listing(folder_.path()), std::set<std::string>{"table.rez"});
        {
            ResultsFile results(file_, policy);
            ASSERT_FALSE(results.open());
            ASSERT_FALSE(results.write("new\r\n"));
            ASSERT_FALSE(results.commit());
        }
        EXPECT_EQ(read_file(file_), "new\r\n");
        EXPECT_EQ(mode_of(file_), 0640u) << "the previous file's permissions";
        EXPECT_EQ(listing(folder_.path()), std::set<std::string>{"table.rez"});
    }
}

// Texts shorter than the buffer are gathered in it, longer ones go out as they are: either
// way the file holds every text in the order written, for sizes around the buffer's and
// with the buffer partly full or empty before each.
TEST_F(ResultsFileTest, TextsOfEverySizeArriveWholeAndInOrder) {
    const std::size_t size = ResultsFile::buffer_size;
    const std::size_t lengths[] = {1, size - 1, size, 7, size + 1, 3 * size + 5, size, 0,
                                   size - 7, 10, 2 * size};
    std::string want;
    {
        ResultsFile results(file_, Policy::replace_only);
        ASSERT_FALSE(results.open());
        char letter = 'a';
        for (std::size_t length : lengths) {
            const std::string text(length, letter++);
            ASSERT_FALSE(results.write(text)) << length;
            want += text;
        }
        ASSERT_FALSE(results.commit());
    }
    const std::string got = read_file(file_);
    ASSERT_EQ(got.size(), want.size());
    EXPECT_TRUE(got == want);
}

TEST_F(ResultsFileTest, ACommitWithNothingWrittenLeavesAnEmptyFile) {
    for (Policy policy : {Policy::replace_only, Policy::replace_or_write_in_place}) {
        write_file(file_, "previous\r\n", 0640);
        ResultsFile results(file_, policy);
        ASSERT_FALSE(results.open());
        ASSERT_FALSE(results.commit());
        EXPECT_EQ(read_file(file_), "");
    }
}

TEST_F(ResultsFileTest, ReplaceOnlyReplacesTheFileALinkNames) {
    fs::create_directory(folder_ / "kept");
    const std::string target = folder_ / "kept/target.rez";
    write_file(target, "previous\r\n", 0600);
    fs::create_symlink("kept/target.rez", file_);
    ResultsFile results(file_, Policy::replace_only);
    ASSERT_FALSE(results.open());
    ASSERT_FALSE(results.write("new\r\n"));
    ASSERT_FALSE(results.commit());
    EXPECT_TRUE(fs::is_symlink(file_));
    EXPECT_EQ(read_file(target), "new\r\n");
    EXPECT_EQ(mode_of(target), 0600u);
    EXPECT_EQ(listing(folder_ / "kept"), std::set<std::string>{"target.rez"});
}

TEST_F(ResultsFileTest, ReplaceOnlyWritesADeviceDirectly) {
    ResultsFile results("/dev/null", Policy::replace_only);
    ASSERT_FALSE(results.open());
    ASSERT_FALSE(results.write("into nothing\r\n"));
    EXPECT_FALSE(results.commit());
}

TEST_F(ResultsFileTest, ADirectoryCannotBeOpened) {
    fs::create_directory(file_);
    for (Policy policy : {Policy::replace_only, Policy::replace_or_write_in_place}) {
        ResultsFile results(file_, policy);
        const console::Failed failed = results.open();
        ASSERT_TRUE(failed);
        EXPECT_EQ(failed->code, EISDIR);
        EXPECT_EQ(failed->where, "creating " + file_);
        EXPECT_EQ(results.system_error(), EISDIR);
    }
}

// Where no temporary file can be made, the command line's policy fails with the system's
// reason and touches nothing; the dialogue's writes in place.
TEST_F(ResultsFileTest, AFolderThatTakesNoNewFile) {
    write_file(file_, "previous\r\n", 0666);
    ::chmod(folder_.path().c_str(), 0555);
    const std::string absent = folder_ / "absent.rez";
    const int status = in_child(
        [&] {
            ResultsFile strict(file_, Policy::replace_only);
            const console::Failed failed = strict.open();
            ASSERT_TRUE(failed);
            EXPECT_EQ(failed->code, EACCES);
            EXPECT_EQ(strict.system_error(), EACCES);

            ResultsFile strict_new(absent, Policy::replace_only);
            EXPECT_TRUE(strict_new.open());

            ResultsFile dialogue(file_, Policy::replace_or_write_in_place);
            ASSERT_FALSE(dialogue.open());
            ASSERT_FALSE(dialogue.write("new\r\n"));
            EXPECT_FALSE(dialogue.commit());
        },
        true);
    ::chmod(folder_.path().c_str(), 0755);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(read_file(file_), "new\r\n") << "written in place by the dialogue's policy";
    EXPECT_EQ(listing(folder_.path()), std::set<std::string>{"table.rez"});
}

// A file the user may not write is not replaced, though the folder would allow it.
TEST_F(ResultsFileTest, AReadOnlyFileIsNotReplaced) {
    write_file(file_, "previous\r\n", 0444);
    ::chmod(folder_.path().c_str(), 0777);
    const int status = in_child(
        [&] {
            for (Policy policy : {Policy::replace_only, Policy::replace_or_write_in_place}) {
                ResultsFile results(file_, policy);
                const console::Failed failed = results.open();
                ASSERT_TRUE(failed);
                EXPECT_EQ(failed->code, EACCES);
            }
        },
        true);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(read_file(file_), "previous\r\n");
    EXPECT_EQ(listing(folder_.path()), std::set<std::string>{"table.rez"});
}

// Ctrl-C while the temporary file exists waits for the commit, which removes the file and
// lets the signal end the process: the previous table stays and nothing is left behind.
TEST_F(ResultsFileTest, AnInterruptionLeavesThePreviousFileAndNoTemporaryOne) {
    for (Policy policy : {Policy::replace_only, Policy::replace_or_write_in_place}) {
        write_file(file_, "previous\r\n", 0640);
        const int status = in_child([&] {
            std::signal(SIGINT, SIG_DFL);
            ResultsFile results(file_, policy);
            if (results.open()) ::_exit(2);
            if (results.write(std::string(ResultsFile::buffer_size, 'x'))) ::_exit(2);
            if (results.write("more")) ::_exit(2);  // the temporary file exists now
            ::raise(SIGINT);
            (void)results.commit();
            ::_exit(3);  // not reached: the signal ends the process
        });
        EXPECT_EQ(status, -SIGINT);
        EXPECT_EQ(read_file(file_), "previous\r\n");
        EXPECT_EQ(listing(folder_.path()), std::set<std::string>{"table.rez"});
    }
}

}  // namespace
