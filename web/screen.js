// The terminal on the page: loaded, opened at the size that fills its frame
// and kept at that size, every way of typing reaching it, styled under a
// strict Content-Security-Policy.

const kMinColumns = 20;
const kMinRows = 5;
const kFontSize = 16;
const kFontFamily = 'monospace';
// The terminal leaves this much of its width to its scroll bar.
const kScrollBarWidth = 14;

// The terminal styles its rows with <style> elements that it makes with
// document.createElement and then rewrites. A strict Content-Security-Policy
// refuses the rules of every such element in the page, and reports each one
// as an error. So the terminal gets a hidden element without any effect of
// its own in place of each: the text it writes there goes into a constructed
// style sheet, which the policy allows.
function keepStyleElementsOut() {
  const create = document.createElement.bind(document);
  document.createElement = (name, options) =>
    String(name).toLowerCase() === 'style' ? ruleHolder(create) : create(name, options);
}

function ruleHolder(create) {
  const holder = create('ragozo-style');
  holder.hidden = true;
  const sheet = new CSSStyleSheet();
  document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
  let rules = '';
  Object.defineProperty(holder, 'textContent', {
    get: () => rules,
    set: (text) => {
      rules = String(text);
      sheet.replaceSync(rules);
    },
  });
  holder.remove = () => {
    document.adoptedStyleSheets = document.adoptedStyleSheets.filter((kept) => kept !== sheet);
    Element.prototype.remove.call(holder);
  };
  return holder;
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
export function leaveKeysToTheBrowser(terminal, running) {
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

// Calls `action` once, in a microtask after the terminal's next drawing, in
// the animation frame it draws in, before that frame is painted.
export function afterNextDrawing(terminal, action) {
  const rendered = terminal.onRender(() => {
    rendered.dispose();
    queueMicrotask(action);
  });
}

// The rows the terminal shows, from its top to the cursor's row, as one text
// (a wrapped row joined to the row it continues), told to screen readers in
// the terminal's live region. The terminal tells them only what it parses
// once open, so this is how output written before it opened is heard.
function announceRows(terminal) {
  const region = terminal.element.querySelector('.live-region');
  const buffer = terminal.buffer.active;
  const lines = [];
  for (let y = 0; y <= buffer.cursorY; y += 1) {
    const line = buffer.getLine(buffer.baseY + y);
    const text = line ? line.translateToString(true) : '';
    if (line && line.isWrapped && lines.length > 0) {
      lines[lines.length - 1] += text;
    } else {
      lines.push(text);
    }
  }
  const text = lines.join('\n').trim();
  if (region && text) {
    region.textContent += `${text}\n`;
  }
}

// The size of the terminal's cell in CSS pixels, measured as the terminal
// measures it, before the terminal is made; null where text cannot be
// measured this way.
export function measuredCell() {
  if (typeof OffscreenCanvas !== 'function') {
    return null;
  }
  const context = new OffscreenCanvas(1, 1).getContext('2d');
  context.font = `${kFontSize}px ${kFontFamily}`;
  const metrics = context.measureText('W');
  return {
    width: metrics.width,
    height: Math.ceil(metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent),
  };
}

// The size of the cell as the terminal has laid it out: its screen's width
// and height, which it sets on the element, over its columns and rows.
function laidOutCell(terminal) {
  const screen = terminal.element.querySelector('.xterm-screen');
  return {
    width: parseFloat(screen.style.width) / terminal.cols,
    height: parseFloat(screen.style.height) / terminal.rows,
  };
}

// The columns and rows of `cell` that fill `host`, leaving the scroll bar
// its width; null when either size is not known.
export function sizeFor(host, cell) {
  const style = getComputedStyle(host);
  const width = parseInt(style.width, 10) - kScrollBarWidth;
  const height = parseInt(style.height, 10);
  if (!cell || !(cell.width > 0) || !(cell.height > 0) || !(width > 0) || !(height > 0)) {
    return null;
  }
  return {
    cols: Math.max(kMinColumns, Math.floor(width / cell.width)),
    rows: Math.max(kMinRows, Math.floor(height / cell.height)),
  };
}

// A promise of the terminal's class, from its module, which the link with
// the id "terminal-code" has begun to download while the page is parsed;
// rejected when it fails to load.
export function loadTerminal() {
  return import(document.getElementById('terminal-code').href).then((module) => module.Terminal);
}

// Writes `output` to the terminal: a promise kept once the terminal has
// parsed all of it.
function written(terminal, output) {
  return new Promise((resolve) => {
    if (output.length === 0) {
      resolve();
    }
    output.forEach((bytes, i) => {
      terminal.write(bytes, i === output.length - 1 ? resolve : undefined);
    });
  });
}

// Keeps the terminal at the size that fills `host` whenever `frame` changes
// size, and notes that size on `host`. The observer also reports the frame's
// first size.
function fitToFrame(terminal, host, frame) {
  new ResizeObserver(() => {
    const fitted = sizeFor(host, laidOutCell(terminal));
    if (!fitted) {
      return;
    }
    if (fitted.cols !== terminal.cols || fitted.rows !== terminal.rows) {
      terminal.resize(fitted.cols, fitted.rows);
    }
    host.dataset.columns = terminal.cols;
    host.dataset.rows = terminal.rows;
  }).observe(frame);
}

// A click anywhere on the frame gives the terminal the keyboard, unless the
// click made a selection.
function focusOnClick(terminal, frame) {
  frame.addEventListener('click', () => {
    if (!terminal.hasSelection() && !window.getSelection().toString()) {
      terminal.focus();
    }
  });
}

// A promise of the terminal, opened in `host` at `size` (made at its final
// size, it lays out its rows and the rows for screen readers once). `output`,
// what the program has written before, is parsed before the terminal opens,
// so that its first frame shows it, and told to screen readers in the frame
// after: the live region is then there before its text, and the first frame
// waits for nothing more. The terminal takes the size of `frame` whenever that
// changes.
export function openTerminal(Terminal, host, frame, size, output) {
  Terminal.strings.promptLabel = 'A program bemenete';
  Terminal.strings.tooMuchOutput = 'Túl sok kimenet, a felolvasás szünetel.';
  keepStyleElementsOut();
  const terminal = new Terminal({
    ...size,
    fontSize: kFontSize,
    fontFamily: kFontFamily,
    scrollback: 1000,
    // Keeps the rows as text in the page for assistive technology.
    screenReaderMode: true,
  });
  return written(terminal, output).then(() => {
    terminal.open(host);
    forwardInsertedText(terminal);
    if (output.length > 0) {
      afterNextDrawing(terminal, () => requestAnimationFrame(() => announceRows(terminal)));
    }
    fitToFrame(terminal, host, frame);
    focusOnClick(terminal, frame);
    return terminal;
  });
}
