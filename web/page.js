// Runs the program in a terminal that fills the page's frame. The program
// starts as soon as its code is ready, while the terminal may still be
// loading: what it writes until then is kept and shown when the terminal
// opens. When it ends, its exit status is shown with a button that starts a
// fresh run in a new instance of the program, below the earlier runs, which
// stay in the terminal's scroll-back. Every text the page itself shows is
// Hungarian; the terminal shows only the program's.
'use strict';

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

const kMeanings = {
  0: 'a program rendben lefutott',
  106: 'a válasz nem egész szám',
  201: 'a szám a megengedett tartományon kívül esik',
};

// Runs the program: the first run at once, with the terminal still loading,
// and a fresh run whenever "Run again" or a retry asks for one.
function runPage(loadedTerminal) {
  const host = document.getElementById('terminal');
  const terminalSize = { cols: 80, rows: 24, ...sizeFor(host, measuredCell()) };
  let terminal = null;
  let running = false;
  let firstRun = null; // the first run's bridge, once it has started
  const terminalOpened = loadedTerminal
    .then((Terminal) =>
      openTerminal(Terminal, host, frame, terminalSize, firstRun ? firstRun.takeOutput() : []),
    )
    .then((opened) => {
      terminal = opened;
      leaveKeysToTheBrowser(terminal, () => running);
      if ('serviceWorker' in navigator) {
        // Offline use and installation: the service worker keeps the page's
        // files. Its start and its downloads come after the first frame.
        afterNextDrawing(terminal, () =>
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
  function makeRoom() {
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
        makeRoom();
      }
      loading.hidden = true;
      afterNextDrawing(opened, () => running && opened.focus());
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
    if (runs === 0) {
      firstRun = bridge;
    }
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
    terminalClass().catch(() => {
      cannotLoad('a terminál (xterm.js)');
      return new Promise(() => {});
    }),
  );
}

main();
