// The scripted cases, kept as data so that every build of the program can be
// held to the same bytes. The file is read line by line:
//
//   # a comment             blank lines and comments are skipped
//   include PATH            reads the lines of the file PATH, named from the
//                           case file's folder, as if they stood here
//   define NAME = VALUE     a text that later values use as {NAME}
//   [CaseName]              starts a case (letters and digits)
//   env = NAME=VALUE        an environment setting of the run, may repeat
//                           (without one, LANG=C.UTF-8)
//   stdin = VALUE           the bytes on standard input
//   stdout = VALUE          the exact bytes expected on standard output
//   status = NUMBER         the expected exit status
//   unread = VALUE          optional: the input the program must leave unread
//   needs = FEATURE         optional, may repeat: what the case needs of the
//                           program's platform (platform_features.hpp)
//
// stdin and stdout may repeat; their values are joined. A VALUE runs from the
// first non-blank after "=" to the last non-blank of the line. In it:
//   \n \r \t \\ \{ \}  and \xHH   stand for those bytes (\x20 for a blank at
//                                 either end of a value)
//   {NAME}                        a defined text
//   {COUNT*TEXT}                  TEXT (plain characters) COUNT times
// Everything else, UTF-8 letters included, stands for itself.
#pragma once

#include <filesystem>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform_features.hpp"

namespace ragozo::e2e {

struct ScriptedCase {
  std::string name;
  int line = 0;  // where the case starts in the file
  std::map<std::string, std::string> env;
  std::string input;
  std::string output;
  int status = 0;
  std::optional<std::string> unread;
  Features needs;
};

// Reads the cases of a file in `directory`. Throws std::runtime_error naming
// the line of the first mistake.
std::vector<ScriptedCase> read_cases(std::istream& in, const std::filesystem::path& directory);

}  // namespace ragozo::e2e
