// Starting in the background: a program that draws on the whole terminal
// waits, without drawing or changing a mode, until it is in the terminal's
// foreground.
#pragma once

namespace ragozo::posix {

// While the process group is not the foreground group of the terminal on
// fd, stops the group (SIGTTOU), as the terminal would at the first mode
// change, so that the shell shows the job as stopped until `fg`. Returns at
// once when fd is no controlling terminal, and gives up when the group
// cannot be stopped (SIGTTOU ignored or blocked, or an orphaned group).
void wait_until_foreground(int fd);

}  // namespace ragozo::posix
