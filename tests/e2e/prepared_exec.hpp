// A command line and its environment made ready for exec before fork, so that
// the child process has nothing left to allocate or look up.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace ragozo::e2e {

class PreparedExec {
 public:
  // The environment is the runner's own without its locale variables (LANG,
  // LANGUAGE and every LC_ variable), plus `settings`.
  PreparedExec(const std::vector<std::string>& command,
               const std::map<std::string, std::string>& settings);

  // Replaces the process with the command, looked up in PATH. When that fails
  // it says why on standard error and ends the process with status 127.
  [[noreturn]] void exec() const;

 private:
  std::vector<std::string> strings_;
  std::vector<char*> argv_;
  std::vector<char*> envp_;
};

}  // namespace ragozo::e2e
