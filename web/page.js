// Runs the program in a terminal that fills the page's frame. The program
// starts as soon as its code is ready, while the terminal may still be
// loading: what it writes until then is kept and shown when the terminal
// opens. When it ends, its exit status is shown with a button that starts a
// fresh run in a new instance of the program, below the earlier runs, which
// stay in the terminal's scroll-back. Every text the page itself shows is
// Hungarian; the terminal shows only the program's.
import { LoadFailure, fetchCode, instantiate, programScriptLoaded, runMain } from './code.js';
import { TerminalBridge } from './bridge.js';
import {
  afterNextDrawing,
  leaveKeysToTheBrowser,
  loadTerminal,
  measuredCell,
  openTerminal,
  sizeFor,
} from './screen.js';

const statusText = document.getElementById('status');
const again = document.getElementById('again');
const frame = document.getElementById('frame');
const host = document.getElementById('terminal');
const loading = document.getElementById('loading');
const notice = document.getElementById('notice');
const noticeText = document.getElementById('notice-text');
const retry = document.getElementById('retry');

// A message above the terminal; `action` is what its retry button does, or
// null for a message without one.
function showNotice(text, action) {
  noticeText.textContent = text;
  notice.hidden = false;
  loading.hidden = true;
  retry.hidden = !action;
  retry.onclick = action;
}

function hideNotice() {
  notice.hidden = true;
  frame.classList.remove('unused');
}

// Before anything was shown in it, the terminal takes no room below a
// message that the page could not be loaded.
function setTerminalAside() {
  frame.classList.add('unused');
}

// A file of the page that could not be loaded, and a retry that loads the
// page again.
function cannotLoad(what) {
  setTerminalAside();
  showNotice(`Nem sikerült betölteni: ${what}. Ellenőrizd a kapcsolatot.`, () => location.reload());
}

// The line below the terminal once the program has ended with `status`: the
// meaning of the status as the page's list of exit codes says it.
function endLine(status) {
  const term = [...document.querySelectorAll('#codes dt')].find((dt) => dt.textContent === `${status}`);
  const meaning = term ? ` (${term.nextElementSibling.textContent})` : '';
  return `A program véget ért. Kilépési kód: ${status}${meaning}.`;
}

// Offline use and installation: the service worker keeps the page's files.
// Its start and its downloads come after the terminal's first frame.
function keepForOffline(terminal) {
  if ('serviceWorker' in navigator) {
    afterNextDrawing(terminal, () =>
      setTimeout(() => navigator.serviceWorker.register('sw.js').catch(() => {}), 0),
    );
  }
}

// The runs of the program in the page's one terminal: the first at once,
// with the terminal still loading, and a fresh one whenever "Run again" or
// a retry asks for it.
class Runs {
  constructor(code, firstProgram, terminalClass) {
    this.code = code;
    this.nextProgram = firstProgram;
    this.size = { cols: 80, rows: 24, ...sizeFor(host, measuredCell()) };
    this.terminal = null;
    this.running = false;
    this.count = 0;
    this.firstRun = null; // the first run's bridge, once it has started
    this.opened = terminalClass.then((Terminal) => this.open(Terminal));
    again.addEventListener('click', () => this.start());
  }

  // The terminal, opened with what the first run has written so far.
  open(Terminal) {
    const output = this.firstRun ? this.firstRun.takeOutput() : [];
    return openTerminal(Terminal, host, frame, this.size, output).then((terminal) => {
      this.terminal = terminal;
      leaveKeysToTheBrowser(terminal, () => this.running);
      keepForOffline(terminal);
      return terminal;
    });
  }

  async start() {
    const program = await this.takeProgram();
    if (!program) {
      return;
    }
    performance.mark('ragozo-run');
    again.hidden = true;
    delete statusText.dataset.status;
    statusText.textContent = '';
    this.running = true;
    const terminal = this.terminal;
    const bridge = new TerminalBridge(terminal ? { cols: terminal.cols, rows: terminal.rows } : this.size);
    if (this.count === 0) {
      this.firstRun = bridge;
    }
    this.connect(bridge, this.count > 0);
    this.count += 1;
    program.terminal = bridge;
    runMain(program)
      .then(
        (status) => this.showEnd(status),
        (error) => this.showFailure(String(error)),
      )
      .finally(() => bridge.close());
  }

  // The instance of the program for the next run, or null when it could not
  // be made (the page then says why).
  async takeProgram() {
    try {
      return await (this.nextProgram || instantiate(this.code));
    } catch (error) {
      this.showFailure(error instanceof LoadFailure ? error.message : String(error));
      return null;
    } finally {
      this.nextProgram = null;
    }
  }

  // The run's output shows as soon as the terminal is open, below the
  // earlier runs; the terminal takes the keyboard in the frame that draws it,
  // so that no key is lost once the question shows.
  connect(bridge, afterEarlierRun) {
    this.opened.then((terminal) => {
      if (afterEarlierRun) {
        this.makeRoom();
      }
      loading.hidden = true;
      afterNextDrawing(terminal, () => this.running && terminal.focus());
      bridge.attach(terminal);
    });
  }

  // Earlier runs go up into the scroll-back, so that the new run's clearing of
  // the window leaves them readable there; screen readers start afresh.
  makeRoom() {
    const terminal = this.terminal;
    const buffer = terminal.buffer.active;
    const used = buffer.cursorY + (buffer.cursorX > 0 ? 1 : 0);
    terminal.write(`\x1b[${terminal.rows};1H${'\n'.repeat(used + 1)}`);
    terminal.options.screenReaderMode = false;
    terminal.options.screenReaderMode = true;
  }

  showEnd(status) {
    this.running = false;
    statusText.dataset.status = status;
    statusText.textContent = endLine(status);
    again.hidden = false;
    this.bringEndIntoView();
  }

  showFailure(text) {
    this.running = false;
    statusText.dataset.status = 'failed';
    statusText.textContent = '';
    if (this.count === 0) {
      setTerminalAside();
    }
    showNotice(`Nem sikerült betölteni a programot: ${text}`, () => {
      hideNotice();
      loading.hidden = false;
      this.code = fetchCode(true);
      this.start();
    });
  }

  // The last rows the program wrote and the exit status below them, in view.
  bringEndIntoView() {
    this.terminal.scrollToBottom();
    const rows = host.querySelectorAll('.xterm-rows > div');
    const firstRow = rows[Math.max(0, this.terminal.buffer.active.cursorY - 4)];
    if (!firstRow) {
      return;
    }
    const top = firstRow.getBoundingClientRect().top;
    const bottom = again.getBoundingClientRect().bottom;
    if (bottom > window.innerHeight) {
      window.scrollBy(0, Math.min(bottom - window.innerHeight, top));
    } else if (top < 0) {
      window.scrollBy(0, top);
    }
  }
}

function main() {
  // The page runs: the message for a page whose scripts never ran stays hidden.
  document.documentElement.classList.add('scripted');
  if (location.protocol === 'file:') {
    showNotice(
      'Fájlból megnyitva a böngésző nem futtatja a programot. Az oldalt webkiszolgálóról ' +
        'kell megnyitni (például a „make serve” paranccsal, vagy bármely statikus kiszolgálóról).',
      null,
    );
    return;
  }
  if (!programScriptLoaded()) {
    cannotLoad('a program (ragozo.js)');
    return;
  }
  const code = fetchCode(false);
  const firstProgram = instantiate(code);
  // A failure is shown when the first run takes its program; until then it
  // is not unhandled.
  firstProgram.catch(() => {});
  // Without the terminal nothing more happens: the page says so.
  const terminalClass = loadTerminal().catch(() => {
    cannotLoad('a terminál (xterm.js)');
    return new Promise(() => {});
  });
  new Runs(code, firstProgram, terminalClass).start();
}

main();
