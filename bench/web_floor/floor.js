// The floor of the page's start, measured by bench/web_page.js: the least
// any page that shows the first question in this terminal must do. It makes
// the terminal at its default size, writes the question and opens the
// terminal once the question is parsed, so that its first frame shows it;
// no program, no screen-reader rows and nothing else of the page.
import { Terminal } from './xterm.js';

const terminal = new Terminal();
terminal.write('\u00cdrj be egy m\u00e9lyhangrend\u0171 ig\u00e9t!\r\n', () =>
  terminal.open(document.getElementById('terminal')),
);
