// Runs the program in a terminal on the page: 80 columns by 24 rows, or fewer
// columns when the window is narrower. The program starts when the page has
// loaded; when it ends, its exit status is shown with a button that starts a
// fresh run in a new instance of the program.
'use strict';

const kColumns = 80;
const kRows = 24;
const kResizePauseMs = 40;

// What the program sees of the terminal, as Module.terminal (see
// src/runtime/web/host.cpp). Typed input is kept in pieces, as the terminal
// delivered it, until the program asks for it; a resize is a null piece, one
// for a burst of resizes (a window dragged), once the size has stayed for a
// moment.
class TerminalBridge {
  constructor(terminal) {
    this.terminal = terminal;
    this.pieces = [];
    this.waiting = null;
    this.resizeTimer = null;
    const encoder = new TextEncoder();
    this.subscriptions = [
      terminal.onData((data) => this.deliver(encoder.encode(data))),
      terminal.onResize(() => {
        clearTimeout(this.resizeTimer);
        this.resizeTimer = setTimeout(() => this.deliver(null), kResizePauseMs);
      }),
    ];
  }

  deliver(piece) {
    if (this.waiting) {
      const resolve = this.waiting;
      this.waiting = null;
      resolve(piece);
    } else {
      this.pieces.push(piece);
    }
  }

  write(bytes) {
    this.terminal.write(bytes);
  }

  columns() {
    return this.terminal.cols;
  }

  rows() {
    return this.terminal.rows;
  }

  nextInput() {
    if (this.pieces.length > 0) {
      return Promise.resolve(this.pieces.shift());
    }
    return new Promise((resolve) => {
      this.waiting = resolve;
    });
  }

  close() {
    clearTimeout(this.resizeTimer);
    this.subscriptions.forEach((subscription) => subscription.dispose());
  }
}

const terminal = new Terminal({
  cols: kColumns,
  rows: kRows,
  // Keeps the rows as text in the page for assistive technology.
  screenReaderMode: true,
});
const fit = new FitAddon.FitAddon();
terminal.loadAddon(fit);
terminal.open(document.getElementById('terminal'));

function fitColumns() {
  const proposed = fit.proposeDimensions();
  const columns = proposed && proposed.cols > 0 ? Math.min(kColumns, proposed.cols) : kColumns;
  if (columns !== terminal.cols) {
    terminal.resize(columns, kRows);
  }
}
window.addEventListener('resize', fitColumns);
fitColumns();

const ending = document.getElementById('ending');
const statusText = document.getElementById('status');
const again = document.getElementById('again');

function showEnding(text, status) {
  statusText.textContent = text;
  ending.dataset.status = status;
  ending.hidden = false;
  again.focus();
}

// The program ends by exiting, which rejects main's promise with an
// ExitStatus holding the status; a return from main would give it directly.
function statusOf(error) {
  if (error && error.name === 'ExitStatus') {
    return error.status;
  }
  throw error;
}

// A new instance of the code compiled at load (index.html): nothing of a
// previous run survives.
function instantiate(imports, receiveInstance) {
  window.ragozoCode
    .then((code) => WebAssembly.instantiate(code, imports))
    .then(receiveInstance, (error) => showEnding(`The program failed to load: ${error}`, 'failed'));
  return {};
}

function run() {
  ending.hidden = true;
  delete ending.dataset.status;
  const bridge = new TerminalBridge(terminal);
  terminal.focus();
  createRagozo({ terminal: bridge, instantiateWasm: instantiate })
    .then((program) => program.ccall('main', 'number', [], [], { async: true }))
    .then((status) => status, statusOf)
    .then(
      (status) => showEnding(`Exit status: ${status}`, status),
      (error) => showEnding(`The program failed: ${error}`, 'failed'),
    )
    .finally(() => bridge.close());
}

again.addEventListener('click', run);
run();
