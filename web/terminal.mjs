// Hands the terminal's modules to page.js as soon as they have loaded, as
// window.ragozoTerminal and a "ragozo-terminal" event on window: as an async
// module the terminal is ready without waiting for the page's other scripts,
// which run in order once the page is parsed.
import { Terminal } from './xterm.mjs';
import { FitAddon } from './addon-fit.mjs';

window.ragozoTerminal = { Terminal, FitAddon };
window.dispatchEvent(new Event('ragozo-terminal'));
