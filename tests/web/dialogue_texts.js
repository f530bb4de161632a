// The program's texts as the page's tests expect them on the terminal: the
// dialogue's from the texts shared by all the tests
// (tests/fixtures/dialogue_texts.txt).
'use strict';

const fs = require('fs');
const path = require('path');

const kTextsFile = path.join(__dirname, '..', 'fixtures', 'dialogue_texts.txt');

// The file's `define NAME = text` lines as an object; in a text, \xHH stands
// for the byte HH. Comments (#) and blank lines are skipped.
function readTexts(file) {
  const texts = {};
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    if (line.trim() === '' || line.startsWith('#')) {
      continue;
    }
    const match = /^define (\w+) = (.*)$/.exec(line);
    if (!match) {
      throw new Error(`${file}: not a definition: ${line}`);
    }
    const bytes = Buffer.from(match[2], 'utf8')
      .toString('latin1')
      .replace(/\\x([0-9a-fA-F]{2})/g, (_, hex) => String.fromCharCode(parseInt(hex, 16)));
    texts[match[1]] = Buffer.from(bytes, 'latin1').toString('utf8');
  }
  return texts;
}

const kTexts = readTexts(kTextsFile);

// A text as rows of the terminal, each as the rows are read (trailing blanks cut).
function wrapped(text, columns) {
  const rows = [];
  for (let i = 0; i < text.length; i += columns) {
    rows.push(text.slice(i, i + columns).trimEnd());
  }
  return rows;
}

// The exit statuses in words, as the page says them below the terminal.
const kStatusWords = {
  0: 'a program rendben lefutott',
  106: 'a válasz nem egész szám',
  201: 'a szám a megengedett tartományon kívül esik',
};

// The line below the terminal once the program has ended with `status`.
function endLine(status) {
  return `A program véget ért. Kilépési kód: ${status} (${kStatusWords[status]}).`;
}

module.exports = {
  wrapped,
  endLine,
  ASK_VERB: kTexts.ASK_VERB,
  ASK_NUMBER: kTexts.ASK_NUMBER,
  ASK_PERSON: kTexts.ASK_PERSON,
  RESULT: kTexts.RESULT,
  REPORT_106: ['Runtime error 106 at $004010A4', '  $004010A4', '  $00401000'],
  REPORT_201: ['Runtime error 201 at $004010C2', '  $004010C2', '  $00401000'],
};
