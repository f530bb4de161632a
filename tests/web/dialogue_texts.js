// The program's texts as the page's tests expect them on the terminal.
'use strict';

module.exports = {
  ASK_VERB: 'Írj be egy mélyhangrendű igét!',
  ASK_NUMBER: 'Egyes (1) vagy többes (2) számban mondjam meg?',
  ASK_PERSON: 'Hanyadik személyben (1,2,3) ?',
  RESULT: 'A kért szóalak: ',
  REPORT_106: ['Runtime error 106 at $004010A4', '  $004010A4', '  $00401000'],
  REPORT_201: ['Runtime error 201 at $004010C2', '  $004010C2', '  $00401000'],
};
