// The floor of the page's start, measured by bench/web_page.js: the least
// any page that shows the first question in this terminal must do. It opens
// the terminal at its default size and writes the question, with no program,
// no screen-reader rows and nothing else of the page.
import { Terminal } from './xterm.js';

const terminal = new Terminal();
terminal.open(document.getElementById('terminal'));
terminal.write('\u00cdrj be egy m\u00e9lyhangrend\u0171 ig\u00e9t!\r\n');
