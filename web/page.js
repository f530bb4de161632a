// Runs the program in a terminal that fills the page's frame. The program
// starts as soon as its code is ready, while the terminal may still be
// loading: what it writes until then is kept and shown when the terminal
// opens. When it ends, its exit status is shown with a button that starts a
// fresh run in a new instance of the program, below the earlier runs, which
// stay in the terminal's scroll-back. Every text the page itself shows is
// Hungarian; the terminal shows only the program's.
'use strict';

const kMinColumns = 20;
const kMinRows = 5;
const kFontSize = 16;
const kFontFamily = 'monospace';
// The terminal leaves this much of its width to its scroll bar.
const kScrollBarWidth = 14;

const statusText = document.getElementById('status');
const again = document.getElementById('again');
const frame = document.getElementById('frame');
const loading = document.getElementById('loading');
const notice = document.getElementById('notice');
const noticeText = document.getElementById('notice-text');
const retry = document.getElementById('retry');

// The page runs: the message for a page whose scripts never ran stays hidden.
document.documentElement.classList.add('scripted');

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
}

// The scripts that must have run before this one; a missing one was blocked
// or failed to download.
function missingScript() {
  if (typeof createRagozo !== 'function') {
    return 'a program (ragozo.js)';
  }
  return null;
}

// The terminal styles its rows with <style> elements that it adds to
// `container` and rewrites. A strict Content-Security-Policy refuses their
// rules, so the same rules go into constructed style sheets as well, which it
// allows. Only the container's children and the style elements themselves
// are watched, not the rows that the terminal keeps rewriting.
function mirrorStyleElements(container) {
  const sheets = new Map();
  const contentWatch = new MutationObserver((records) => {
    const changed = records.map((r) => (r.target instanceof Text ? r.target.parentNode : r.target));
    new Set(changed).forEach((element) => sheets.has(element) && update(element));
  });
  const update = (element) => {
    let sheet = sheets.get(element);
    if (!sheet) {
      sheet = new CSSStyleSheet();
      sheets.set(element, sheet);
      document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
      contentWatch.observe(element, { childList: true, subtree: true, characterData: true });
    }
    sheet.replaceSync(element.textContent);
  };
  const remove = (element) => {
    const sheet = sheets.get(element);
    sheets.delete(element);
    document.adoptedStyleSheets = document.adoptedStyleSheets.filter((s) => s !== sheet);
  };
  const isStyle = (node) => node instanceof HTMLStyleElement;
  [...container.children].filter(isStyle).forEach(update);
  new MutationObserver((records) => {
    for (const record of records) {
      record.addedNodes.forEach((node) => isStyle(node) && update(node));
      record.removedNodes.forEach((node) => isStyle(node) && sheets.has(node) && remove(node));
    }
  }).observe(container, { childList: true });
}

// Text put into the terminal's input without a key press (dictation,
// character pickers, accent menus, phone keyboards committing a word) is
// left aside by the terminal while it keeps its rows for screen readers;
// such text is sent here. Text that a key press or a composition already sent
// is not sent again.
function forwardInsertedText(terminal) {
  const input = terminal.textarea;
  let heldKey = null;
  let composing = false;
  let composed = null;
  const listen = (type, handler) => input.addEventListener(type, handler, true);
  listen('keydown', (event) => {
    heldKey = event.key;
  });
  listen('keyup', () => {
    heldKey = null;
  });
  listen('blur', () => {
    heldKey = null;
  });
  listen('compositionstart', () => {
    composing = true;
  });
  listen('compositionend', (event) => {
    composing = false;
    composed = event.data;
  });
  listen('input', (event) => {
    const justComposed = composed;
    composed = null;
    if (event.inputType !== 'insertText' || !event.data || event.isComposing || composing) {
      return;
    }
    if (event.data === heldKey || event.data === justComposed) {
      return;
    }
    terminal.input(event.data, true);
  });
}

// Ctrl+V (Cmd+V) pastes and Ctrl+C (Cmd+C) copies a selection, as the
// browser does in a text field; without a selection Ctrl+C is a key like any
// other. Shift+Insert and the context menu paste as well. While no program
// runs, Tab moves on to the page's buttons.
function leaveKeysToTheBrowser(terminal, running) {
  terminal.attachCustomKeyEventHandler((event) => {
    if (event.type !== 'keydown') {
      return true;
    }
    if (event.key === 'Tab' && !running()) {
      return false;
    }
    if (event.altKey || event.shiftKey) {
      return true;
    }
    if (!event.ctrlKey && !event.metaKey) {
      return true;
    }
    const key = event.key.toLowerCase();
    return !(key === 'v' || (key === 'c' && terminal.hasSelection()));
  });
}

// What the program sees of the terminal, as Module.terminal (see
// src/runtime/web/host.cpp). Until the terminal is attached, the program is
// told the size the terminal will have and its output is kept. Typed input is
// kept in pieces, as the terminal delivered it, until the program asks for
// it; a resize is a null piece (the program itself waits for a burst of them,
// a window dragged, to end).
class TerminalBridge {
  constructor(size) {
    this.terminal = null;
    this.size = size;
    this.output = [];
    this.pieces = [];
    this.waiting = null;
    this.waitTimer = null;
    this.subscriptions = [];
  }

  // From now on the program's output goes to `terminal` and its keys come
  // from it; the output kept so far is written at once. A terminal of another
  // size than the program was told is a resize to the program.
  attach(terminal) {
    this.terminal = terminal;
    const encoder = new TextEncoder();
    this.subscriptions = [
      terminal.onData((data) => this.deliver(encoder.encode(data))),
      terminal.onResize(() => this.deliver(null)),
    ];
    this.output.forEach((bytes) => terminal.write(bytes));
    this.output = [];
    if (terminal.cols !== this.size.cols || terminal.rows !== this.size.rows) {
      this.deliver(null);
    }
  }

  deliver(piece) {
    if (this.waiting) {
      const resolve = this.waiting;
      this.stopWaiting();
      resolve(piece);
    } else {
      this.pieces.push(piece);
    }
  }

  stopWaiting() {
    clearTimeout(this.waitTimer);
    this.waiting = null;
  }

  write(bytes) {
    if (this.terminal) {
      this.terminal.write(bytes);
    } else {
      this.output.push(bytes);
    }
  }

  columns() {
    return this.terminal ? this.terminal.cols : this.size.cols;
  }

  rows() {
    return this.terminal ? this.terminal.rows : this.size.rows;
  }

  // The next piece; with a timeout that is not negative, undefined once
  // that has passed without one.
  nextInput(timeoutMs) {
    if (this.pieces.length > 0) {
      return Promise.resolve(this.pieces.shift());
    }
    return new Promise((resolve) => {
      this.waiting = resolve;
      if (timeoutMs >= 0) {
        this.waitTimer = setTimeout(() => {
          this.stopWaiting();
          resolve(undefined);
        }, timeoutMs);
      }
    });
  }

  // After the program's end its keys go nowhere.
  close() {
    this.stopWaiting();
    this.subscriptions.forEach((subscription) => subscription.dispose());
  }
}

// A promise kept in the animation frame that draws what the terminal parses
// next, after the terminal has drawn it and before the frame is painted: the
// terminal asks for its frame while it parses, before this callback.
function whenNextOutputDrawn(terminal) {
  return new Promise((resolve) => {
    const parsed = terminal.onWriteParsed(() => {
      parsed.dispose();
      requestAnimationFrame(resolve);
    });
  });
}

// The columns and rows that fill `host`, worked out before the terminal is
// made, with its cell measured as the terminal measures it: made at its final
// size, the terminal lays out its rows and the rows for screen readers once,
// instead of again at once when it is fitted. Fitting corrects a size that
// came out different, and does all the work in browsers that cannot measure
// text this way.
function sizeFor(host) {
  if (typeof OffscreenCanvas !== 'function') {
    return {};
  }
  const context = new OffscreenCanvas(1, 1).getContext('2d');
  context.font = `${kFontSize}px ${kFontFamily}`;
  const cell = context.measureText('W');
  const cellHeight = Math.ceil(cell.fontBoundingBoxAscent + cell.fontBoundingBoxDescent);
  const style = getComputedStyle(host);
  const width = parseInt(style.width, 10) - kScrollBarWidth;
  const height = parseInt(style.height, 10);
  if (!(cell.width > 0) || !(cellHeight > 0) || !(width > 0) || !(height > 0)) {
    return {};
  }
  return {
    cols: Math.max(kMinColumns, Math.floor(width / cell.width)),
    rows: Math.max(kMinRows, Math.floor(height / cellHeight)),
  };
}

const kMeanings = {
  0: 'a program rendben lefutott',
  106: 'a válasz nem egész szám',
  201: 'a szám a megengedett tartományon kívül esik',
};

// The terminal's modules, from terminal.mjs: a promise of { Terminal,
// FitAddon }, rejected when they failed to load. The page's load event comes
// after every script has run or failed.
function terminalModules() {
  return new Promise((resolve, reject) => {
    const take = () => {
      if (window.ragozoTerminal) {
        resolve(window.ragozoTerminal);
      }
      return Boolean(window.ragozoTerminal);
    };
    if (!take()) {
      window.addEventListener('ragozo-terminal', take);
      window.addEventListener('load', () => take() || reject(new Error('no terminal')));
    }
  });
}

// The terminal, opened in `host` at `size` and fitted to the frame whenever
// that changes size.
function openTerminal({ Terminal, FitAddon }, host, size) {
  Terminal.strings.promptLabel = 'A program bemenete';
  Terminal.strings.tooMuchOutput = 'Túl sok kimenet, a felolvasás szünetel.';
  mirrorStyleElements(document.head);
  const terminal = new Terminal({
    ...size,
    fontSize: kFontSize,
    fontFamily: kFontFamily,
    scrollback: 1000,
    // Keeps the rows as text in the page for assistive technology.
    screenReaderMode: true,
  });
  const fit = new FitAddon();
  terminal.loadAddon(fit);
  terminal.open(host);
  mirrorStyleElements(host.querySelector('.xterm-screen'));
  forwardInsertedText(terminal);

  // The terminal takes the frame's whole size, in columns and rows. The
  // observer also reports the frame's first size.
  new ResizeObserver(() => {
    const proposed = fit.proposeDimensions();
    if (!proposed || !(proposed.cols > 0) || !(proposed.rows > 0)) {
      return;
    }
    const columns = Math.max(kMinColumns, proposed.cols);
    const rows = Math.max(kMinRows, proposed.rows);
    if (columns !== terminal.cols || rows !== terminal.rows) {
      terminal.resize(columns, rows);
    }
    host.dataset.columns = terminal.cols;
    host.dataset.rows = terminal.rows;
  }).observe(frame);

  // A click anywhere on the terminal's area gives it the keyboard, unless it
  // made a selection.
  frame.addEventListener('click', () => {
    if (!terminal.hasSelection() && !window.getSelection().toString()) {
      terminal.focus();
    }
  });
  return terminal;
}

// Runs the program: the first run at once, with the terminal still loading,
// and a fresh run whenever "Run again" or a retry asks for one.
function runPage(loadedTerminal) {
  const host = document.getElementById('terminal');
  const terminalSize = { cols: 80, rows: 24, ...sizeFor(host) };
  let terminal = null;
  let running = false;
  const terminalOpened = loadedTerminal.then((modules) => {
    terminal = openTerminal(modules, host, terminalSize);
    leaveKeysToTheBrowser(terminal, () => running);
    if ('serviceWorker' in navigator) {
      // Offline use and installation: the service worker keeps the page's
      // files. Its start and its downloads come after the first output.
      whenNextOutputDrawn(terminal).then(() =>
        setTimeout(() => navigator.serviceWorker.register('sw.js').catch(() => {}), 0),
      );
    }
    return terminal;
  });

  let code = window.ragozoCode;
  let nextProgram = window.ragozoFirstRun;
  let runs = 0;

  // The last rows the program wrote and the exit status below them, in view.
  function bringEndIntoView() {
    terminal.scrollToBottom();
    const rows = host.querySelectorAll('.xterm-rows > div');
    const firstRow = rows[Math.max(0, terminal.buffer.active.cursorY - 4)];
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

  function showEnd(status) {
    running = false;
    statusText.dataset.status = status;
    const meaning = kMeanings[status] ? ` (${kMeanings[status]})` : '';
    statusText.textContent = `A program véget ért. Kilépési kód: ${status}${meaning}.`;
    again.hidden = false;
    bringEndIntoView();
  }

  function showFailure(text) {
    running = false;
    statusText.dataset.status = 'failed';
    statusText.textContent = '';
    showNotice(`Nem sikerült betölteni a programot: ${text}`, () => {
      hideNotice();
      loading.hidden = false;
      code = fetchCode(true);
      start();
    });
  }

  // The program ends by exiting, which rejects main's promise with an
  // ExitStatus holding the status; a return from main would give it directly.
  function statusOf(error) {
    if (error && error.name === 'ExitStatus') {
      return error.status;
    }
    throw error;
  }

  // Earlier runs go up into the scroll-back, so that the new run's clearing of
  // the window leaves them readable there; screen readers start afresh.
  function makeRoom(terminal) {
    const buffer = terminal.buffer.active;
    const used = buffer.cursorY + (buffer.cursorX > 0 ? 1 : 0);
    terminal.write(`\x1b[${terminal.rows};1H${'\n'.repeat(used + 1)}`);
    terminal.options.screenReaderMode = false;
    terminal.options.screenReaderMode = true;
  }

  // The run's output shows as soon as the terminal is open, below the
  // earlier runs; the terminal takes the keyboard in the frame that draws it,
  // so that no key is lost once the question shows.
  function connect(bridge, afterEarlierRun) {
    terminalOpened.then((opened) => {
      if (afterEarlierRun) {
        makeRoom(opened);
      }
      loading.hidden = true;
      whenNextOutputDrawn(opened).then(() => running && opened.focus());
      bridge.attach(opened);
    });
  }

  async function start() {
    let program;
    try {
      program = await (nextProgram || instantiate(code));
    } catch (error) {
      showFailure(error instanceof LoadFailure ? error.message : String(error));
      return;
    } finally {
      nextProgram = null;
    }
    again.hidden = true;
    delete statusText.dataset.status;
    statusText.textContent = '';
    running = true;
    const bridge = new TerminalBridge(
      terminal ? { cols: terminal.cols, rows: terminal.rows } : terminalSize,
    );
    connect(bridge, runs > 0);
    runs += 1;
    program.terminal = bridge;
    new Promise((resolve) => resolve(program.ccall('main', 'number', [], [], { async: true })))
      .then((status) => status, statusOf)
      .then(showEnd, (error) => showFailure(String(error)))
      .finally(() => bridge.close());
  }

  again.addEventListener('click', start);
  start();
}

function main() {
  if (location.protocol === 'file:') {
    showNotice(
      'Fájlból megnyitva a böngésző nem futtatja a programot. Az oldalt webkiszolgálóról ' +
        'kell megnyitni (például a „make serve” paranccsal, vagy bármely statikus kiszolgálóról).',
      null,
    );
    return;
  }
  const cannotLoad = (what) =>
    showNotice(`Nem sikerült betölteni: ${what}. Ellenőrizd a kapcsolatot.`, () =>
      location.reload(),
    );
  const missing = missingScript();
  if (missing) {
    cannotLoad(missing);
    return;
  }
  // Without the terminal nothing more happens: the page says so.
  runPage(
    terminalModules().catch(() => {
      cannotLoad('a terminál (xterm.js)');
      return new Promise(() => {});
    }),
  );
}

main();
