// The peak resident memory of one run of a program, as the kernel records it
// for the program's own image (VmHWM just before it exits). The rusage of a
// reaped child cannot serve: it also counts the memory of whoever started
// the child, up to the exec.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ragozo::bench {

// -1 when the run could not be traced.
long peak_rss_kib(const std::vector<std::string>& argv, std::string_view input);

// The same with standard input from an open regular file, read from its start.
long peak_rss_kib_from_file(const std::vector<std::string>& argv, int file_fd);

}  // namespace ragozo::bench
