// The floor of the page's start, measured by bench/web_page.js: the least
// any page that shows the first question in this terminal must do. It makes
// the terminal at its default size, writes the question and opens the
// terminal once the question is parsed, so that its first frame shows it;
// no program, no screen-reader rows and nothing else of the page.
import { Terminal } from './xterm.js';

// The program's first question, filled in by bench/web_page.js.
const kQuestion = '{{question}}';

const terminal = new Terminal();
terminal.write(`${kQuestion}\r\n`, () =>
  terminal.open(document.getElementById('terminal')),
);
