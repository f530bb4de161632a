// The program's texts as the page's tests expect them on the terminal.
'use strict';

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
  ASK_VERB: 'Írj be egy mélyhangrendű igét!',
  ASK_NUMBER: 'Egyes (1) vagy többes (2) számban mondjam meg?',
  ASK_PERSON: 'Hanyadik személyben (1,2,3) ?',
  RESULT: 'A kért szóalak: ',
  REPORT_106: ['Runtime error 106 at $004010A4', '  $004010A4', '  $00401000'],
  REPORT_201: ['Runtime error 201 at $004010C2', '  $004010C2', '  $00401000'],
};
