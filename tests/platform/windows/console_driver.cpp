// A Windows program that shares its console with the program under test and
// drives it through the console itself: it leaves the console input in a
// mode a careless program could have left behind, starts the program, and
// feeds key records into the console input as a user's keyboard would.
// Built with MinGW-w64 and run under Wine on a pseudo-terminal.
//
//   console_driver.exe PROGRAM REPORT [SCENARIO]
//
// SCENARIO is "dialogue" (the default: an input mode left behind, a held
// key, a window moved down a taller buffer, Ctrl+C) or "end-of-input"
// (Ctrl+Z, then Enter, on the first answer). Ends with status 0 when every
// check held; otherwise a line in the file REPORT names each check that
// failed (the console itself is the program's).
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr DWORD kDeadlineMs = 30000;
constexpr DWORD kPollMs = 50;

HANDLE input_handle() {
  return CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

HANDLE output_handle() {
  return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

// Every row of the screen buffer as text, blanks at the end of a row dropped.
std::vector<std::wstring> screen_rows(HANDLE output) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  std::vector<std::wstring> rows;
  if (GetConsoleScreenBufferInfo(output, &info) == FALSE) {
    return rows;
  }
  for (SHORT row = 0; row < info.dwSize.Y; ++row) {
    std::wstring text(static_cast<std::size_t>(info.dwSize.X), L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(output, text.data(), static_cast<DWORD>(text.size()), COORD{0, row},
                                &read);
    text.resize(read);
    text.erase(text.find_last_not_of(L' ') + 1);
    rows.push_back(text);
  }
  return rows;
}

// The row that starts with `start`, once one does; -1 when none did before
// the deadline.
int wait_for_row(HANDLE output, const std::wstring& start) {
  for (DWORD waited = 0; waited < kDeadlineMs; waited += kPollMs) {
    const std::vector<std::wstring> rows = screen_rows(output);
    for (std::size_t row = 0; row < rows.size(); ++row) {
      if (rows[row].rfind(start, 0) == 0) {
        return static_cast<int>(row);
      }
    }
    Sleep(kPollMs);
  }
  return -1;
}

// Waits until the console's cursor stands at the cell: the program has
// drawn everything up to there.
bool wait_for_cursor(HANDLE output, COORD cell) {
  for (DWORD waited = 0; waited < kDeadlineMs; waited += kPollMs) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (GetConsoleScreenBufferInfo(output, &info) != FALSE && info.dwCursorPosition.X == cell.X &&
        info.dwCursorPosition.Y == cell.Y) {
      return true;
    }
    Sleep(kPollMs);
  }
  return false;
}

bool wait_for_mode(HANDLE input, DWORD expected, DWORD& seen) {
  for (DWORD waited = 0; waited < kDeadlineMs; waited += kPollMs) {
    if (GetConsoleMode(input, &seen) != FALSE && seen == expected) {
      return true;
    }
    Sleep(kPollMs);
  }
  return false;
}

// The records of a key pressed (held for `repeats` repeats) and released.
std::vector<INPUT_RECORD> key_records(WORD virtual_key, wchar_t character, WORD repeats = 1) {
  std::vector<INPUT_RECORD> records(2);
  for (std::size_t i = 0; i < records.size(); ++i) {
    records[i].EventType = KEY_EVENT;
    KEY_EVENT_RECORD& key = records[i].Event.KeyEvent;
    key.bKeyDown = i == 0 ? TRUE : FALSE;
    key.wRepeatCount = i == 0 ? repeats : 1;
    key.wVirtualKeyCode = virtual_key;
    key.uChar.UnicodeChar = character;
  }
  return records;
}

void write_records(HANDLE input, const std::vector<INPUT_RECORD>& records) {
  DWORD written = 0;
  WriteConsoleInputW(input, records.data(), static_cast<DWORD>(records.size()), &written);
}

void press(HANDLE input, WORD virtual_key, wchar_t character, WORD repeats = 1) {
  write_records(input, key_records(virtual_key, character, repeats));
}

void type(HANDLE input, const wchar_t* text) {
  for (const wchar_t* c = text; *c != 0; ++c) {
    press(input, static_cast<WORD>(*c >= L'a' && *c <= L'z' ? *c - L'a' + 'A' : *c), *c);
  }
}

void enter(HANDLE input) {
  press(input, VK_RETURN, L'\r');
}

// Ctrl+Z as the console reports it: the left Ctrl pressed, Z pressed and
// released with Ctrl held (its character is 0x1A), Ctrl released.
void ctrl_z(HANDLE input) {
  std::vector<INPUT_RECORD> records = key_records(VK_CONTROL, 0);
  const std::vector<INPUT_RECORD> z = key_records('Z', 0x1A);
  records.insert(records.begin() + 1, z.begin(), z.end());
  for (std::size_t i = 0; i + 1 < records.size(); ++i) {
    records[i].Event.KeyEvent.dwControlKeyState = LEFT_CTRL_PRESSED;
  }
  write_records(input, records);
}

std::FILE* report = nullptr;

bool start(const wchar_t* program, PROCESS_INFORMATION& process) {
  std::wstring command = L"\"" + std::wstring(program) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  return CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process) != FALSE;
}

int fail(const char* what) {
  std::fprintf(report, "%s\n", what);
  std::fflush(report);
  return 1;
}

// The dialogue with a held key and a moved window, then Ctrl+C while the
// program reads; the input mode a previous program left behind is put back
// after each.
int drive_dialogue(const wchar_t* program, HANDLE input, HANDLE output) {
  DWORD inherited = 0;
  if (GetConsoleMode(input, &inherited) == FALSE) {
    return fail("no console");
  }
  // What a previous program may leave behind: keys as virtual-terminal
  // sequences, Ctrl+C as a key, no window size events.
  const DWORD left_behind = (inherited | ENABLE_VIRTUAL_TERMINAL_INPUT) &
                            ~static_cast<DWORD>(ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT);
  const DWORD reading = (left_behind | ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT) &
                        ~static_cast<DWORD>(ENABLE_VIRTUAL_TERMINAL_INPUT);
  SetConsoleMode(input, left_behind);

  PROCESS_INFORMATION process{};
  if (!start(program, process)) {
    return fail("cannot start the program");
  }

  int status = 0;
  DWORD seen = 0;
  if (!wait_for_mode(input, reading, seen)) {
    std::fprintf(report, "input mode %lx while reading, expected %lx\n", seen, reading);
    status = 1;
  }

  // A held key: one record with a repeat count of 3 gives three letters.
  if (wait_for_row(output, L"\u00CDrj be egy") < 0) {
    status = fail("no question for the verb");
  }
  press(input, 'X', L'x', 3);
  enter(input);
  const int number_row = wait_for_row(output, L"Egyes (1)");
  if (number_row < 1 || screen_rows(output)[static_cast<std::size_t>(number_row) - 1] != L"xxx") {
    status = fail("the verb typed as a held key is not xxx");
  }

  // The window moved far down a taller buffer: after the window size event
  // the program draws in the window as it is now. The window is moved once
  // the program waits for the number, below its question.
  if (!wait_for_cursor(output, COORD{0, static_cast<SHORT>(number_row + 1)})) {
    status = fail("no cursor below the question for the number");
  }
  CONSOLE_SCREEN_BUFFER_INFO info{};
  GetConsoleScreenBufferInfo(output, &info);
  const SHORT height = static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top);
  const SHORT top = static_cast<SHORT>(info.dwSize.Y + 10);
  const SMALL_RECT moved{info.srWindow.Left, top, info.srWindow.Right,
                         static_cast<SHORT>(top + height)};
  if (SetConsoleScreenBufferSize(
          output, COORD{info.dwSize.X, static_cast<SHORT>(top + height + 10)}) == FALSE ||
      SetConsoleWindowInfo(output, TRUE, &moved) == FALSE) {
    status = fail("cannot move the window");
  }
  // A burst of size events, as a drag of the window's edge gives, and a key
  // right behind it, written at once: the key stays for the program.
  INPUT_RECORD resized{};
  resized.EventType = WINDOW_BUFFER_SIZE_EVENT;
  resized.Event.WindowBufferSizeEvent.dwSize =
      COORD{info.dwSize.X, static_cast<SHORT>(top + height + 10)};
  std::vector<INPUT_RECORD> burst(5, resized);
  const std::vector<INPUT_RECORD> one = key_records('1', L'1');
  burst.insert(burst.end(), one.begin(), one.end());
  write_records(input, burst);
  if (wait_for_row(output, L"1") < top) {
    status = fail("the number is not drawn in the moved window");
  }
  enter(input);
  type(input, L"3");
  enter(input);
  if (wait_for_row(output, L"A k\u00E9rt sz\u00F3alak: xxx") < 0) {
    status = fail("no result for the verb xxx");
  }
  enter(input);

  if (WaitForSingleObject(process.hProcess, kDeadlineMs) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 99);
    status = fail("the program did not end");
  }
  DWORD after = 0;
  GetConsoleMode(input, &after);
  if (after != left_behind) {
    std::fprintf(report, "input mode %lx after the end, expected %lx\n", after, left_behind);
    status = 1;
  }
  // Ctrl+C while the program reads: the program ends, the mode put back.
  if (!start(program, process)) {
    return fail("cannot start the program again");
  }
  SetConsoleCtrlHandler(nullptr, TRUE);  // the driver carries on, the program inherited none
  if (!wait_for_mode(input, reading, seen)) {
    status = fail("no reading mode before Ctrl+C");
  }
  GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
  if (WaitForSingleObject(process.hProcess, kDeadlineMs) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 99);
    status = fail("the program did not end on Ctrl+C");
  }
  GetConsoleMode(input, &after);
  if (after != left_behind) {
    std::fprintf(report, "input mode %lx after Ctrl+C, expected %lx\n", after, left_behind);
    status = 1;
  }

  SetConsoleMode(input, inherited);
  return status;
}

// Ctrl+Z on the empty answer line shows its mark, ^Z, and Enter after it
// ends the input, as the console's own line input does: the verb is empty
// and the number finds no answer, which stops the run with error 106.
int drive_end_of_input(const wchar_t* program, HANDLE input, HANDLE output) {
  PROCESS_INFORMATION process{};
  if (!start(program, process)) {
    return fail("cannot start the program");
  }
  const int question_row = wait_for_row(output, L"\u00CDrj be egy");
  if (question_row < 0) {
    TerminateProcess(process.hProcess, 99);
    return fail("no question for the verb");
  }
  ctrl_z(input);
  if (!wait_for_cursor(output, COORD{2, static_cast<SHORT>(question_row + 1)}) ||
      screen_rows(output)[static_cast<std::size_t>(question_row) + 1] != L"^Z") {
    TerminateProcess(process.hProcess, 99);
    return fail("Ctrl+Z shows no ^Z on the answer line");
  }
  enter(input);
  if (WaitForSingleObject(process.hProcess, kDeadlineMs) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 99);
    return fail("the input did not end with Ctrl+Z and Enter");
  }
  int status = 0;
  DWORD exit_code = 0;
  GetExitCodeProcess(process.hProcess, &exit_code);
  if (exit_code != 106) {
    std::fprintf(report, "status %lu after Ctrl+Z and Enter, expected 106\n", exit_code);
    status = 1;
  }
  if (wait_for_row(output, L"Runtime error 106 at $004010A4") < 0) {
    status = fail("no report of error 106 for the number");
  }
  return status;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3 || argc > 4 || (report = _wfopen(argv[2], L"w")) == nullptr) {
    return 2;
  }
  const std::wstring scenario = argc == 4 ? argv[3] : L"dialogue";
  const HANDLE input = input_handle();
  const HANDLE output = output_handle();
  int status = 2;
  if (scenario == L"dialogue") {
    status = drive_dialogue(argv[1], input, output);
  } else if (scenario == L"end-of-input") {
    status = drive_end_of_input(argv[1], input, output);
  } else {
    std::fprintf(report, "no scenario %ls\n", scenario.c_str());
  }
  std::fclose(report);
  return status;
}
