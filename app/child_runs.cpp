/*
 * Runs copies of this executable side by side and reports each as it ends, all from one thread.
 * runChildren fills the free slots through start(), then blocks in waitpid until a child ends,
 * finds its index by process id and hands the result to the callback before filling the slot
 * again.
 */
#include "app/child_runs.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <thread>

namespace dw {

std::string ChildEnd::describe() const {
  if (!started) return "not started";
  if (signal) return "signal " + std::to_string(signal);
  return "exit " + std::to_string(exitCode);
}

int defaultJobs() {
  // hardware_concurrency may answer 0 when it cannot tell; the clamp makes that 1, and makes 16
  // cores 4.
  const unsigned cores = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(cores, 1u, 4u));
}

namespace {

// Starts one child; returns its id, or -1 when fork fails. The child never returns from here.
pid_t start(const ChildRun& run) {
  std::vector<std::string> args{"driftwake"};
  args.insert(args.end(), run.args.begin(), run.args.end());
  // argv points into the strings of args, so args must not change after this. Both are built
  // before fork because allocating memory in the child is not async-signal-safe.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string out = run.output.empty() ? std::string("/dev/null") : run.output.string();
  // A child that cannot exec ends with code 127, so it still counts as started.
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  // In the child: only async-signal-safe calls until exec.
  const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) {
    ::dup2(fd, STDOUT_FILENO);
    ::dup2(fd, STDERR_FILENO);
    ::close(fd);
  }
  const int devNull = ::open("/dev/null", O_RDONLY);
  if (devNull >= 0) ::dup2(devNull, STDIN_FILENO);
  ::execv("/proc/self/exe", argv.data());
  ::_exit(127);
}

}  // namespace

void runChildren(const std::vector<ChildRun>& runs, int jobs,
                 const std::function<void(std::size_t, const ChildEnd&)>& done) {
  jobs = std::max(jobs, 1);
  std::map<pid_t, std::size_t> running;  // child id -> index into runs
  std::size_t next = 0;
  while (next < runs.size() || !running.empty()) {
    while (next < runs.size() && static_cast<int>(running.size()) < jobs) {
      const pid_t pid = start(runs[next]);
      if (pid < 0) {
        ChildEnd end;
        end.started = false;
        done(next++, end);
        continue;
      }
      running[pid] = next++;
    }
    if (running.empty()) continue;
    int status = 0;
    const pid_t pid = ::waitpid(-1, &status, 0);
    if (pid < 0) {
      if (errno == EINTR) continue;
      break;  // no children left to wait for: nothing more will end
    }
    auto it = running.find(pid);
    // waitpid(-1) collects any child of the process; one not started here is passed over.
    if (it == running.end()) continue;
    ChildEnd end;
    if (WIFEXITED(status)) end.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
    const std::size_t index = it->second;
    running.erase(it);
    done(index, end);
  }
}

}  // namespace dw
