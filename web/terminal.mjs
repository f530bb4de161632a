// Hands the terminal's class to the page's scripts as soon as its module has
// loaded, as window.ragozoTerminal and a "ragozo-terminal" event on window:
// as an async module it is ready without waiting for those scripts, which
// run in order once the page is parsed.
import { Terminal } from './xterm.mjs';

window.ragozoTerminal = Terminal;
window.dispatchEvent(new Event('ragozo-terminal'));
