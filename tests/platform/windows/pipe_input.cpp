// A Windows program that starts the program under test with its standard
// input on an anonymous pipe that Windows made (one that can be looked into),
// writes the input file into the pipe and keeps the pipe open, as a caller
// would; when the program has ended, it writes the program's exit status and
// then what the program left in the pipe for the next reader. Built with
// MinGW-w64 and run under Wine.
//
//   pipe_input.exe PROGRAM INPUT_FILE
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::vector<char> file_bytes(const wchar_t* path) {
  std::vector<char> bytes;
  std::FILE* file = _wfopen(path, L"rb");
  if (file == nullptr) {
    return bytes;
  }
  char block[65536];
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) {
    bytes.insert(bytes.end(), block, block + got);
  }
  std::fclose(file);
  return bytes;
}

struct Writing {
  HANDLE pipe;
  const std::vector<char>* bytes;
};

void write_all(HANDLE handle, const char* data, std::size_t size) {
  while (size > 0) {
    DWORD written = 0;
    const auto chunk = static_cast<DWORD>(size < 65536 ? size : 65536);
    if (WriteFile(handle, data, chunk, &written, nullptr) == FALSE) {
      return;  // the reading end is gone
    }
    data += written;
    size -= written;
  }
}

DWORD WINAPI write_input(void* argument) {
  const auto* writing = static_cast<const Writing*>(argument);
  write_all(writing->pipe, writing->bytes->data(), writing->bytes->size());
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fputs("usage: pipe_input.exe PROGRAM INPUT_FILE\n", stderr);
    return 2;
  }
  _setmode(_fileno(stdout), _O_BINARY);
  const std::vector<char> input = file_bytes(argv[2]);
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  if (CreatePipe(&read_end, &write_end, &inherited, 0) == FALSE) {
    std::fputs("CreatePipe failed\n", stderr);
    return 2;
  }
  SetHandleInformation(write_end, HANDLE_FLAG_INHERIT, 0);
  HANDLE nul = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                           OPEN_EXISTING, 0, nullptr);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = read_end;
  startup.hStdOutput = nul;
  startup.hStdError = nul;
  std::wstring command = L"\"" + std::wstring(argv[1]) + L"\"";
  PROCESS_INFORMATION process{};
  if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                     &process) == FALSE) {
    std::fputs("CreateProcess failed\n", stderr);
    return 2;
  }
  // The pipe holds only so much: the input is written while the program
  // reads, and the write end stays open until the program has ended.
  Writing writing{write_end, &input};
  HANDLE writer = CreateThread(nullptr, 0, write_input, &writing, 0, nullptr);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  std::printf("status %lu\n", static_cast<unsigned long>(status));
  std::fflush(stdout);

  // The next reader takes everything the program left; the writer, which may
  // still be blocked on bytes nobody took, ends once they are read.
  std::string left;
  char block[65536];
  DWORD got = 0;
  bool writer_done = false;
  for (;;) {
    DWORD waiting = 0;
    if (PeekNamedPipe(read_end, nullptr, 0, nullptr, &waiting, nullptr) == FALSE) {
      break;
    }
    if (waiting > 0) {
      if (ReadFile(read_end, block, sizeof block, &got, nullptr) == FALSE) {
        break;
      }
      left.append(block, got);
      continue;
    }
    if (writer_done) {
      break;
    }
    writer_done = WaitForSingleObject(writer, 50) == WAIT_OBJECT_0;
  }
  std::fwrite(left.data(), 1, left.size(), stdout);
  return 0;
}
