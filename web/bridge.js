// The program's side of the terminal on the page.

// What the program sees of the terminal, as Module.terminal (see
// src/runtime/web/host.cpp). Until the terminal is attached, the program is
// told the size the terminal will have and its output is kept. Typed input is
// kept in pieces, as the terminal delivered it, until the program asks for
// it; a resize is a null piece (the program itself waits for a burst of them,
// a window dragged, to end).
export class TerminalBridge {
  constructor(size) {
    this.terminal = null;
    this.size = size;
    this.output = [];
    this.pieces = [];
    this.waiting = null;
    this.waitTimer = null;
    this.subscriptions = [];
    this.closed = false;
  }

  // From now on the program's output goes to `terminal` and, while it runs,
  // its keys come from it; the output kept so far is written at once. A
  // terminal of another size than the program was told is a resize to it.
  attach(terminal) {
    this.terminal = terminal;
    this.output.forEach((bytes) => terminal.write(bytes));
    this.output = [];
    if (this.closed) {
      return;
    }
    const encoder = new TextEncoder();
    this.subscriptions = [
      terminal.onData((data) => this.deliver(encoder.encode(data))),
      terminal.onResize(() => this.deliver(null)),
    ];
    if (terminal.cols !== this.size.cols || terminal.rows !== this.size.rows) {
      this.deliver(null);
    }
  }

  // The output kept so far, which the bridge no longer keeps: the terminal
  // takes it before it opens.
  takeOutput() {
    const output = this.output;
    this.output = [];
    return output;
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
    this.closed = true;
    this.stopWaiting();
    this.subscriptions.forEach((subscription) => subscription.dispose());
  }
}
