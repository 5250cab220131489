#pragma once
// Runs the built game as a child process and measures the whole process: wall time from the spawn
// to its exit, its CPU time and its peak resident memory (from wait4's resource usage). The child's
// output goes to /dev/null; its preference store, log and state live in a temporary folder, while
// the walkable-mesh bake cache stays the user's.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/measure.h"

extern char** environ;

namespace bench {

// The tundra executable built beside the benchmarks ($TUNDRA_EXE names another).
inline std::string tundra_path() {
  const char* chosen = std::getenv("TUNDRA_EXE");
  return chosen && *chosen ? chosen : TUNDRA_EXE;
}

// What one run of the child cost.
struct ChildRun {
  bool ran = false;  // false: it could not be spawned or waited for
  int exit_code = -1;
  double wall_ms = 0;
  double cpu_ms = 0;
  long peak_rss_kb = 0;
};

inline double ms_of(const timeval& t) {
  return t.tv_sec * 1e3 + t.tv_usec / 1e3;
}

// The child's environment: ours, with its data and state folders moved under `folder`.
inline std::vector<std::string> child_environment(const std::string& folder) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.rfind("XDG_DATA_HOME=", 0) != 0 && entry.rfind("XDG_STATE_HOME=", 0) != 0)
      env.push_back(entry);
  }
  env.push_back("XDG_DATA_HOME=" + folder + "/data");
  env.push_back("XDG_STATE_HOME=" + folder + "/state");
  return env;
}

inline std::vector<char*> c_strings(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings)
    out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// Runs tundra with `args` (after the program name) to its end.
inline ChildRun run_tundra(const std::vector<std::string>& args, const TempFolder& folder) {
  std::vector<std::string> argv_strings{tundra_path()};
  argv_strings.insert(argv_strings.end(), args.begin(), args.end());
  std::vector<std::string> env_strings = child_environment(folder.path().string());
  std::vector<char*> argv = c_strings(argv_strings);
  std::vector<char*> envp = c_strings(env_strings);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  ChildRun run;
  pid_t pid = 0;
  const auto start = Clock::now();
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.wall_ms = ms_since(start);
  run.ran = true;
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.cpu_ms = ms_of(usage.ru_utime) + ms_of(usage.ru_stime);
  run.peak_rss_kb = usage.ru_maxrss;
  return run;
}

}  // namespace bench
