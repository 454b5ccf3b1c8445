#pragma once
// run_and_kill: the harness of the kill tests. It forks a child that does numbered steps and
// reports the index of each finished one on a pipe, and kills the child with SIGKILL once
// `kill_after` steps have been reported (at once when it is 0). Reports already in the pipe when
// the child dies still count: those steps returned. Returns the highest reported index, -1 when
// none was.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace platform::test {

// `work(report_fd)` runs in the child, writes each finished step's int index to report_fd and
// ends the child with _exit.
template <class Work>
int run_and_kill(Work&& work, int kill_after) {
    int fds[2];
    if (pipe(fds) != 0) ADD_FAILURE() << "pipe failed";
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        work(fds[1]);
        _exit(0);
    }
    close(fds[1]);
    if (kill_after == 0) kill(child, SIGKILL);
    int reported = -1;
    int index = 0;
    int received = 0;
    while (read(fds[0], &index, sizeof index) == sizeof index) {
        reported = index;
        if (++received == kill_after) kill(child, SIGKILL);
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "child ended on its own, status " << status;
    return reported;
}

}  // namespace platform::test
